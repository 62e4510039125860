// The snack station: the snack list, the tray with the box, the burger and the snack, the
// order card with the wanted snack.
#include "GUI/Game/Forms/SelectSnackForm.h"

#include <algorithm>
#include <string>

#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/ListArrows.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/TopListLayout.h"
#include "Services/KelSDK.h"
#include "Services/Permission.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

using engine::ui::Helper;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

// Lets the player put a snack on the tray and then chooses the next station. createUI dresses the
// tray and order card from what Player holds, then builds the list, whose icons carry snack IDs as
// tags. A tap goes to onClickedItem, which stores the snack, compares it with the customer's wish
// and shows the panel of the Next button. Two notifications lead to refreshLock, which opens the
// snacks and repeats the last pick. On Next, nextWindowId finds the module the customer came for
// and picks the cake station or the checkout.
constexpr int SOUND_PICK = 151;

// The widget is set to take its texture's own size even when there is no path to load. Callers
// that scale the result rely on that size.
void showSnackPicture(Widget* widget, int imageId) {
    auto* picture = dynamic_cast<ImageView*>(widget);
    std::string path = StationTools::imagePath(imageId);
    if (!picture)
        return;
    picture->ignoreContentAdaptWithSize(true);
    if (!path.empty())
        picture->loadTexture(path);
}

// The scale that shows a picture of `drawn` size whole and as large as a box allows; 1 for
// a picture with no size.
float fitScale(const engine::Size& drawn, float boxWidth, float boxHeight) {
    // Also keeps the divisions below from dividing by zero.
    if (drawn.width <= 0 || drawn.height <= 0)
        return 1.0f;
    // The smaller ratio wins: 200 by 100 in a box of 100 by 100 gives min(0.5, 1) = 0.5. Small
    // pictures are enlarged: 50 by 40 in the same box gives min(2, 2.5) = 2.
    return std::min(boxWidth / drawn.width, boxHeight / drawn.height);
}

}  // namespace

SelectSnackForm* SelectSnackForm::create() {
    return engine::createAutoreleased<SelectSnackForm>();
}

engine::Scene* SelectSnackForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (SelectSnackForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

SelectSnackForm::SelectSnackForm() : Form(WINDOW_ID_SELECT_SNACK) {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // The callbacks capture this, so each name in the list needs its own removal in the
    // destructor; otherwise the center could call into a destroyed form.
    for (const char* name : {NOTIFY_UNLOCK_SNACK, NOTIFY_REFRESH})
        center->addObserver(
            this, [this](engine::Ref* sender) { refreshLock(sender); }, name);
}

SelectSnackForm::~SelectSnackForm() {
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(this, NOTIFY_UNLOCK_SNACK);
    center->removeObserver(this, NOTIFY_REFRESH);
    ResourceManager::getInstance()->delayClearMemory();
}

bool SelectSnackForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void SelectSnackForm::onEnter() {
    Form::onEnter();
}

void SelectSnackForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    btnNext_ = StationTools::setupNextButton(
        this, root_, panelButton_, [this](engine::Ref* sender) { showResultLayer(sender); });
    if (panelButton_)
        panelButton_->setTouchEnabled(false);
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    Widget* itemBg = Helper::seekWidgetByName(root_, "Img_Item_Bg");
    TopListLayout::layOut(itemBg);
    Widget* info = Helper::seekWidgetByName(root_, "Img_Info");
    lCGTools::autoLayoutNode(info, SharedTools::LAYOUT_RIGHT);
    selRight_ = Helper::seekWidgetByName(root_, "Img_SelRight");
    if (selRight_)
        selRight_->setVisible(false);
    snackList_ = dynamic_cast<engine::ui::ListView*>(Helper::seekWidgetByName(root_, "ListView_1"));
    if (snackList_) {
        snackList_->setTouchEnabled(true);
        snackList_->setScrollBarEnabled(false);
        snackList_->addEventListener(
            [this](engine::Ref* sender, engine::ui::ScrollView::EventType type) {
                onTouchScrollCallBack(sender, type);
            });
    }
    entryTemplate_ = Helper::seekWidgetByName(root_, "Img_Item2");
    // Done once on the template, before createItemLists clones it, so the clones need no such
    // call.
    StationTools::makeTransparent(entryTemplate_);

    if (Widget* dish = Helper::seekWidgetByName(root_, "Img_Dish"))
        dish->setPositionX(engine::Director::getInstance()->getWinSize().width * 0.5f);
    if (Widget* tableBox = Helper::seekWidgetByName(root_, "Img_TableBox")) {
        // The box is the one SelectPackBoxForm stored in Player. If its ID finds no record, the
        // layout's own picture stays.
        PackBox* box = ItemList::getInstance()->getPackBoxById(Player::getInstance()->getPackBox());
        auto* picture = dynamic_cast<ImageView*>(tableBox);
        std::string path = box ? StationTools::imagePath(box->Icon) : std::string();
        if (picture && !path.empty())
            picture->loadTexture(path);
        if (Widget* shadow = Helper::seekWidgetByName(tableBox, "Img_TableBoxSd")) {
            // The middle is worked out with the scale the box has now, before it is set to 0.7
            // below. At width 200 and scale 1 the shadow gets x = 100; after the change it would
            // get 70.
            const engine::Size& size = tableBox->getContentSize();
            shadow->setPosition(size.width * 0.5f * tableBox->getScaleX(),
                                size.height * 0.5f * tableBox->getScaleY());
            shadow->setLocalZOrder(-1);
        }
        tableBox->setScale(0.7f);
    }
    tableSnack_ = Helper::seekWidgetByName(root_, "Img_TableSnack");
    if (tableSnack_)
        tableSnack_->setVisible(false);
    if (Widget* holder = Helper::seekWidgetByName(root_, "Img_TableBurger")) {
        StationTools::makeTransparent(holder);
        if (BurgerRender* burger = BurgerRender::create()) {
            burger->setScale(0.8f);
            const engine::Size& size = holder->getCustomSize();
            // Centred across the holder, but raised above its middle by two fifths of the burger's
            // height: a holder 100 high and a burger 50 high give 50 + 20 = 70.
            burger->setPosition(size.width * 0.5f,
                                size.height * 0.5f + burger->getSize().height * 2.0f / 5.0f);
            burger->setBreadShadowVisible(true);
            holder->addChild(burger);
        }
    }
    if (Widget* icon = Helper::seekWidgetByName(root_, "Panel_BurgerIcon")) {
        // A second BurgerRender is needed because a node can have only one parent, and the first
        // already hangs in the tray's holder.
        if (BurgerRender* burger = BurgerRender::create()) {
            const engine::Size& size = icon->getContentSize();
            burger->setScale(fitScale(burger->getSize(), size.width, size.height));
            burger->setPosition(size.width * 0.5f, size.height * 0.5f);
            icon->addChild(burger);
        }
    }
    if (Widget* target = Helper::seekWidgetByName(root_, "Img_TargetSnack")) {
        RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
        // With no customer, or an ID that finds no snack, the card keeps the picture from the
        // layout.
        Snacks* wanted =
            customer ? ItemList::getInstance()->getSnacksById(customer->getSnacksID()) : nullptr;
        if (wanted)
            showSnackPicture(target, wanted->Icon);
        // Comes after the picture is set, since the content size then follows the new texture and
        // not the one from the layout.
        target->setScale(fitScale(target->getContentSize(), CARD_SNACK_SIDE, CARD_SNACK_SIDE));
    }
    btnLeft_ = Helper::seekWidgetByName(itemBg, "Btn_1");
    btnRight_ = Helper::seekWidgetByName(itemBg, "Btn_2");
    for (Widget* arrow : {btnLeft_, btnRight_}) {
        if (arrow)
            arrow->setTouchEnabled(false);
    }
    // The list starts at its left end, so there is nothing to scroll back to yet.
    if (btnLeft_)
        btnLeft_->setVisible(false);

    createItemLists();
    // No snack has been picked at this point, so lastEntry_ is null and this call only opens the
    // snacks and hides their locks.
    refreshLock(nullptr);
}

void SelectSnackForm::createItemLists() {
    if (!snackList_ || !entryTemplate_)
        return;
    for (Snacks* snack : ItemList::getInstance()->getSnacks()) {
        Widget* entry = entryTemplate_->clone();
        snackList_->pushBackCustomItem(entry);
        // Kept in table order, so that refreshLock can match entry i with snack i.
        entries_.push_back(entry);
        if (Widget* icon = getChildWidgetByName(entry, "Img_Icon")) {
            showSnackPicture(icon, snack->Icon);
            icon->setVisible(true);
            // The icon, not the entry, takes the tap and carries the snack ID. The sender that
            // onClickedItem keeps in lastEntry_ is therefore an icon.
            icon->setTag(snack->ID);
            icon->addClickEventListener([this](engine::Ref* sender) { onClickedItem(sender); });
            icon->setTouchEnabled(true);
        }
        if (Widget* lock = getChildWidgetByName(entry, "Img_Lock"))
            lock->setVisible(false);
    }
}

// Runs at the end of createUI and on both notifications; the sender is not used.
void SelectSnackForm::refreshLock(engine::Ref* sender) {
    std::vector<Snacks*> snacks = ItemList::getInstance()->getSnacks();
    // The unlocks are saved together, in one commit.
    engine::UserDefault::Batch unlocks;
    // Kept as designed: refreshing makes every snack available.
    for (size_t i = 0; i < snacks.size(); ++i) {
        Permission::getInstance()->unlockItemPermission(snacks[i]->Key);
        // There may be fewer entries than snacks, for example when the layout failed to load and
        // no list was built. The permissions are granted all the same.
        if (i < entries_.size()) {
            if (Widget* lock = getChildWidgetByName(entries_[i], "Img_Lock"))
                lock->setVisible(false);
        }
    }
    // Repeats the whole pick, including its sounds, particles and the showPopAD call, whenever a
    // notification arrives after a first choice.
    if (lastEntry_)
        onClickedItem(lastEntry_);
}

void SelectSnackForm::onClickedItem(engine::Ref* sender) {
    auto* entry = dynamic_cast<Widget*>(sender);
    Snacks* snack = entry ? ItemList::getInstance()->getSnacksById(entry->getTag()) : nullptr;
    // Returns before lastEntry_ changes, so a tag that matches no snack leaves the earlier pick in
    // force.
    if (!snack)
        return;
    lastEntry_ = entry;
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    // Decides only about the mark on the order card. A snack the customer didn't ask for is still
    // stored and put on the tray.
    bool wanted = customer && customer->getSnacksID() == snack->ID;
    if (selRight_) {
        // Set on every pick, so changing from the wanted snack to another one takes the mark away
        // again.
        selRight_->setVisible(wanted);
        if (wanted) {
            StationTools::addParticleAtNode(this, PARTICLE_TICK, selRight_);
            StationTools::playSound(SoundManage::SOUND_ITEM_DONE);
        }
    }
    StationTools::playSound(SOUND_PICK);
    Player::getInstance()->setSnack(snack->ID);
    if (tableSnack_) {
        showSnackPicture(tableSnack_, snack->Icon);
        tableSnack_->setVisible(true);
    }
    StationTools::addCenterParticle(this, PARTICLE_FINALE);
    StationTools::playSound(SoundManage::SOUND_STATION_DONE);
    KelSDK::instance()->showPopAD(ADVERT_PLACE);
    if (panelButton_)
        panelButton_->setVisible(true);
}

void SelectSnackForm::onTouchScrollCallBack(engine::Ref* sender,
                                            engine::ui::ScrollView::EventType type) {
    // Each event sets both arrows anew: the left one is hidden only by BOUNCE_LEFT and the right
    // one only by SCROLL_TO_RIGHT. Any other event brings a hidden arrow back.
    if (btnLeft_)
        btnLeft_->setVisible(type != engine::ui::ScrollView::EventType::BOUNCE_LEFT);
    if (btnRight_)
        btnRight_->setVisible(type != engine::ui::ScrollView::EventType::SCROLL_TO_RIGHT);
}

// Falls back to the checkout when there is no customer or when no module matches the customer's
// path.
int SelectSnackForm::nextWindowId() {
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    if (!customer)
        return WINDOW_ID_CHECKOUT;
    // The hall walks a customer in on path 2 x PathID - 1 of the module it came for.
    for (Module* module : ItemList::getInstance()->getModules()) {
        // PathID 3 gives path 5, while 0 and 1 both give path 1 because of the lower bound. The
        // first module in table order with the customer's path decides, and later ones are not
        // looked at.
        if (2 * std::max(1, module->PathID) - 1 != customer->getPathIn())
            continue;
        const std::vector<int>& windows = module->WindowID;
        bool cake =
            std::find(windows.begin(), windows.end(), WINDOW_ID_ENJOY_CAKE) != windows.end();
        // The cake station comes next only if the matching module lists its window.
        return cake ? WINDOW_ID_ENJOY_CAKE : WINDOW_ID_CHECKOUT;
    }
    return WINDOW_ID_CHECKOUT;
}

void SelectSnackForm::showResultLayer(engine::Ref* sender) {
    ButtonAction(btnNext_);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(btnNext_, 0.5f);
    cancelGuid();
    // nextWindowId is called when the delay ends, not at the tap, so it reads the customer who is
    // current at that moment. cancelGuid has to come earlier, as it clears the form's scheduled
    // callbacks.
    delayExecute(this, NEXT_DELAY_SECONDS, [] { StationTools::goToStation(nextWindowId()); });
}

void SelectSnackForm::btnLeftCallBack(engine::Ref*, Widget::TouchEventType type) {
    ListArrows::holdToScroll(this, type, SCHEDULE_SCROLL,
                             [this](float dt) { scrollListViewLeft(dt); });
}

void SelectSnackForm::btnRightCallBack(engine::Ref*, Widget::TouchEventType type) {
    ListArrows::holdToScroll(this, type, SCHEDULE_SCROLL,
                             [this](float dt) { scrollListViewRight(dt); });
}

// The sign of the step gives the direction: scrollListViewLeft passes a negative step and
// scrollListViewRight a positive one of the same length.
void SelectSnackForm::scrollSnacks(float stepPoints) {
    ListArrows::step(snackList_, ListArrows::Axis::HORIZONTAL, stepPoints, btnLeft_, btnRight_);
}

void SelectSnackForm::scrollListViewLeft(float dt) {
    scrollSnacks(-ListArrows::STEP_POINTS);
}

void SelectSnackForm::scrollListViewRight(float dt) {
    scrollSnacks(ListArrows::STEP_POINTS);
}

void SelectSnackForm::showGuid() {
    cancelGuid();
    scheduleOnce([this](float dt) { onScheduleGuid(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

// Not limited to SCHEDULE_HINT: a callback scheduled on this form under SCHEDULE_SCROLL ends here
// too.
void SelectSnackForm::cancelGuid() {
    StationTools::hideGuide();
    unscheduleAllCallbacks();
}

void SelectSnackForm::onScheduleGuid(float dt) {}
