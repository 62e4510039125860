// The game scene's stage: the per-window set-up table, the loading step between stage
// forms, and the delayed notifications.
#include "GUI/Game/Forms/GameScene.h"

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/ActorAvatarForm.h"
#include "GUI/Game/Forms/AddAccessoryForm.h"
#include "GUI/Game/Forms/AddMaterialForm.h"
#include "GUI/Game/Forms/BakeBreadForm.h"
#include "GUI/Game/Forms/CheckoutForm.h"
#include "GUI/Game/Forms/CookListForm.h"
#include "GUI/Game/Forms/CookingMeatForm.h"
#include "GUI/Game/Forms/CutBreadForm.h"
#include "GUI/Game/Forms/EnjoyCakeForm.h"
#include "GUI/Game/Forms/GameFormHooks.h"
#include "GUI/Game/Forms/GameSceneLoadingForm.h"
#include "GUI/Game/Forms/GetMaterialForm.h"
#include "GUI/Game/Forms/HallForm.h"
#include "GUI/Game/Forms/MatchGameForm.h"
#include "GUI/Game/Forms/MedalGivingForm.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/PrepareMatchForm.h"
#include "GUI/Game/Forms/RewardShowForm.h"
#include "GUI/Game/Forms/SelectPackBoxForm.h"
#include "GUI/Game/Forms/SelectSnackForm.h"
#include "GUI/Game/Forms/SimpleDialog.h"
#include "GUI/Game/Forms/ToyForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "Services/KelSDK.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayerColor.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

namespace {

enum class AdPanel { HALL, STATION, HIDDEN };
enum class MenuMode { HALL, GAME, NONE };
enum class CoinBoard { UNCHANGED, SHOWN, HIDDEN };

template <typename T>
Form* createStage() {
    return T::create();
}

// How finishLoading sets up the stage for one window id.
struct StageRow {
    int id;
    // Null while the form of that id is not part of the game yet (the hall is reused).
    Form* (*create)();
    AdPanel adPanel;
    bool popAfterStage;
    MenuMode menuMode;
    CoinBoard coinBoard;
};

const StageRow STAGE_ROWS[] = {
    {WINDOW_ID_HALL, nullptr, AdPanel::HALL, false, MenuMode::HALL, CoinBoard::UNCHANGED},
    {WINDOW_ID_GET_MATERIAL, &createStage<GetMaterialForm>, AdPanel::STATION, true, MenuMode::GAME,
     CoinBoard::UNCHANGED},
    {WINDOW_ID_ADD_MATERIAL, &createStage<AddMaterialForm>, AdPanel::STATION, false, MenuMode::GAME,
     CoinBoard::HIDDEN},
    {WINDOW_ID_CUT_BREAD, &createStage<CutBreadForm>, AdPanel::STATION, false, MenuMode::GAME,
     CoinBoard::HIDDEN},
    {WINDOW_ID_ADD_ACCESSORY, &createStage<AddAccessoryForm>, AdPanel::HIDDEN, true, MenuMode::GAME,
     CoinBoard::HIDDEN},
    {WINDOW_ID_BAKE_BREAD, &createStage<BakeBreadForm>, AdPanel::STATION, true, MenuMode::GAME,
     CoinBoard::HIDDEN},
    {WINDOW_ID_SELECT_PACK_BOX, &createStage<SelectPackBoxForm>, AdPanel::STATION, true,
     MenuMode::GAME, CoinBoard::HIDDEN},
    {WINDOW_ID_COOKING_MEAT, &createStage<CookingMeatForm>, AdPanel::STATION, false, MenuMode::GAME,
     CoinBoard::HIDDEN},
    {WINDOW_ID_SELECT_SNACK, &createStage<SelectSnackForm>, AdPanel::STATION, false, MenuMode::NONE,
     CoinBoard::SHOWN},
    {WINDOW_ID_CHECKOUT, &createStage<CheckoutForm>, AdPanel::STATION, true, MenuMode::NONE,
     CoinBoard::SHOWN},
    {WINDOW_ID_ENJOY_CAKE, &createStage<EnjoyCakeForm>, AdPanel::STATION, false, MenuMode::NONE,
     CoinBoard::UNCHANGED},
    {WINDOW_ID_ACTOR_AVATAR, &createStage<ActorAvatarForm>, AdPanel::HIDDEN, false, MenuMode::GAME,
     CoinBoard::SHOWN},
    {WINDOW_ID_PREPARE_MATCH, &createStage<PrepareMatchForm>, AdPanel::STATION, false,
     MenuMode::GAME, CoinBoard::SHOWN},
    {WINDOW_ID_MATCH_GAME, &createStage<MatchGameForm>, AdPanel::STATION, false, MenuMode::NONE,
     CoinBoard::UNCHANGED},
    {WINDOW_ID_MEDAL_GIVING, &createStage<MedalGivingForm>, AdPanel::STATION, true, MenuMode::NONE,
     CoinBoard::UNCHANGED},
    {WINDOW_ID_REWARD_SHOW, &createStage<RewardShowForm>, AdPanel::STATION, false, MenuMode::GAME,
     CoinBoard::SHOWN},
    {WINDOW_ID_TOY, &createStage<ToyForm>, AdPanel::HALL, false, MenuMode::GAME, CoinBoard::HIDDEN},
};

// The layout of each stage form: its pictures are decoded while the loading screen shows,
// so that building the form does not decode them. With the praise board every station
// shows when its work is done, and the hall's order list and dialog, decoded while the
// stage is played.
const std::pair<int, const char*> STAGE_LAYOUTS[] = {
    {WINDOW_ID_HALL, CookListForm::LAYOUT_FILE},
    {WINDOW_ID_HALL, SimpleDialog::LAYOUT_FILE},
    {WINDOW_ID_GET_MATERIAL, GetMaterialForm::LAYOUT_FILE},
    {WINDOW_ID_ADD_MATERIAL, AddMaterialForm::LAYOUT_FILE},
    {WINDOW_ID_CUT_BREAD, CutBreadForm::LAYOUT_FILE},
    {WINDOW_ID_ADD_ACCESSORY, AddAccessoryForm::LAYOUT_FILE},
    {WINDOW_ID_BAKE_BREAD, BakeBreadForm::LAYOUT_FILE},
    {WINDOW_ID_SELECT_PACK_BOX, SelectPackBoxForm::LAYOUT_FILE},
    {WINDOW_ID_COOKING_MEAT, CookingMeatForm::LAYOUT_FILE},
    {WINDOW_ID_SELECT_SNACK, SelectSnackForm::LAYOUT_FILE},
    {WINDOW_ID_CHECKOUT, CheckoutForm::LAYOUT_FILE},
    {WINDOW_ID_ENJOY_CAKE, EnjoyCakeForm::LAYOUT_FILE},
    {WINDOW_ID_ACTOR_AVATAR, ActorAvatarForm::LAYOUT_FILE},
    {WINDOW_ID_PREPARE_MATCH, PrepareMatchForm::LAYOUT_FILE},
    {WINDOW_ID_MATCH_GAME, MatchGameForm::LAYOUT_FILE},
    {WINDOW_ID_MEDAL_GIVING, MedalGivingForm::LAYOUT_FILE},
    {WINDOW_ID_REWARD_SHOW, RewardShowForm::LAYOUT_FILE},
    {WINDOW_ID_TOY, ToyForm::LAYOUT_FILE},
};

// A stage's pictures are done within three quarters of its loading screen; the hall's
// pop-ups within two seconds of play.
constexpr int STAGE_PREFETCH_FRAMES = int(LoadingScreenForm::SHOW_SECONDS * 60 * 3 / 4);
constexpr int HALL_PREFETCH_FRAMES = 120;

void prefetchStagePictures(int id) {
    std::vector<std::string> layouts;
    for (const auto& [stage, layout] : STAGE_LAYOUTS) {
        if (stage == id)
            layouts.push_back(layout);
    }
    if (id != WINDOW_ID_HALL && !layouts.empty())
        layouts.push_back(WelldoneForm::LAYOUT_FILE);
    engine::LayoutLoader::prefetchPictures(
        layouts, id == WINDOW_ID_HALL ? HALL_PREFETCH_FRAMES : STAGE_PREFETCH_FRAMES);
}

const StageRow* findStageRow(int id) {
    for (const StageRow& row : STAGE_ROWS) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

void applyAdPanel(NavMenuForm* nav, AdPanel panel) {
    switch (panel) {
        case AdPanel::HALL:
            nav->showAdPanelWith(true);
            break;
        case AdPanel::STATION:
            nav->showAdPanelWith(false);
            break;
        case AdPanel::HIDDEN:
            nav->hideAdPanel();
            break;
    }
}

void applyMenuMode(NavMenuForm* nav, const StageRow& row) {
    switch (row.menuMode) {
        case MenuMode::HALL:
            nav->showHallMenu();
            break;
        case MenuMode::GAME:
            nav->showGameMenu();
            break;
        case MenuMode::NONE:
            nav->showNoneMenu();
            break;
    }
    if (row.coinBoard == CoinBoard::SHOWN)
        nav->showCoinBoard();
    if (row.coinBoard == CoinBoard::HIDDEN)
        nav->hideCoinBoard();
}

}  // namespace

GameScene* GameScene::scene() {
    return engine::createAutoreleased<GameScene>();
}

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

bool GameScene::init() {
    if (!engine::Scene::init())
        return false;
    // Every form of the game reaches the dialogs, rewards and mini-games through these.
    GameFormHooks::install();
    const engine::Size& size = getContentSize();
    addChild(
        engine::LayerColor::create(engine::Color4B(120, 230, 240, 255), size.width, size.height),
        Z_BACKGROUND);

    guideForm_ = UIGuideForm::create();
    if (!guideForm_)
        return false;
    addChild(guideForm_, Z_GUIDE);

    hallForm_ = HallForm::create();
    if (!hallForm_)
        return false;

    navForm_ = NavMenuForm::create();
    if (!navForm_)
        return false;
    addChild(navForm_, Z_NAV_MENU);

    showWinForm(WINDOW_ID_HALL);
    return true;
}

bool GameScene::isStageId(int id) {
    return findStageRow(id) != nullptr;
}

void GameScene::showWinForm(int id) {
    // Ids without a stage form would only leave an empty stage behind.
    if (!isStageId(id))
        return;
    // The leaving stage's looping sound is forgotten too, so that switching sound on again
    // later cannot bring it back.
    SoundManage::instance()->stopSound();
    if (stageForm_) {
        removeStageForm();
        KelSDK::instance()->hideBannerAD();
    }
    removeLockForm();
    currentForm_ = id;
    prefetchStagePictures(id);
    if (id == WINDOW_ID_HALL) {
        finishLoading();
        return;
    }
    KelSDK::instance()->hideBannerAD();
    GameSceneLoadingForm* loading = GameSceneLoadingForm::create();
    if (loading) {
        addChild(loading, Z_STAGE);
        stageForm_ = loading;
    }
    guideForm_->setVisible(false);
    navForm_->setVisible(false);
}

void GameScene::finishLoading() {
    guideForm_->autoHideGuide();
    guideForm_->setVisible(true);
    navForm_->setVisible(true);
    if (stageForm_) {
        removeStageForm();
        KelSDK::instance()->hideBannerAD();
    }
    popAfterStage_ = false;

    const StageRow* row = findStageRow(currentForm_);
    if (!row)
        return;
    Form* form = createStageForm();
    if (!form)
        return;
    applyAdPanel(navForm_, row->adPanel);
    popAfterStage_ = row->popAfterStage;

    addChild(form, Z_STAGE);
    stageForm_ = form;
    applyMenuMode(navForm_, *row);
    KelSDK::instance()->showBannerAD();
    if (popAfterStage_)
        form->showNormalPopAD();
}

Form* GameScene::createStageForm() {
    if (currentForm_ == WINDOW_ID_HALL)
        return hallForm_.get();
    const StageRow* row = findStageRow(currentForm_);
    if (!row || !row->create) {
        engine::log("GameScene: window %d has no stage form in this build", currentForm_);
        return nullptr;
    }
    // A form whose init() fails is released by its factory; the stage stays empty.
    return row->create();
}

void GameScene::removeStageForm() {
    engine::RefPtr<Form> leaving = stageForm_;
    stageForm_ = nullptr;
    if (!leaving || leaving->getParent() != this)
        return;
    // The kept hall leaves without clean-up: its pending actions pause and resume when it
    // is back, so a customer's walk-out or routine is not lost.
    leaving->removeFromParentAndCleanup(leaving.get() != hallForm_.get());
}

void GameScene::addPopLayer(engine::Node* node, int z) {
    if (node)
        addChild(node, z);
}

// Nothing sets a lock form: both calls only clear it.
void GameScene::addLockForm() {
    removeLockForm();
}

void GameScene::removeLockForm() {
    if (!lockForm_)
        return;
    lockForm_->removeFromParent();
    lockForm_ = nullptr;
}

void GameScene::delaySendNotification(const std::string& name) {
    pendingNotification_ = name;
    // Each delayed post carries its own name, so two calls within 0.1 s post both.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(NOTIFICATION_DELAY_SECONDS), engine::CallFunc::create([name] {
             engine::NotificationCenter::getInstance()->postNotification(name);
         })}));
}
