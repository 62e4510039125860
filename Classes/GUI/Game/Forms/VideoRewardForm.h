// The video-gift pop-up: asks the host for a gift video (or a rewarded interstitial); the
// gift itself arrives later through the host's "rewardgift" notification.
#pragma once

#include "GUI/Form/Form.h"

class VideoRewardForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Reward_Video.csb";

    // A new, initialised pop-up (autoreleased), or null.
    static VideoRewardForm* createInst();
    VideoRewardForm() : Form(WINDOW_ID_VIDEO_REWARD) {}
    ~VideoRewardForm() override;
    bool init() override;

    // Adds the pop-up to the game scene at z 10.
    void show();
    // Reports false to the opener and closes.
    void closeForm(engine::Ref* sender) override;

    engine::Node* getRoot() const { return root_; }

  private:
    void createUI();
    void onVideoTouched();

    engine::Node* root_ = nullptr;
    bool closing_ = false;
};
