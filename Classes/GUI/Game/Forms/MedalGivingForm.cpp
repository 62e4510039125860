// The podium: layout, the eaters by rank, the celebration and the prize draw.
#include "GUI/Game/Forms/MedalGivingForm.h"

#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/RoleList.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/StationTools.h"
#include "Services/Permission.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SoundManage.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// The draw of one rank: item chance n and threshold t, coins b + (0 .. s - 1).
struct PrizeRow {
    // An item is won when a draw from 0 .. itemChances - 1 is not above itemThreshold, which gives
    // a chance of (itemThreshold + 1) / itemChances. Otherwise the coins are drawn from coinBase
    // .. coinBase + coinSpan - 1.
    int itemChances;
    int itemThreshold;
    int coinBase;
    int coinSpan;
};
// The rows are for ranks 1, 2 and 3. Gold gives an item in 1 of 2 draws or 90..120 coins, silver
// in 2 of 5 or 50..90 coins, bronze in 1 of 5 or 20..50 coins.
constexpr PrizeRow PRIZE_ROWS[3] = {
    {2, 0, 90, 31},
    {5, 1, 50, 41},
    {5, 0, 20, 31},
};

// Markers of rival 1, the player and rival 2 for ranks 1..3 (marker 2 is first place).
constexpr const char* PODIUM[3][3] = {
    {"Img_RolePos3", "Img_RolePos2", "Img_RolePos1"},
    {"Img_RolePos3", "Img_RolePos1", "Img_RolePos2"},
    {"Img_RolePos1", "Img_RolePos3", "Img_RolePos2"},
};

// Ranks outside 1..3 never reach the podium; they are drawn as bronze.
int rankIndex() {
    // The result is an index from 0 to 2. The podium and the prize draw both take it from here, so
    // they agree on the rank even when the stored one is out of range.
    int rank = Player::getInstance()->getMatchRank();
    if (rank < 1 || rank > 3) {
        engine::log("MedalGivingForm: match rank %d taken as 3", rank);
        rank = 3;
    }
    return rank - 1;
}

}  // namespace

MedalGivingForm::~MedalGivingForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool MedalGivingForm::init() {
    if (!Form::init())
        return false;
    // createRoles needs the root loaded by createUI. The prize does not depend on the layout and
    // is in Player before init returns, ahead of the reward dialog.
    createUI();
    createRoles();
    makeReward();
    return true;
}

void MedalGivingForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    panelButton_ = Helper::seekWidgetByName(root_, "Panel_Button");
    if (panelButton_) {
        // The button stays hidden until showCelabration runs after its delay, so the podium cannot
        // be left before the celebration.
        panelButton_->setVisible(false);
        btnNext_ = Helper::seekWidgetByName(panelButton_, "Btn_Next");
    }
    if (btnNext_) {
        RepeatButtonAction(btnNext_);
        btnNext_->addClickEventListener([this](engine::Ref* sender) { onClickedOk(sender); });
        lCGTools::autoLayoutNode(btnNext_, SharedTools::LAYOUT_RIGHT, SharedTools::LAYOUT_BOTTOM);
    }
    lCGTools::layoutScale(Helper::seekWidgetByName(root_, "Img_Bg"));
    lCGTools::autoLayoutNode(Helper::seekWidgetByName(root_, "Img_Bar"),
                             SharedTools::LAYOUT_CENTER_X);
    lCGTools::layoutScaleX(Helper::seekWidgetByName(root_, "Img_Sod"));
    delayExecute(this, CELEBRATION_DELAY_SECONDS, [this] { showCelabration(); });
}

void MedalGivingForm::createRoles() {
    Widget* roles = root_ ? Helper::seekWidgetByName(root_, "Panel_Roles") : nullptr;
    if (!roles)
        return;
    lCGTools::autoLayoutNode(roles, SharedTools::LAYOUT_CENTER_X);
    const int rank = rankIndex();
    // Rival 1 (role 2), the player (role 5), rival 2 (role 4).
    const int roleIds[3] = {2, 5, 4};
    const float scales[3] = {1.2f, 0.7f, 1.2f};
    // The index runs over rival 1, the player and rival 2, the column order of PODIUM. For rank 2
    // the second row applies: the player stands at Img_RolePos1 and rival 2 takes first place at
    // Img_RolePos2.
    for (int i = 0; i < 3; ++i) {
        RoleArmature* role =
            RoleArmature::create(RoleList::getInstance()->getRoleByID(roleIds[i]), 1.0f);
        if (!role)
            continue;
        role->setScale(scales[i]);
        if (i != 1)
            role->playAnimationById(ACTION_PODIUM, true);
        if (Widget* marker = Helper::seekWidgetByName(roles, PODIUM[rank][i]))
            role->setPosition(marker->getPosition());
        roles->addChild(role);
    }
}

void MedalGivingForm::showCelabration() {
    StationTools::playSound(SOUND_CELEBRATION);
    StationTools::addCenterParticle(this, PARTICLE_FINALE);
    // Once the reward has been opened, a late celebration must not bring the button back.
    if (panelButton_ && !rewardShown_)
        panelButton_->setVisible(true);
}

void MedalGivingForm::onClickedOk(engine::Ref*) {
    // The dialog pays the prize when it is shown: one dialog per podium.
    if (rewardShown_)
        return;
    rewardShown_ = true;
    if (btnNext_)
        btnNext_->setTouchEnabled(false);
    if (panelButton_)
        panelButton_->setVisible(false);
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    // The callback keeps the podium alive while the dialog is open. An answer that comes after the
    // podium has left the scene is dropped by the parent test.
    engine::RefPtr<MedalGivingForm> self(this);
    SimpleDialog* dialog = SimpleDialog::createRewardDialog([self](SimpleDialogButtonEnum button) {
        if (self->getParent())
            self->showResultLayer(button);
    });
    if (dialog)
        dialog->show();
}

void MedalGivingForm::showResultLayer(SimpleDialogButtonEnum button) {
    // Any other answer also leaves: the podium has no second prize to offer.
    StationTools::goToStation(button == SIMPLE_DIALOG_BUTTON_AGAIN ? WINDOW_ID_PREPARE_MATCH
                                                                   : WINDOW_ID_REWARD_SHOW);
}

// The list is built anew on each call, so it follows the current permissions. The records stay
// with ItemList; callers only borrow the pointers.
std::vector<Rewards*> MedalGivingForm::eligibleRewards() {
    std::vector<Rewards*> eligible;
    for (Rewards* reward : ItemList::getInstance()->getRewards()) {
        if (reward && reward->GetType == 1 &&
            !Permission::getInstance()->getItemPermission(reward->Key))
            eligible.push_back(reward);
    }
    return eligible;
}

bool MedalGivingForm::checkUnlockAll() {
    return eligibleRewards().empty();
}

void MedalGivingForm::makeReward() {
    const PrizeRow& row = PRIZE_ROWS[rankIndex()];
    // The check for an empty list comes first and skips the draw when nothing is locked, so such a
    // match pays coins. It also guarantees the branch below at least one record to index.
    if (checkUnlockAll() || lCGTools::random(0, row.itemChances) > row.itemThreshold) {
        rewardId_ = 0;
        coins_ = lCGTools::random(row.coinBase, row.coinSpan);
    } else {
        // Uniform over the eligible records, whatever gaps the identifiers have.
        std::vector<Rewards*> eligible = eligibleRewards();
        rewardId_ =
            eligible[static_cast<size_t>(lCGTools::random(0, static_cast<int>(eligible.size())))]
                ->ID;
        coins_ = 0;
    }
    // Both values are written each time, and the branch not taken has set its own to 0. A prize
    // left from an earlier match therefore cannot be paid along with this one.
    Player::getInstance()->setMatchReward(rewardId_);
    Player::getInstance()->setMatchCoins(coins_);
}
