// The little girl of the cake station: one skeletal animation with a table of six moods
// (eating, happy, sad, blowing, drooling, waiting), each with its sound.
#pragma once

#include <functional>
#include <string>

#include "engine/Sprite.h"

namespace engine {
class SkeletonAnimation;
}

enum ESKGIRL_ANI_TYPE {
    ESKGIRL_ANI_TYPE_EAT = 0,
    ESKGIRL_ANI_TYPE_HAPPY = 1,
    ESKGIRL_ANI_TYPE_SAD = 2,
    ESKGIRL_ANI_TYPE_BLOW = 3,
    ESKGIRL_ANI_TYPE_DROOL = 4,
    ESKGIRL_ANI_TYPE_WAIT = 5,
    ESKGIRL_ANI_TYPE_COUNT = 6,
};

class SkGirl : public engine::Sprite {
  public:
    using Callback = std::function<void()>;

    static constexpr const char* SKELETON = "skeleton/skgirl/ani_nvhai.json";
    static constexpr const char* ATLAS = "skeleton/skgirl/ani_nvhai.atlas";
    static constexpr const char* EVENT_BLOW_OUT = "chuimie";
    static constexpr const char* EVENT_SOUND = "sound";

    // The animation name of a type, "" for types outside 0..5.
    static const char* animationName(int type);

    static SkGirl* create();
    SkGirl();
    ~SkGirl() override;

    bool init() override;
    void initGirlAni();
    // Types above 5 are ignored.
    void playGirlAniByType(int type);
    // Stops the node's actions and holds the animation where it is.
    void stopGirlAni();
    void setSkGirlAniYawnEventListener(Callback callback) { yawnEvent_ = std::move(callback); }
    void setSkGirlAniYawnCompleteListener(Callback callback) {
        yawnComplete_ = std::move(callback);
    }
    void skAniEventListener(int trackIndex, const std::string& eventName);

    engine::SkeletonAnimation* getSkGirlAni() const { return animation_; }
    void setSkGirlAni(engine::SkeletonAnimation* animation) { animation_ = animation; }
    int getCurAniType() const { return curAniType_; }
    void setCurAniType(int type) { curAniType_ = type; }

  private:
    void onComplete(int trackIndex, const std::string& animationName);

    engine::SkeletonAnimation* animation_ = nullptr;
    int curAniType_ = -1;
    Callback yawnEvent_;
    Callback yawnComplete_;
};
