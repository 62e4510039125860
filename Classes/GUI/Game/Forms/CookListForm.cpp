// The order card: building, the delayed presentation of the customer and the answers.
#include "GUI/Game/Forms/CookListForm.h"

#include <string>

#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/Role.h"
#include "Framework/ScreenGlobals.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "Services/Player.h"
#include "Services/SoundManage.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// The two ordering voices of each role 0..3.
int orderVoice(int roleId, bool first) {
    // The row is the role id, the column the voice: role 2 with first true gives 1041, with first
    // false 1042.
    static const int VOICES[4][2] = {{1032, 1033}, {1059, 1060}, {1041, 1042}, {1050, 1051}};
    // An id outside the table yields 0, which playSound skips, so an unknown role stays silent
    // instead of reading past the array.
    if (roleId < 0 || roleId > 3)
        return 0;
    return VOICES[roleId][first ? 0 : 1];
}

void playSound(int soundId) {
    if (soundId > 0)
        SoundManage::instance()->playSound(soundId);
}

// The burger model of the current customer's order, or null.
BurgerModel* currentModel() {
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    if (!customer)
        return nullptr;
    return ItemList::getInstance()->getBurgerModelById(customer->getBurgerModelID());
}

}  // namespace

CookListForm* CookListForm::create() {
    return engine::createAutoreleased<CookListForm>();
}

CookListForm::CookListForm() : Form(WINDOW_ID_COOK_LIST) {}

bool CookListForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void CookListForm::onEnter() {
    Form::onEnter();
}

void CookListForm::onExit() {
    Form::onExit();
}

void CookListForm::show() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Without a running scene the card has nowhere to go, so it is left unattached and only a log
    // line tells of it.
    if (!running) {
        engine::log("CookListForm: no running scene to show the order card on");
        return;
    }
    // The game scene takes the card through its pop-up layer; any other scene gets it as a direct
    // child at the same z-order.
    if (auto* game = dynamic_cast<GameScene*>(running))
        game->addPopLayer(this, Z_POPUP);
    else
        running->addChild(this, Z_POPUP);
}

void CookListForm::createUI() {
    playSound(SoundManage::SOUND_POPUP_OPEN);
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    // A layout that fails to load leaves root_ null and skips everything below, the delayed
    // presentation included. init() still reports success, so methods that can be called from
    // outside must check root_ themselves.
    if (!root_)
        return;
    addChild(root_);

    if (Widget* hero = engine::ui::Helper::seekWidgetByName(root_, "Img_Hero")) {
        hero->setPosition(hero->getPositionX() * GAME_SCALE_X, hero->getPositionY() * GAME_SCALE_Y);
    }
    if (Widget* center = engine::ui::Helper::seekWidgetByName(root_, "Img_Center")) {
        // With cascading off, the zero opacity hides only the panel's own picture; its children
        // keep theirs and stay visible.
        center->setCascadeOpacityEnabled(false);
        center->setOpacity(0);
        lCGTools::autoLayoutNode(center, SharedTools::LAYOUT_CENTER_X);
        // The card pops in from nothing: 0.1 s up to 1.05 times its size, then 0.1 s back to 1.0.
        center->setScale(0);
        center->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, 1.05f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }

    // Close and exit look and sound the same to the player's touch but report different results,
    // -1 and 0, so the listener can tell a closed card from a refused order.
    setupButton("Btn_Close", 0, RESULT_CLOSE, SoundManage::SOUND_POPUP_CLOSE, true);
    setupButton("Btn_Exit", 0, RESULT_REFUSE, SoundManage::SOUND_POPUP_CLOSE, true);
    setupButton("Btn_Cook", 1, RESULT_COOK, SoundManage::SOUND_BUTTON, false);
    RepeatButtonAction(engine::ui::Helper::seekWidgetByName(root_, "Btn_Cook"));

    initAccessory();

    dialog_ = engine::ui::Helper::seekWidgetByName(root_, "Img_Dialog");
    if (dialog_) {
        // The speech bubble stays at zero size until presentCustomer starts its pulse, whose first
        // step also makes it appear.
        dialog_->setScale(0);
        lCGTools::layoutRight(dialog_);
    }
    burgerIcon_ = engine::ui::Helper::seekWidgetByName(root_, "Img_BurgerIcon");
    if (burgerIcon_) {
        burgerIcon_->setCascadeOpacityEnabled(false);
        burgerIcon_->setOpacity(0);
    }
    // The half second outlasts the 0.2 s pop-in, so the customer, burger and voice come once the
    // card has its full size.
    delayExecute(this, PRESENT_DELAY_SECONDS, [this] { presentCustomer(); });
}

void CookListForm::setupButton(const char* name, int tag, int result, int pressSound,
                               bool squashOnPress) {
    Widget* button = engine::ui::Helper::seekWidgetByName(root_, name);
    if (!button)
        return;
    button->setTouchEnabled(true);
    button->setTag(tag);
    // The result and sound are captured by value because the listener outlives this call. The
    // press only gives feedback; the answer is sent when the touch ends, and a cancelled touch
    // sends none.
    button->addTouchEventListener([this, result, pressSound, squashOnPress](
                                      engine::Ref* sender, Widget::TouchEventType type) {
        auto* widget = static_cast<Widget*>(sender);
        if (type == Widget::TouchEventType::BEGAN) {
            playSound(pressSound);
            if (squashOnPress)
                ButtonAction(widget);
        } else if (type == Widget::TouchEventType::ENDED) {
            widget->setScale(1.0f);
            closeWithResult(result);
        }
    });
}

void CookListForm::initAccessory() {
    if (!root_)
        return;
    BurgerModel* model = currentModel();
    // Panel names count from 1, so k = 0 fills Panel_Item1. A model with three fillings fills
    // panels 1 to 3 and hides 4 and 5; fillings beyond the fifth are not drawn.
    for (int k = 0; k < SLOT_COUNT; ++k) {
        Widget* slot =
            engine::ui::Helper::seekWidgetByName(root_, "Panel_Item" + std::to_string(k + 1));
        if (!slot)
            continue;
        // The model is tested first, so a missing customer or model hides the slots and the list
        // is never read through null.
        if (!model || k >= static_cast<int>(model->Accessory.size())) {
            slot->setVisible(false);
            continue;
        }
        slot->setVisible(true);
        auto* icon = dynamic_cast<engine::ui::ImageView*>(
            engine::ui::Helper::seekWidgetByName(slot, "Img_Icon"));
        Accessory* accessory = ItemList::getInstance()->getAccessoryById(model->Accessory[k]);
        // An empty icon list is ruled out before front() is called, which would be undefined on
        // it. The slot then stays visible with the picture from the layout.
        Images* picture = accessory && !accessory->Icon.empty()
                              ? ItemList::getInstance()->getImageById(accessory->Icon.front())
                              : nullptr;
        if (icon && picture) {
            // The picture keeps its own size.
            icon->ignoreContentAdaptWithSize(true);
            icon->loadTexture(picture->Path);
        }
    }
}

void CookListForm::presentCustomer() {
    // The customer is looked up again when the delay is over, not kept from createUI, so the card
    // draws whoever is current at that moment.
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    Role* role = customer ? customer->getRole() : nullptr;
    if (!role) {
        engine::log("CookListForm: no current customer to show");
        return;
    }
    if (Widget* stage = engine::ui::Helper::seekWidgetByName(root_, "Img_Hero")) {
        hero_ = RoleArmature::create(role, 1.0f);
        if (hero_) {
            stage->addChild(hero_);
            hero_->waitAction();
            hero_->setScale(HERO_SCALE);
            hero_->setPosition(role->SelectUIPos);
        }
    }
    if (burgerIcon_) {
        // Earlier children go first, so presenting twice does not stack two burgers in the icon.
        burgerIcon_->removeAllChildren();
        if (BurgerModel* model = currentModel()) {
            if (BurgerRender* burger = BurgerRender::createByIds(model->Accessory)) {
                const engine::Size& size = burgerIcon_->getContentSize();
                burger->setPosition(size.width * 0.5f * burgerIcon_->getScaleX(),
                                    size.height * 0.5f * burgerIcon_->getScaleY());
                burger->setScale(BURGER_SCALE);
                burgerIcon_->addChild(burger);
            }
        }
    }
    if (dialog_) {
        // One round lasts 2.95 s: 0.95 s of swelling, dipping and settling at full size, then a 2
        // s rest. It repeats for as long as the bubble exists.
        dialog_->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.8f, 1.05f), engine::ScaleTo::create(0.1f, 0.95f),
             engine::ScaleTo::create(0.05f, 1.0f), engine::DelayTime::create(2.0f)})));
    }
    // A draw of 0 picks the role's first voice, any other draw the second.
    playSound(orderVoice(role->ID, lCGTools::random(0, 2) == 0));
}

void CookListForm::closeWithResult(int result) {
    if (closing_)
        return;
    // Set before the closing animation starts, so a second press during it returns above and the
    // listener cannot get two results.
    closing_ = true;
    closeFormAction(root_, true, "Panel_Game", "Img_Center", [this, result](engine::Node*) {
        if (callback_)
            callback_(result);
    });
}

void CookListForm::closeForm(engine::Ref* sender) {
    // The base class's part runs on every call; the guard below covers only the closing animation.
    Form::closeForm(sender);
    if (closing_)
        return;
    // Sharing the flag with closeWithResult means a button released while the card is already
    // going away gives no answer either.
    closing_ = true;
    closeFormAction(root_, true, "Panel_Game", "Img_Center");
}
