// The video-reward pop-up: answered by its buttons; reached over the hall.
#include "strategies/VideoRewardStrategy.h"

#include "GUI/Game/Forms/VideoRewardForm.h"
#include "SimInput.h"
#include "strategies/Reach.h"

bool VideoRewardStrategy::reach(StrategyContext& context) {
    if (!Reach::hall(context))
        return false;
    VideoRewardForm* popup = VideoRewardForm::createInst();
    if (!popup)
        return false;
    popup->show();
    return Reach::waitFor(
        context, [] { return Reach::isFormUp(WINDOW_ID_VIDEO_REWARD); }, 2);
}

SIM_REGISTER_STRATEGY(VideoRewardStrategy);
