// The till: the customer's arrival, sorting the money, closing the till, the ticket, the
// tray and the praise board that ends the order.
#include "GUI/Game/Forms/CheckoutForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/Role.h"
#include "Entity/RoleActionList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/FormNumbers.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/StationExit.h"
#include "GUI/Game/Forms/StationTools.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

using engine::ui::Helper;
using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

constexpr int SOUND_TILL_OPEN = 500;
constexpr int SOUND_TILL_CLOSE = 501;
constexpr int SOUND_TILL_PRINT = 502;
constexpr int SOUND_PIECE_PUT_AWAY = 503;
constexpr int SOUND_TRAY_PICK = 151;
constexpr int SOUND_TRAY_GIVEN = 152;
constexpr int SOUND_THANKS = 1012;
constexpr int COIN_FLIGHT_COUNT = 3;
// A drawer slot whose piece is on its way carries this tag until it shows.
constexpr int TAG_SLOT_TAKEN = 1;
constexpr float COIN_FLIGHT_RAISE_POINTS = 50.0f;
constexpr float ARRIVAL_SECONDS = 0.7f;
constexpr float DRAWER_OPEN_SECONDS = 1.8f;
constexpr float FIRST_HINT_SECONDS = 1.5f;
constexpr float BILL_DELAY_SECONDS = 1.0f;
constexpr float BILL_GROW_SECONDS = 0.5f;
constexpr float COIN_DELAY_SECONDS = 1.5f;
constexpr float COIN_GROW_SECONDS = 0.05f;
constexpr float PUT_AWAY_SECONDS = 0.5f;
constexpr float RETURN_SECONDS = 0.2f;
constexpr float TICKET_TO_TRAY_SECONDS = 1.0f;
constexpr float TRAY_SHRINK_SECONDS = 0.3f;
constexpr float TRAY_TO_RESULT_SECONDS = 0.5f;
constexpr float BOARD_DELAY_SECONDS = 2.0f;

const char* const BILL_PICTURES[2] = {"imgs/casher/ani_casher_cash1.png",
                                      "imgs/casher/ani_casher_cash2.png"};
const char* const COIN_PICTURES[2] = {"imgs/casher/ani_casher_coin1.png",
                                      "imgs/casher/ani_casher_coin2.png"};

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

engine::Vec2 worldCentre(engine::Node* node) {
    engine::Rect rect = lCGTools::toWorldRect(node);
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

// The picture of an entry of the picture table, or "" when there is none.
std::string imagePath(int imageId) {
    Images* image = ItemList::getInstance()->getImageById(imageId);
    return image ? image->Path : std::string();
}
void showPicture(Widget* holder, const std::string& path) {
    auto* image = dynamic_cast<ImageView*>(holder);
    if (!image)
        return;
    if (!path.empty())
        image->loadTexture(path);
    image->setVisible(true);
    image->ignoreContentAdaptWithSize(true);
}

}  // namespace

CheckoutForm* CheckoutForm::create() {
    return engine::createAutoreleased<CheckoutForm>();
}

engine::Scene* CheckoutForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (CheckoutForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

CheckoutForm::CheckoutForm() : Form(WINDOW_ID_CHECKOUT), moneyPhase_(true) {}

CheckoutForm::~CheckoutForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool CheckoutForm::init() {
    if (!Form::init())
        return false;
    // Only a job in progress has a customer to pay and an order to price.
    if (!Player::getInstance()->getCurrentCustomer()) {
        engine::log("CheckoutForm: no current customer, back to the hall");
        withoutJob_ = true;
        return true;
    }
    countPrice();
    createUI();
    return true;
}

void CheckoutForm::onEnter() {
    Form::onEnter();
    if (withoutJob_)
        StationExit::goBackToHall();
}

void CheckoutForm::countPrice() {
    price_ = 0;
    RoleArmature* customer = Player::getInstance()->getCurrentCustomer();
    if (!customer)
        return;
    BurgerModel* model = ItemList::getInstance()->getBurgerModelById(customer->getBurgerModelID());
    if (!model) {
        engine::log("CheckoutForm: no burger model %d, the order is free",
                    customer->getBurgerModelID());
        return;
    }
    // The assembly station accepts only the ordered layers: the burger always scores 2.
    const int burgerScore = 2;
    const int snackScore = Player::getInstance()->getSnack() == customer->getSnacksID() ? 2 : 1;
    const float output = static_cast<float>(model->Output);
    price_ = burgerScore + snackScore == 4 ? output * SNACK_BONUS : output;
}

void CheckoutForm::refresh(engine::Ref* sender) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.00", static_cast<int>(price_));
    Helper::setLabelText(priceLabel_, text);
}

void CheckoutForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);

    if (Widget* bg = Helper::seekWidgetByName(root_, "Img_Bg")) {
        bg->setLocalZOrder(0);
        lCGTools::autoLayoutNode(bg, SharedTools::LAYOUT_SCALE);
    }
    for (const char* desk : {"Img_Desk", "Img_Desk2", "Img_Desk3"})
        StationTools::makeTransparent(Helper::seekWidgetByName(root_, desk));

    panelHero_ = Helper::seekWidgetByName(root_, "Panel_Hero");
    heroTarget_ = Helper::seekWidgetByName(panelHero_, "Panel_Hero_Target");
    heroTarget2_ = Helper::seekWidgetByName(panelHero_, "Panel_Hero_Target2");
    RoleArmature* current = Player::getInstance()->getCurrentCustomer();
    Role* role = current->getRole();
    // Made only when the panel will own it: the form keeps the raw pointer.
    customer_ = panelHero_ ? RoleArmature::create(role, 1.0f) : nullptr;
    if (customer_) {
        customer_->setPosition(role->CheckOutPos1);
        panelHero_->addChild(customer_, -1);
        playRoleAction(ACTION_PAY, false);
    }

    panelBox_ = Helper::seekWidgetByName(root_, "Panel_Box");
    hideWidgetItem(panelBox_);
    panelPaper_ = Helper::seekWidgetByName(panelBox_, "Panel_Paper");
    panelCoin_ = Helper::seekWidgetByName(panelBox_, "Panel_Coin");
    checker_ = Helper::seekWidgetByName(root_, "Img_Checker");
    StationTools::makeTransparent(checker_);
    if (checker_) {
        checker_->setLocalZOrder(0);
        till_ = engine::SkeletonAnimation::createWithJsonFile(TILL_SKELETON, TILL_ATLAS, 1.0f);
        if (till_) {
            till_->setAnimation(0, "animation_daiji", true);
            till_->setPosition(engine::Vec2(0, 0));
            checker_->addChild(till_);
        }
    }

    ticket_ = Helper::seekWidgetByName(root_, "Img_Ticket");
    if (ticket_) {
        ticket_->setLocalZOrder(2);
        ticket_->setVisible(false);
        ticket_->setTouchEnabled(true);
        ticket_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchTicketCallback(sender, type);
        });
        ticket_->setUserText(kel::KelUtils::pointToString(ticket_->getPosition()));
    }
    priceLabel_ = Helper::seekWidgetByName(checker_, "Label_Price");
    if (priceLabel_)
        priceLabel_->setLocalZOrder(2);
    refresh(nullptr);

    // The counter keeps its place on the layout's canvas, centred in a wider frame as the
    // other stations' tables are.
    if (Widget* container = Helper::seekWidgetByName(root_, "Panel_Container")) {
        const float margin =
            (engine::Director::getInstance()->getWinSize().width - root_->getContentSize().width) *
            0.5f;
        container->setPositionX(container->getPositionX() - CONTAINER_SHIFT_POINTS +
                                std::max(0.0f, margin));
    }
    if (Widget* dot = Helper::seekWidgetByName(root_, "Img_Dot_2"))
        dot->setPositionX(role->CheckOutPos1.x);

    dish_ = Helper::seekWidgetByName(root_, "Img_Dish");
    if (dish_) {
        dish_->setUserText(kel::KelUtils::pointToString(dish_->getPosition()));
        dish_->setTag(TAG_TRAY_READY);
        dish_->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
            onTouchTrayCallback(sender, type);
        });
        dish_->setTouchEnabled(false);

        ItemList* items = ItemList::getInstance();
        Player* player = Player::getInstance();
        PackBox* box = items->getPackBoxById(player->getPackBox());
        showPicture(Helper::seekWidgetByName(dish_, "Img_TableBox"),
                    box ? imagePath(box->Icon) : std::string());
        Snacks* snack = items->getSnacksById(player->getSnack());
        showPicture(Helper::seekWidgetByName(dish_, "Img_TableSnack"),
                    snack ? imagePath(snack->Icon) : std::string());
        if (Widget* shadow = Helper::seekWidgetByName(dish_, "Img_TableBox_Sd"))
            shadow->setLocalZOrder(-1);
        Widget* holder = Helper::seekWidgetByName(dish_, "Img_TableBurger");
        StationTools::makeTransparent(holder);
        BurgerRender* burger = holder ? BurgerRender::create() : nullptr;
        if (burger) {
            burger->setScale(BURGER_SCALE);
            const engine::Size& custom = holder->getCustomSize();
            burger->setPosition(custom.width * 0.5f,
                                custom.height * 0.5f + burger->getSize().height * 0.4f);
            burger->setBreadShadowVisible(true);
            holder->addChild(burger);
        }
    }

    playEnterCashModeAnimation();
}

void CheckoutForm::playRoleAction(int actionId, bool loop) {
    if (!customer_)
        return;
    const RoleAction* action =
        RoleActionList::getInstance()->getRoleActionByID(customer_->getRole()->ID, actionId);
    if (!action) {
        engine::log("CheckoutForm: role %d has no action %d", customer_->getRole()->ID, actionId);
        return;
    }
    customer_->setAnimation(0, action->ActionName, loop);
}

void CheckoutForm::setUpPiece(ImageView* piece, int tag, const char* picture, float delaySeconds,
                              float growSeconds) {
    piece->setVisible(true);
    piece->setUserText(kel::KelUtils::pointToString(piece->getPosition()));
    piece->setTag(tag);
    piece->loadTexture(picture);
    piece->setScale(0);
    piece->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delaySeconds), engine::ScaleTo::create(growSeconds, 1.0f)}));
    piece->setTouchEnabled(true);
    piece->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onTouchCoinCallback(sender, type);
    });
    moneyList_.push_back(piece);
}

void CheckoutForm::playEnterCashModeAnimation() {
    engine::Node* runner = customer_ ? static_cast<engine::Node*>(customer_) : this;
    runner->runAction(engine::Sequence::create({
        engine::DelayTime::create(ARRIVAL_SECONDS),
        engine::CallFunc::create([this] {
            playRoleAction(ACTION_WAIT, true);
            if (customer_)
                customer_->setPosition(customer_->getRole()->CheckOutPos2);
            hideWidgetItem(panelPaper_);
            hideWidgetItem(panelCoin_);
            for (Widget* group : {panelPaper_, panelCoin_}) {
                if (group)
                    group->setVisible(true);
            }
            for (int n = 1; n <= PIECES_PER_GROUP; ++n) {
                auto* bill = dynamic_cast<ImageView*>(
                    Helper::seekWidgetByName(panelPaper_, numbered("Img_Dot%d", n)));
                if (!bill)
                    continue;
                int tag = n <= 2 ? n - 1 : lCGTools::random(0, 2);
                setUpPiece(bill, tag, BILL_PICTURES[tag], BILL_DELAY_SECONDS, BILL_GROW_SECONDS);
            }
            for (int n = 1; n <= PIECES_PER_GROUP; ++n) {
                auto* coin = dynamic_cast<ImageView*>(
                    Helper::seekWidgetByName(panelCoin_, numbered("Img_Dot%d", n)));
                if (!coin)
                    continue;
                int tag = n <= 2 ? n + 1 : lCGTools::random(2, 2);
                setUpPiece(coin, tag, COIN_PICTURES[tag - 2], COIN_DELAY_SECONDS,
                           COIN_GROW_SECONDS);
            }
            moneyPhase_ = true;
        }),
        engine::DelayTime::create(DRAWER_OPEN_SECONDS),
        engine::CallFunc::create([this] {
            if (till_)
                till_->addAnimation(0, "animation_shouyinji_open", false, 0);
            StationTools::playSound(SOUND_TILL_OPEN);
            if (panelBox_)
                panelBox_->setVisible(true);
        }),
    }));

    for (int n = 1; n <= PIECES_PER_GROUP; ++n) {
        Widget* box = boxOf(n - 1);
        if (!box)
            continue;
        box->setVisible(true);
        for (int slot = 1; slot <= SLOTS_PER_BOX; ++slot)
            hideSubWidgetByName(box, numbered("Img_Dot%d", slot));
    }
    delayExecute(this, FIRST_HINT_SECONDS, [this] { showGuide(); });
}

Widget* CheckoutForm::boxOf(int tag) const {
    return getChildWidgetByName(panelBox_, numbered("Panel_Box_%d", tag + 1));
}

void CheckoutForm::followTouch(engine::Node* node, const engine::Vec2& worldPoint) {
    if (node && node->getParent())
        node->setPosition(node->getParent()->convertToNodeSpace(worldPoint));
}

bool CheckoutForm::checkCollisionTarget(engine::Node* a, engine::Node* b) {
    if (!a || !b)
        return false;
    return lCGTools::toWorldRect(a).intersectsRect(lCGTools::toWorldRect(b));
}

bool CheckoutForm::checkFinishCheckout() const {
    for (ImageView* piece : moneyList_) {
        if (piece->isVisible())
            return false;
    }
    return true;
}

void CheckoutForm::onTouchCoinCallback(engine::Ref* sender, Widget::TouchEventType type) {
    auto* piece = dynamic_cast<ImageView*>(sender);
    // A piece on its way into the drawer no longer follows the finger.
    if (!piece || !piece->isTouchEnabled())
        return;
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            followTouch(piece, piece->getTouchBeganPosition());
            cancelGuide();
            StationTools::playSound(SoundManage::SOUND_BUTTON);
            break;
        case Widget::TouchEventType::MOVED: {
            followTouch(piece, piece->getTouchMovePosition());
            Widget* box = boxOf(piece->getTag());
            if (box && checkCollisionTarget(piece, box))
                putAway(piece, box);
            break;
        }
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            followTouch(piece, piece->getTouchEndPosition());
            restoreWidgetPosition(piece, RETURN_SECONDS);
            showGuide();
            break;
    }
}

void CheckoutForm::putAway(ImageView* piece, Widget* box) {
    piece->setTouchEnabled(false);
    Widget* slot = nullptr;
    for (int n = 1; n <= SLOTS_PER_BOX && !slot; ++n) {
        Widget* candidate = getChildWidgetByName(box, numbered("Img_Dot%d", n));
        // A slot shows 0.5 s after its piece set off; until then its tag keeps it taken.
        if (candidate && !candidate->isVisible() && candidate->getTag() != TAG_SLOT_TAKEN)
            slot = candidate;
    }
    if (!slot)
        return;
    slot->setTag(TAG_SLOT_TAKEN);
    engine::Vec2 target = piece->getParent()->convertToNodeSpace(
        slot->getParent()->convertToWorldSpace(slot->getPosition()));
    piece->stopAllActions();
    piece->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::RotateTo::create(PUT_AWAY_SECONDS, slot->getRotation()),
                                engine::ScaleTo::create(PUT_AWAY_SECONDS, slot->getScaleX()),
                                engine::MoveTo::create(PUT_AWAY_SECONDS, target)}),
         engine::Hide::create(),
         engine::CallFunc::create([this, piece] { onPiecePutAway(piece); })}));
    slot->runAction(engine::Sequence::create(
        {engine::DelayTime::create(PUT_AWAY_SECONDS), engine::Show::create()}));
}

void CheckoutForm::onPiecePutAway(ImageView* piece) {
    addParticleOnNode(PARTICLE_STAR, this, convertToNodeSpace(lCGTools::toWorldPoint(piece)),
                      FORM_Z_EFFECT);
    StationTools::playSound(SOUND_PIECE_PUT_AWAY);
    if (!checkFinishCheckout()) {
        showGuide();
        return;
    }
    cancelGuide();
    playCloseCheckoutAnimation();
}

void CheckoutForm::playCloseCheckoutAnimation() {
    // Two pieces landing in the same frame both see the drawer full: pay once.
    if (tillClosed_)
        return;
    tillClosed_ = true;
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    cancelGuide();
    if (panelBox_)
        panelBox_->setVisible(false);

    SaveManage* save = SaveManage::instance();
    save->addIntSave(SAVE_ID_INT_COIN, std::llround(price_));

    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (scene && scene->getNavForm() && ticket_) {
        NavMenuForm* nav = scene->getNavForm();
        engine::Vec2 from = lCGTools::toWorldPoint(ticket_);
        from.y += COIN_FLIGHT_RAISE_POINTS;
        nav->playAddCoinAnimation(nav->convertToNodeSpace(from), COIN_FLIGHT_COUNT);
    }

    if (till_) {
        till_->setAnimation(0, "animation_shouyinji_close", false);
        StationTools::playSound(SOUND_TILL_CLOSE);
        engine::TrackEntry* print = till_->addAnimation(0, "animation_shouyinji_dapiao", false, 0);
        StationTools::playSound(SOUND_TILL_PRINT);
        till_->setTrackCompleteListener(print, [this](engine::TrackEntry*) {
            if (ticket_) {
                ticket_->setVisible(true);
                ticket_->setTouchEnabled(true);
            }
            till_->setAnimation(0, "animation_daiji", true);
        });
    } else if (ticket_) {
        // Without the till's animation the ticket is printed at once.
        ticket_->setVisible(true);
        ticket_->setTouchEnabled(true);
    }
    if (UIGuideForm* guide = StationTools::guide()) {
        if (ticket_ && heroTarget_)
            guide->showSlideGuide(worldCentre(ticket_), worldCentre(heroTarget_));
    }
}

void CheckoutForm::onTouchTicketCallback(engine::Ref* sender, Widget::TouchEventType type) {
    if (!ticket_ || ticketHanded_)
        return;
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            StationTools::playSound(SoundManage::SOUND_BUTTON);
            break;
        case Widget::TouchEventType::MOVED:
            followTouch(ticket_, ticket_->getTouchMovePosition());
            if (checkCollisionTarget(ticket_, heroTarget_)) {
                ticketHanded_ = true;
                ticket_->setTouchEnabled(false);
                ticket_->setVisible(false);
                StationTools::hideGuide();
                addParticleOnNode(PARTICLE_STAR, this,
                                  convertToNodeSpace(lCGTools::toWorldPoint(heroTarget_)),
                                  FORM_Z_EFFECT);
                StationTools::playSound(SoundManage::SOUND_BUTTON);
                delayExecute(this, TICKET_TO_TRAY_SECONDS, [this] { showSendCakeToCustomer(); });
            }
            break;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            restoreWidgetPosition(ticket_, RETURN_SECONDS);
            break;
    }
}

void CheckoutForm::showSendCakeToCustomer() {
    if (!dish_)
        return;
    if (UIGuideForm* guide = StationTools::guide()) {
        if (heroTarget_)
            guide->showSlideGuide(worldCentre(dish_), worldCentre(heroTarget_));
    }
    dish_->setTouchEnabled(true);
}

void CheckoutForm::onTouchTrayCallback(engine::Ref* sender, Widget::TouchEventType type) {
    if (!dish_ || dish_->getTag() != TAG_TRAY_READY)
        return;
    switch (type) {
        case Widget::TouchEventType::BEGAN:
            StationTools::playSound(SOUND_TRAY_PICK);
            break;
        case Widget::TouchEventType::MOVED:
            followTouch(dish_, dish_->getTouchMovePosition());
            if (checkCollisionTarget(dish_, heroTarget2_)) {
                StationTools::playSound(SOUND_TRAY_GIVEN);
                dish_->setTag(0);
                dish_->setTouchEnabled(false);
                dish_->runAction(engine::Sequence::create(
                    {engine::ScaleTo::create(TRAY_SHRINK_SECONDS, 0), engine::Hide::create(),
                     engine::CallFunc::create([this] {
                         addParticleOnNode(PARTICLE_STAR, this,
                                           convertToNodeSpace(lCGTools::toWorldPoint(heroTarget2_)),
                                           FORM_Z_EFFECT);
                         delayExecute(this, TRAY_TO_RESULT_SECONDS, [this] {
                             StationTools::playSound(SOUND_THANKS);
                             showResultLayer();
                         });
                     })}));
            }
            break;
        case Widget::TouchEventType::ENDED:
        case Widget::TouchEventType::CANCELED:
            restoreWidgetPosition(dish_, RETURN_SECONDS);
            break;
    }
}

void CheckoutForm::showResultLayer() {
    setFormTouchDisEnabled();
    StationTools::addCenterParticle(this, PARTICLE_FINALE);
    StationTools::playSound(SoundManage::SOUND_STATION_DONE);
    StationTools::hideGuide();
    delayExecute(this, BOARD_DELAY_SECONDS, [this] {
        WelldoneForm* board = WelldoneForm::create();
        if (!board)
            return;
        // Showing the hall frees this form: the callback uses none of its members.
        board->setCallback([] {
            StationTools::hideGuide();
            StationTools::goToStation(WINDOW_ID_HALL);
            engine::NotificationCenter::getInstance()->postNotification(NOTIFY_FINISH_JOB);
        });
        addChild(board, WelldoneForm::Z_BOARD);
    });
}

void CheckoutForm::showGuide() {
    cancelGuide();
    scheduleOnce([this](float dt) { onScheduleGuide(dt); }, HINT_DELAY_SECONDS, SCHEDULE_HINT);
}

void CheckoutForm::cancelGuide() {
    StationTools::hideGuide();
    unschedule(SCHEDULE_HINT);
}

void CheckoutForm::onScheduleGuide(float dt) {
    if (!moneyPhase_)
        return;
    std::vector<ImageView*> waiting;
    for (ImageView* piece : moneyList_) {
        if (piece->isTouchEnabled() && piece->isVisible())
            waiting.push_back(piece);
    }
    if (waiting.empty())
        return;
    ImageView* piece = waiting[lCGTools::random(0, static_cast<int>(waiting.size()))];
    Widget* box = boxOf(piece->getTag());
    UIGuideForm* guide = StationTools::guide();
    if (box && guide)
        guide->showSlideGuide(worldCentre(piece), worldCentre(box));
}
