// Find the cat: rounds of boxes that swap places, and the pick.
#include "MiniGames/MiniFindCatScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "MiniGames/Box.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGameInfo.h"
#include "MiniGames/MiniPrizeFlight.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ArmatureDataManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayerColor.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace {

// Rows 1 to 30 of the round table.
const MiniFindCatScene::RoundData ROUND_TABLE[MiniFindCatScene::ROUND_ROWS] = {
    {2, 1, 0.75f, 1}, {2, 2, 0.75f, 1}, {2, 3, 0.75f, 1}, {2, 3, 0.75f, 2}, {2, 4, 0.75f, 2},
    {3, 4, 0.5f, 2},  {3, 4, 0.5f, 3},  {3, 5, 0.5f, 3},  {3, 5, 0.5f, 3},  {3, 5, 0.5f, 3},
    {3, 5, 0.5f, 3},  {3, 5, 0.5f, 3},  {3, 5, 0.5f, 3},  {3, 6, 0.5f, 3},  {3, 6, 0.5f, 3},
    {4, 6, 0.3f, 4},  {4, 6, 0.3f, 4},  {4, 6, 0.3f, 4},  {4, 7, 0.3f, 4},  {4, 7, 0.3f, 4},
    {4, 7, 0.3f, 4},  {4, 7, 0.3f, 4},  {4, 7, 0.3f, 4},  {4, 7, 0.3f, 4},  {4, 7, 0.3f, 4},
    {4, 8, 0.3f, 4},  {4, 8, 0.3f, 4},  {4, 8, 0.3f, 4},  {4, 8, 0.3f, 4},  {4, 8, 0.3f, 5},
};

// The lower row stands in front.
constexpr int PLACE_Z_ORDERS[MiniFindCatScene::MAX_BOXES] = {2, 2, 1, 1};

long randomInt() {
    return engine::Random::nextInt();
}

}  // namespace

// The clamp runs before the subtraction, so the index stays within 0 to 29. Round 16 reads index
// 15, the first row with four boxes.
const MiniFindCatScene::RoundData& MiniFindCatScene::roundData(int round) {
    return ROUND_TABLE[std::clamp(round, 1, ROUND_ROWS) - 1];
}

// Places 0 and 1 are the lower row, 2 and 3 the upper one; PLACE_Z_ORDERS counts on that order. In
// a 1000 by 500 window three boxes stand at (250, 100), (750, 100) and (500, 300). Slots past the
// box count hold default vectors and must not be read as places.
std::array<engine::Vec2, MiniFindCatScene::MAX_BOXES> MiniFindCatScene::placesFor(int boxCount) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    float w = win.width;
    float h = win.height;
    switch (std::clamp(boxCount, 2, MAX_BOXES)) {
        case 2:
            return {engine::Vec2(0.25f * w, 0.4f * h), engine::Vec2(0.75f * w, 0.4f * h),
                    engine::Vec2(), engine::Vec2()};
        case 3:
            return {engine::Vec2(0.25f * w, 0.2f * h), engine::Vec2(0.75f * w, 0.2f * h),
                    engine::Vec2(0.5f * w, 0.6f * h), engine::Vec2()};
        default:
            return {engine::Vec2(0.2f * w, 0.2f * h), engine::Vec2(0.8f * w, 0.2f * h),
                    engine::Vec2(0.2f * w, 0.6f * h), engine::Vec2(0.8f * w, 0.6f * h)};
    }
}

float MiniFindCatScene::layerScaleFor(int boxCount) {
    switch (std::clamp(boxCount, 2, MAX_BOXES)) {
        case 2:
            return 0.9f;
        case 3:
            return 0.8f;
        default:
            return 0.7f;
    }
}

int MiniFindCatScene::zOrderOfPlace(int place) {
    return PLACE_Z_ORDERS[std::clamp(place, 0, MAX_BOXES - 1)];
}

// When create() yields no layer the scene is still returned, just empty, so a caller gets
// something it can show.
engine::Scene* MiniFindCatScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MiniFindCatScene* layer = create())
        scene->addChild(layer);
    return scene;
}

// The sprite sheet and the armature file are loaded here because init() looks the armature up
// before it builds anything.
MiniFindCatScene::MiniFindCatScene() : MiniBaseLayer(MINI_GAME_INDEX_FINDCAT) {
    phase_ = PHASE_BEFORE;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(MiniGTools::FINDCAT_SHEET);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(MiniGTools::FINDCAT_ARMATURE);
}

MiniFindCatScene::~MiniFindCatScene() {
    MiniGTools::getInstance()->stopAllSound();
}

// The armature is checked before the layout, so a failure leaves no half-built screen. On success
// createUI() also starts the game, so the countdown is already set going when this returns.
bool MiniFindCatScene::init() {
    if (!MiniBaseLayer::init())
        return false;
    if (!engine::ArmatureDataManager::getInstance()->getArmatureData(Box::ARMATURE_NAME)) {
        engine::log("MiniFindCatScene: no armature %s in %s, the game cannot be played",
                    Box::ARMATURE_NAME, MiniGTools::FINDCAT_ARMATURE);
        return false;
    }
    engine::Node* root = engine::LayoutLoader::createNode(LAYOUT);
    if (!root) {
        engine::log("MiniFindCatScene: no layout %s, the game cannot be played", LAYOUT);
        return false;
    }
    addChild(root, 0);
    // Without a "Panel_Game" the whole layout serves as the board, so the later lookups and the
    // box layer still have a parent.
    gameLayout_ = MiniGTools::seek(root, "Panel_Game");
    if (!gameLayout_)
        gameLayout_ = root;
    createUI();
    return true;
}

// The box layer must exist before startGame() at the end, since the wave that follows the
// countdown scales it and fills it.
void MiniFindCatScene::createUI() {
    setupTopBar(gameLayout_, MiniGTools::placeAtRight);
    MiniGTools::fillWindow(MiniGTools::seek(gameLayout_, "Image_Bg"));
    roundLabel_ = MiniGTools::seek(gameLayout_, "Label_Round");
    scoreLabel_ = MiniGTools::seek(gameLayout_, "Label_Coin");
    char target[16];
    std::snprintf(target, sizeof target, "%d", getTargetScore());
    engine::ui::Helper::setLabelText(MiniGTools::seek(gameLayout_, "Label_Target"), target);

    boxLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    // The layer's own colour has zero opacity. With cascading on, the boxes would inherit it and
    // vanish.
    boxLayer_->setCascadeOpacityEnabled(false);
    boxLayer_->setCascadeColorEnabled(false);
    gameLayout_->addChild(boxLayer_, Z_BOX_LAYER);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);

    startGame();
}

// While boxes are out, round_ is already one ahead of them, so the label moves to the next round
// when the first star of a right pick lands.
void MiniFindCatScene::refresh() {
    engine::ui::Helper::setLabelText(roundLabel_, std::to_string(round_));
    engine::ui::Helper::setLabelText(scoreLabel_, std::to_string(score_));
}

// The busy phase makes onTouchBegan refuse taps until the first series of swaps is over.
void MiniFindCatScene::startGame() {
    round_ = 1;
    phase_ = PHASE_BUSY;
    countdownStep_ = 0;
    score_ = 0;
    refresh();
    showPreview();
    startCountdown(EFFECT_MUSIC_CATBG);
}

// Shows two idle boxes behind the countdown. They are not added to pauseNodes_, so getBoxes() does
// not count them as part of a round; onCountdownDone() finds the layer again by its tag.
void MiniFindCatScene::showPreview() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Layer* preview = engine::Layer::create();
    preview->setScale(PREVIEW_SCALE);
    addChild(preview, Z_PREVIEW, PREVIEW_TAG);
    for (float x : {0.25f, 0.75f}) {
        Box* box = Box::create();
        if (!box)
            continue;
        box->setPosition(x * win.width, 0.4f * win.height);
        box->playIdle();
        preview->addChild(box);
    }
}

void MiniFindCatScene::onCountdownDone() {
    removeChildByTag(PREVIEW_TAG);
    createBoxWave();
}

// Every call runs its own sequence, so several steps can be pending together. After a wrong pick
// the reveal at 0.5 s and the end of the game at 2 s wait side by side.
void MiniFindCatScene::later(float delaySeconds, const std::function<void()>& step) {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::CallFunc::create(step)}));
}

// pauseNodes_ doubles as the list of boxes; the cast filters out nodes of other types. The
// returned pointers own nothing and rely on the references held there.
std::vector<Box*> MiniFindCatScene::getBoxes() const {
    std::vector<Box*> boxes;
    for (const auto& node : pauseNodes_) {
        if (auto* box = dynamic_cast<Box*>(node.get()))
            boxes.push_back(box);
    }
    return boxes;
}

// Goes by the target, not the position: a box in motion already counts as standing on the place it
// is heading for.
Box* MiniFindCatScene::boxOnPlace(int place) const {
    for (Box* box : getBoxes()) {
        if (box->getTarget() == place)
            return box;
    }
    return nullptr;
}

Box* MiniFindCatScene::catBox() const {
    for (Box* box : getBoxes()) {
        if (box->getState() == BOXSTATE_CAT)
            return box;
    }
    return nullptr;
}

// Converts through the parent, so the scale of the box layer is included. A null box or one
// without a parent gives a default vector.
engine::Vec2 MiniFindCatScene::worldPointOf(const Box* box) const {
    if (!box || !box->getParent())
        return engine::Vec2();
    return box->getParent()->convertToWorldSpace(box->getPosition());
}

// Clears the old round, reads the new row, lays out the boxes and starts the chain of idle, swaps
// and pick. The old boxes leave their parent before the list is cleared, because getBoxes() finds
// them through that list.
void MiniFindCatScene::createBoxWave() {
    for (Box* box : getBoxes())
        box->removeFromParent();
    pauseNodes_.clear();

    const RoundData& row = roundData(round_);
    boxCount_ = row.boxCount;
    swapCount_ = row.swapCount;
    swapTime_ = row.swapSeconds;
    places_ = placesFor(boxCount_);
    boxLayer_->runAction(engine::ScaleTo::create(LAYER_SCALE_SECONDS, layerScaleFor(boxCount_)));

    // Holds the place where the cat starts. Swaps change the targets of the boxes but not this
    // value, so use catBox() to find the cat later.
    catPlace_ = static_cast<int>(randomInt() % boxCount_);
    for (int i = 0; i < boxCount_; ++i) {
        Box* box = Box::create();
        if (!box)
            continue;
        box->setState(i == catPlace_ ? BOXSTATE_CAT : BOXSTATE_EMPTY);
        box->setPosition(places_[i]);
        // Target and position agree at the start; from here on the target says which place a box
        // belongs to.
        box->setTarget(i);
        boxLayer_->addChild(box, Z_BOX);
        box->setLocalZOrder(zOrderOfPlace(i));
        // Besides pausing the box with the game, this is what makes getBoxes() and the lookups
        // built on it see the box.
        addPauseNode(box);
    }

    catFound_ = false;
    phase_ = PHASE_BUSY;
    swapsDone_ = 0;
    for (Box* box : getBoxes())
        box->playIdle();
    later(IDLE_SECONDS, [this] { randomSwapeBox(); });
    // Advanced after the row was read, so until the next wave the row in play is that of round_ -
    // 1.
    ++round_;
}

// Performs one swap, then schedules the next or the pick. Round 6 has four swaps of 0.5 s, so its
// shuffling lasts about 2 s.
void MiniFindCatScene::randomSwapeBox() {
    // The cat's box always moves first.
    int a = swapsDone_ == 0 ? catPlace_ : static_cast<int>(randomInt() % boxCount_);
    int b = static_cast<int>(randomInt() % boxCount_);
    // Redraws until the places differ. This can end because a round has at least two boxes.
    while (b == a)
        b = static_cast<int>(randomInt() % boxCount_);

    Box* boxA = boxOnPlace(a);
    Box* boxB = boxOnPlace(b);
    // A box still on its way lands at once, so both start from their places.
    for (Box* box : {boxA, boxB}) {
        if (!box || box->getNumberOfRunningActions() == 0)
            continue;
        // The timer of the previous swap and its moves run for the same time, so a move may have a
        // last step left. Snapping uses the old targets and so has to come before they are
        // exchanged below.
        box->stopAllActions();
        box->setPosition(places_[box->getTarget()]);
        box->setLocalZOrder(zOrderOfPlace(box->getTarget()));
    }
    if (!boxA || !boxB) {
        engine::log("MiniFindCatScene: no box on place %d or %d, swapping stops", a, b);
        return;
    }

    ++swapsDone_;
    // The targets change hands as the move starts, so boxOnPlace() and the z-order describe the
    // end of the swap while the boxes are still travelling.
    boxA->setTarget(b);
    boxA->runAction(engine::MoveTo::create(swapTime_, places_[b]));
    boxA->setLocalZOrder(zOrderOfPlace(b));
    boxB->setTarget(a);
    boxB->runAction(engine::MoveTo::create(swapTime_, places_[a]));
    boxB->setLocalZOrder(zOrderOfPlace(a));

    later(swapTime_, [this] {
        if (swapsDone_ < swapCount_)
            randomSwapeBox();
        else
            finishSwapping();
    });
}

// Opens the pick at once; the short pulse is a signal to the player and does not hold back a tap.
void MiniFindCatScene::finishSwapping() {
    phase_ = PHASE_PICKING;
    for (Box* box : getBoxes()) {
        box->runAction(
            engine::Sequence::create({engine::ScaleTo::create(PULSE_SECONDS, PULSE_SCALE),
                                      engine::ScaleTo::create(PULSE_SECONDS, 1.0f)}));
    }
}

// Outside the picking phase the touch is not claimed. A tap that misses the boxes is claimed but
// changes nothing, so the player may try again.
bool MiniFindCatScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (phase_ != PHASE_PICKING)
        return false;
    // The boxes stand in the scaled box layer: test the touch in its space.
    engine::Vec2 at = boxLayer_->convertToNodeSpace(touch->getLocation());
    for (int place = 0; place < boxCount_; ++place) {
        Box* box = boxOnPlace(place);
        if (box && box->collisionRect().containsPoint(at)) {
            pick(box);
            break;
        }
    }
    return true;
}

// Leaving the picking phase first means a second tap cannot pick another box. Both outcomes share
// the timer at the end, which reads catFound_ to choose between a new wave and the game-over
// panel.
void MiniFindCatScene::pick(Box* box) {
    MiniGTools* tools = MiniGTools::getInstance();
    phase_ = PHASE_BUSY;
    // Marks the box so that the reveal below skips it; its opening movement is already playing.
    box->setSelected(true);
    if (box->getState() == BOXSTATE_CAT) {
        box->playMovement(Box::MOVEMENT_OPEN_CAT);
        tools->playEffect(EFFECT_MUSIC_CATMIAOMIAO);
        catFound_ = true;
        // round_ has moved on since the boxes were laid out. A pick in round 4 finds round_ at 5
        // and pays the 2 points of row 4.
        awardPoints(box, roundData(round_ - 1).points);
    } else {
        box->playMovement(Box::MOVEMENT_OPEN_WRONG);
        tools->playEffect(EFFECT_MUSIC_JUNK);
        later(REVEAL_DELAY_SECONDS, [this] {
            for (Box* other : getBoxes()) {
                if (other->getSelected())
                    continue;
                other->playMovement(other->getState() == BOXSTATE_CAT ? Box::MOVEMENT_OPEN_CAT
                                                                      : Box::MOVEMENT_OPEN_EMPTY);
            }
        });
    }
    later(NEXT_ROUND_SECONDS, [this] {
        if (catFound_)
            createBoxWave();
        else
            showGameOverPanel();
    });
}

// Sends one star per point, and the score rises by one as each lands rather than at the pick. The
// start is converted to this layer's space because the stars are its children; the destination is
// handed over as a world point.
void MiniFindCatScene::awardPoints(Box* box, int points) {
    engine::Vec2 at = convertToNodeSpace(worldPointOf(box));
    engine::Vec2 destination = MiniGTools::toWorldPoint(scoreLabel_);
    for (int p = 0; p < points; ++p) {
        engine::Sprite* star = engine::Sprite::create(MiniPrizeFlight::POINT_PICTURE);
        star->setPosition(at);
        addChild(star, Z_EFFECTS);
        engine::Vec2 hop;
        float hopHeight = 0;
        MiniPrizeFlight::drawPointHop(hop, hopHeight);
        MiniPrizeFlight::launch(
            star, POINT_SHOW_SECONDS, hop, hopHeight, destination,
            [] { MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_COIN2); },
            [this] {
                // A star still in the air when the game ends adds nothing to the final score.
                if (phase_ == PHASE_OVER)
                    return;
                ++score_;
                refresh();
                MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_COIN1);
            });
    }
}

// The new scene brings a new layer with fresh fields, so nothing of the old round has to be reset
// by hand.
void MiniFindCatScene::restartGame() {
    MiniBaseLayer::restartGame();
    engine::Director::getInstance()->replaceScene(createScene());
}
