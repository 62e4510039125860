// The simple pop-up with four panels: selling something for coins, a match result, the
// medal and prize of a finished match, and joining a match; reports the pressed tag.
#pragma once

#include <functional>

#include "GUI/Form/Form.h"

// The tag of the pressed button, as the layout sets it.
using SimpleDialogButtonEnum = int;
enum : SimpleDialogButtonEnum {
    // Reported when the dialog closes without a button (closeForm), and by No and Close.
    SIMPLE_DIALOG_BUTTON_NONE = 0,
    SIMPLE_DIALOG_BUTTON_YES = 1,
    SIMPLE_DIALOG_BUTTON_AGAIN = 2,
    SIMPLE_DIALOG_BUTTON_CONTINUE = 3,
    SIMPLE_DIALOG_BUTTON_OK = 4,
};

class SimpleDialog : public Form {
  public:
    using Callback = std::function<void(SimpleDialogButtonEnum)>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_Simple_Dialog.csb";
    static constexpr int MODE_SELL = 0;
    static constexpr int MODE_RESULT = 1;
    static constexpr int MODE_REWARD = 2;
    static constexpr int MODE_JOIN_GAME = 3;

    // Each autoreleased, null when initialisation fails.
    static SimpleDialog* createSellDialog(int messageId, int price, Callback callback);
    static SimpleDialog* createResultDialog(Callback callback);
    // The end of a cooking match: shows the medal and pays the match prize of Player.
    static SimpleDialog* createRewardDialog(Callback callback);
    static SimpleDialog* createJoinGameDialog(int messageId, Callback callback);

    SimpleDialog() : Form(WINDOW_ID_SIMPLE_DIALOG) {}
    ~SimpleDialog() override;

    // Adds the dialog over the running scene at z-order 10.
    void show();

    // Builds the interface (and pays a reward) on the first entry only.
    void onEnter() override;
    // Closes as a button would, reporting the current pressed value.
    void closeForm(engine::Ref* sender) override;

    virtual int getMsgID() const { return messageId_; }
    virtual void setMsgID(int messageId) { messageId_ = messageId; }
    virtual int getPrice() const { return price_; }
    virtual void setPrice(int price) { price_ = price; }
    virtual const Callback& getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual int getDialogMode() const { return dialogMode_; }
    virtual void setDialogMode(int mode) { dialogMode_ = mode; }

    SimpleDialogButtonEnum getPressedValue() const { return pressedValue_; }

  private:
    static SimpleDialog* make(int mode, int messageId, int price, Callback callback);

    void createUI();
    void buildSellPanel(engine::Node* panel);
    void buildRewardPanel(engine::Node* panel);
    // Pays the match coins (never below 0 in the store) or unlocks the match reward.
    void payMatchPrize(engine::Node* panel);
    void wireButtons(engine::Node* panel, std::initializer_list<const char*> names);
    void onButtonTouched(engine::Ref* sender);
    // The shared close; once closing, later presses are ignored so the caller hears once.
    void closeDialog();

    int messageId_ = 0;
    int price_ = 0;
    Callback callback_;
    engine::Node* root_ = nullptr;
    SimpleDialogButtonEnum pressedValue_ = SIMPLE_DIALOG_BUTTON_NONE;
    int dialogMode_ = MODE_SELL;
    bool built_ = false;
    bool closing_ = false;
};
