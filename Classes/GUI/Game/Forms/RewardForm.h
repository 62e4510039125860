// The coin offer: a mini-game worth 50 coins and a reward video worth 20, shown as a
// pop-up over the game scene.
#pragma once

#include <functional>
#include <string>

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

class RewardForm : public Form {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* LAYOUT_FILE = "ui/UI_Reward.csb";
    static constexpr const char* VIDEO_KEY = "Video_Reward";
    static constexpr const char* REWARD_PICTURE = "imgs/common/ui_reward_1.png";
    static constexpr const char* PANEL_NAME = "Panel_Game";
    static constexpr const char* DIALOG_NAME = "Img_Center";
    static constexpr int MINI_GAME_COINS = 50;
    static constexpr int VIDEO_COINS = 20;
    static constexpr int NO_VIDEO_MESSAGE_ID = 5;
    static constexpr int MUSIC_GAME = 3;
    static constexpr int MUSIC_OTHER = 50;
    static constexpr float BUTTON_DELAY_SECONDS = 0.2f;
    static constexpr float REWARD_DELAY_SECONDS = 1.0f;

    static RewardForm* create();
    RewardForm();
    // Runs the callback, if one is set.
    ~RewardForm() override;

    bool init() override;
    void createUI();
    // Adds the pop-up to the running game scene at z-order 10.
    void show();
    void closeForm(engine::Ref* sender) override;
    // "Video_Reward" pays 20 coins and shows them.
    void finishVideoWatch(const std::string& key) override;

    void setIsGamePlaying(bool playing) { isGamePlaying_ = playing; }
    bool getIsGamePlaying() const { return isGamePlaying_; }
    const Callback& getCallback() const { return callback_; }
    void setCallback(Callback callback) { callback_ = std::move(callback); }

  private:
    void onTouchMiniGame(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchVideo(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchClose(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void playCloseAction();

    engine::Node* root_ = nullptr;
    engine::ui::Widget* btnMiniGame_ = nullptr;
    engine::ui::Widget* btnVideo_ = nullptr;
    engine::ui::Widget* btnClose_ = nullptr;
    Callback callback_;
    bool isGamePlaying_ = true;
};
