// Fishing: the swinging line, the cast, the catch and the landing, the waves of fish and
// the two-minute clock.
#include "MiniGames/MiniFishingScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniPrizeFlight.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Random.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr float PAUSE_BUTTON_RIGHT_POINTS = 33.0f;
// How far the stretched sky reaches past the top of the sea, so no gap shows between the two
// pictures.
constexpr float SKY_OVERLAP_POINTS = 40.0f;
constexpr size_t BUBBLE_CAPACITY = 500;
constexpr int ANIMATION_FRAME_LIMIT = 99;
constexpr float LANDING_TURNS_DEGREES = 360.0f;

long randomInt() {
    return engine::Random::nextInt();
}

// A child that plays a cached animation for ever, when the animation exists.
void addEffectChild(engine::Node* parent, const char* animationName, const engine::Vec2& at) {
    // Looks the animation up before making the sprite, so a missing one leaves the fish without an
    // effect and is no error.
    engine::Animation* animation =
        engine::AnimationCache::getInstance()->getAnimation(animationName);
    if (!animation)
        return;
    engine::Sprite* effect = engine::Sprite::create();
    effect->setPosition(at);
    parent->addChild(effect);
    effect->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

}  // namespace

// Picks the height of a fish's centre so that its body fits in the swimming band, and tries to
// keep clear of the previous fish. The band is held to at least 1, which also keeps the remainder
// below from dividing by zero.
float MiniFishingScene::chooseFishY(float fishHeight, float lastFishY, float lastFishHalfHeight) {
    // A fish taller than the band still gets a place (the band's bottom).
    long band = std::max(1L, static_cast<long>(SWIM_BAND - fishHeight));
    float y = 0;
    // The previous fish may shut out the whole band: the last draw is kept then.
    for (int draw = 0; draw < HEIGHT_DRAWS; ++draw) {
        // The draw places the lower edge, and half the height lifts it to the centre: a draw of
        // 100 for a fish 60 high gives 130 above SWIM_BOTTOM.
        y = static_cast<float>(randomInt() % band) + fishHeight / 2 + SWIM_BOTTOM;
        // Accepts a height once it is at least half the previous fish's height away from that
        // fish's centre.
        if (std::fabs(y - lastFishY) >= lastFishHalfHeight)
            break;
    }
    return y;
}

// If the layer cannot be made, the scene comes back empty rather than null.
engine::Scene* MiniFishingScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MiniFishingScene* layer = create())
        scene->addChild(layer);
    return scene;
}

// The sheet goes into the frame cache first, because the hook, the flash and the time numbers are
// later created by frame name.
MiniFishingScene::MiniFishingScene() : MiniBaseLayer(MINI_GAME_INDEX_FISHING) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(MiniGTools::FISHING_SHEET);
    MiniGTools::addAnimation("fish_ani_zengyi_", ANIMATION_TIME_ADD, ANIMATION_FRAME_LIMIT);
    MiniGTools::addAnimation("fish_ani_jianyi_", ANIMATION_TIME_OFF, ANIMATION_FRAME_LIMIT);
}

MiniFishingScene::~MiniFishingScene() {
    MiniGTools::getInstance()->stopAllSound();
}

// createUI() ends by starting the game, so a successful init() leaves the countdown, the fish and
// the clock already scheduled.
bool MiniFishingScene::init() {
    if (!MiniBaseLayer::init())
        return false;
    gameLayout_ = engine::LayoutLoader::createNode(LAYOUT);
    if (!gameLayout_) {
        engine::log("MiniFishingScene: no layout %s, the game cannot be played", LAYOUT);
        return false;
    }
    addChild(gameLayout_, 0);
    createUI();
    return true;
}

// Fits the scenery to the window, then builds the rope and its hook, and starts the game last.
// tick() and the touch handler work on the rope and hook, so both must be in place before play
// begins.
void MiniFishingScene::createUI() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // Skips a missing node and one of zero width, which would divide by zero.
    auto scaleToWidth = [&win](engine::Node* node) {
        if (node && node->getContentSize().width > 0)
            node->setScaleX(win.width / node->getContentSize().width);
    };
    setupTopBar(gameLayout_, [&win](engine::Node* pauseButton) {
        pauseButton->setPositionX(win.width - PAUSE_BUTTON_RIGHT_POINTS);
    });

    // Stays 0 without a sea picture, and the sky then covers the full height. With a window 640
    // high and a sea of 400 the sky is stretched to 640 - 400 + 40 = 280.
    float seaHeight = 0;
    if (engine::Node* sea = MiniGTools::seek(gameLayout_, "Image_Sea")) {
        scaleToWidth(sea);
        seaHeight = sea->getContentSize().height;
    }
    if (engine::Node* sky = MiniGTools::seek(gameLayout_, "Image_Sky")) {
        scaleToWidth(sky);
        if (sky->getContentSize().height > 0)
            sky->setScaleY((win.height - seaHeight + SKY_OVERLAP_POINTS) /
                           sky->getContentSize().height);
        sky->setPositionY(win.height);
    }
    boat_ = MiniGTools::seek(gameLayout_, "Img_Boat");
    if (boat_)
        boat_->setPositionX(win.width / 2);
    // Both world points are read once, after the boat has been centred. hookTip() measures from
    // ropeOrigin_, so a boat moved later would leave the catch test at the old spot.
    ropeOrigin_ = MiniGTools::toWorldPoint(MiniGTools::seek(gameLayout_, "Img_Boat_Dot1"));
    landingPoint_ = MiniGTools::toWorldPoint(MiniGTools::seek(gameLayout_, "Img_Boat_Dot2"));

    timeLabel_ = MiniGTools::seek(gameLayout_, "Label_Time");
    scoreLabel_ = MiniGTools::seek(gameLayout_, "Label_Coin");
    char target[16];
    std::snprintf(target, sizeof target, "%d", getTargetScore());
    engine::ui::Helper::setLabelText(MiniGTools::seek(gameLayout_, "Label_Target"), target);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);

    // The batch takes the picture the particle file names.
    if (engine::ParticleSystemQuad* bubbles = engine::ParticleSystemQuad::create(BUBBLE_PARTICLE)) {
        engine::ParticleBatchNode* batch =
            engine::ParticleBatchNode::create(bubbles->getTexturePath(), BUBBLE_CAPACITY);
        bubbles->setPosition(win.width / 2, 0);
        batch->addChild(bubbles);
        gameLayout_->addChild(batch, Z_PARTICLES);
    }

    // The inner rectangle marks the part that stretches, from x 1 and 6 wide, so the ends of the
    // line keep their shape as it grows.
    rope_ = engine::Scale9Sprite::create(ROPE_PICTURE, engine::Rect(1, 0, 6, 2));
    rope_->setContentSize(engine::Size(ROPE_START_LENGTH, ROPE_THICKNESS));
    // Anchored at its left end, the rope turns about the boat and lengthens away from it.
    rope_->setAnchorPoint(engine::Vec2(0, 0.5f));
    if (engine::Texture2D* texture = rope_->getTexture())
        texture->setAliasTexParameters();
    rope_->setColor(engine::Color3B(0, 0, 0));
    gameLayout_->addChild(rope_, Z_ROPE);
    rope_->setPosition(gameLayout_->convertToNodeSpace(ropeOrigin_));
    rope_->setRotation(SWING_START_DEGREES);
    startSwing();

    // The hook is a child of the rope, so its x position is the length of the line and it swings
    // along. Hung from its top edge and turned by -90 degrees, it points outward along the rope.
    hook_ = engine::Sprite::createWithSpriteFrameName(HOOK_FRAME);
    hook_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    hook_->setRotation(-90.0f);
    hook_->setPosition(ROPE_START_LENGTH, ROPE_THICKNESS / 2);
    rope_->addChild(hook_);

    // An interval of 0 runs tick() every frame, which keeps the rope's length equal to the hook's
    // distance.
    schedule([this](float dt) { tick(dt); }, 0.0f, "tick");
    startGame();
}

// Started once. A cast pauses this action instead of stopping it, so the swing later goes on from
// the angle at which it was held.
void MiniFishingScene::startSwing() {
    rope_->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::RotateTo::create(SWING_SECONDS, SWING_LEFT_DEGREES),
                                  engine::RotateTo::create(SWING_SECONDS, SWING_RIGHT_DEGREES)})));
}

// timeUp_ is cleared before refresh(), which would otherwise force the clock to 0.
void MiniFishingScene::startGame() {
    score_ = 0;
    phase_ = PHASE_COUNTDOWN;
    countdownStep_ = 0;
    waveCount_ = 0;
    timeUp_ = false;
    timeLeft_ = START_SECONDS;
    refresh();
    startCountdown(EFFECT_MUSIC_FISHBG);
    // The fish and the clock do not wait for the countdown.
    schedule([this](float dt) { createWaveFish(dt); }, WAVE_SECONDS, SCHEDULE_WAVE);
    schedule([this](float dt) { cunDownTick(dt); }, TICK_SECONDS, SCHEDULE_CLOCK);
}

// The clock runs during the countdown, so the phase may have changed by now; the check keeps a
// finished game from being reopened.
void MiniFishingScene::onCountdownDone() {
    if (phase_ == PHASE_COUNTDOWN)
        phase_ = PHASE_SWINGING;
}

// Also corrects timeLeft_ itself, not just the label: a negative value, or any value once time is
// up, becomes 0.
void MiniFishingScene::refresh() {
    if (timeLeft_ < 0 || timeUp_)
        timeLeft_ = 0;
    engine::ui::Helper::setLabelText(timeLabel_, MiniGTools::intToTime(timeLeft_));
    engine::ui::Helper::setLabelText(scoreLabel_, std::to_string(score_));
}

// Ends the game whenever a tick leaves 0. If a time-off fish has already brought the clock to 0,
// the next tick stays at 0 and closes the game.
void MiniFishingScene::cunDownTick(float) {
    timeLeft_ = std::max(0, timeLeft_ - 1);
    refresh();
    if (timeLeft_ != 0)
        return;
    // Both schedules stop before the panel opens, so no further tick can open it again and no new
    // fish arrive behind it.
    unschedule(SCHEDULE_WAVE);
    unschedule(SCHEDULE_CLOCK);
    timeUp_ = true;
    showGameOverPanel();
}

// Returns a copy of the swimming fish, so callers may change pauseNodes_ while going through it. A
// hooked fish has left that list and is not included.
std::vector<Fish*> MiniFishingScene::getFish() const {
    std::vector<Fish*> fish;
    for (const auto& node : pauseNodes_) {
        if (auto* one = dynamic_cast<Fish*>(node.get()))
            fish.push_back(one);
    }
    return fish;
}

// Launches one wave: each fish gets a kind, a height, a side and a swim across the whole window.
void MiniFishingScene::createWaveFish(float) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    int count = 1;
    // Waves 0, 1 and 2 bring one fish, wave 3 brings two or three, waves 4 and 5 one again, wave 6
    // two or three, and so on.
    if (waveCount_ >= 1 && waveCount_ % 3 == 0)
        count = (randomInt() & 1) ? 3 : 2;
    for (int i = 0; i < count; ++i) {
        FISH_ID id = Fish::idForDraw(static_cast<int>(randomInt() % 100));
        Fish* fish = Fish::create(id);
        if (!fish)
            continue;
        const FishData& row = fish->getData();
        gameLayout_->addChild(fish, Z_FISH);
        const engine::Size& size = fish->getContentSize();
        if (row.kind == FISH_KIND_TIME_OFF)
            addEffectChild(fish, ANIMATION_TIME_OFF,
                           engine::Vec2(0.7f * size.width, 0.44f * size.height));
        else if (row.kind == FISH_KIND_TIME_ADD)
            addEffectChild(fish, ANIMATION_TIME_ADD,
                           engine::Vec2(0.5f * size.width, 0.5f * size.height));

        float y = chooseFishY(size.height, lastFishY_, lastFishHalfHeight_);
        // Remembered across waves, so the first fish of a wave also keeps clear of the last one
        // before it.
        lastFishY_ = y;
        lastFishHalfHeight_ = size.height / 2;

        float dir = -1;
        // Draws of 5 to 9 send the fish to the right, mirrored; 0 to 4 send it to the left. It
        // starts just outside one edge and ends just outside the other: a fish 100 wide in a
        // window of 1000 goes from -50 to 1050.
        if (randomInt() % 10 > 4) {
            fish->setDirection(FISH_DIRECTION_RIGHT);
            fish->setScaleX(-1);
            fish->setPosition(-size.width / 2, y);
            dir = 1;
        } else {
            fish->setDirection(FISH_DIRECTION_LEFT);
            fish->setPosition(win.width + size.width / 2, y);
        }

        // The first fish starts at once. Later ones wait their minimum plus a draw in hundredths
        // of a second, so a draw of 75 adds 0.75 s.
        float delaySeconds = 0;
        if (i > 0)
            delaySeconds =
                static_cast<float>(randomInt() % WAVE_LATER_FISH_MAX_DELAY_HUNDREDTHS) / 100 +
                WAVE_LATER_FISH_MIN_DELAY_SECONDS;
        fish->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delaySeconds),
             engine::MoveBy::create(row.swimSeconds,
                                    engine::Vec2((win.width + size.width) * dir, 0)),
             engine::CallFunc::create([fish] {
                 // The fish is just marked and hidden here, inside its own action. tick() removes
                 // it afterwards, outside that action.
                 fish->setIsFinishMove(true);
                 fish->setVisible(false);
             })}));
        // Puts the fish in the list that getFish() reads, which makes it catchable and lets tick()
        // clear it away.
        addPauseNode(fish);
    }
    ++waveCount_;
}

// Casts when the line is swinging and ignores the touch otherwise. Pausing the rope freezes its
// angle, while the hook runs its own action out along the rope and back. Where the player taps
// does not matter.
bool MiniFishingScene::onTouchBegan(engine::Touch*, engine::Event*) {
    if (phase_ != PHASE_SWINGING)
        return false;
    rope_->pause();
    phase_ = PHASE_CAST;
    float y = rope_->getContentSize().height / 2;
    auto* cast = engine::Sequence::create(
        {engine::MoveTo::create(CAST_SECONDS, engine::Vec2(CAST_LENGTH, y)),
         engine::MoveTo::create(CAST_SECONDS, engine::Vec2(ROPE_START_LENGTH, y)),
         engine::CallFunc::create([this] { backToSwinging(); })});
    // The tag lets tick() tell a cast from a reel and stop the cast alone.
    cast->setTag(TAG_CAST);
    hook_->runAction(cast);
    return true;
}

// The common end of a cast, an empty reel and a landing: the held swing goes on and a new cast is
// allowed.
void MiniFishingScene::backToSwinging() {
    rope_->resume();
    // The clock may have run out while the hook was out: the game stays over.
    if (phase_ != PHASE_OVER)
        phase_ = PHASE_SWINGING;
}

// Gives the middle of the hook in world points. Rotation counts clockwise, hence the minus on y:
// at 90 degrees, with a line of 200 and a hook 40 high, the point lies 220 straight below the
// origin.
engine::Vec2 MiniFishingScene::hookTip() const {
    float angle = rope_->getRotation() * DEGREES_TO_RADIANS;
    float reach = rope_->getContentSize().width + hook_->getContentSize().height / 2;
    return engine::Vec2(ropeOrigin_.x + std::cos(angle) * reach,
                        ropeOrigin_.y - std::sin(angle) * reach);
}

// Callers stop the cast first, since two moves at once would pull the hook both ways. The limit at
// 0 covers a line shorter than its starting length.
void MiniFishingScene::reelIn(float seconds, const std::function<void()>& arrived) {
    float y = rope_->getContentSize().height / 2;
    auto* reel = engine::Sequence::create(
        {engine::MoveTo::create(std::max(0.0f, seconds), engine::Vec2(ROPE_START_LENGTH, y)),
         engine::CallFunc::create(arrived)});
    reel->setTag(TAG_REEL);
    hook_->runAction(reel);
}

// The sound loops until it is stopped by its id. A fish can be caught while an empty hook is being
// reeled in, so a loop already playing is stopped before its id is overwritten. An id of -1 means
// none is playing.
void MiniFishingScene::startReelSound() {
    MiniGTools* tools = MiniGTools::getInstance();
    if (reelSoundId_ >= 0)
        tools->stopEffect(static_cast<unsigned>(reelSoundId_));
    reelSoundId_ = static_cast<int>(tools->playEffect(EFFECT_MUSIC_ROPE, true));
}

void MiniFishingScene::stopReelSound() {
    if (reelSoundId_ >= 0)
        MiniGTools::getInstance()->stopEffect(static_cast<unsigned>(reelSoundId_));
    reelSoundId_ = -1;
}

// Updates the rope's length first, because the edge and catch tests both measure from it. Fish
// that have finished their swim are cleared in all phases.
void MiniFishingScene::tick(float) {
    if (!rope_ || !hook_)
        return;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    rope_->setContentSize(engine::Size(hook_->getPositionX(), rope_->getContentSize().height));

    // This phase covers the way out, the way back and the reeling, so a fish can bite on any of
    // them while the hook is empty.
    if (phase_ == PHASE_CAST) {
        float length = rope_->getContentSize().width;
        // Time in proportion to the line that is out: 350 points beyond the starting length take
        // half of REEL_SECONDS_PER_700_POINTS.
        float reelSeconds = (length - ROPE_START_LENGTH) / 700.0f * REEL_SECONDS_PER_700_POINTS;
        engine::Vec2 tip = hookTip();
        // Leaving the window at either side or the bottom cuts the cast short. Requiring the cast
        // action makes this happen once, although the tip may still be outside for some frames of
        // the reel.
        if (hook_->getActionByTag(TAG_CAST) && (tip.x <= 0 || tip.x >= win.width || tip.y < 0)) {
            hook_->stopActionByTag(TAG_CAST);
            reelIn(reelSeconds, [this] {
                backToSwinging();
                stopReelSound();
            });
            startReelSound();
        }
        // One fish at a time: a line that already carries a fish passes the others by.
        if (!hookedFish_) {
            float side = hook_->getContentSize().height;
            engine::Rect hookRect(tip.x - side / 2, tip.y - side / 2, side, side);
            std::vector<Fish*> fish = getFish();
            // Goes from the newest fish to the oldest, so where several overlap the hook the
            // latest one is taken.
            for (auto it = fish.rbegin(); it != fish.rend(); ++it) {
                Fish* one = *it;
                if (one->getIsFinishMove())
                    continue;
                engine::Vec2 at = MiniGTools::toWorldPoint(one);
                float fishSide = one->getContentSize().height;
                // Both areas are squares built from the height, so the width of a fish has no part
                // in the test.
                engine::Rect fishRect(at.x - fishSide / 2, at.y - fishSide / 2, fishSide, fishSide);
                if (hookRect.intersectsRect(fishRect)) {
                    catchFish(one);
                    break;
                }
            }
        }
    }

    for (Fish* fish : getFish()) {
        if (!fish->getIsFinishMove())
            continue;
        // The reference in pauseNodes_ keeps the fish alive through its removal from the parent,
        // so the list is updated second.
        fish->removeFromParent();
        removePauseNode(fish);
    }
}

// Moves the fish from the water to the hook and replaces whatever the hook was doing with a reel
// that ends in landFish().
void MiniFishingScene::catchFish(Fish* fish) {
    const FishData& row = fish->getData();
    hookedFish_ = fish;
    // Taken off with cleanup: its swim stops.
    fish->removeFromParent();
    hook_->addChild(fish);
    fish->setPosition(0, hook_->getContentSize().height / 2);
    fish->setAnchorPoint(row.hookAnchor);
    // Undoes the mirroring of a fish that swam to the right, so the row's anchor and rotation suit
    // both directions.
    fish->setScaleX(1);
    fish->setRotation(row.hookRotation);
    // Dropped from the list after the hook has taken it as a child, so the fish has an owner
    // throughout. From now on tick() neither tests it nor clears it.
    removePauseNode(fish);
    // Removes the looping effect that a time fish carries.
    fish->removeAllChildren();

    // Cancels the cast or an empty reel together with its closing callback; landFish() resumes the
    // swing and stops the sound in its place.
    hook_->stopAllActions();
    float length = rope_->getContentSize().width;
    // The row's factor scales the usual time: a factor of 2 over 350 points takes as long as a
    // factor of 1 over 700.
    reelIn(row.reelFactor * REEL_SECONDS_PER_700_POINTS * (length - ROPE_START_LENGTH) / 700.0f,
           [this] { landFish(); });
    startReelSound();
}

// The local reference keeps the fish alive between leaving the hook and joining this layer.
void MiniFishingScene::landFish() {
    engine::RefPtr<Fish> fish = hookedFish_;
    // An empty slot lets the next cast catch again.
    hookedFish_ = nullptr;
    if (fish) {
        // Read while the fish still hangs on the hook, because its position means something else
        // under a new parent. Converting it back keeps the fish in the same spot on the screen.
        engine::Vec2 world = MiniGTools::toWorldPoint(fish.get());
        fish->removeFromParent();
        addChild(fish.get(), Z_LANDING_FISH);
        engine::Vec2 at = convertToNodeSpace(world);
        fish->setPosition(at);

        const FishData& row = fish->getData();
        if (row.kind == FISH_KIND_POINTS)
            payPoints(at, row.value);
        else
            payTime(at, row);

        // The jump to the boat, the shrinking and the full turn run together, then the fish
        // removes itself. The line is free again without waiting for this.
        fish->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::JumpTo::create(LANDING_SECONDS, convertToNodeSpace(landingPoint_),
                                         LANDING_JUMP_HEIGHT, 1),
                  engine::ScaleTo::create(LANDING_SECONDS, 0.0f),
                  engine::RotateBy::create(LANDING_SECONDS, LANDING_TURNS_DEGREES)}),
             engine::RemoveSelf::create()}));
    }
    backToSwinging();
    stopReelSound();
}

// Pays one star per point; the score grows as the stars land, so a fish worth 3 adds 1 three
// times.
void MiniFishingScene::payPoints(const engine::Vec2& at, int points) {
    MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_COIN2);
    engine::Vec2 destination = MiniGTools::toWorldPoint(scoreLabel_);
    for (int p = 0; p < points; ++p) {
        engine::Sprite* star = engine::Sprite::create(MiniPrizeFlight::POINT_PICTURE);
        star->setPosition(at);
        addChild(star, Z_EFFECTS);
        engine::Vec2 hop;
        float hopHeight = 0;
        MiniPrizeFlight::drawPointHop(hop, hopHeight);
        MiniPrizeFlight::launch(star, PRIZE_SHOW_SECONDS, hop, hopHeight, destination, nullptr,
                                [this] {
                                    // Stars that land after the end of the game no longer count.
                                    if (phase_ == PHASE_OVER)
                                        return;
                                    ++score_;
                                    refresh();
                                    MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_COIN1);
                                });
    }
}

// Flies a clock with a number to the time label. The time changes on arrival, not at the catch,
// and a loss also flashes the window.
void MiniFishingScene::payTime(const engine::Vec2& at, const FishData& row) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    MiniGTools* tools = MiniGTools::getInstance();
    bool takesOff = row.kind == FISH_KIND_TIME_OFF;
    if (takesOff) {
        engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(FLASH_FRAME);
        const engine::Size& size = flash->getContentSize();
        flash->setPosition(win.width / 2, win.height / 2);
        // Stretches the flash over the window; a picture without a size is left as it is to avoid
        // dividing by zero.
        if (size.width > 0 && size.height > 0)
            flash->setScale(win.width / size.width, win.height / size.height);
        addChild(flash, Z_EFFECTS);
        flash->runAction(engine::Sequence::create(
            {engine::Repeat::create(
                 engine::Sequence::create({engine::FadeOut::create(FLASH_STEP_SECONDS),
                                           engine::FadeIn::create(FLASH_STEP_SECONDS)}),
                 FLASH_TIMES),
             engine::RemoveSelf::create()}));
        tools->playEffect(EFFECT_MUSIC_DAMAGE);
    }

    engine::Sprite* clock = engine::Sprite::create(MiniPrizeFlight::CLOCK_PICTURE);
    const engine::Size& clockSize = clock->getContentSize();
    char frame[32];
    // A time-off fish with the value 5 asks for "fish_sub_5s.png". A new value in the fish table
    // therefore needs a frame of the matching name in the sheet.
    std::snprintf(frame, sizeof frame, "fish_%s_%ds.png", takesOff ? "sub" : "add", row.value);
    engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(frame);
    number->setAnchorPoint(engine::Vec2(0, 0.5f));
    // The number is a child of the clock picture and starts a tenth of its width past the right
    // edge, so the two fly as one.
    number->setPosition(1.1f * clockSize.width, clockSize.height / 2);
    number->setScale(NUMBER_SCALE);
    clock->addChild(number);
    clock->setPosition(at);
    addChild(clock, Z_EFFECTS);

    engine::Vec2 hop;
    float hopHeight = 0;
    MiniPrizeFlight::drawClockHop(hop, hopHeight);
    // The sign is fixed here, and the landing step uses it both for the sum and to choose the
    // sound.
    int seconds = takesOff ? -row.value : row.value;
    MiniPrizeFlight::launch(
        clock, PRIZE_SHOW_SECONDS, hop, hopHeight, MiniGTools::toWorldPoint(timeLabel_), nullptr,
        [this, seconds] {
            if (phase_ == PHASE_OVER)
                return;
            // A gain cannot lift the clock above its starting time, and a loss stops at 0. With 3
            // seconds left, a loss of 5 leaves 0.
            timeLeft_ = std::clamp(timeLeft_ + seconds, 0, START_SECONDS);
            refresh();
            MiniGTools::getInstance()->playEffect(seconds < 0 ? EFFECT_MUSIC_DECREASETIME
                                                              : EFFECT_MUSIC_INCREASETIME);
        });
}

// The rope and the hook are not in pauseNodes_, so they are paused by hand, separately because a
// cast pauses one without the other.
void MiniFishingScene::pauseMiniGame() {
    MiniBaseLayer::pauseMiniGame();
    rope_->pause();
    hook_->pause();
}

// Paused actions still count as running, so the hook's count shows whether a cast or a reel was
// interrupted. In that case the rope waits for backToSwinging() to release it.
void MiniFishingScene::resumeMiniGame() {
    MiniBaseLayer::resumeMiniGame();
    // A hook still out keeps the line still; an idle hook must not stay paused either, or
    // the next cast would never move.
    bool hookBusy = hook_->getNumberOfRunningActions() > 0;
    hook_->resume();
    if (!hookBusy)
        rope_->resume();
}

// Starts over with a new scene, so the score, the clock and the fish need no resetting here.
void MiniFishingScene::restartGame() {
    MiniBaseLayer::restartGame();
    engine::Director::getInstance()->replaceScene(createScene());
}
