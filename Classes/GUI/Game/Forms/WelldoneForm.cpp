// The praise board: title animation, light, cheer, adverts and the hand-over on close.
#include "GUI/Game/Forms/WelldoneForm.h"

#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "Services/GTools.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"

using engine::ui::Helper;
using engine::ui::Widget;

// Shows a praise board over the scene, plays its title, light and cheer, and passes control to its
// owner when the close button is tapped. init builds everything in createUI, which settles once
// whether a native advert takes part and starts the delayed steps. A finished tap runs from
// onTouchClose to close, which does nothing until the owner has called setCallback and hands over
// only once.
WelldoneForm* WelldoneForm::create() {
    return engine::createAutoreleased<WelldoneForm>();
}

WelldoneForm::WelldoneForm() : Form(WINDOW_ID_WELLDONE) {}

WelldoneForm::~WelldoneForm() = default;

bool WelldoneForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void WelldoneForm::onEnter() {
    Form::onEnter();
}

void WelldoneForm::onExit() {
    Form::onExit();
    // close has already hidden both adverts on the usual way out; this covers a board taken off
    // the scene without its button.
    KelSDK::instance()->hideNativeAd();
    KelSDK::instance()->hideBannerAD();
}

void WelldoneForm::createUI() {
    KelSDK* sdk = KelSDK::instance();
    // Decided once, because the board's layout and the delayed advert below must agree: the panels
    // move only when a native advert is to fill the board.
    nativeAd_ = sdk->isNativeWithNgs() && sdk->haveNativeAd();

    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    const engine::Size& screen = getScreenSize();

    Widget* center = Helper::seekWidgetByName(root_, "Img_Center");
    if (center) {
        center->setPosition(engine::Vec2(screen.width * 0.5f, screen.height * 0.5f));
        // With cascading off, opacity 0 hides only the picture of this widget, while its children
        // stay visible.
        center->setCascadeOpacityEnabled(false);
        center->setOpacity(0);
    }
    Widget* title = Helper::seekWidgetByName(root_, "Img_Title");
    if (title) {
        // Only the title's own picture is hidden; the skeleton animation added to it below takes
        // its place.
        title->setOpacity(0);
        title->setCascadeOpacityEnabled(false);
    }
    if (Widget* light = Helper::seekWidgetByName(root_, "Img_Title_Light")) {
        light->setLocalZOrder(-1);
        light->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(LIGHT_TURN_SECONDS, 360.0f)));
        // The fade runs alongside the endless turn, so the light is already rotating while it
        // appears.
        light->setOpacity(0);
        light->runAction(engine::FadeIn::create(LIGHT_FADE_SECONDS));
    }
    Widget* board = Helper::seekWidgetByName(root_, "Panel_Board");
    if (nativeAd_ && board) {
        // The upper panel goes just above the board: a board 400 points high puts it at 425.
        if (Widget* up = Helper::seekWidgetByName(root_, "Panel_Board_Up"))
            up->setPositionY(board->getContentSize().height + ADVERT_BOARD_RAISE_POINTS);
        if (Widget* down = Helper::seekWidgetByName(root_, "Panel_Board_Down"))
            down->setPositionY(ADVERT_BUTTON_Y);
    }
    sdk->hideBannerAD();

    if (title) {
        if (auto* animation =
                engine::SkeletonAnimation::createWithJsonFile(TITLE_SKELETON, TITLE_ATLAS, 1.0f)) {
            animation->setAnimation(0, "animation", false);
            const engine::Size& size = title->getContentSize();
            animation->setPosition(size.width * 0.5f * title->getScaleX(),
                                   size.height * 0.5f * title->getScaleY());
            title->addChild(animation, Z_TITLE_ANIMATION);
        }
    }

    btnClose_ = Helper::seekWidgetByName(root_, "Btn_Close");
    if (btnClose_) {
        btnClose_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchClose(sender, type);
        });
        delayShowNode(btnClose_, CLOSE_REVEAL_SECONDS, FORM_SHOW_SPEED_NORMAL, false);
    }

    showPopAD(1.0f);
    delayExecute(this, ADVERT_DELAY_SECONDS, [this, board] {
        if (nativeAd_ && board) {
            // The rectangle is measured when the delay ends, not while the layout is being built.
            GTools::getInstance()->showNativeWithRect(lCGTools::toWorldRect(board), true);
            KelSDK::instance()->hideBannerAD();
        } else {
            KelSDK::instance()->showBannerAD();
        }
    });
    delayExecute(this, CHEER_DELAY_SECONDS, [] {
        // The arguments are the first sound and a count, not a first and a last: 1006 with 6 ends
        // at 1011.
        SoundManage::instance()->playSound(lCGTools::random(SOUND_CHEER_FIRST, CHEER_COUNT));
    });

    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    // Nothing in this class shows the navigation menu again.
    if (scene && scene->getNavForm())
        scene->getNavForm()->setVisible(false);
}

void WelldoneForm::onTouchClose(engine::Ref* sender, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(btnClose_);
        SoundManage::instance()->playSound(SoundManage::SOUND_BUTTON);
        return;
    }
    // Only a touch that ends on the button closes; a move or a cancelled touch is ignored.
    if (type != Widget::TouchEventType::ENDED)
        return;
    delayEnableWidget(btnClose_, 0.5f);
    close();
}

void WelldoneForm::close() {
    // Before the owner gave a callback there is nowhere to go.
    if (!callback_ || closed_)
        return;
    closed_ = true;
    KelSDK::instance()->hideNativeAd();
    KelSDK::instance()->hideBannerAD();
    setScale(0);
    setVisible(false);
    // The callback usually moves the stage, which frees the owner and this board with it:
    // keep both alive, and the callback out of this object, until it has returned.
    Callback callback = std::move(callback_);
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    callback_ = nullptr;
    engine::RefPtr<WelldoneForm> self(this);
    // Locals go in reverse order after the call: the owner is released first, then this board, and
    // last the callback with whatever it captured.
    engine::RefPtr<engine::Node> owner(getParent());
    callback();
}
