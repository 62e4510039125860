// The rating pop-up: its accept button records that the player went to rate and hands
// over to the host's rating page; the reward comes later through the host ("rate").
#pragma once

#include "GUI/Form/Form.h"

class Rate : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "imgs/xinzeng/Rate.csb";
    static constexpr const char* KEY_IF_RATE = "ifrate";
    static constexpr float CLOSE_AFTER_ACCEPT_SECONDS = 2.0f;

    static Rate* create() { return engine::createAutoreleased<Rate>(); }
    Rate() : Form(WINDOW_ID_RATE) {}
    bool init() override;
    void closeForm(engine::Ref* sender) override;

    engine::Node* getRoot() const { return root_; }

  private:
    void createUI();
    void accept(engine::ui::Widget* button);

    engine::Node* root_ = nullptr;
    bool closing_ = false;
};
