// The entry of the cooking match: three eaters at the desk and a "go" board; the player
// pays 30 coins (nothing for the free match of the day) and the contest begins.
#pragma once

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/SimpleDialog.h"

namespace engine::ui {
class Widget;
}

class PrepareMatchForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Prepare_Match.csb";
    static constexpr int MATCH_PRICE = 30;
    static constexpr int MESSAGE_FREE_MATCH = 15;
    static constexpr int MESSAGE_PAID_MATCH = 11;
    static constexpr int MESSAGE_NO_COINS = 3;
    static constexpr float GO_ENABLE_DELAY_SECONDS = 0.5f;

    static PrepareMatchForm* create() { return engine::createAutoreleased<PrepareMatchForm>(); }
    PrepareMatchForm() : Form(WINDOW_ID_PREPARE_MATCH) {}
    ~PrepareMatchForm() override;

    bool init() override;
    void onEnter() override { Form::onEnter(); }

    void createUI();
    void createRoles();
    // The board pops in; Btn_Go becomes touchable once it has settled (0.8 s).
    void showGoDialog();
    void onClickedGo(engine::Ref* sender);
    // The sell dialog's answer: only pay-and-go (1) acts.
    void showResultLayer(SimpleDialogButtonEnum button);

    engine::Node* getRoot() const { return root_; }

  private:
    engine::Node* root_ = nullptr;
    engine::ui::Widget* dialog_ = nullptr;
    engine::ui::Widget* btnGo_ = nullptr;
};
