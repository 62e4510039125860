// The common base of the arcade's games.
#include "MiniGames/MiniBaseLayer.h"

#include <algorithm>
#include <string>

#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniGameInfo.h"
#include "Services/KelSDK.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// Runs what the arcade's games share: the countdown, the back key, pausing, the pause and
// game-over panels, and leaving. state_ decides what the back key does and is set along with the
// panels. Pausing mutes the sound and saves the volumes once; resuming, restarting and quitting go
// through restoreVolumes() to bring them back. Panels are loaded, filled and then hung on the
// running scene rather than on this layer, so they have to be removed through pausePanel_ and
// gameOverPanel_.
const char* const COUNTDOWN_PICTURES[MiniBaseLayer::COUNTDOWN_STEPS] = {
    "Minigames/Common/countdown_03.png", "Minigames/Common/countdown_02.png",
    "Minigames/Common/countdown_01.png", "Minigames/Common/countdown_go.png"};

// Length of one of the three scale steps in delayShowNode(): at the normal 0.1 the whole pop takes
// 0.3 seconds.
float stepSeconds(MINI_FORM_SHOW_SPEED speed) {
    switch (speed) {
        case MINI_FORM_SHOW_SPEED_FAST:
            return 0.05f;
        case MINI_FORM_SHOW_SPEED_SLOW:
            return 0.15f;
        default:
            return 0.1f;
    }
}

void setLabelNumber(engine::Node* label, int number) {
    engine::ui::Helper::setLabelText(label, std::to_string(number));
}

void setVisibleIf(engine::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

}  // namespace

MiniBaseLayer::~MiniBaseLayer() = default;

// An index without an entry gives a target of 0.
int MiniBaseLayer::getTargetScore() const {
    const MiniGameInfo* info = MiniGameInfo::get(gameIndex_);
    return info ? info->targetScore : 0;
}

void MiniBaseLayer::onEnter() {
    engine::Layer::onEnter();
    setKeyboardEnabled(true);
}

void MiniBaseLayer::onExit() {
    setKeyboardEnabled(false);
    engine::Layer::onExit();
}

void MiniBaseLayer::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) {
    if (keyCode != engine::EventKeyboard::KeyCode::KEY_BACK)
        return;
    // The key toggles between playing and paused; in the remaining states, the finished game among
    // them, it leaves.
    switch (state_) {
        case STATE_PLAYING:
            showPausePanel();
            break;
        case STATE_PAUSED:
            resumeGame();
            break;
        default:
            quitGame();
            break;
    }
}

void MiniBaseLayer::delayShowNode(engine::Node* node, float delaySeconds,
                                  MINI_FORM_SHOW_SPEED speed) {
    if (!node)
        return;
    float step = stepSeconds(speed);
    // Drops a pop still running on the node, so that two do not fight over its scale. The node
    // stays at scale 0 through the delay and ends at 1, whatever scale the layout gave it.
    node->stopAllActions();
    node->setScale(0.0f);
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::ScaleTo::create(step, 1.3f),
         engine::ScaleTo::create(step, 0.9f), engine::ScaleTo::create(step, 1.0f)}));
}

// Repeats one round per picture: music, picture, wait, advance. countdownStep_ changes only at the
// end of a round, so the music and the picture see the round's own number. onCountdownGo() comes
// as the last picture appears, onCountdownDone() one COUNTDOWN_STEP_SECONDS later.
void MiniBaseLayer::startCountdown(int musicId) {
    countdownStep_ = 0;
    auto* show = engine::CallFunc::create([this] { countdownShowStep(); });
    auto* advance = engine::CallFunc::create([this] {
        ++countdownStep_;
        if (countdownStep_ > COUNTDOWN_STEPS - 1)
            onCountdownDone();
    });
    auto* music = engine::CallFunc::create([this, musicId] {
        if (countdownStep_ == 0)
            MiniGTools::getInstance()->playBgMusic(musicId, true);
    });
    runAction(engine::Repeat::create(
        engine::Sequence::create(
            {music, show, engine::DelayTime::create(COUNTDOWN_STEP_SECONDS), advance}),
        COUNTDOWN_STEPS));
}

void MiniBaseLayer::countdownShowStep() {
    // Keeps the picture index in range should a round run after the step has passed the last
    // picture.
    int step = std::clamp(countdownStep_, 0, COUNTDOWN_STEPS - 1);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* digit = engine::Sprite::create(COUNTDOWN_PICTURES[step]);
    digit->setPosition(win.width / 2, win.height / 2);
    digit->setScale(COUNTDOWN_START_SCALE);
    addChild(digit, Z_EFFECTS);
    digit->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(COUNTDOWN_SHRINK_SECONDS, 1.0f),
                                engine::FadeOut::create(COUNTDOWN_SHRINK_SECONDS)}),
         engine::RemoveSelf::create()}));
    MiniGTools* tools = MiniGTools::getInstance();
    if (step < COUNTDOWN_STEPS - 1) {
        tools->playEffect(EFFECT_MUSIC_COUNTDOWN);
    } else {
        tools->playEffect(EFFECT_MUSIC_GO);
        onCountdownGo();
    }
}

void MiniBaseLayer::addPauseNode(engine::Node* node) {
    if (node)
        pauseNodes_.emplace_back(node);
}

// The list holds a reference to its nodes, which keeps them alive until they are removed here.
// Each entry of the node goes, so a node added twice needs one removal.
void MiniBaseLayer::removePauseNode(engine::Node* node) {
    pauseNodes_.erase(std::remove_if(pauseNodes_.begin(), pauseNodes_.end(),
                                     [node](const engine::RefPtr<engine::Node>& held) {
                                         return held.get() == node;
                                     }),
                      pauseNodes_.end());
}

void MiniBaseLayer::pauseMiniGame() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // A second pause must not save the muted volumes over the player's.
    if (!audioMuted_) {
        savedMusicVolume_ = audio->getBackgroundMusicVolume();
        savedEffectsVolume_ = audio->getEffectsVolume();
    }
    audioMuted_ = true;
    audio->setBackgroundMusicVolume(0.0f);
    audio->setEffectsVolume(0.0f);
    pause();
    for (const auto& node : pauseNodes_)
        node->pause();
    state_ = STATE_PAUSED;
}

// Goes to STATE_PLAYING whatever the state was before the pause.
void MiniBaseLayer::resumeMiniGame() {
    restoreVolumes();
    resume();
    for (const auto& node : pauseNodes_)
        node->resume();
    state_ = STATE_PLAYING;
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::restoreVolumes() {
    // restartGame() and quitGame() call this without knowing whether the game was paused; without
    // the check they would set volumes that no pause had saved.
    if (!audioMuted_)
        return;
    audioMuted_ = false;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(savedMusicVolume_);
    audio->setEffectsVolume(savedEffectsVolume_);
}

// The panel comes back without a parent, or null when the layout does not load; adding it to a
// scene is up to the caller.
engine::Node* MiniBaseLayer::loadPanel(const char* layout) {
    engine::Node* panel = engine::LayoutLoader::createNode(layout);
    if (!panel)
        return nullptr;
    engine::Size win = engine::Director::getInstance()->getWinSize();
    // The game below must get no touch while a panel is up.
    if (auto* root = dynamic_cast<Widget*>(panel)) {
        root->setContentSize(win);
        root->setTouchEnabled(true);
        root->setSwallowTouches(true);
    } else {
        engine::log("MiniBaseLayer: the root of %s is not a panel; touches reach the game", layout);
    }
    if (engine::Node* center = MiniGTools::seek(panel, "Img_Center"))
        center->setPosition(win.width / 2, win.height / 2);
    return panel;
}

// Moves the two parts to the board's edges when a native advert is to be shown on it: with a board
// 400 high and a bottom part 100 high, the top goes to y = 400 and the bottom to y = -100.
void MiniBaseLayer::spreadBoard(engine::Node* board) {
    if (!board)
        return;
    if (engine::Node* top = MiniGTools::seek(board, "Panel_Board_Top"))
        top->setPositionY(board->getContentSize().height);
    if (engine::Node* bottom = MiniGTools::seek(board, "Panel_Board_Bottom"))
        bottom->setPositionY(-bottom->getContentSize().height);
}

void MiniBaseLayer::onButtonReleased(engine::Node* panel, const char* name,
                                     std::function<void()> action) {
    Widget* button = MiniGTools::seek(panel, name);
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](engine::Ref*, Widget::TouchEventType type) {
            // Other touch events reach this listener too; only a release counts as a press of the
            // button.
            if (type != Widget::TouchEventType::ENDED)
                return;
            MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_BUTTON);
            action();
        });
}

void MiniBaseLayer::addToRunningScene(engine::Node* panel) {
    engine::Node* scene = engine::Director::getInstance()->getRunningScene();
    // Without a running scene the layer's own parent takes the panel; without either it is not
    // added.
    if (!scene)
        scene = getParent();
    if (scene)
        scene->addChild(panel, Z_PANEL);
}

void MiniBaseLayer::showPausePanel() {
    MiniGTools* tools = MiniGTools::getInstance();
    // Comes first, so the game is paused and muted even if the panel below does not load; state_
    // is then STATE_PAUSED, for which the back key calls resumeGame().
    pauseMiniGame();
    KelSDK::instance()->showPopAD("pause");
    state_ = STATE_PAUSED;
    if (pausePanel_) {
        pausePanel_->removeFromParent();
        pausePanel_ = nullptr;
    }
    bool randomPop = tools->isShowRandomPopAvailable();
    bool native = tools->isNativeAdLoaded();
    // When the tools rule out both at once, the random pop wins and the native advert gives way.
    if (randomPop && tools->isRejectPopAndNative())
        native = false;

    engine::Node* panel = loadPanel(PAUSE_LAYOUT);
    if (!panel)
        return;
    pausePanel_ = panel;
    engine::Node* board = MiniGTools::seek(panel, "Panel_Board");
    if (native)
        spreadBoard(board);
    onButtonReleased(panel, "Button_Restart", [this] { restartGame(); });
    onButtonReleased(panel, "Button_Quit", [this] { quitGame(); });
    onButtonReleased(panel, "Button_Close", [this] { resumeGame(); });
    Widget* close = MiniGTools::seek(panel, "Button_Close");
    // pauseButtonPos_ is a world point from setupTopBar(); converted to the parent's space, it
    // puts the close button over the pause button.
    if (close && close->getParent())
        close->setPosition(close->getParent()->convertToNodeSpace(pauseButtonPos_));
    if (randomPop)
        tools->showPop1();

    // Staggered starts: the title is full size after 0.2 + 0.3 = 0.5 seconds, the two buttons
    // after 0.9 and the close button after 1.1.
    delayShowNode(MiniGTools::seek(panel, "Img_Title"), 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MiniGTools::seek(panel, "Button_Restart"), 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MiniGTools::seek(panel, "Button_Quit"), 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(close, 0.8f, MINI_FORM_SHOW_SPEED_NORMAL);

    addToRunningScene(panel);
    // Run by the panel that board belongs to, so the captured pointer does not depend on this
    // layer; the advert choice is the one made when the panel was built.
    panel->runAction(
        engine::Sequence::create({engine::DelayTime::create(PANEL_ADVERT_DELAY_SECONDS),
                                  engine::CallFunc::create([board, native, randomPop] {
                                      MiniGTools* later = MiniGTools::getInstance();
                                      if (native)
                                          later->showNativeAd(board);
                                      if (randomPop)
                                          later->showPop2AndConfirm();
                                  })}));
}

void MiniBaseLayer::resumeGame() {
    resumeMiniGame();
    if (pausePanel_) {
        pausePanel_->removeFromParent();
        pausePanel_ = nullptr;
    }
}

void MiniBaseLayer::showGameOverPanel() {
    MiniGTools* tools = MiniGTools::getInstance();
    if (gameOverPanel_) {
        gameOverPanel_->removeFromParent();
        gameOverPanel_ = nullptr;
    }
    // Set before refresh(), so that it already sees the finished game; STATE_OVER also makes the
    // back key leave instead of pausing.
    phase_ = PHASE_OVER;
    state_ = STATE_OVER;
    refresh();
    // Unlike on the pause panel, showPop1() and showPop2() are called here without a check, so the
    // native advert gives way whenever the two exclude each other.
    bool native = tools->isNativeAdLoaded() && !tools->isRejectPopAndNative();

    engine::Node* panel = loadPanel(GAMEOVER_LAYOUT);
    if (!panel)
        return;
    gameOverPanel_ = panel;
    engine::Node* board = MiniGTools::seek(panel, "Panel_Board");
    if (native)
        spreadBoard(board);

    bool won = isWon();
    engine::Node* successTitle = MiniGTools::seek(panel, "Img_Success_Title");
    engine::Node* failTitle = MiniGTools::seek(panel, "Img_Fail_Title");
    setVisibleIf(successTitle, won);
    setVisibleIf(failTitle, !won);
    tools->playBgMusic(won ? EFFECT_MUSIC_GAMEWIN : EFFECT_MUSIC_GAMEOVER, false);
    if (!won)
        KelSDK::instance()->showPopAD("failed");

    engine::Node* wonTicket = MiniGTools::seek(panel, "Label_Ticket_1");
    engine::Node* lostTicket = MiniGTools::seek(panel, "Label_Ticket_2");
    engine::Node* targetTicket = MiniGTools::seek(panel, "Label_Ticket_3");
    // Both labels get the same score; the visibility set below leaves just the one for this
    // outcome showing.
    setLabelNumber(wonTicket, score_);
    setLabelNumber(lostTicket, score_);
    setLabelNumber(targetTicket, getTargetScore());
    setVisibleIf(wonTicket, won);
    setVisibleIf(lostTicket, !won);

    onButtonReleased(panel, "Button_Retry", [this] { restartGame(); });
    onButtonReleased(panel, "Button_Quit", [this] { quitGame(); });
    Widget* retry = MiniGTools::seek(panel, "Button_Retry");
    Widget* quit = MiniGTools::seek(panel, "Button_Quit");
    if (won) {
        // A won game offers no retry, so the quit button moves to the middle, half the board's
        // width. The pop further down changes only the scale, so the retry button stays hidden.
        setVisibleIf(retry, false);
        if (quit && board)
            quit->setPositionX(board->getContentSize().width / 2);
    }
    tools->showPop1();

    delayShowNode(won ? successTitle : failTitle, 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MiniGTools::seek(panel, "Img_Board_Bg"), 0.2f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MiniGTools::seek(panel, "Img_Bonus"), 0.6f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(won ? wonTicket : lostTicket, 0.7f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(MiniGTools::seek(panel, "Img_Target"), 0.8f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(targetTicket, 0.9f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(retry, 1.0f, MINI_FORM_SHOW_SPEED_NORMAL);
    delayShowNode(quit, 1.0f, MINI_FORM_SHOW_SPEED_NORMAL);

    addToRunningScene(panel);
    panel->runAction(
        engine::Sequence::create({engine::DelayTime::create(PANEL_ADVERT_DELAY_SECONDS),
                                  engine::CallFunc::create([board, native] {
                                      MiniGTools* later = MiniGTools::getInstance();
                                      if (native)
                                          later->showNativeAd(board);
                                      later->showPop2();
                                  })}));
}

// Does the shared cleaning up alone; no new round begins here.
void MiniBaseLayer::restartGame() {
    restoreVolumes();
    MiniGTools::getInstance()->hideNativeAd();
}

void MiniBaseLayer::quitGame() {
    restoreVolumes();
    MiniGTools::getInstance()->hideNativeAd();
    // Stops a second back key from leaving again while the scene changes.
    setKeyboardEnabled(false);
    if (isWon())
        MiniGTools::getInstance()->returnGameMainScene(MINI_GAME_RESULT_WON);
    else
        engine::Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
}

void MiniBaseLayer::setupTopBar(engine::Node* layout,
                                const std::function<void(engine::Node*)>& placePause) {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    MiniGTools::placeAtTop(MiniGTools::seek(layout, "Panel_Top"));
    if (engine::Node* bar = MiniGTools::seek(layout, "Img_Bar_Bg")) {
        // A bar 640 wide in a window 960 wide is scaled by 1.5; the check keeps a bar without
        // width from a division by zero.
        if (bar->getContentSize().width > 0)
            bar->setScaleX(win.width / bar->getContentSize().width);
    }
    Widget* pauseButton = MiniGTools::seek(layout, "Button_Pause");
    if (!pauseButton)
        return;
    // Must come before pauseButtonPos_ is taken below, as the caller puts the button in its place
    // here.
    placePause(pauseButton);
    pauseButton->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED)
            return;
        MiniGTools::getInstance()->playEffect(EFFECT_MUSIC_BUTTON);
        showPausePanel();
    });
    pauseButtonPos_ = MiniGTools::toWorldPoint(pauseButton);
}
