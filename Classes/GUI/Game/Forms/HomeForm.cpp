// The home screen: builds the layout with its animations and entries, and answers the
// sound switch, the mini-game and more-games entries and the start button.
#include "GUI/Game/Forms/HomeForm.h"

#include "Framework/ScreenGlobals.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionTimeline.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::ui::Widget;

namespace {

// Ids handed to SoundManage::playSound: 100 as the screen is built, 1000 half a second later, 101
// when the start button is released.
constexpr int SOUND_HOME_APPEARS = 100;
constexpr int SOUND_START_TAP = 101;
constexpr int SOUND_HOME_LATER = 1000;
constexpr float HOME_ADVERT_HIDE_DELAY_SECONDS = 0.2f;
constexpr float HOME_LOGO_IDLE_DELAY_SECONDS = 0.5f;
constexpr float HOME_START_IDLE_DELAY_SECONDS = 1.0f;
constexpr float HOME_SECOND_SOUND_DELAY_SECONDS = 0.5f;
// Serves both as the start button's lockout and as the wait before the scene change, so the two
// end together; shortening one alone would reopen the button while a change is still pending.
constexpr float HOME_START_SECONDS = 1.0f;
// Must stay longer than HOME_ENTRY_DELAY_SECONDS: with 0.5 s against 0.2 s, an entry's delayed
// action has already started when its guard runs out.
constexpr float HOME_ENTRY_GUARD_SECONDS = 0.5f;
constexpr float HOME_ENTRY_DELAY_SECONDS = 0.2f;
constexpr float HOME_MINI_GAME_X = 80.0f;
// Backdrop, empty layer and layout (-1, 0, 3) are children of the form, while cover, logo and
// start (1, 1, 2) are children of Panel_Game. The two groups sort separately, so their numbers
// must not be compared with each other.
constexpr int HOME_Z_BACKDROP = -1;
constexpr int HOME_Z_EMPTY_LAYER = 0;
constexpr int HOME_Z_LAYOUT = 3;
constexpr int HOME_Z_COVER = 1;
constexpr int HOME_Z_LOGO = 1;
constexpr int HOME_Z_START = 2;

// The handlers take the event as a plain int, which lets the header get by with a forward
// declaration of Widget; these constants are the matching int values.
constexpr int TOUCH_BEGAN = static_cast<int>(Widget::TouchEventType::BEGAN);
constexpr int TOUCH_ENDED = static_cast<int>(Widget::TouchEventType::ENDED);

// Routes a widget's touch events to a member handler taking the widget and the event.
template <typename Handler>
void listen(Widget* widget, HomeForm* form, Handler handler) {
    // A widget absent from the layout is skipped, so callers can pass a lookup result unchecked.
    if (!widget)
        return;
    // The callback keeps a raw pointer to the form, so the widget must not deliver touches after
    // the form is gone. Here the widgets belong to the form's own layout.
    widget->addTouchEventListener(
        [form, handler](engine::Ref* sender, Widget::TouchEventType type) {
            (form->*handler)(static_cast<Widget*>(sender), static_cast<int>(type));
        });
}

void showIf(Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

}  // namespace

// Returns null only when the scene itself cannot be created. A form whose init fails is dropped,
// and the caller still gets a scene without it.
engine::Scene* HomeForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (!scene)
        return nullptr;
    auto* form = new HomeForm();
    if (form->init()) {
        scene->addChild(form);
        // new leaves one reference with this function and addChild takes another; releasing ours
        // makes the scene the sole owner, so the form goes when the scene does.
        form->release();
    } else {
        form->release();
    }
    // The game scene's pictures are decoded in the home screen's first second, so that the
    // start button does not wait for them.
    engine::LayoutLoader::prefetchPictures(
        {HallForm::LAYOUT_FILE, HallForm::CHECK_IN_LAYOUT, HallForm::BOARD_LAYOUT,
         NavMenuForm::LAYOUT_FILE, UIGuideForm::LAYOUT_FILE},
        60);
    return scene;
}

HomeForm::HomeForm() : Form(WINDOW_ID_HOME) {
    // Paired with removeResourceByScene in the destructor. Since both sit outside init, the pair
    // stays balanced even when init fails.
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_GROUP);
    // No banner or native advert stays over the title screen.
    delayExecute(this, HOME_ADVERT_HIDE_DELAY_SECONDS, [] {
        KelSDK::instance()->hideNativeAd();
        KelSDK::instance()->hideBannerAD();
    });
}

HomeForm::~HomeForm() {
    ResourceManager::getInstance()->removeResourceByScene(RESOURCE_GROUP, true);
    KelSDK::instance()->hideOptAD();
}

// Fails only if the base form does. A missing layout file still gives true, because createUI just
// stops early and leaves the music and the coloured backdrop.
bool HomeForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

// The order matters: the layout is loaded first because the helpers search it by name, and the
// final visibility settings come last because they use the widgets that createEntries has stored.
void HomeForm::createUI() {
    SoundManage::instance()->playMusic(SoundManage::SOUND_MUSIC_HOME);
    engine::Size window = engine::Director::getInstance()->getVisibleSize();

    addChild(
        engine::LayerColor::create(engine::Color4B(89, 212, 255, 255), window.width, window.height),
        HOME_Z_BACKDROP);

    rootLayout_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    // Without the layout the widget and animation members stay null and neither the sounds nor the
    // helpers below run.
    if (!rootLayout_)
        return;
    addChild(rootLayout_, HOME_Z_LAYOUT);
    panelGame_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Panel_Game");

    createSoundButtons();
    createEntries();

    emptyLayer_ = engine::Layer::create();
    emptyLayer_->setAnchorPoint(engine::Vec2(0, 0));
    emptyLayer_->setScale(GAME_SCALE_X);
    addChild(emptyLayer_, HOME_Z_EMPTY_LAYER);

    createAnimations();

    SoundManage::instance()->playSound(SOUND_HOME_APPEARS, false, false);
    // The second sound follows after 0.5 s, so the two do not begin together.
    delayExecute(this, HOME_SECOND_SOUND_DELAY_SECONDS,
                 [] { SoundManage::instance()->playSound(SOUND_HOME_LATER, false, false); });

    if (miniGameEntry_)
        miniGameEntry_->setPositionX(HOME_MINI_GAME_X);
    showIf(parentButton_, false);
    showIf(shareButton_, false);
    showIf(shopButton_, false);
    showIf(rateButton_, false);
    // The host decides whether the mini-game entry appears. Its listener was attached in
    // createEntries either way, so only visibility changes here.
    showIf(miniGameEntry_, KelSDK::instance()->isLittlegameTip());
    showIf(engine::ui::Helper::seekWidgetByName(rootLayout_, "Text_tip"),
           KelSDK::instance()->showEmailTip());
}

void HomeForm::createSoundButtons() {
    soundOnButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_SoundOn");
    soundOffButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_SoundOff");
    listen(soundOnButton_, this, &HomeForm::onSoundOnTouch);
    listen(soundOffButton_, this, &HomeForm::onSoundOffTouch);
    // Sets the first visible state; until this call both buttons show whatever the layout file
    // says.
    refreshSoundButtons();
    lCGTools::autoLayoutNode(soundOnButton_, SharedTools::LAYOUT_TOP, SharedTools::LAYOUT_RIGHT);
    lCGTools::autoLayoutNode(soundOffButton_, SharedTools::LAYOUT_TOP, SharedTools::LAYOUT_RIGHT);
}

void HomeForm::createEntries() {
    rateButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_Rate");
    shareButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_Share");
    parentButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_Parent");
    shopButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_Shop");

    // The pointing hand shows until the entry is first tapped in this launch.
    miniGameEntry_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Img_MiniGame");
    hand_ = engine::ui::Helper::seekWidgetByName(miniGameEntry_, "Img_Shou");
    if (hand_) {
        // The repeating action runs until onMiniGameTouch stops it.
        RepeatButtonAction(hand_);
        // The fallback is false, so the hand stays hidden when the flag was never stored.
        hand_->setVisible(engine::UserDefault::getInstance()->getBoolForKey(HAND_KEY, false));
    }
    if (miniGameEntry_) {
        miniGameEntry_->setTouchEnabled(true);
        listen(miniGameEntry_, this, &HomeForm::onMiniGameTouch);
    }

    Widget* moreGame = engine::ui::Helper::seekWidgetByName(rootLayout_, "Img_MoreGame");
    if (moreGame) {
        moreGame->setTouchEnabled(true);
        listen(moreGame, this, &HomeForm::onMoreGameTouch);
        if (Node* effect = engine::LayoutLoader::createNode(EFFECT_FILE)) {
            const engine::Size& size = moreGame->getContentSize();
            // The position is relative to the entry, so half its size centres the effect: an entry
            // of 200 by 120 puts it at (100, 60).
            effect->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            moreGame->addChild(effect);
            // The ring of sparks stays where it was emitted while the emitter circles.
            if (auto* particle = dynamic_cast<engine::ParticleSystem*>(
                    engine::ui::Helper::seekNodeByName(effect, "Particle_1")))
                particle->setPositionType(engine::ParticleSystem::PositionType::FREE);
            // The node tree and its timeline are created separately from the same file; the
            // timeline moves nothing until runAction attaches it to the effect. If it is missing,
            // the effect still shows, without the animation.
            if (engine::ActionTimeline* timeline =
                    engine::LayoutLoader::createTimeline(EFFECT_FILE)) {
                timeline->gotoFrameAndPause(0);
                timeline->play("animation0", true);
                effect->runAction(timeline);
            }
        }
    }

    showIf(engine::ui::Helper::seekWidgetByName(rootLayout_, "Img_Giftbox"), false);
    showIf(engine::ui::Helper::seekWidgetByName(rootLayout_, "Img_Shoping"), false);

    // The hidden rate, share, parents and shop buttons have no reachable behaviour.
    for (Widget* hidden : {rateButton_, shareButton_, parentButton_, shopButton_})
        listen(hidden, this, &HomeForm::tapFeedbackOnly);

    // The slot's rectangle only places the host's advert; the button itself never shows.
    advertSlotButton_ = engine::ui::Helper::seekWidgetByName(rootLayout_, "Btn_MoreGame");
    showIf(advertSlotButton_, false);
    // The slot has to be moved to its final place before its rectangle is read below, otherwise
    // the advert would be placed by the layout's unadjusted position.
    lCGTools::layoutRight(advertSlotButton_);
    lCGTools::autoLayoutNode(parentButton_, SharedTools::LAYOUT_TOP, SharedTools::LAYOUT_LEFT);
    if (advertSlotButton_ && KelSDK::instance()->canShowOptAD()) {
        GTools::getInstance()->showOptAdWithRect(lCGTools::toWorldRect(advertSlotButton_));
        advertSlotButton_->setVisible(false);
    }
}

// Everything here hangs under Panel_Game, so without that panel there is no cover, logo or start
// button. A skeleton that fails to load is skipped and the others still appear.
void HomeForm::createAnimations() {
    engine::Size window = engine::Director::getInstance()->getVisibleSize();
    if (!panelGame_)
        return;
    lCGTools::layoutScale(engine::ui::Helper::seekWidgetByName(panelGame_, "Img_Bg"));

    coverAnimation_ = engine::SkeletonAnimation::createWithJsonFile(COVER_JSON, COVER_ATLAS, 1.0f);
    if (coverAnimation_) {
        coverAnimation_->setAnimation(0, "animation", true);
        coverAnimation_->setPosition(engine::Vec2(0, -10));
        lCGTools::layoutScale(coverAnimation_);
        // Cover and logo share the same z, so the logo is drawn on top only because it is added
        // later; keep that order.
        panelGame_->addChild(coverAnimation_, HOME_Z_COVER);
    }

    logoAnimation_ = engine::SkeletonAnimation::createWithJsonFile(LOGO_JSON, LOGO_ATLAS, 1.0f);
    if (logoAnimation_) {
        logoAnimation_->setAnimation(0, "chuxian", false);
        // Centred, at four fifths of the height: a visible size of 1280 by 720 gives (640, 576).
        logoAnimation_->setPosition(engine::Vec2(window.width * 0.5f, window.height * 0.8f));
        panelGame_->addChild(logoAnimation_, HOME_Z_LOGO);
        engine::SkeletonAnimation* logo = logoAnimation_;
        // The entrance plays once and is replaced by the looping animation after 0.5 s, whatever
        // its real length. The logo is captured by pointer, so it must stay in the panel until
        // then.
        delayExecute(this, HOME_LOGO_IDLE_DELAY_SECONDS,
                     [logo] { logo->setAnimation(0, "xunhuan", true); });
    }

    // The start button takes taps only once its entrance has played.
    startPanel_ = engine::ui::Helper::seekWidgetByName(panelGame_, "Panel_2");
    if (!startPanel_)
        return;
    listen(startPanel_, this, &HomeForm::onStartTouch);
    startPanel_->setTouchEnabled(false);
    lCGTools::autoLayoutNode(startPanel_, SharedTools::LAYOUT_CENTER_X);
    startAnimation_ = engine::SkeletonAnimation::createWithJsonFile(START_JSON, START_ATLAS, 1.0f);
    if (startAnimation_) {
        startAnimation_->setAnimation(0, "chuxian", false);
        // The animation is a sibling of the touch panel, not its child, so it copies the panel's
        // position. That copy must come after autoLayoutNode has moved the panel.
        startAnimation_->setPosition(startPanel_->getPosition());
        panelGame_->addChild(startAnimation_, HOME_Z_START);
    }
    engine::SkeletonAnimation* start = startAnimation_;
    Widget* panel = startPanel_;
    // The panel is enabled even when the skeleton is missing, so the game can still be started.
    // Enabling it in the same step as the idle loop also means this callback cannot overwrite the
    // tap animation.
    delayExecute(this, HOME_START_IDLE_DELAY_SECONDS, [start, panel] {
        if (start)
            start->setAnimation(0, "xunhuan", true);
        panel->setTouchEnabled(true);
    });
}

// Reads the state back from SoundManage instead of keeping a copy, so callers must change the
// switch first and refresh afterwards.
void HomeForm::refreshSoundButtons() {
    bool on = SoundManage::instance()->isSoundOn();
    showIf(soundOnButton_, on);
    showIf(soundOffButton_, !on);
}

void HomeForm::tapFeedback(Widget* widget) {
    ButtonAction(widget);
    SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON, false, false);
}

void HomeForm::tapFeedbackOnly(Widget* widget, int type) {
    if (type == TOUCH_BEGAN)
        tapFeedback(widget);
}

// The button shown while sound is on turns it off. The switch flips on release; a cancelled touch
// plays the feedback but changes nothing.
void HomeForm::onSoundOnTouch(Widget* widget, int type) {
    if (type == TOUCH_BEGAN) {
        tapFeedback(widget);
    } else if (type == TOUCH_ENDED) {
        widget->setScale(1.0f);
        SoundManage::instance()->setSoundOn(false);
        refreshSoundButtons();
    }
}

void HomeForm::onSoundOffTouch(Widget* widget, int type) {
    if (type == TOUCH_BEGAN) {
        tapFeedback(widget);
    } else if (type == TOUCH_ENDED) {
        widget->setScale(1.0f);
        // At home the switch brings back the home music, never the restaurant's.
        SoundManage::instance()->setDefaultScene(SoundManage::SCENE_HOME);
        // Comes after setDefaultScene so that the home scene is already chosen when sound returns,
        // and before the refresh, which reads this state.
        SoundManage::instance()->setSoundOn(true);
        refreshSoundButtons();
    }
}

void HomeForm::onMiniGameTouch(Widget* widget, int type) {
    if (type == TOUCH_BEGAN) {
        tapFeedback(widget);
        return;
    }
    if (type != TOUCH_ENDED)
        return;
    delayEnableWidget(widget, HOME_ENTRY_GUARD_SECONDS);
    // createEntries reads this flag for each new home form, so the hand stays hidden when the
    // player returns home later in the same launch.
    engine::UserDefault::getInstance()->setBoolForKey(HAND_KEY, false);
    engine::UserDefault::getInstance()->flush();
    if (hand_) {
        hand_->stopAllActions();
        hand_->setVisible(false);
    }
    // The arcade's loading screen is decoded during the delay, not on its first frame.
    MiniLoadingLayer::prefetchPictures(int(HOME_ENTRY_DELAY_SECONDS * 60) - 1);
    delayExecute(this, HOME_ENTRY_DELAY_SECONDS, [this] {
        // The callback restores what this screen set up for itself: the home music from createUI
        // and the hidden banner from the constructor.
        playMiniGame(false, [] {
            SoundManage::instance()->playMusic(SoundManage::SOUND_MUSIC_HOME);
            KelSDK::instance()->hideBannerAD();
        });
    });
}

void HomeForm::onMoreGameTouch(Widget* widget, int type) {
    if (type == TOUCH_BEGAN) {
        tapFeedback(widget);
        return;
    }
    if (type != TOUCH_ENDED)
        return;
    delayEnableWidget(widget, HOME_ENTRY_GUARD_SECONDS);
    delayExecute(this, HOME_ENTRY_DELAY_SECONDS, [] { KelSDK::instance()->more(); });
    delayShowReddot(widget);
}

// Acts on release only and gives no press feedback; the tap sound and the skeleton's own animation
// take its place.
void HomeForm::onStartTouch(Widget* widget, int type) {
    if (type != TOUCH_ENDED)
        return;
    SoundManage::instance()->playSound(SOUND_START_TAP, false, false);
    // Blocks a second tap from queuing another scene change during the one-second wait.
    widget->setTouchEnabled(false);
    delayEnableWidget(widget, HOME_START_SECONDS);
    KelSDK::instance()->showPopAD("home");
    if (startAnimation_)
        startAnimation_->setAnimation(0, "dianji", false);
    // The game scene is built only when the wait ends. If it comes back null, the home screen
    // stays and its start button becomes usable again.
    delayExecute(this, HOME_START_SECONDS, [] {
        if (GameScene* game = GameScene::scene())
            engine::Director::getInstance()->replaceScene(game);
    });
}
