// The cake station's girl: her moods, their sounds and the blow-out callbacks.
#include "GUI/Game/Forms/SkGirl.h"

#include "Services/SoundManage.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TrackEntry.h"

namespace {

// Plays the moods of one skeletal animation from a table indexed by mood type. init builds the
// animation and ties its events and completions to the two stored callbacks; playGirlAniByType
// then restarts track 0 with the row's animation and plays its sound. The callbacks are read when
// they fire, so they can be set, swapped or left empty after init.
struct GirlMood {
    const char* animation;
    bool loop;
    // 0: no sound.
    int soundId;
};

// Filled in type order.
const GirlMood MOODS[ESKGIRL_ANI_TYPE_COUNT] = {
    {"chidangao", true, 454}, {"gaoxing", false, 453}, {"kelian", true, 452},
    {"haqi", false, 451},     {"liukoushui", true, 0}, {"liukoushui2", false, 450},
};

}  // namespace

const char* SkGirl::animationName(int type) {
    return type >= 0 && type < ESKGIRL_ANI_TYPE_COUNT ? MOODS[type].animation : "";
}

SkGirl* SkGirl::create() {
    return engine::createAutoreleased<SkGirl>();
}

SkGirl::SkGirl() = default;

SkGirl::~SkGirl() = default;

bool SkGirl::init() {
    if (!engine::Sprite::init())
        return false;
    initGirlAni();
    return true;
}

void SkGirl::initGirlAni() {
    animation_ = engine::SkeletonAnimation::createWithJsonFile(SKELETON, ATLAS, 1.0f);
    // A skeleton that fails to load does not fail init; the girl then stays without a picture.
    if (!animation_)
        return;
    addChild(animation_, 1);
    animation_->setEventListener(
        [this](engine::TrackEntry* entry, const engine::SkeletonData::Event& event) {
            skAniEventListener(entry->getTrackIndex(), event.name);
        });
    animation_->setCompleteListener([this](engine::TrackEntry* entry) {
        onComplete(entry->getTrackIndex(), entry->getAnimationName());
    });
}

void SkGirl::playGirlAniByType(int type) {
    if (type < 0 || type >= ESKGIRL_ANI_TYPE_COUNT)
        return;
    const GirlMood& mood = MOODS[type];
    // Without an animation the type is still stored and the sound still plays.
    if (animation_) {
        // stopGirlAni may have left the animation paused, and a paused one would not advance the
        // new mood.
        animation_->resume();
        animation_->setToSetupPose();
        animation_->setAnimation(0, mood.animation, mood.loop);
    }
    curAniType_ = type;
    if (mood.soundId > 0)
        SoundManage::instance()->playSound(mood.soundId);
}

void SkGirl::stopGirlAni() {
    stopAllActions();
    if (animation_)
        animation_->pause();
}

void SkGirl::skAniEventListener(int trackIndex, const std::string& eventName) {
    if (eventName == EVENT_BLOW_OUT && yawnEvent_)
        yawnEvent_();
}

void SkGirl::onComplete(int trackIndex, const std::string& animationName) {
    // Completions of other moods are dropped by name, so a loop such as "chidangao" never reaches
    // the callback.
    if (trackIndex == 0 && animationName == MOODS[ESKGIRL_ANI_TYPE_BLOW].animation && yawnComplete_)
        yawnComplete_();
}
