// The frying station's building, bottles, patty list, order card and hints. The frying
// itself (the pan, the doneness bar, the flip, the trash can and the dish) is in
// CookingMeatFormFrying.cpp.
#include "GUI/Game/Forms/CookingMeatForm.h"

#include <cstdio>
#include <string>

#include "Characters/BurgerRender.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/ListArrows.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/OrderCardTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/TopListLayout.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/KelSDK.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::Helper;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

constexpr int SOUND_POUR = 350;
constexpr int SOUND_SHAKE = 354;
constexpr int SOUND_CHOOSE = 302;
// Icon list entry of a raw patty.
constexpr size_t ICON_RAW = 1;
// Both bottles use this entry time, and neither can be picked up until it has passed.
constexpr float BOTTLE_ENTRY_SECONDS = 1.0f;
const engine::Vec2 CARD_SHIFT(50, 0);
const engine::Vec2 LIST_HINT_SHIFT(-163, -30);

void recordPosition(engine::Node* node) {
    // The home position is kept as text on the node itself, so no extra field is needed;
    // recordedPosition parses it back. Anything else written to the node's user text would lose
    // the home.
    if (node)
        node->setUserText(kel::KelUtils::pointToString(node->getPosition()));
}

}  // namespace

// This helper and the two below accept null, so a layout without some node merely skips that
// node's change.
void CookingMeatForm::setShown(engine::Node* node, bool on) {
    if (node)
        node->setVisible(on);
}

void CookingMeatForm::setTouch(Widget* widget, bool on) {
    if (widget)
        widget->setTouchEnabled(on);
}

void CookingMeatForm::setBright(Widget* widget, bool on) {
    if (widget)
        widget->setBright(on);
}

engine::Vec2 CookingMeatForm::recordedPosition(engine::Node* node) {
    // There is no null check here: pass only a node that exists and went through recordPosition
    // before.
    return kel::KelUtils::toPoint(node->getUserText());
}

CookingMeatForm* CookingMeatForm::create() {
    return engine::createAutoreleased<CookingMeatForm>();
}

engine::Scene* CookingMeatForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (CookingMeatForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

CookingMeatForm::CookingMeatForm() : Form(WINDOW_ID_COOKING_MEAT) {
    scheduleOnce([](float) { KelSDK::instance()->hideBannerAD(); }, 0.2f, "CookingMeatForm.banner");
}

CookingMeatForm::~CookingMeatForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool CookingMeatForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void CookingMeatForm::onEnter() {
    Form::onEnter();
}

void CookingMeatForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    // Without the layout the fields set below are not looked up, and neither the order data nor
    // the card animation is started.
    if (!root_)
        return;
    addChild(root_);

    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));

    center_ = Helper::seekWidgetByName(root_, "Img_Center");
    lCGTools::layoutCenter(center_);
    StationTools::makeTransparent(center_);
    trash_ = Helper::seekWidgetByName(center_, "Img_Trash");
    setShown(trash_, false);
    trashMeat_ = Helper::seekWidgetByName(trash_, "Img_Meat");
    trashFrom_ = Helper::seekWidgetByName(trash_, "Img_Pos11");
    trashTo_ = Helper::seekWidgetByName(trash_, "Img_Pos12");
    trashStop_ = Helper::seekWidgetByName(center_, "Img_Pos10");
    recordPosition(trash_);

    pan_ = Helper::seekWidgetByName(root_, "Img_Part1");
    StationTools::makeTransparent(pan_);
    panBody_ = Helper::seekWidgetByName(pan_, "Img_Pot1");
    oilLayer_ = Helper::seekWidgetByName(pan_, "Img_Pot2");
    patty_ = Helper::seekWidgetByName(pan_, "Img_Pot3");
    smoke_ = Helper::seekNodeByName(pan_, "Particle_1");
    // The smoke starts hidden, and its z-order lifts it among the pan's other children.
    if (smoke_) {
        smoke_->setVisible(false);
        smoke_->setLocalZOrder(Z_SMOKE);
    }

    itemBg_ = Helper::seekWidgetByName(root_, "Img_Item_Bg");
    TopListLayout::layOut(itemBg_);
    info_ = Helper::seekWidgetByName(root_, "Img_Info");
    if (info_) {
        float width = engine::Director::getInstance()->getWinSize().width;
        // Half of the spare width goes to the left: a window 1000 wide and a panel 400 wide give x
        // = 300, which centres a panel anchored at its left edge.
        info_->setPositionX((width - info_->getContentSize().width) / 2);
        info_->setVisible(false);
    }
    burgerIcon_ = Helper::seekWidgetByName(info_, "Panel_BurgerIcon");
    orderList_ =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(info_, "ListView_Items"));

    meatDish_ = Helper::seekWidgetByName(root_, "Img_MeatDish");
    dishMeats_ = Helper::seekWidgetByName(meatDish_, "Panel_Meats");
    oilBottle_ = Helper::seekWidgetByName(root_, "Img_OilBottle");
    saltBottle_ = Helper::seekWidgetByName(root_, "Img_SaltBottle");
    // Homes are recorded here, before any animation has moved these nodes; recording later could
    // store a place halfway through a flight.
    for (engine::Node* node :
         {static_cast<engine::Node*>(meatDish_), static_cast<engine::Node*>(patty_),
          static_cast<engine::Node*>(pan_), static_cast<engine::Node*>(oilBottle_),
          static_cast<engine::Node*>(saltBottle_)})
        recordPosition(node);
    oilTarget_ = Helper::seekWidgetByName(root_, "Panel_OilCollision");
    saltTarget_ = Helper::seekWidgetByName(root_, "Panel_SaltCollision");
    bottleFrom_ = Helper::seekWidgetByName(root_, "Img_Pos1");
    bottleTo_ = Helper::seekWidgetByName(root_, "Img_Pos2");

    pattyList_ =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(root_, "ListView_List"));
    if (pattyList_) {
        pattyList_->setTouchEnabled(true);
        pattyList_->setScrollBarEnabled(false);
        pattyList_->addEventListener(
            [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) {
                onTouchScrollCallBack(sender, type);
            });
    }
    pattyTemplate_ = Helper::seekWidgetByName(root_, "Img_Item2");
    orderTemplate_ = Helper::seekWidgetByName(root_, "Img_Item1");

    // The patty and the pan get their listeners once, here. Later steps only switch touch on and
    // off, so handlers do not pile up from one patty to the next.
    if (patty_)
        patty_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchMeatCallBack(sender, type);
        });
    if (panBody_)
        panBody_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchPotCallBack(sender, type);
        });
    Helper::seekWidgetByName(root_, "Panel_Collision");

    bar_ = Helper::seekWidgetByName(root_, "Img_Bar");
    setShown(bar_, true);
    Helper::seekWidgetByName(bar_, "Img_LoadBar");
    pointer_ = Helper::seekWidgetByName(bar_, "Img_Tag");
    if (auto* pointer = dynamic_cast<ImageView*>(pointer_))
        pointer->loadTexture(POINTER_PICTURE);
    // A stop that is not found is still pushed, as null, so that index n always matches Img_BarPos
    // n. Code that reads barStops_ must therefore check the entry, as resetDatas does.
    for (int n = 0; n <= 5; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "Img_BarPos%d", n);
        barStops_.push_back(Helper::seekWidgetByName(bar_, name));
    }

    // The navigation menu is hidden while the order card is presented; onCardPutAway shows it
    // again. The cast gives null when the form runs in a plain scene such as the one made by
    // scene().
    if (auto* scene =
            dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene())) {
        if (scene->getNavForm())
            scene->getNavForm()->setVisible(false);
    }

    const OrderCardTools::OrderCard card = OrderCardTools::findOrderCard(root_);
    card_ = card.card;
    cardShadow_ = card.shadow;
    cardIcon_ = card.icon;
    cardList_ = card.list;
    cardClose_ = card.close;
    // Putting the card away by hand passes false, so the patty in progress is kept. Only the
    // opening presentation passes true and resets the station.
    OrderCardTools::armCardClose(this, card, info_, CARD_SHIFT, cardShown_,
                                 [this] { onCardPutAway(false); });

    btnLeft_ = Helper::seekWidgetByName(itemBg_, "Btn_1");
    btnRight_ = Helper::seekWidgetByName(itemBg_, "Btn_2");
    armArrow(btnLeft_, true);
    armArrow(btnRight_, false);
    // The list starts at its left end, so there is nothing to scroll to on that side yet.
    setShown(btnLeft_, false);

    btnStart_ = Helper::seekWidgetByName(root_, "Btn_Start");
    if (btnStart_)
        btnStart_->addClickEventListener([this](engine::Ref* sender) { onClickedStart(sender); });

    // The data must come first: it puts the burger and the patty entries on the card that
    // showCookList then animates.
    initDatas();
    showCookList();
}

void CookingMeatForm::armArrow(Widget* arrow, bool left) {
    if (!arrow)
        return;
    arrow->addTouchEventListener([this, left](engine::Ref* sender, Widget::TouchEventType type) {
        if (left)
            btnLeftCallBack(sender, type);
        else
            btnRightCallBack(sender, type);
    });
    // The arrows stay dead until openPattyList switches them on together with the entries.
    arrow->setTouchEnabled(false);
}

void CookingMeatForm::initDatas() {
    burgerModel_ = OrderCardTools::currentBurgerModel();
    StationTools::makeTransparent(pattyTemplate_);
    ItemList* items = ItemList::getInstance();
    if (burgerModel_) {
        // Two separate burgers are built, one for the info panel and one for the card, because a
        // node can have only one parent.
        OrderCardTools::addBurgerToHolder(burgerIcon_,
                                          BurgerRender::createByIds(burgerModel_->Accessory), true);
        OrderCardTools::addBurgerToHolder(cardIcon_,
                                          BurgerRender::createByIds(burgerModel_->Accessory), true);
        for (int id : burgerModel_->Accessory) {
            Accessory* accessory = items->getAccessoryById(id);
            // Only accessories of type 1 are listed, the same type the selectable list below is
            // built from; the order's other fillings are passed over here.
            if (!accessory || accessory->Type != 1 || !orderTemplate_)
                continue;
            std::string icon = StationTools::iconPath(accessory->Icon, ICON_RAW);
            OrderCardTools::addOrderEntry(orderTemplate_, icon, accessory->ID, orderList_,
                                          cardList_, 2.0f, &orderMarks_);
        }
    }

    // The order entries above do not depend on these two, so a missing patty list still leaves the
    // order card filled.
    if (!pattyTemplate_ || !pattyList_)
        return;
    for (Accessory* accessory : items->getAccessoryByType(1)) {
        Widget* entry = pattyTemplate_->clone();
        // The clone joins the list before its icon is checked, so an entry without an icon still
        // takes up room but cannot be chosen.
        pattyList_->pushBackCustomItem(entry);
        auto* icon = dynamic_cast<ImageView*>(getChildWidgetByName(entry, "Img_Icon"));
        if (!icon)
            continue;
        icon->ignoreContentAdaptWithSize(true);
        std::string picture = StationTools::iconPath(accessory->Icon, ICON_RAW);
        if (!picture.empty())
            icon->loadTexture(picture);
        // The tag carries the accessory id; onClickedItemCallBack reads it back to find the chosen
        // patty, so it must not be reused for anything else.
        icon->setTag(accessory->ID);
        icon->addClickEventListener([this](engine::Ref* sender) { onClickedItemCallBack(sender); });
        icon->setVisible(true);
        // Entries can be tapped only once the pan is oiled, when openPattyList enables them.
        icon->setTouchEnabled(false);
        pattyEntries_.push_back(icon);
    }
}

void CookingMeatForm::showCookList() {
    if (!card_ || !info_)
        return;
    // The cooking starts from this animation's end: its callback runs resetDatas, which sends in
    // the oil bottle.
    card_->runAction(OrderCardTools::cardShowing(card_, cardShadow_, info_, CARD_SHIFT,
                                                 [this] { onCardPutAway(true); }));
}

// With reset true the station starts afresh and the oil bottle comes in. With reset false the
// current step stays as it was and only its hint is timed anew.
void CookingMeatForm::onCardPutAway(bool reset) {
    setShown(info_, true);
    setShown(card_, false);
    if (reset)
        resetDatas();
    else
        showGuid();
    cardShown_ = true;
    if (auto* scene =
            dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene())) {
        if (scene->getNavForm())
            scene->getNavForm()->setVisible(true);
    }
}

// Clears away the last patty and returns the bottles, bar, buttons and pan to their starting
// state, then sends in the oil. The order matters: good_ still describes the last patty while its
// exit is chosen, and the bottles must be rebuilt before one of them flies in.
void CookingMeatForm::resetDatas() {
    if (trashMeat_ && trashFrom_) {
        trashMeat_->stopAllActions();
        trashMeat_->setPosition(trashFrom_->getPosition());
        trashMeat_->setScale(1.0f);
        trashMeat_->setVisible(false);
    }
    setShown(trash_, false);

    if (patty_) {
        setTouch(patty_, false);
        // Running actions are stopped first, or an unfinished move would compete with the way
        // home.
        patty_->stopAllActions();
        engine::Vec2 home = recordedPosition(patty_);
        // A good patty is hidden at once and travels home unseen. Any other slides one window
        // width to the left in view, is hidden there and then returns, so the jump back is not
        // seen.
        if (good_) {
            patty_->setVisible(false);
            patty_->runAction(engine::MoveTo::create(PATTY_BACK_SECONDS, home));
        } else {
            float width = engine::Director::getInstance()->getWinSize().width;
            patty_->runAction(engine::Sequence::create(
                {engine::MoveBy::create(0.5f, engine::Vec2(-width, 0)), engine::Hide::create(),
                 engine::MoveTo::create(PATTY_BACK_SECONDS, home)}));
        }
    }

    // No hint belongs to this step, so none shows until the oil bottle has arrived and sets
    // STEP_OIL.
    step_ = STEP_NONE;
    if (pointer_ && !barStops_.empty() && barStops_[0]) {
        pointer_->stopAllActions();
        pointer_->setPositionX(barStops_[0]->getPositionX());
        if (auto* pointer = dynamic_cast<ImageView*>(pointer_))
            pointer->loadTexture(POINTER_PICTURE);
    }
    setTouch(panBody_, false);

    createOilWidget();
    createSaltWidget();

    // The button looks normal but does not react; choosing a patty is what enables it.
    setBright(btnStart_, true);
    setTouch(btnStart_, false);
    setItemTouchState(false);
    // Cleared only now, after the patty's exit above has read it.
    good_ = false;
    selected_ = nullptr;

    if (pan_) {
        const char* names[] = {"Img_Pot0", "Img_Pot1", "Img_Pot2", "Img_Pot3", "Img_Pot4"};
        // Frying may change the draw order, so it is set again: the pan body at 1, the oil over it
        // at 2, the patty on top at 3. Img_Pot4 gets 5, which leaves 4 free between it and the
        // patty.
        const int zOrders[] = {0, 1, 2, 3, 5};
        for (int i = 0; i < 5; ++i) {
            if (engine::Node* pot = getChildWidgetByName(pan_, names[i]))
                pot->setLocalZOrder(zOrders[i]);
        }
    }
    playOilBottleCome();
}

void CookingMeatForm::clearBottle(Widget* bottle) {
    // The entry flight is stopped before the position is restored, or a running move would carry
    // the bottle off again.
    bottle->stopAllActions();
    bottle->setVisible(false);
    bottle->removeAllChildren();
    restoreWidgetPosition(bottle, 0);
}

void CookingMeatForm::createOilWidget() {
    // Nulled before anything can return early, so a failed build leaves null, which
    // playOilBottleCome takes as the sign to skip the oil step.
    oil_ = nullptr;
    if (!oilBottle_)
        return;
    clearBottle(oilBottle_);
    oil_ = ItemFactory::getInstance()->create(oilBottle_, ITEM_OIL, OIL_ITEM_ID);
    if (!oil_)
        return;
    oil_->heldZOrder = Z_HELD;
    // The bottle cannot be picked up during its flight; the end of playOilBottleCome enables it.
    oil_->setEnabled(false);
    if (oilTarget_) {
        oilTarget_->setTag(1);
        oil_->setTargetWidget(oilTarget_);
    }
    oil_->touchCallback = [this](ItemWidget*) {
        cancelGuid();
        StationTools::playSound(SOUND_PICK);
    };
    oil_->triggerCallback = [this](ItemWidget*) { cancelGuid(); };
    oil_->hitCallback = [this](ItemWidget*) {
        cancelGuid();
        StationTools::playSound(SOUND_POUR);
        if (oilLayer_) {
            // A fade still running from an earlier hit is stopped, then the oil starts from
            // invisible and reaches full opacity in 2 s.
            oilLayer_->stopAllActions();
            oilLayer_->setOpacity(0);
            oilLayer_->setVisible(true);
            oilLayer_->runAction(engine::FadeTo::create(2.0f, 255));
        }
    };
    oil_->finishCallback = [this](ItemWidget* item) {
        item->isFinished = true;
        openPattyList();
    };
    // Letting go starts the hint countdown again, since picking the bottle up cancelled it.
    oil_->releaseCallback = [this](ItemWidget*) { showGuid(); };
}

void CookingMeatForm::createSaltWidget() {
    // As with the oil, null after this method means there is no usable bottle, and
    // playSaltBottleCome then goes past the salting.
    salt_ = nullptr;
    if (!saltBottle_)
        return;
    clearBottle(saltBottle_);
    salt_ = ItemFactory::getInstance()->create(saltBottle_, ITEM_SALT, SALT_ITEM_ID);
    if (!salt_)
        return;
    salt_->heldZOrder = Z_HELD;
    salt_->setEnabled(false);
    if (saltTarget_) {
        saltTarget_->setTag(SALT_SHAKES);
        salt_->setTargetWidget(saltTarget_);
    }
    salt_->touchCallback = [this](ItemWidget*) {
        cancelGuid();
        StationTools::playSound(SOUND_PICK);
    };
    salt_->triggerCallback = [this](ItemWidget*) { cancelGuid(); };
    salt_->hitCallback = [this](ItemWidget*) {
        cancelGuid();
        StationTools::playSound(SOUND_SHAKE);
    };
    salt_->finishCallback = [this](ItemWidget* item) {
        // One bottle serves both sides of the patty, and step_ tells which side was just salted.
        // In any other step only the hint is renewed.
        if (step_ == STEP_SALT_FIRST) {
            step_ = STEP_FLIP_SECOND;
            // The target's tag is set to the full number again, ready for the second side.
            if (saltTarget_)
                saltTarget_->setTag(SALT_SHAKES);
            // Disabled but neither locked nor marked finished, because the same bottle is needed
            // again after the flip. The pan takes over as the thing to touch.
            item->setEnabled(false);
            setTouch(panBody_, true);
        } else if (step_ == STEP_SALT_SECOND) {
            // The second side is the bottle's last use, so it is locked for good and the start
            // button is enabled for the last frying.
            item->isLocked = true;
            item->isFinished = true;
            step_ = STEP_FRY_LAST;
            setTouch(btnStart_, true);
            setBright(btnStart_, true);
        }
        showGuid();
    };
    salt_->releaseCallback = [this](ItemWidget*) { showGuid(); };
}

// Reached when the oil is poured, or directly when there is no oil bottle; either way the pan
// counts as oiled and the player may choose a patty.
void CookingMeatForm::openPattyList() {
    step_ = STEP_CHOOSE;
    setItemTouchState(true);
    for (Widget* arrow : {btnLeft_, btnRight_}) {
        setBright(arrow, true);
        setTouch(arrow, true);
    }
    showGuid();
}

void CookingMeatForm::playOilBottleCome() {
    if (!oil_) {
        // No bottle could be made: the pan is taken as oiled.
        engine::log("CookingMeatForm: no oil bottle; the oil step is skipped");
        openPattyList();
        return;
    }
    if (!oilBottle_ || !bottleFrom_ || !bottleTo_)
        return;
    oilBottle_->setPosition(bottleFrom_->getPosition());
    oilBottle_->setVisible(true);
    // The step changes only on arrival. Until then it remains STEP_NONE and the bottle is
    // disabled, so neither a hint nor a touch can catch it in flight.
    oilBottle_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(BOTTLE_ENTRY_SECONDS, bottleTo_->getPosition()),
         engine::CallFunc::create([this] {
             step_ = STEP_OIL;
             if (oil_)
                 oil_->setEnabled(true);
             showGuid();
         })}));
}

void CookingMeatForm::playSaltBottleCome() {
    if (!salt_) {
        // No bottle could be made: the first side goes unsalted, straight to the flip.
        engine::log("CookingMeatForm: no salt bottle; the salt steps are skipped");
        // This is the same state a finished first salting leaves: the flip is next and the pan
        // takes touches.
        step_ = STEP_FLIP_SECOND;
        setTouch(panBody_, true);
        showGuid();
        return;
    }
    if (!saltBottle_ || !bottleFrom_ || !bottleTo_)
        return;
    // The bottle is locked against touches until it lands, as the callback below enables it again.
    if (salt_)
        salt_->setEnabled(false);
    saltBottle_->setPosition(bottleFrom_->getPosition());
    saltBottle_->setVisible(true);
    saltBottle_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(BOTTLE_ENTRY_SECONDS, bottleTo_->getPosition()),
         engine::CallFunc::create([this] {
             step_ = STEP_SALT_FIRST;
             if (salt_)
                 salt_->setEnabled(true);
             showGuid();
         })}));
}

void CookingMeatForm::onClickedItemCallBack(engine::Ref* sender) {
    auto* entry = dynamic_cast<Widget*>(sender);
    Accessory* patty = entry ? ItemList::getInstance()->getAccessoryById(entry->getTag()) : nullptr;
    // An unknown sender or id changes nothing: the step, the earlier choice and the hint countdown
    // stay as they were.
    if (!patty)
        return;
    selected_ = patty;
    cancelGuid();
    setPattyPicture(ICON_RAW);
    setShown(patty_, true);
    // The list is not switched off here, so tapping another entry before frying starts simply
    // replaces the patty and enters this step again.
    step_ = STEP_FRY_FIRST;
    setTouch(btnStart_, true);
    showGuid();
    StationTools::playSound(SOUND_CHOOSE);
}

void CookingMeatForm::setItemTouchState(bool on) {
    for (Widget* entry : pattyEntries_)
        entry->setTouchEnabled(on);
}

void CookingMeatForm::btnLeftCallBack(engine::Ref*, Widget::TouchEventType type) {
    // Both arrows share one schedule key, so the scrolling of either goes by the same name on this
    // form.
    ListArrows::holdToScroll(this, type, SCHEDULE_SCROLL,
                             [this](float dt) { scrollListViewLeft(dt); });
}

void CookingMeatForm::btnRightCallBack(engine::Ref*, Widget::TouchEventType type) {
    ListArrows::holdToScroll(this, type, SCHEDULE_SCROLL,
                             [this](float dt) { scrollListViewRight(dt); });
}

void CookingMeatForm::scrollPatties(float stepPoints) {
    // Both directions come through here; the sign of the step decides, negative for left and
    // positive for right.
    ListArrows::step(pattyList_, ListArrows::Axis::HORIZONTAL, stepPoints, btnLeft_, btnRight_);
}

void CookingMeatForm::scrollListViewLeft(float dt) {
    scrollPatties(-ListArrows::STEP_POINTS);
}

void CookingMeatForm::scrollListViewRight(float dt) {
    scrollPatties(ListArrows::STEP_POINTS);
}

void CookingMeatForm::onTouchScrollCallBack(engine::Ref* sender,
                                            engine::ui::ScrollView::EventType type) {
    // Each list event sets both arrows: the left one hides on a bounce at the left end, the right
    // one on reaching the right end, and any other event shows them both.
    setShown(btnLeft_, type != engine::ui::ScrollView::EventType::BOUNCE_LEFT);
    setShown(btnRight_, type != engine::ui::ScrollView::EventType::SCROLL_TO_RIGHT);
}

void CookingMeatForm::showGuid() {
    // The old countdown goes first, so at most one hint is pending and it appears
    // HINT_DELAY_SECONDS after the latest call, not the first.
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

void CookingMeatForm::cancelGuid() {
    // Kept as designed: every hint cancel stops the fry sound, the done band's sizzle too.
    StationTools::stopSound();
    StationTools::hideGuide();
    // This drops every callback scheduled on the form, not just the hint. A timer that has to
    // survive a touch or a step change cannot be scheduled on this node.
    unscheduleAllCallbacks();
}

void CookingMeatForm::onScheduleGuid(float dt) {
    UIGuideForm* guide = StationTools::guide();
    if (!guide)
        return;
    // Both ends are turned into world points because the nodes hang under different parents, and a
    // missing end means no hint rather than half of one.
    auto slide = [guide](engine::Node* from, engine::Node* to) {
        if (from && to)
            guide->showSlideGuide(lCGTools::toWorldPoint(from), lCGTools::toWorldPoint(to));
    };
    auto tap = [guide](engine::Node* node) {
        if (node)
            guide->showClick(lCGTools::toWorldPoint(node));
    };
    // The step is read when the delay is over, so the hint fits the current state. Steps without a
    // case, such as STEP_NONE, show nothing.
    switch (step_) {
        case STEP_OIL:
            // Once the order is complete the bottle still comes in for another patty, but the
            // player is no longer urged to use it.
            if (!orderComplete_)
                slide(oilBottle_, oilTarget_);
            break;
        case STEP_CHOOSE:
            // The shift moves the tap mark 163 points left and 30 down from the list background's
            // own point.
            if (itemBg_)
                guide->showClick(lCGTools::toWorldPoint(itemBg_) + LIST_HINT_SHIFT);
            break;
        case STEP_FRY_FIRST:
        case STEP_FIRST_FRIED:
        case STEP_FRY_SECOND:
        case STEP_SECOND_FRIED:
        case STEP_FRY_LAST:
        case STEP_DONE_BAND:
            tap(btnStart_);
            break;
        case STEP_FLIP_FIRST:
        case STEP_FLIP_SECOND:
            if (panBody_) {
                engine::Vec2 to = lCGTools::toWorldPoint(panBody_);
                // The flip is shown as an upward stroke that ends at the pan's point: with a pan
                // 300 high it starts 150 below.
                guide->showSlideGuide(to - engine::Vec2(0, panBody_->getCustomSize().height * 0.5f),
                                      to);
            }
            break;
        case STEP_SALT_FIRST:
        case STEP_SALT_SECOND:
            slide(saltBottle_, saltTarget_);
            break;
        case STEP_BURNT:
            slide(patty_, trashFrom_);
            break;
        case STEP_OFF_HEAT:
            // A good patty is guided to the dish, any other to the trash can, so good_ must be
            // settled before this step's hint comes due.
            slide(patty_, good_ ? static_cast<engine::Node*>(dishMeats_) : trashFrom_);
            break;
        default:
            break;
    }
}

void CookingMeatForm::showResultLayer(engine::Ref* sender) {
    ButtonAction(btnNext_);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    StationTools::hideGuide();
    delayEnableWidget(btnNext_, 0.5f);
    // Touch on the form is switched off for the wait, so nothing more can be cooked or pressed
    // while the change of station is pending.
    setFormTouchDisEnabled();
    delayExecute(this, NEXT_DELAY_SECONDS, [] {
        // The guide is hidden a second time because a hint countdown may still have been running
        // and could have shown one during the delay.
        StationTools::hideGuide();
        StationTools::goToStation(WINDOW_ID_ADD_ACCESSORY);
    });
}
