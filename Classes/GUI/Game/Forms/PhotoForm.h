// The photo pop-up: a picture of the current screen stamped with the game's logo, shown in
// a frame, which the player saves to the device, shares (100 coins at most once a day) or
// mails.
#pragma once

#include <cstdint>
#include <string>

#include "GUI/Form/Form.h"

namespace engine {
class RenderTexture;
namespace ui {
class Widget;
}
}  // namespace engine

class PhotoForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Capture.csb";
    static constexpr const char* LOGO_PICTURE = "imgs/common/ui_game_logo.png";
    static constexpr const char* BONUS_PICTURE = "imgs/common/ui_reward_0.png";
    static constexpr const char* SHARE_TIME_KEY = "Enum_SaveID_ShareDateTime";
    static constexpr const char* SHARED_KEY = "share";
    static constexpr const char* AD_PLACE = "photo";
    static constexpr int SHARE_BONUS_COINS = 100;
    // At least 24 hours between two share bonuses.
    static constexpr int64_t SHARE_BONUS_WAIT_SECONDS = 86399;
    static constexpr int MESSAGE_SAVED = 4;
    static constexpr int SOUND_OPEN = 53;
    static constexpr int Z_FRAME = 2;
    static constexpr float CAPTURE_SCALE = 0.6f;
    static constexpr float AD_HIDE_DELAY_SECONDS = 0.5f;
    static constexpr float BONUS_DELAY_SECONDS = 0.1f;

    static PhotoForm* create() { return engine::createAutoreleased<PhotoForm>(); }
    PhotoForm() : Form(WINDOW_ID_PHOTO) {}
    ~PhotoForm() override;

    bool init() override;
    // Builds the interface and takes the picture on the first entry only.
    void onEnter() override;
    void onExit() override;

    // The window of the form to photograph; set before show().
    void setCaptureFormId(WINDOW_ID id) { captureFormId_ = id; }
    WINDOW_ID getCaptureFormId() const { return captureFormId_; }
    // Over the game scene (the running scene when that is another) at z-order 10.
    void show();
    void createUI();
    // Ignored while a picture is being written, so the write's answer finds the pop-up.
    void closeForm(engine::Ref* sender) override;
    // Writes the picture to the host's path, then saves, shares or mails it.
    void saveCapturePicture();

    int64_t getLastRewardDateTime() const;
    void setLastRewardDateTime(int64_t seconds);
    bool isShopRewardAvailable() const;

    bool isSaving() const { return !savingPath_.empty(); }
    engine::RenderTexture* getCapture() const { return capture_; }

  private:
    void onSaved(bool success, const std::string& fullPath);
    void payShareBonus();
    void clearPendingAction();

    WINDOW_ID captureFormId_ = WINDOW_ID_NONE;
    engine::Node* root_ = nullptr;
    engine::RenderTexture* capture_ = nullptr;
    engine::ui::Widget* shareBadge_ = nullptr;
    std::string savingPath_;
    bool shareFlag_ = false;
    bool emailFlag_ = false;
    bool built_ = false;
    bool closing_ = false;
};
