// The alert pop-up: a message of the message table with yes/no or OK buttons, or the
// offer of a reward video; reports the pressed button's tag to its caller.
#pragma once

#include <functional>

#include "GUI/Form/Form.h"

namespace engine::ui {
class Widget;
}

// The tag of the pressed button, as the layout sets it (Btn_Video gets its tag in code).
using AlertDialogButtonEnum = int;
enum : AlertDialogButtonEnum {
    ALERT_DIALOG_BUTTON_YES = 0,
    // Reported when the dialog closes without a button (closeForm).
    ALERT_DIALOG_BUTTON_NONE = 1,
    ALERT_DIALOG_BUTTON_OK = 2,
    ALERT_DIALOG_BUTTON_VIDEO = 10,
};

class AlertDialog : public Form {
  public:
    using Callback = std::function<void(AlertDialogButtonEnum)>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_MessageBox.csb";
    // The message of the watch-video dialog.
    static constexpr int WATCH_VIDEO_MESSAGE_ID = 8;
    static constexpr int MODE_MESSAGE = 0;
    static constexpr int MODE_VIDEO = 1;

    // A message dialog (autoreleased); with confirm it asks yes or no, else shows OK.
    static AlertDialog* createDialog(int messageId, bool confirm, Callback callback);
    // Offers a reward video: the callback follows the video button only.
    static AlertDialog* createWatchVideoDialog(Callback callback);

    AlertDialog() : Form(WINDOW_ID_ALERT_DIALOG) {}
    ~AlertDialog() override;

    // Adds the dialog over the running scene at z-order 10.
    void show();

    void onEnter() override;
    void onExit() override;
    // Closes as a button would, reporting the current pressed value.
    void closeForm(engine::Ref* sender) override;

    virtual int getMsgID() const { return messageId_; }
    virtual void setMsgID(int messageId) { messageId_ = messageId; }
    virtual bool getIsConfirmButton() const { return confirmButtons_; }
    virtual void setIsConfirmButton(bool confirm) { confirmButtons_ = confirm; }
    virtual const Callback& getCallback() const { return callback_; }
    virtual void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual int getDialogMode() const { return dialogMode_; }
    virtual void setDialogMode(int mode) { dialogMode_ = mode; }
    virtual int getDialogType() const { return dialogType_; }
    virtual void setDialogType(int type) { dialogType_ = type; }
    virtual bool getIsAutoHideBanner() const { return autoHideBanner_; }
    virtual void setIsAutoHideBanner(bool autoHide) { autoHideBanner_ = autoHide; }

    AlertDialogButtonEnum getPressedValue() const { return pressedValue_; }

  private:
    static AlertDialog* make(int messageId, bool confirm, int mode, Callback callback);

    void createUI();
    void buildMessagePanel(engine::Node* panel);
    void buildVideoPanel(engine::Node* panel);
    // Touch end of Yes, No, OK and Video: remember the tag and close with the callback.
    void onButtonTouched(engine::Ref* sender);
    // Touch end of the video panel's close button: close without calling back.
    void onCloseTouched(engine::Ref* sender);
    // The shared close; once closing, later presses are ignored so the caller hears once.
    void closeDialog(bool notify);

    int messageId_ = 0;
    bool confirmButtons_ = false;
    Callback callback_;
    int dialogMode_ = MODE_MESSAGE;
    int dialogType_ = 0;
    engine::Node* root_ = nullptr;
    engine::ui::Widget* btnYes_ = nullptr;
    engine::ui::Widget* btnNo_ = nullptr;
    engine::ui::Widget* btnOk_ = nullptr;
    engine::ui::Widget* btnVideo_ = nullptr;
    engine::ui::Widget* btnRate_ = nullptr;
    engine::ui::Widget* btnClose_ = nullptr;
    AlertDialogButtonEnum pressedValue_ = ALERT_DIALOG_BUTTON_NONE;
    bool nativeAdShown_ = false;
    bool autoHideBanner_ = false;
    bool built_ = false;
    bool closing_ = false;
};
