// The topping station: the tab lists with the patty stock, the order marks, the burger
// growing on the dish, the top bun and the praise board.
#include "GUI/Game/Forms/AddAccessoryForm.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Characters/BurgerRender.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/ListArrows.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/OrderCardTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "Services/KelSDK.h"
#include "Services/Permission.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::Helper;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

// Runs the station from the shown order to the finished burger. createUI finds the layout's
// widgets, initDatas fills the lists from the order and the accessory table, and play begins once
// onCardPutAway has run. A tapped entry lands in onClickedAccessory, which takes one layer off
// remaining_, ticks a mark and redraws the burger. When remaining_ is empty, finishAdd unlocks the
// bun, whose finishCallback leads through showResultLayer to the board and the next station.
// showGuid restarts the hint timer, and cancelGuid drops it together with the form's other
// scheduled callbacks.
constexpr int TYPE_PATTY = 1;
constexpr int SOUND_PICK = 151;
constexpr int SOUND_WRONG = 1017;
constexpr int SOUND_PATTY = 302;
constexpr int SOUND_TOPPING_2 = 301;
constexpr int SOUND_TOPPING_3 = 303;
// The same index goes to iconPath for the order entries and for the tab entries, so a layer has
// the same picture in both places.
constexpr size_t ICON_STACK = 0;
// Handed both to the card's close button and to its opening action, so the two ways of putting the
// card away work with one offset.
const engine::Vec2 CARD_SHIFT(-50, 0);

// The format must hold exactly one int conversion: "ListView_%d" with 3 gives "ListView_3". Names
// longer than 31 characters are cut off by the buffer.
std::string numbered(const char* format, int n) {
    char name[32];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

// Looks at the running scene, not at the form's parent. When that scene is not a GameScene, as
// with the plain one built by scene(), the cast gives null and the call does nothing.
void setNavVisible(bool visible) {
    if (auto* scene =
            dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene())) {
        if (scene->getNavForm())
            scene->getNavForm()->setVisible(visible);
    }
}

}  // namespace

AddAccessoryForm* AddAccessoryForm::create() {
    return engine::createAutoreleased<AddAccessoryForm>();
}

// Wraps the form in a plain scene. If the form cannot be created the caller still gets the scene,
// only empty; null comes back only when the scene itself fails.
engine::Scene* AddAccessoryForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (AddAccessoryForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

AddAccessoryForm::AddAccessoryForm() : Form(WINDOW_ID_ADD_ACCESSORY) {}

AddAccessoryForm::~AddAccessoryForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

// A layout that fails to load does not make init fail: createUI just returns early and the widget
// members stay null.
bool AddAccessoryForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void AddAccessoryForm::onEnter() {
    Form::onEnter();
}

// Takes the 0-based tab index. An index out of range gives null, and so does a tab whose list the
// layout lacks.
engine::ui::ListView* AddAccessoryForm::getTabList(int tab) const {
    return tab >= 0 && tab < TAB_COUNT ? tabLists_[tab] : nullptr;
}

// The order of the steps matters: initDatas fills widgets looked up before it, resetListView needs
// the tabLists_ that initDatas stores, and showCookList comes last because its action ends in
// onCardPutAway, which uses the info panel and the card.
void AddAccessoryForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    // The next button ends the station through the same showResultLayer as the placed top bun.
    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });

    float width = engine::Director::getInstance()->getWinSize().width;
    Widget* tools = Helper::seekWidgetByName(root_, "Panel_Tools");
    Widget* toolsBg = Helper::seekWidgetByName(tools, "Img_Tools_Bg");
    itemBg_ = Helper::seekWidgetByName(tools, "Img_Item_Bg");
    if (toolsBg) {
        // The tool strip goes to the right edge of the window and the item panel beside it, with
        // 10 points of correction. In a window 960 wide with a strip of 120, the strip gets x 960
        // and the panel 960 - 120 + 10 = 850.
        toolsBg->setPositionX(width);
        if (itemBg_)
            itemBg_->setPositionX(width - toolsBg->getContentSize().width + 10);
    }
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    Widget* center = Helper::seekWidgetByName(root_, "Img_Center");
    lCGTools::layoutCenter(center);
    StationTools::makeTransparent(center);
    info_ = Helper::seekWidgetByName(root_, "Img_Info");
    if (info_) {
        // Moves the panel by half the difference between its own width and the window's: 800
        // against 960 gives (800 - 960) / 2 = -80. It stays hidden until the card is put away.
        info_->setPositionX((info_->getCustomSize().width - width) / 2);
        info_->setVisible(false);
    }
    burgerIcon_ = Helper::seekWidgetByName(info_, "Panel_BurgerIcon");
    orderList_ =
        dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(info_, "ListView_Items"));
    if (orderList_)
        orderList_->setTouchEnabled(false);
    orderTemplate_ = Helper::seekWidgetByName(root_, "Img_Item1");
    entryTemplate_ = Helper::seekWidgetByName(root_, "Img_Item2");
    dish_ = Helper::seekWidgetByName(root_, "Img_BurgerDish");
    dishPos_ = Helper::seekWidgetByName(dish_, "Img_Pos");
    bread_ = Helper::seekWidgetByName(root_, "Img_Bread1");
    collision_ = Helper::seekWidgetByName(root_, "Panel_Collision");
    // The navigation stays out of the way while the order card is up; onCardPutAway brings it
    // back.
    setNavVisible(false);

    const OrderCardTools::OrderCard card = OrderCardTools::findOrderCard(root_);
    card_ = card.card;
    cardShadow_ = card.shadow;
    cardIcon_ = card.icon;
    cardList_ = card.list;
    cardClose_ = card.close;
    OrderCardTools::armCardClose(this, card, info_, CARD_SHIFT, cardShown_,
                                 [this] { onCardPutAway(); });

    initDatas();
    resetListView();

    btnUp_ = Helper::seekWidgetByName(itemBg_, "Btn_1");
    btnDown_ = Helper::seekWidgetByName(itemBg_, "Btn_2");
    if (btnUp_) {
        btnUp_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            btnUpCallBack(sender, type);
        });
        btnUp_->setTouchEnabled(false);
        // The up arrow stays hidden until a scroll event other than BOUNCE_TOP reaches
        // onTouchScrollCallBack.
        btnUp_->setVisible(false);
    }
    if (btnDown_) {
        btnDown_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            btnDownCallBack(sender, type);
        });
        btnDown_->setTouchEnabled(false);
    }
    showCookList();
}

// Without a current burger model remaining_ and the order lists stay empty, but the tabs are still
// filled and the bare burger is still drawn; a tapped topping then counts as wrong.
void AddAccessoryForm::initDatas() {
    burgerModel_ = OrderCardTools::currentBurgerModel();
    ItemList* items = ItemList::getInstance();
    if (burgerModel_) {
        // A working copy that shrinks with each accepted layer. The model's own list stays whole,
        // because the order marks are matched against it later.
        remaining_ = burgerModel_->Accessory;
        OrderCardTools::addBurgerToHolder(burgerIcon_, BurgerRender::create(), true);
        OrderCardTools::addBurgerToHolder(cardIcon_,
                                          BurgerRender::createByIds(burgerModel_->Accessory), true);
    }
    rebuildBurger({});

    if (burgerModel_ && orderTemplate_) {
        const std::vector<int>& layers = burgerModel_->Accessory;
        // An entry is added even when the accessory is unknown, with an empty icon path, so entry
        // numbers keep step with the layer indexes. onClickedAccessory relies on this when it
        // reads a mark's tag as an index into Accessory.
        for (size_t i = 0; i < layers.size(); ++i) {
            Accessory* accessory = items->getAccessoryById(layers[i]);
            std::string icon = accessory ? StationTools::iconPath(accessory->Icon, ICON_STACK) : "";
            OrderCardTools::addOrderEntry(orderTemplate_, icon, static_cast<int>(i), orderList_,
                                          cardList_, 1.5f, &orderMarks_);
        }
    }

    // Done before the loop so that the template is already transparent when it is cloned.
    StationTools::makeTransparent(entryTemplate_);
    Permission* permission = Permission::getInstance();
    // The number n is 1-based in widget names and accessory types but 0-based in tabLists_ and
    // tags: n = 2 means ListView_2, Img_ItemBg_2 and type 2, stored in slot 1 with tag 1.
    for (int n = 1; n <= TAB_COUNT; ++n) {
        auto* list = dynamic_cast<engine::ui::ListView*>(
            Helper::seekWidgetByName(itemBg_, numbered("ListView_%d", n)));
        tabLists_[n - 1] = list;
        if (list) {
            // Touch is off for every list here; resetListView turns it on again for the current
            // tab alone.
            list->setTouchEnabled(false);
            list->setScrollBarEnabled(false);
            list->addEventListener(
                [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) {
                    onTouchScrollCallBack(sender, type);
                });
        }
        if (Widget* tab = Helper::seekWidgetByName(root_, numbered("Img_ItemBg_%d", n))) {
            tab->setTag(n - 1);
            tab->addClickEventListener([this](engine::Ref* sender) { onClickedType(sender); });
            tab->setTouchEnabled(true);
        }
        if (!list || !entryTemplate_)
            continue;
        for (Accessory* accessory : items->getAccessoryByType(n)) {
            Widget* entry = entryTemplate_->clone();
            Widget* countBg = getChildWidgetByName(entry, "Img_CountBg");
            // Only patties are used up from a stock, so only their entries show a count; the other
            // types hide the count's background.
            if (n == TYPE_PATTY) {
                if (countBg)
                    countBg->setVisible(true);
                Helper::setLabelText(getChildWidgetByName(entry, "Label_Count"),
                                     std::to_string(permission->getItemCount(accessory->Key)));
            } else if (countBg) {
                countBg->setVisible(false);
            }
            entry->addClickEventListener(
                [this](engine::Ref* sender) { onClickedAccessory(sender); });
            entry->setTouchEnabled(true);
            // onClickedAccessory finds the accessory again through this tag, so it must stay the
            // accessory's ID.
            entry->setTag(accessory->ID);
            if (auto* icon = dynamic_cast<ImageView*>(getChildWidgetByName(entry, "Img_Icon"))) {
                icon->ignoreContentAdaptWithSize(true);
                std::string picture = StationTools::iconPath(accessory->Icon, ICON_STACK);
                if (!picture.empty())
                    icon->loadTexture(picture);
                icon->setTag(accessory->ID);
            }
            list->pushBackCustomItem(entry);
            entries_.push_back(entry);
        }
    }
    createTopBun();
}

// The bun is created disabled and is enabled only by finishAdd, so it cannot be placed while
// layers are missing.
void AddAccessoryForm::createTopBun() {
    if (!bread_)
        return;
    bread_->setUserText(kel::KelUtils::pointToString(bread_->getPosition()));
    topBun_ = ItemFactory::getInstance()->create(bread_, ITEM_NORMAL, TOP_BUN_ITEM_ID);
    if (!topBun_)
        return;
    if (collision_)
        topBun_->setTargetWidget(collision_);
    topBun_->heldZOrder = Z_HELD;
    topBun_->setEnabled(false);
    topBun_->touchCallback = [this](ItemWidget*) {
        cancelGuid();
        StationTools::playSound(SOUND_PICK);
    };
    // cancelGuid comes first because it unschedules everything on the form; called after
    // showResultLayer, it could drop the delay that brings up the board.
    topBun_->finishCallback = [this](ItemWidget*) {
        cancelGuid();
        if (burger_)
            burger_->setBreadTopVisible(true);
        showResultLayer(nullptr);
    };
    topBun_->releaseCallback = [this](ItemWidget*) { cancelGuid(); };
}

// Replaces the whole burger instead of adding to the old one. burger_ is cleared before the early
// returns, so it never points at a removed node; callers must expect it to be null afterwards.
void AddAccessoryForm::rebuildBurger(const std::vector<int>& ids) {
    if (burger_) {
        burger_->removeFromParent();
        burger_ = nullptr;
    }
    if (!dish_ || !dishPos_)
        return;
    BurgerRender* burger = BurgerRender::createByIds(ids);
    if (!burger)
        return;
    // The centre is raised by half the burger's height, worked out anew each time because the
    // height may change with the layers. With Img_Pos at y 40 and a burger 120 high it goes to y
    // 100.
    burger->setPosition(dishPos_->getPositionX(),
                        dishPos_->getPositionY() + burger->getSize().height * 0.5f);
    dish_->addChild(burger);
    // The top is hidden on every rebuild, since a new burger is drawn each time; only the bun's
    // finishCallback shows it.
    burger->setBreadTopVisible(false);
    burger->setBreadShadowVisible(true);
    burger_ = burger;
}

// Visibility and touch change together, so that a hidden list does not take taps meant for the
// visible one.
void AddAccessoryForm::resetListView() {
    for (int tab = 0; tab < TAB_COUNT; ++tab) {
        if (engine::ui::ListView* list = tabLists_[tab]) {
            list->setVisible(tab == currentTab_);
            list->setTouchEnabled(tab == currentTab_);
        }
    }
}

// The info panel, the first hint and the navigation all wait for the callback passed here or for
// the one given to the close button.
void AddAccessoryForm::showCookList() {
    if (!card_ || !info_)
        return;
    card_->runAction(OrderCardTools::cardShowing(card_, cardShadow_, info_, CARD_SHIFT,
                                                 [this] { onCardPutAway(); }));
}

// Shared end of both ways to put the card away. A second call only sets the same flags again and
// restarts the hint timer.
void AddAccessoryForm::onCardPutAway() {
    if (info_)
        info_->setVisible(true);
    if (card_)
        card_->setVisible(false);
    showGuid();
    cardShown_ = true;
    setNavVisible(true);
}

// The range check keeps currentTab_ a valid index into tabLists_; a sender with a foreign tag
// changes nothing.
void AddAccessoryForm::onClickedType(engine::Ref* sender) {
    auto* tab = dynamic_cast<Widget*>(sender);
    if (!tab || tab->getTag() < 0 || tab->getTag() >= TAB_COUNT)
        return;
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    currentTab_ = tab->getTag();
    resetListView();
}

// Being static, it gives the dialog no pointer to this form. Any answer but yes leaves the player
// at this station.
void AddAccessoryForm::onGoToCookMeatCallBack(int button) {
    if (button == ALERT_DIALOG_BUTTON_YES)
        StationTools::goToStation(WINDOW_ID_COOKING_MEAT);
}

// Checks run before any state changes: an unknown accessory, a missing patty or a layer the order
// no longer needs returns early with stock, marks and burger untouched. The hint is cancelled even
// then, and it is not started again until finishAdd.
void AddAccessoryForm::onClickedAccessory(engine::Ref* sender) {
    auto* entry = dynamic_cast<Widget*>(sender);
    Accessory* accessory =
        entry ? ItemList::getInstance()->getAccessoryById(entry->getTag()) : nullptr;
    if (!accessory)
        return;
    int id = accessory->ID;
    cancelGuid();
    delayEnableWidget(entry, 0.5f);
    Permission* permission = Permission::getInstance();
    int stock = permission->getItemCount(accessory->Key);

    // Stock is checked before the order, so an empty patty entry opens the question even when the
    // order needs no more of that patty.
    if (accessory->Type == TYPE_PATTY && stock < 1) {
        if (AlertDialog* dialog =
                AlertDialog::createDialog(OUT_OF_PATTIES_MESSAGE, true, onGoToCookMeatCallBack))
            dialog->show();
        return;
    }
    // Only the ID is looked for, not the position, so layers may be added in any order.
    auto left = std::find(remaining_.begin(), remaining_.end(), id);
    if (left == remaining_.end()) {
        StationTools::playSound(SOUND_WRONG);
        return;
    }

    if (accessory->Type == TYPE_PATTY) {
        // The new count is both stored and shown, so the label and the stock agree: 3 becomes 2 in
        // both.
        permission->setItemCount(accessory->Key, stock - 1);
        Helper::setLabelText(getChildWidgetByName(entry, "Label_Count"), std::to_string(stock - 1));
        StationTools::playSound(SOUND_PATTY);
    } else if (accessory->Type == 2) {
        StationTools::playSound(SOUND_TOPPING_2);
    } else if (accessory->Type == 3) {
        StationTools::playSound(SOUND_TOPPING_3);
    }

    // burgerModel_ needs no null check here: remaining_ is filled only when a model exists, and an
    // empty remaining_ has already returned above.
    const std::vector<int>& layers = burgerModel_->Accessory;
    // Ticks the first still hidden mark of this layer and stops, so duplicates are ticked one by
    // one. With layers {4, 7, 7}, the first tap on 7 shows mark 1 and the second shows mark 2. A
    // negative tag becomes a huge size_t and fails the range check.
    for (Widget* mark : orderMarks_) {
        size_t index = static_cast<size_t>(mark->getTag());
        if (index >= layers.size() || layers[index] != id || mark->isVisible())
            continue;
        mark->setVisible(true);
        StationTools::addParticleAtNode(this, PARTICLE_TICK, mark);
        StationTools::playSound(SoundManage::SOUND_ITEM_DONE);
        break;
    }
    // Removes a single occurrence, leaving duplicates to be tapped again. The iterator is still
    // valid because remaining_ has not changed since the search.
    remaining_.erase(left);

    // The IDs are copied before rebuildBurger removes the burger they come from. The new layer
    // goes on the end, so the dish follows the order of taps: {4} and a tap on 7 give {4, 7}.
    std::vector<int> ids = burger_ ? burger_->getDataIds() : std::vector<int>();
    ids.push_back(id);
    rebuildBurger(ids);
    if (remaining_.empty())
        finishAdd();
}

// The stage is read when the hint fires, not when it is scheduled, so from here on the hint shows
// the slide of the bun.
void AddAccessoryForm::finishAdd() {
    if (topBun_)
        topBun_->setEnabled(true);
    stage_ = STAGE_TOP_BUN;
    showGuid();
}

// Both arrows use the key SCHEDULE_SCROLL, so they share one scroll timer name, and cancelGuid
// clears that timer too.
void AddAccessoryForm::btnUpCallBack(engine::Ref*, Widget::TouchEventType type) {
    ListArrows::holdToScroll(this, type, SCHEDULE_SCROLL,
                             [this](float dt) { scrollListViewUp(dt); });
}

void AddAccessoryForm::btnDownCallBack(engine::Ref*, Widget::TouchEventType type) {
    ListArrows::holdToScroll(this, type, SCHEDULE_SCROLL,
                             [this](float dt) { scrollListViewDown(dt); });
}

void AddAccessoryForm::scrollCurrentList(float stepPoints) {
    ListArrows::step(getTabList(currentTab_), ListArrows::Axis::VERTICAL, stepPoints, btnUp_,
                     btnDown_);
}

// The elapsed time is ignored: each tick moves the list by one fixed step, positive for up and
// negative for down.
void AddAccessoryForm::scrollListViewUp(float dt) {
    scrollCurrentList(ListArrows::STEP_POINTS);
}

void AddAccessoryForm::scrollListViewDown(float dt) {
    scrollCurrentList(-ListArrows::STEP_POINTS);
}

// Each event sets both arrows: BOUNCE_TOP hides up and shows down, BOUNCE_BOTTOM does the reverse,
// and any other event shows both. The three lists share these arrows, and the sender is not looked
// at.
void AddAccessoryForm::onTouchScrollCallBack(engine::Ref* sender,
                                             engine::ui::ScrollView::EventType type) {
    bool top = type == engine::ui::ScrollView::EventType::BOUNCE_TOP;
    bool bottom = type == engine::ui::ScrollView::EventType::BOUNCE_BOTTOM;
    if (btnUp_)
        btnUp_->setVisible(!top);
    if (btnDown_)
        btnDown_->setVisible(!bottom);
}

// Cancelling first restarts the wait, so repeated calls do not leave several hints pending.
void AddAccessoryForm::showGuid() {
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

// Broader than its name: besides the hint it stops every callback scheduled on this form, a
// running scroll included. Timers that must survive have to be started after it.
void AddAccessoryForm::cancelGuid() {
    StationTools::hideGuide();
    unscheduleAllCallbacks();
}

void AddAccessoryForm::onScheduleGuid(float dt) {
    UIGuideForm* guide = StationTools::guide();
    if (!guide)
        return;
    if (stage_ == STAGE_PICKING) {
        if (!itemBg_)
            return;
        // Aims at a point left of and above the panel's own position: for a size of 200 by 600 the
        // offset is (-100, 600 / 2 - 100 = 200).
        const engine::Size& size = itemBg_->getCustomSize();
        guide->showClick(lCGTools::toWorldPoint(itemBg_) +
                         engine::Vec2(-size.width * 0.5f, size.height * 0.5f - 100));
    } else if (bread_ && collision_) {
        guide->showSlideGuide(lCGTools::toWorldPoint(bread_), lCGTools::toWorldPoint(collision_));
    }
}

// The sender is not used, which is why the bun may pass null. The effect and the sound start at
// once, while the board follows after BOARD_DELAY_SECONDS.
void AddAccessoryForm::showResultLayer(engine::Ref* sender) {
    StationTools::addCenterParticle(this, PARTICLE_FINALE);
    StationTools::playSound(SoundManage::SOUND_STATION_DONE);
    StationTools::hideGuide();
    delayExecute(this, BOARD_DELAY_SECONDS, [this] {
        setNavVisible(false);
        WelldoneForm* board = WelldoneForm::create();
        if (!board)
            return;
        // The board's close removes this station: the callback keeps to static calls.
        board->setCallback([] {
            StationTools::hideGuide();
            StationTools::goToStation(WINDOW_ID_SELECT_PACK_BOX);
            KelSDK::instance()->showPopAD(ADVERT_PLACE);
        });
        addChild(board, Z_BOARD);
    });
}
