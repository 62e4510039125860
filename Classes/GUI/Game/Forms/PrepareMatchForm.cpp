// The match entry screen: its layout, the three eaters, the go board and the payment.
#include "GUI/Game/Forms/PrepareMatchForm.h"

#include "Characters/RoleArmature.h"
#include "Entity/RoleList.h"
#include "Framework/lCGTools.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/StationTools.h"
#include "Services/Player.h"
#include "Services/ResourceManager.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using engine::ui::Helper;
using engine::ui::Widget;

namespace {

// Which role stands on which marker, and how it is drawn (negative x mirrors it).
struct RolePlace {
    // One row of the table below. createRoles looks the roleId up in RoleList and the marker among
    // the widgets of Panel_Roles.
    int roleId;
    const char* marker;
    float scaleX;
    float scaleY;
};
// Rows are placed in this order. The first two use scale (-2, 2), so they are mirrored and
// doubled, and the third uses (2, 2), so it is only doubled.
constexpr RolePlace ROLE_PLACES[] = {
    {3, "Img_RolePos1", -2.0f, 2.0f},
    {1, "Img_RolePos2", -2.0f, 2.0f},
    {0, "Img_RolePos3", 2.0f, 2.0f},
};

}  // namespace

PrepareMatchForm::~PrepareMatchForm() {
    ResourceManager::getInstance()->delayClearMemory();
}

bool PrepareMatchForm::init() {
    if (!Form::init())
        return false;
    // createUI must run first because it fills root_, dialog_ and btnGo_, which the next two steps
    // read. If the layout does not load, those steps return early and init still reports success.
    createUI();
    createRoles();
    showGoDialog();
    return true;
}

void PrepareMatchForm::createUI() {
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    if (!root_)
        return;
    addChild(root_);
    if (Widget* bg = Helper::seekWidgetByName(root_, "Img_Bg")) {
        // The local z-orders are background 0, Panel_Roles 1, desk 2 and board 3, so among
        // siblings the eaters are drawn behind the desk and the board covers them all.
        bg->setLocalZOrder(0);
        lCGTools::layoutScale(bg);
    }
    if (Widget* desk = Helper::seekWidgetByName(root_, "Img_Desk")) {
        desk->setLocalZOrder(2);
        lCGTools::autoLayoutNode(desk, SharedTools::LAYOUT_CENTER_X);
    }
    dialog_ = Helper::seekWidgetByName(root_, "Img_Dialog");
    if (dialog_) {
        dialog_->setVisible(false);
        dialog_->setLocalZOrder(3);
    }
    btnGo_ = Helper::seekWidgetByName(root_, "Btn_Go");
    if (btnGo_) {
        btnGo_->addClickEventListener([this](engine::Ref* sender) { onClickedGo(sender); });
        // The button starts untouchable, and the action sequence in showGoDialog turns it on
        // again.
        btnGo_->setTouchEnabled(false);
        RepeatButtonAction(btnGo_);
    }
}

void PrepareMatchForm::createRoles() {
    Widget* roles = root_ ? Helper::seekWidgetByName(root_, "Panel_Roles") : nullptr;
    if (!roles)
        return;
    lCGTools::autoLayoutNode(roles, SharedTools::LAYOUT_CENTER_X);
    roles->setLocalZOrder(1);
    for (const RolePlace& place : ROLE_PLACES) {
        RoleArmature* role =
            RoleArmature::create(RoleList::getInstance()->getRoleByID(place.roleId), 1.0f);
        Widget* marker = Helper::seekWidgetByName(roles, place.marker);
        // A role that could not be created or a marker absent from the layout drops only that
        // eater, and the others are still placed.
        if (!role || !marker)
            continue;
        role->setScaleX(place.scaleX);
        role->setScaleY(place.scaleY);
        // The marker's position is in its own parent's coordinates while the role is added to
        // Panel_Roles, so the two agree when the markers are direct children of that panel.
        role->setPosition(marker->getPosition());
        roles->addChild(role);
    }
}

void PrepareMatchForm::showGoDialog() {
    if (!dialog_)
        return;
    // The scale goes to 0 before the board becomes visible, so it grows from nothing (to 1.2, then
    // back to 1.0) instead of flashing at full size.
    dialog_->setScale(0);
    dialog_->setVisible(true);
    // The callback holds its own reference to the button, so it does not depend on this form's
    // members when it runs.
    engine::RefPtr<Widget> button(btnGo_);
    auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(1.0f, 1.3f), engine::ScaleTo::create(1.0f, 1.0f),
         engine::DelayTime::create(2.5f)}));
    dialog_->runAction(engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.2f),
                                                 engine::ScaleTo::create(0.3f, 1.0f),
                                                 engine::CallFunc::create([button] {
                                                     if (button)
                                                         button->setTouchEnabled(true);
                                                 }),
                                                 pulse}));
}

void PrepareMatchForm::onClickedGo(engine::Ref* sender) {
    StationTools::playSound(SoundManage::SOUND_BUTTON);
    delayEnableWidget(dynamic_cast<Widget*>(sender), GO_ENABLE_DELAY_SECONDS);
    // This value only picks the wording and the price: message 15 with price 0 for the free match,
    // message 11 with 30 otherwise. showResultLayer asks the player object again when the answer
    // arrives, and that second reading decides the payment.
    bool free = Player::getInstance()->isFreeMatch();
    // The dialog may answer after this form left the stage: the form is kept alive and
    // acts only while it is still shown.
    engine::RefPtr<PrepareMatchForm> self(this);
    SimpleDialog* dialog = SimpleDialog::createSellDialog(
        free ? MESSAGE_FREE_MATCH : MESSAGE_PAID_MATCH, free ? 0 : MATCH_PRICE,
        [self](SimpleDialogButtonEnum button) {
            if (self->getParent())
                self->showResultLayer(button);
        });
    if (dialog)
        dialog->show();
}

void PrepareMatchForm::showResultLayer(SimpleDialogButtonEnum button) {
    if (button != SIMPLE_DIALOG_BUTTON_YES)
        return;
    Player* player = Player::getInstance();
    // The free match takes no coins. Clearing the flag here makes the next entry a paid one,
    // unless the flag is set again elsewhere.
    if (player->isFreeMatch()) {
        StationTools::goToStation(WINDOW_ID_MATCH_GAME);
        player->setFreeMatch(false);
        player->setBackFromMatch(true);
        return;
    }
    // Kept as designed: a paid match changes neither flag: only the free one closes the day.
    SaveManage* save = SaveManage::instance();
    int coins = save->getIntSave(SAVE_ID_INT_COIN, 0);
    // Exactly 30 coins are enough. A balance of 45 leaves 15, and 30 leaves 0, so the stored
    // number cannot go negative here.
    if (coins >= MATCH_PRICE) {
        save->setIntSave(SAVE_ID_INT_COIN, coins - MATCH_PRICE);
        // Posted after the new balance is stored, so a listener that reads the store gets the
        // reduced number.
        engine::NotificationCenter::getInstance()->postNotification("ENotify_RefreshCoin");
        StationTools::goToStation(WINDOW_ID_MATCH_GAME);
        return;
    }
    // With too few coins, nothing is deducted and the station does not change. Only the OK button
    // asks for the shop, and its callback captures nothing from this form.
    AlertDialog* alert =
        AlertDialog::createDialog(MESSAGE_NO_COINS, false, [](AlertDialogButtonEnum pressed) {
            if (pressed == ALERT_DIALOG_BUTTON_OK)
                engine::NotificationCenter::getInstance()->postNotification("ENotify_ShowShop");
        });
    if (alert)
        alert->show();
}
