// fillings, with three answers (cook it, refuse it, close the card) for the hall.
#pragma once

#include <functional>

#include "GUI/Form/Form.h"
#include "GUI/Form/FormNumbers.h"

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class RoleArmature;

class CookListForm : public Form {
  public:
    using ResultListener = std::function<void(int result)>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_CookList.csb";
    static constexpr int RESULT_COOK = 1;
    static constexpr int RESULT_REFUSE = 0;
    static constexpr int RESULT_CLOSE = -1;
    static constexpr int SLOT_COUNT = 5;
    static constexpr int Z_POPUP = FORM_Z_POPUP;
    static constexpr float PRESENT_DELAY_SECONDS = 0.5f;
    static constexpr float HERO_SCALE = 2.5f;
    static constexpr float BURGER_SCALE = 0.14f;

    static CookListForm* create();
    CookListForm();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void refresh(engine::Ref* sender) override {}
    // Closes the card without an answer: the listener is not called.
    void closeForm(engine::Ref* sender) override;

    virtual const ResultListener& getCallback() const { return callback_; }
    virtual void setCallback(ResultListener listener) { callback_ = std::move(listener); }
    void setResultListener(ResultListener listener) { setCallback(std::move(listener)); }
    // Adds the card to the running scene (the game scene's pop-up layer) at z-order 10.
    void show();

    // Fills the five filling slots from the current customer's burger model.
    void initAccessory();

    engine::Node* getRoot() const { return root_; }
    engine::ui::Widget* getDialog() const { return dialog_; }
    engine::ui::Widget* getBurgerIcon() const { return burgerIcon_; }
    // The customer drawn on the card once it is presented, or null.
    RoleArmature* getHero() const { return hero_; }

  private:
    void createUI();
    void setupButton(const char* name, int tag, int result, int pressSound, bool squashOnPress);
    // Shows the current customer, its burger and its voice.
    void presentCustomer();
    // Shrinks the card away and reports the result just before the card goes.
    void closeWithResult(int result);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* dialog_ = nullptr;
    engine::ui::Widget* burgerIcon_ = nullptr;
    RoleArmature* hero_ = nullptr;
    ResultListener callback_;
    // A card that is closing takes no second answer.
    bool closing_ = false;
};
