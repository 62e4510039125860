// Hit the mouse.
#include "MiniGames/MiniHitMouseScene.h"

#include <algorithm>
#include <cstdio>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/Mouse.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Armature.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ParticleBatchNode.h"
#include "engine/ParticleSystemQuad.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace {

// The stages of flyToLabel: jump, hold, fly. A sprite arrives 0.3 + 0.3 + 0.5 = 1.1 seconds after
// it starts, and only then does the score or the clock change.
constexpr float JUMP_SECONDS = 0.3f;
constexpr float HOLD_SECONDS = 0.3f;
constexpr float FLY_SECONDS = 0.5f;
constexpr float FLY_END_SCALE = 0.2f;
constexpr float NUMBER_SCALE = 0.6f;
// Time a dodger needs for the run length alone; its sidestep comes on top at the same speed.
constexpr float DODGE_RUN_SECONDS = 3.0f;
// Indexed by lane, lowest lane first.
constexpr int MISS_SOUNDS[MiniHitMouseScene::LANE_COUNT] = {EFFECT_MUSIC_HIT1, EFFECT_MUSIC_HIT2,
                                                            EFFECT_MUSIC_HIT3, EFFECT_MUSIC_HIT4};

// Callers take remainders of this value and use one as a lane index, so they depend on it not
// being negative.
long randomInt() {
    return engine::Random::nextInt();
}

// A particle batch made from the picture the particle file names.
engine::ParticleBatchNode* batchFor(const char* particleFile) {
    // A batch draws all its particles with one texture, so the path is read from a probe system
    // that is never added to the scene. If the probe cannot be made, the path stays empty.
    std::string texture;
    if (engine::ParticleSystemQuad* probe = engine::ParticleSystemQuad::create(particleFile))
        texture = probe->getTexturePath();
    return engine::ParticleBatchNode::create(texture, MiniHitMouseScene::PARTICLE_CAPACITY);
}

// A missing batch or particle file only costs the effect. Finished bursts remove themselves, so
// the batch does not fill up during a long game.
void addBurst(engine::Node* batch, const char* particleFile, const engine::Vec2& at) {
    if (!batch)
        return;
    engine::ParticleSystemQuad* burst = engine::ParticleSystemQuad::create(particleFile);
    if (!burst)
        return;
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(at);
    batch->addChild(burst);
}

}  // namespace

engine::Scene* MiniHitMouseScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MiniHitMouseScene* layer = create())
        scene->addChild(layer);
    return scene;
}

// The art is loaded here, ahead of init, because createUI makes the hammer from the armature data.
MiniHitMouseScene::MiniHitMouseScene() : MiniBaseLayer(MINI_GAME_INDEX_HITMOUSE) {
    phase_ = PHASE_COUNTDOWN;
    preLoadResource();
}

MiniHitMouseScene::~MiniHitMouseScene() {
    waveLanes_.clear();
    MiniGTools::getInstance()->stopAllSound();
}

void MiniHitMouseScene::preLoadResource() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(MiniGTools::HITMOUSE_SHEET);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(MiniGTools::HITMOUSE_ARMATURE);
}

bool MiniHitMouseScene::init() {
    if (!MiniBaseLayer::init())
        return false;
    createUI();
    return true;
}

// The order matters: the field's width and the board's height are measured first, the hammer,
// lanes and hit zones are derived from them, and startGame comes last because it writes to the
// labels found here.
void MiniHitMouseScene::createUI() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    gameLayout_ = engine::LayoutLoader::createNode(LAYOUT);
    if (gameLayout_) {
        addChild(gameLayout_, 0);
        setupTopBar(gameLayout_, MiniGTools::placeAtRight);
        // Stretches only the height: a picture 320 high in a window of 640 gets a y scale of 2.
        // Pictures without height are skipped, which avoids a division by zero.
        auto scaleToHeight = [&win](engine::Node* node) {
            if (node && node->getContentSize().height > 0)
                node->setScaleY(win.height / node->getContentSize().height);
        };
        // The field keeps its own width, and fieldWidth_ becomes the base for the hammer's place
        // and the length of the mice's run.
        if (engine::Node* field = MiniGTools::seek(gameLayout_, "Image_Bg")) {
            scaleToHeight(field);
            fieldWidth_ = field->getContentSize().width;
        }
        // The house fills what the field leaves free: in a window 1136 wide with a field of 900, a
        // house 118 wide is scaled by 236 / 118 = 2.
        if (engine::Node* house = MiniGTools::seek(gameLayout_, "Image_House")) {
            scaleToHeight(house);
            if (house->getContentSize().width > 0)
                house->setScaleX((win.width - fieldWidth_) / house->getContentSize().width);
        }
        scaleToHeight(MiniGTools::seek(gameLayout_, "Image_Line"));
        scaleToHeight(MiniGTools::seek(gameLayout_, "Image_Line_Shadown"));
        // The board is centred vertically and split evenly into lanes, which the lane borders
        // below rely on.
        if (engine::Node* board = MiniGTools::seek(gameLayout_, "Image_Board")) {
            board->setPositionY(win.height / 2);
            laneHeight_ = board->getContentSize().height / LANE_COUNT;
        }
        timeLabel_ = MiniGTools::seek(gameLayout_, "Label_Time");
        scoreLabel_ = MiniGTools::seek(gameLayout_, "Label_Coin");
        char target[16];
        std::snprintf(target, sizeof target, "%d", getTargetScore());
        engine::ui::Helper::setLabelText(MiniGTools::seek(gameLayout_, "Label_Target"), target);
    }

    hammer_ = engine::Armature::create(ARMATURE_NAME);
    if (hammer_) {
        hammer_->setPosition(fieldWidth_ + 10, win.height / 2);
        hammer_->setScale(win.height / 640.0f);
        addChild(hammer_, Z_HAMMER);
        hammer_->getAnimation()->playWithIndex(MOVEMENT_HAMMER_IDLE);
    }

    // Lane 0 is the lowest. With a window 640 high and lanes of 100 the borders are 120, 220, 320,
    // 420 and 520. There is one border more than there are lanes, so laneBottoms_[LANE_COUNT] is
    // the top edge of the board. The factor 2 is half of four lanes.
    laneBottoms_[0] = win.height / 2 - 2 * laneHeight_;
    for (int k = 1; k <= LANE_COUNT; ++k)
        laneBottoms_[k] = laneBottoms_[k - 1] + laneHeight_;
    for (int k = 0; k < LANE_COUNT; ++k) {
        laneCentres_[k] = laneBottoms_[k] + laneHeight_ / 2;
        hitZones_[k] = engine::Rect(HIT_ZONE_X, laneBottoms_[k], HIT_ZONE_WIDTH, laneHeight_);
    }

    burstBatch_ = batchFor(BURST_PARTICLE);
    starBatch_ = batchFor(STAR_PARTICLE);
    addChild(burstBatch_, Z_PARTICLES);
    addChild(starBatch_, Z_PARTICLES);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);

    startGame();
}

// The hammer has no lane (-1) until the first touch on the board. Time and score are set before
// refresh() so that the labels show the starting values during the countdown.
void MiniHitMouseScene::startGame() {
    waveCount_ = 0;
    score_ = 0;
    countdownStep_ = 0;
    hammerLane_ = -1;
    timeLeft_ = START_SECONDS;
    refresh();
    phase_ = PHASE_COUNTDOWN;
    startCountdown(EFFECT_MUSIC_MOUSEBG);
}

// Old timers are dropped first so that none runs twice. The first wave is sent by hand because the
// "wave" timer first fires only after a full WAVE_SECONDS.
void MiniHitMouseScene::onCountdownDone() {
    unschedule("tick");
    unschedule("wave");
    schedule([this](float dt) { tick(dt); }, TICK_SECONDS, "tick");
    schedule([this](float dt) { createMouseWave(dt); }, WAVE_SECONDS, "wave");
    createMouseWave(0);
}

// Escaped mice also take time away, so the clock may already stand at 0 when a tick comes;
// clamping keeps it there and this tick ends the game. Both timers stop first, so the panel is
// shown once and no new mice appear.
void MiniHitMouseScene::tick(float) {
    timeLeft_ = std::max(0, timeLeft_ - 1);
    refresh();
    if (timeLeft_ == 0) {
        unschedule("tick");
        unschedule("wave");
        showGameOverPanel();
    }
}

// Once the game is over the clock is forced to 0, whatever time was left.
void MiniHitMouseScene::refresh() {
    if (phase_ == PHASE_OVER)
        timeLeft_ = 0;
    engine::ui::Helper::setLabelText(timeLabel_, MiniGTools::intToTime(timeLeft_));
    engine::ui::Helper::setLabelText(scoreLabel_, std::to_string(score_));
}

// Sends one mouse, or by chance two on every fourth wave after the first (waveCount_ 4, 8, 12).
// Each mouse gets a kind, a lane and a sequence of moves that ends in its escape.
void MiniHitMouseScene::createMouseWave(float) {
    int count = 1;
    if (waveCount_ > 0 && waveCount_ % 4 == 0)
        count = (randomInt() % 2 == 1) ? 2 : 1;
    waveLanes_.clear();
    for (int i = 0; i < count; ++i) {
        MOUSE kind = MOUSE_PLAIN;
        // The first four waves are all plain. After that r runs from 0 to 99: 0 to 49 gives plain
        // (50%), 50 to 79 a dodger (30%) and 80 to 99 a fast one (20%).
        if (waveCount_ > 3) {
            long r = randomInt() % 100;
            kind = r <= 49 ? MOUSE_PLAIN : (r <= 79 ? MOUSE_DODGER : MOUSE_FAST);
        }
        Mouse* mouse = Mouse::create(ARMATURE_NAME, kind);
        if (!mouse)
            continue;
        mouse->playRunAnimation();
        engine::log("mouse.x=%f,.y=%f,.w=%f,.h=%f", mouse->getPositionX(), mouse->getPositionY(),
                    mouse->getContentSize().width, mouse->getContentSize().height);

        int lane = static_cast<int>(randomInt() % LANE_COUNT);
        // Draws again until the lane is free in this wave. This ends because a wave has at most
        // two mice for four lanes.
        while (std::find(waveLanes_.begin(), waveLanes_.end(), lane) != waveLanes_.end())
            lane = static_cast<int>(randomInt() % LANE_COUNT);
        waveLanes_.push_back(lane);
        mouse->setPosition(MOUSE_START_X, laneCentres_[lane]);

        // The first mouse starts at once, the second 0.2 to 1.19 seconds later, so that a pair
        // does not run level.
        float delaySeconds = i == 0 ? 0.0f : (randomInt() % 100) / 100.0f + 0.2f;
        if (gameLayout_)
            gameLayout_->addChild(mouse, Z_MOUSE);
        else
            addChild(mouse, Z_MOUSE);

        const Mouse::KindInfo& info = Mouse::kindInfo(kind);
        float runLength = fieldWidth_ + RUN_EXTRA_POINTS;
        std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(delaySeconds)};
        if (kind == MOUSE_DODGER) {
            // The turn comes somewhere in the second half of the field; a field too narrow
            // to have a quarter turns at its middle.
            int quarter = static_cast<int>(fieldWidth_ / 4);
            float spread = 0;
            if (quarter > 0)
                spread = static_cast<float>(randomInt() % quarter);
            else
                engine::log("MiniHitMouseScene: field width %f leaves no room to dodge",
                            fieldWidth_);
            // With a field 800 wide the quarter is 200, spread is 0 to 199 and the turn comes at
            // 400 to 599.
            float d = fieldWidth_ / 2 + spread;
            // The top lane can only turn down and the bottom lane only up, so a dodger stays on
            // the board; the middle lanes choose by chance.
            float dir = 1;
            if (lane == LANE_COUNT - 1)
                dir = -1;
            else if (lane != 0)
                dir = (randomInt() % 2 == 0) ? -1 : 1;
            // Each leg's time is proportional to its length, which keeps the speed even. With a
            // run of 900, a turn at 450 and lanes of 90, the legs take 1.5, 0.3 and 1.5 seconds.
            steps.push_back(
                engine::MoveBy::create(d / runLength * DODGE_RUN_SECONDS, engine::Vec2(d, 0)));
            steps.push_back(engine::MoveBy::create(laneHeight_ / runLength * DODGE_RUN_SECONDS,
                                                   engine::Vec2(0, laneHeight_ * dir)));
            steps.push_back(engine::MoveBy::create((runLength - d) / runLength * DODGE_RUN_SECONDS,
                                                   engine::Vec2(runLength - d, 0)));
        } else {
            steps.push_back(engine::MoveBy::create(info.runSeconds, engine::Vec2(runLength, 0)));
        }
        // Reached only by a mouse that was not hit: hitCheck stops the whole sequence, so one
        // mouse cannot both score and escape.
        steps.push_back(engine::CallFunc::create([this, mouse] { onMouseFinishAction(mouse); }));
        mouse->runAction(engine::Sequence::create(steps));
        // This list is also where hitCheck and getMice find the mice, so a mouse must be
        // registered here to be hit and taken out again in removeMouse.
        addPauseNode(mouse);
    }
    ++waveCount_;
}

// Touches above or below the board do not swing the hammer. Otherwise the lane is the first whose
// upper border lies above y: with borders 120, 220, 320, 420 and 520, a y of 250 gives lane 1, and
// a y of exactly 220 does too. The top lane is the default, which also covers its upper edge.
bool MiniHitMouseScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    float y = touch->getLocation().y;
    if (y < laneBottoms_[0] || y > laneBottoms_[LANE_COUNT])
        return true;
    int lane = LANE_COUNT - 1;
    for (int k = 0; k < LANE_COUNT - 1; ++k) {
        if (y < laneBottoms_[k + 1]) {
            lane = k;
            break;
        }
    }
    hammerLane_ = lane;
    if (hammer_)
        hammer_->setPositionY(laneCentres_[lane]);
    hitCheck();
    return true;
}

std::vector<Mouse*> MiniHitMouseScene::getMice() const {
    std::vector<Mouse*> mice;
    for (const auto& node : pauseNodes_) {
        if (auto* mouse = dynamic_cast<Mouse*>(node.get()))
            mice.push_back(mouse);
    }
    return mice;
}

// Strikes in the hammer's lane and tests every running mouse against that lane's hit zone, so one
// blow can hit several.
void MiniHitMouseScene::hitCheck() {
    if (hammer_)
        hammer_->getAnimation()->playWithIndex(MOVEMENT_HAMMER_STRIKE);
    if (hammerLane_ < 0 || hammerLane_ >= LANE_COUNT)
        return;
    MiniGTools* tools = MiniGTools::getInstance();
    // Copied: a hit may change the list while we walk it.
    std::vector<engine::RefPtr<engine::Node>> nodes = pauseNodes_;
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        auto* mouse = dynamic_cast<Mouse*>(it->get());
        // A hit mouse stays in the list until its die animation ends; the state check keeps a
        // second blow from scoring it again.
        if (!mouse || mouse->getState() != MOUSESTATE_RUNNING)
            continue;
        // The miss sound belongs to a running mouse outside the zone, so a blow with no mouse
        // running makes no miss sound.
        if (!mouse->collisionRect().intersectsRect(hitZones_[hammerLane_])) {
            tools->playEffect(MISS_SOUNDS[hammerLane_]);
            continue;
        }
        // Ends the run together with its escape step. From here the mouse is removed by
        // movementCallback, when the die animation completes.
        mouse->stopAllActions();
        mouse->setState(MOUSESTATE_HIT);
        mouse->playDieAnimation();
        mouse->getAnimation()->setMovementEventCallFunc(
            [this](engine::Armature* armature, engine::MovementEventType type,
                   const std::string& name) { movementCallback(armature, type, name); });

        engine::Vec2 at = mouse->getPosition();
        tools->playEffect(EFFECT_MUSIC_HITMOUSE);
        addBurst(burstBatch_, BURST_PARTICLE, at);
        addBurst(starBatch_, STAR_PARTICLE, at);
        tools->playEffect(EFFECT_MUSIC_COIN2);

        int points = Mouse::kindInfo(mouse->getMouse()).points;
        // One sprite flies per point and each adds 1 on arrival. A mouse worth 3 points raises the
        // score in three steps, about 1.1 seconds after the blow.
        for (int p = 0; p < points; ++p) {
            engine::Sprite* point = engine::Sprite::create(POINT_PICTURE);
            point->setPosition(at);
            addChild(point, Z_EFFECTS);
            flyToLabel(point, static_cast<float>(randomInt() % 100 - 50), scoreLabel_, [this] {
                ++score_;
                refresh();
                MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_COIN1);
            });
        }
    }
}

// Jumps the sprite aside and down by 71 to 130 points, holds it, then shrinks it on its way to the
// target. The destination is computed once, in this layer's coordinates, so the sprite must be a
// direct child of the layer.
void MiniHitMouseScene::flyToLabel(engine::Node* sprite, float jumpX, engine::Node* target,
                                   std::function<void()> arrived) {
    float jumpY = static_cast<float>(randomInt() % 60 - 130);
    float height = static_cast<float>(randomInt() % 60 + 70);
    engine::Vec2 destination = convertToNodeSpace(MiniGTools::toWorldPoint(target));
    sprite->runAction(engine::Sequence::create(
        {engine::JumpBy::create(JUMP_SECONDS, engine::Vec2(jumpX, jumpY), height, 1),
         engine::DelayTime::create(HOLD_SECONDS),
         engine::Spawn::create({engine::MoveTo::create(FLY_SECONDS, destination),
                                engine::ScaleTo::create(FLY_SECONDS, FLY_END_SCALE)}),
         engine::CallFunc::create([this, arrived = std::move(arrived)] {
             // A sprite still in flight when the game ends no longer changes the score or the
             // clock.
             if (phase_ != PHASE_OVER)
                 arrived();
         }),
         engine::RemoveSelf::create()}));
}

// Runs when a mouse reaches the end of its run. The time penalty flies to the clock as a picture
// and is taken off only when it arrives.
void MiniHitMouseScene::onMouseFinishAction(Mouse* mouse) {
    MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_ESCAPE);
    const Mouse::KindInfo& info = Mouse::kindInfo(mouse->getMouse());

    engine::Sprite* clock = engine::Sprite::create(CLOCK_PICTURE);
    clock->setAnchorPoint(engine::Vec2(1, 0.5f));
    clock->setPosition(mouse->getPosition());
    addChild(clock, Z_EFFECTS);
    const engine::Size& clockSize = clock->getContentSize();
    engine::Sprite* number = engine::Sprite::createWithSpriteFrameName(info.escapeFrame);
    if (number) {
        number->setAnchorPoint(engine::Vec2(0, 0.5f));
        // Placed in the clock picture's own coordinates: for a picture 40 wide the number starts
        // at 44, just right of it. As a child it moves and shrinks with the clock. If its frame is
        // missing, the penalty still applies.
        number->setPosition(1.1f * clockSize.width, clockSize.height / 2);
        number->setScale(NUMBER_SCALE);
        clock->addChild(number);
    }
    // Copied out because the mouse is removed below, long before the clock arrives. With 3 seconds
    // left and a penalty of 5, the clock stops at 0 and the next tick ends the game.
    int seconds = info.escapeSeconds;
    flyToLabel(clock, 0.0f, timeLabel_, [this, seconds] {
        timeLeft_ = std::max(0, timeLeft_ - seconds);
        refresh();
        MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_DECREASETIME);
    });
    removeMouse(mouse);
}

void MiniHitMouseScene::removeMouse(Mouse* mouse) {
    // Called from the mouse's own action or movement: it must outlive this frame.
    mouse->retain();
    // Balances the retain above once the autorelease pool is drained, after the running callback
    // has returned.
    mouse->autorelease();
    mouse->removeFromParentAndCleanup(true);
    removePauseNode(mouse);
}

// Set on a mouse by hitCheck. Only the completed die animation removes the mouse; other movement
// events are ignored.
void MiniHitMouseScene::movementCallback(engine::Armature* armature, engine::MovementEventType type,
                                         const std::string&) {
    if (type != engine::MovementEventType::COMPLETE)
        return;
    if (auto* mouse = dynamic_cast<Mouse*>(armature))
        removeMouse(mouse);
}

// Starts over with a new scene instead of resetting this one, so no mice, flying sprites or timers
// carry over.
void MiniHitMouseScene::restartGame() {
    MiniBaseLayer::restartGame();
    engine::Director::getInstance()->replaceScene(createScene());
}
