// The toy shelf: goods on the shelf places, the offer of three broken toys, the avatar,
// the click hint, the repair pop-up's result and the end of the toy task.
#include "GUI/Game/Forms/ToyForm.h"

#include <cstdio>

#include "Characters/AvatarRender.h"
#include "Entity/Animation/AniList.h"
#include "Entity/ItemList.h"
#include "Framework/KelUtils.h"
#include "Framework/lCGTools.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/ToyRepairForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "Services/Permission.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionTimeline.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

using engine::Vec2;
using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Runs the toy room from shelf to farewell. createUI loads the layout, initGoods moves the goods
// onto their places and setupOffer draws the ones to repair; a touch opens the repair pop-up,
// whose result comes back through onRepairCallback. A good's tag carries the state: its toy id
// while broken, TAG_REPAIRED afterwards, and waitingGoods reads it to steer the hint and to find
// the end of the visit. goods_ owns the widgets, while the other lists hold plain pointers to
// them.
constexpr int SOUND_APPEAR = 58;
constexpr float DISABLE_SECONDS = 0.5f;
constexpr float HERO_WALK_DELAY_SECONDS = 0.1f;
constexpr float HERO_WALK_SECONDS = 0.5f;
constexpr float APPEAR_SCALE = 2.0f;
constexpr float APPEAR_REMOVE_SECONDS = 0.1f;
constexpr int TIMELINE_LAST_FRAME = 120;

std::string numbered(const char* format, int n) {
    char name[64];
    std::snprintf(name, sizeof name, format, n);
    return name;
}

void playSound(int id) {
    SoundManage::instance()->playSound(id);
}

NavMenuForm* navMenu() {
    return dynamic_cast<NavMenuForm*>(UIManager::findForm(WINDOW_ID_NAV_MENU));
}

const Toy* toyOf(int toyId) {
    return ItemList::getInstance()->getToyByID(toyId);
}

void showPicture(Widget* good, const std::string& picture) {
    if (auto* view = dynamic_cast<engine::ui::ImageView*>(good))
        view->loadTexture(picture);
}

// The world point half a widget's height above its position.
Vec2 raisedWorldPoint(Widget* good) {
    // A height of 100 at scale 0.5 raises the point by 25.
    return lCGTools::toWorldPoint(good) +
           Vec2(0, good->getContentSize().height * good->getScaleY() / 2);
}

}  // namespace

ToyForm* ToyForm::create() {
    return engine::createAutoreleased<ToyForm>();
}

engine::Scene* ToyForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene) {
        if (ToyForm* form = create())
            scene->addChild(form);
    }
    return scene;
}

ToyForm::ToyForm() : Form(WINDOW_ID_TOY) {
    // Loaded before init runs, so the pictures are there when createUI builds the screen.
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_GROUP);
}

ToyForm::~ToyForm() {
    // The references held here go first, so the goods are not kept alive by this form while the
    // resource group is being removed.
    goods_.clear();
    configPanel_ = nullptr;
    ResourceManager::getInstance()->removeResourceByScene(RESOURCE_GROUP, false);
}

bool ToyForm::init() {
    if (!Form::init())
        return false;
    createUI();
    // Success depends on the layout alone; goods or an avatar that could not be made do not fail
    // the form.
    return root_ != nullptr;
}

UIGuideForm* ToyForm::guide() {
    return dynamic_cast<UIGuideForm*>(UIManager::findForm(WINDOW_ID_GUIDE));
}

void ToyForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    if (Widget* bg = Helper::seekWidgetByName(root_, "Img_Bg")) {
        bg->setLocalZOrder(0);
        lCGTools::autoLayoutNode(bg, SharedTools::LAYOUT_SCALE_X, SharedTools::LAYOUT_SCALE_Y);
    }
    if (Widget* cabinets = Helper::seekWidgetByName(root_, "Img_Cabinets")) {
        cabinets->setLocalZOrder(1);
        lCGTools::autoLayoutNode(cabinets, SharedTools::LAYOUT_RIGHT);
        for (const char* balloon : {"Node_Balloon_Left", "Node_Balloon_Right"}) {
            // A negative order draws the balloons behind the cabinet that holds them.
            if (engine::Node* node = Helper::seekChildByName(cabinets, balloon))
                node->setLocalZOrder(-1);
        }
        if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(LAYOUT_FILE)) {
            cabinets->runAction(timeline);
            timeline->gotoFrameAndPlay(0, TIMELINE_LAST_FRAME, true);
        }
    }
    heroPanel_ = Helper::seekWidgetByName(root_, "Panel_Hero");
    if (heroPanel_)
        heroPanel_->setLocalZOrder(Z_HERO_PANEL);
    if (Widget* sell = Helper::seekWidgetByName(root_, "Panel_Sell")) {
        sell->setVisible(false);
        sell->setLocalZOrder(Z_SELL_PANEL);
    }
    initGoods();
    setupOffer();
    showNormalPopAD();
}

void ToyForm::initGoods() {
    Widget* locationPanel = Helper::seekWidgetByName(root_, "Panel_Location");
    for (int n = 1; n <= TOY_COUNT; ++n) {
        locations_[n - 1] = Helper::seekWidgetByName(locationPanel, numbered("Panel_%d", n));
        if (locations_[n - 1])
            locations_[n - 1]->setTag(n);
    }
    configPanel_ = Helper::seekChildByName(root_, "Panel_Config");
    // configPanel_ keeps the panel alive off stage; the goods are still fetched from it below.
    if (configPanel_)
        configPanel_->removeFromParentAndCleanup(false);
    toyIds_.clear();
    for (int k = 0; k < TOY_COUNT; ++k) {
        const int toyId = k + 1;
        toyIds_.push_back(toyId);
        engine::Node* config =
            configPanel_ ? Helper::seekChildByName(configPanel_.get(), numbered("Config_%d", toyId))
                         : nullptr;
        if (!config || !locations_[k])
            continue;
        const Vec2 base = lCGTools::toWorldPoint(locations_[k]);
        for (int i = 1; i <= PLACES_PER_TOY; ++i) {
            // This reference keeps the good alive between leaving its config node and joining the
            // root.
            engine::RefPtr<Widget> good = Helper::seekWidgetByName(config, numbered("Item_%d", i));
            if (!good)
                continue;
            good->removeFromParentAndCleanup(false);
            good->setTag(toyId);
            // The position inside the config node serves as an offset from the shelf place: an
            // item at (10, 20) with its place at (300, 200) in root coordinates lands at (310,
            // 220).
            good->setPosition(good->getPosition() + root_->convertToNodeSpace(base));
            root_->addChild(good.get(), Z_GOOD_FIRST + i - 1);
            good->setTouchEnabled(true);
            // A plain pointer, because a counted one stored in the good's own listener would keep
            // the good alive for ever.
            Widget* raw = good.get();
            good->addTouchEventListener([this, raw](engine::Ref*, Widget::TouchEventType type) {
                if (type != Widget::TouchEventType::ENDED)
                    return;
                playSound(SoundManage::SOUND_BUTTON);
                raw->setVisible(false);
                cancelGuide();
                delayEnableWidget(raw, DISABLE_SECONDS);
                onTouchToyCallback(raw);
            });
            hideWidgetItem(good.get());
            // Missing items are skipped, so an index in this list is not a place number.
            toyGoods_[k].push_back(good.get());
            goods_.push_back(good);
        }
    }
}

void ToyForm::setupOffer() {
    // Goods stay untouchable until the delayed step below opens the drawn ones; the rest remain
    // closed for the whole visit.
    for (const auto& good : goods_)
        good->setTouchEnabled(false);
    offeredGoods_.clear();
    // One of toys 1-2, one of 3-4, one of 5-6, each on one of its three places.
    for (int i = 0; i < OFFERED_COUNT; ++i) {
        // For i = 1 a draw of 0 or 1 gives index 2 or 3, which is toy 3 or 4. The pairs do not
        // overlap, so no toy is offered twice.
        int toyIndex = 2 * i + static_cast<int>(engine::Random::nextInt() % 2);
        const auto& places = toyGoods_[toyIndex];
        // The offer can thus be shorter than OFFERED_COUNT; later checks go by offeredGoods_
        // itself.
        if (places.empty())
            continue;
        offeredGoods_.push_back(places[engine::Random::nextInt() % places.size()]);
    }

    if (heroPanel_) {
        hero_ = AvatarRender::create();
        if (hero_) {
            hero_->playActorStandAnimation();
            hero_->setScale(HERO_SCALE);
            Widget* dot = Helper::seekWidgetByName(heroPanel_, "Img_Hero_Dot");
            Vec2 place = dot ? dot->getPosition() : Vec2::ZERO;
            hero_->setPosition(place);
            // The text keeps the final standing point; the avatar is moved 200 points to the left
            // only after this, and walks back to it.
            hero_->setUserText(kel::KelUtils::pointToString(place));
            heroPanel_->addChild(hero_, -1);
            hero_->setPosition(place - Vec2(HERO_WALK_POINTS, 0));
            hero_->runAction(
                engine::Sequence::create({engine::DelayTime::create(HERO_WALK_DELAY_SECONDS),
                                          engine::MoveTo::create(HERO_WALK_SECONDS, place)}));
        }
    }

    delayExecute(this, APPEAR_DELAY_SECONDS, [this] {
        playSound(SOUND_APPEAR);
        for (Widget* good : offeredGoods_) {
            good->setTouchEnabled(true);
            showAppearing(good);
        }
        showGuide();
    });
}

void ToyForm::showAppearing(Widget* good) {
    const Toy* toy = toyOf(good->getTag());
    const std::string damage = toy ? toy->DamageIcon : std::string();
    engine::Armature* appear = AniList::getInstance()->getAnimationArmature(ANI_APPEAR);
    const Ani* ani = AniList::getInstance()->getAniByID(ANI_APPEAR);
    // Without the effect the broken toy shows at once, so it can still be found and touched.
    if (!appear || !ani) {
        showPicture(good, damage);
        return;
    }
    appear->setPosition(convertToNodeSpace(raisedWorldPoint(good)));
    appear->setScale(APPEAR_SCALE);
    addChild(appear, Z_POPUP);
    // The picture changes when the effect completes. The lambda holds a plain pointer to the good,
    // which goods_ keeps alive as long as the form, and its own copy of the picture name.
    appear->getAnimation()->setMovementEventCallFunc([good, damage](engine::Armature* armature,
                                                                    engine::MovementEventType type,
                                                                    const std::string&) {
        if (type != engine::MovementEventType::COMPLETE)
            return;
        armature->runAction(engine::Sequence::create(
            {engine::DelayTime::create(APPEAR_REMOVE_SECONDS), engine::RemoveSelf::create()}));
        // A toy already being repaired keeps what the repair shows.
        if (good->getTag() != TAG_REPAIRED)
            showPicture(good, damage);
    });
    appear->getAnimation()->play(ani->AniName);
}

std::vector<Widget*> ToyForm::waitingGoods() const {
    std::vector<Widget*> waiting;
    for (Widget* good : offeredGoods_) {
        if (good->getTag() != TAG_REPAIRED)
            waiting.push_back(good);
    }
    return waiting;
}

void ToyForm::showGuide() {
    // Clears a pending wait first, so repeated calls restart the two seconds instead of adding
    // hints.
    cancelGuide();
    scheduleOnce(
        [this](float) {
            // Asked when the time is up, not when the hint was scheduled, so a toy repaired
            // meanwhile is not pointed at.
            std::vector<Widget*> waiting = waitingGoods();
            // Nothing left to repair: no hint.
            UIGuideForm* hint = guide();
            // An empty list must stop here, as the draw below divides by its size.
            if (waiting.empty() || !hint)
                return;
            Widget* good = waiting[engine::Random::nextInt() % waiting.size()];
            hint->showClick(raisedWorldPoint(good));
        },
        GUIDE_DELAY_SECONDS, SCHEDULE_GUIDE);
}

void ToyForm::cancelGuide() {
    if (UIGuideForm* hint = guide())
        hint->autoHideGuide();
    unschedule(SCHEDULE_GUIDE);
}

void ToyForm::onTouchToyCallback(Widget* good) {
    cancelGuide();
    touchedGood_ = good;
    // The tag is still the toy id at this point, and the world position becomes the start of the
    // toy's flight.
    repairForm_ = ToyRepairForm::create(lCGTools::toWorldPoint(good), good->getTag());
    if (!repairForm_) {
        // The toy stays on the shelf for another try.
        good->setVisible(true);
        touchedGood_ = nullptr;
        showGuide();
        return;
    }
    repairForm_->setCallBack([this](bool repaired) { onRepairCallback(repaired); });
    addChild(repairForm_, Z_POPUP);
    if (NavMenuForm* nav = navMenu())
        nav->hideCoinBoard();
}

void ToyForm::onRepairCallback(bool repaired) {
    if (NavMenuForm* nav = navMenu())
        nav->showCoinBoard();
    Widget* good = touchedGood_;
    touchedGood_ = nullptr;
    if (good) {
        // Looked up before the tag is overwritten below; TAG_REPAIRED would not lead back to the
        // toy record.
        const Toy* toy = toyOf(good->getTag());
        good->setVisible(true);
        if (repaired) {
            if (toy) {
                // Written through the permission store, which flushes at once.
                Permission::getInstance()->unlockItemPermission(toy->Key);
                showPicture(good, toy->BigIcon);
            }
            good->setTouchEnabled(false);
            // Must come before waitingGoods is asked, or the toy just finished would still count
            // as broken and the last repair would not end the visit.
            good->setTag(TAG_REPAIRED);
            playSound(SoundManage::SOUND_BUTTON);
            if (waitingGoods().empty())
                delayExecute(this, RESULT_DELAY_SECONDS, [this] { showResultLayer(); });
        } else {
            // Closed unrepaired: the broken toy can be tried again.
            if (toy)
                showPicture(good, toy->DamageIcon);
            good->setTouchEnabled(true);
        }
    }
    // Also called after the last repair; showResultLayer cancels that wait, and the hint would
    // find no toy waiting anyway.
    showGuide();
    if (repairForm_) {
        // The member is emptied before the removal, which can destroy the pop-up.
        ToyRepairForm* form = repairForm_;
        repairForm_ = nullptr;
        form->removeFromParent();
    }
}

void ToyForm::showResultLayer() {
    cancelGuide();
    engine::Size size = engine::Director::getInstance()->getWinSize();
    // A clear layer over the whole window takes the touches, so nothing below it on the form can
    // be opened during the celebration.
    auto* blocker = engine::ui::Layout::create();
    blocker->setContentSize(size);
    blocker->setAnchorPoint(Vec2::ZERO);
    blocker->setPosition(Vec2::ZERO);
    blocker->setOpacity(0);
    blocker->setTouchEnabled(true);
    blocker->setSwallowTouches(true);
    addChild(blocker, Z_RESULT_LAYER);
    playSound(SoundManage::SOUND_STATION_DONE);
    addParticleOnNode(PARTICLE_FINALE, this, Vec2(size.width / 2, size.height / 2), Z_POPUP);
    delayExecute(this, PRAISE_DELAY_SECONDS, [this] {
        WelldoneForm* board = WelldoneForm::create();
        // Without a praise board the visit still ends instead of staying behind the blocker.
        if (!board) {
            returnToHall();
            return;
        }
        board->setCallback(&ToyForm::returnToHall);
        addChild(board, WelldoneForm::Z_BOARD);
    });
}

void ToyForm::returnToHall() {
    if (UIGuideForm* hint = guide())
        hint->autoHideGuide();
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    // Leaving here also skips the finish notification, so the toy task stays open.
    if (!scene) {
        engine::log("ToyForm: the running scene is no game scene; the hall is not shown");
        return;
    }
    // This form leaves the stage here; the hall then closes its toy task.
    scene->showWinForm(WINDOW_ID_HALL);
    engine::NotificationCenter::getInstance()->postNotification(NOTIFY_FINISHED);
}
