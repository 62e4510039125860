// Autoplay of the video-reward pop-up (window id WINDOW_ID_VIDEO_REWARD).
#pragma once

#include "strategies/PopupStrategy.h"

class VideoRewardStrategy : public PopupStrategy {
  public:
    VideoRewardStrategy()
        : PopupStrategy(WINDOW_ID_VIDEO_REWARD, "video-reward", {"Btn_Close", "Btn_Exit"}) {}
    bool reach(StrategyContext& context) override;
};
