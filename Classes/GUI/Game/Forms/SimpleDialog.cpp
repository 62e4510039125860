// The simple pop-up over "ui/UI_Simple_Dialog.csb": sell, result, reward and join panels.
#include "GUI/Game/Forms/SimpleDialog.h"

#include <algorithm>
#include <cstdio>

#include "Entity/ItemList.h"
#include "GUI/Game/Forms/DialogTools.h"
#include "Services/GTools.h"
#include "Services/Permission.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

// Shows one panel of a shared layout, chosen by the dialog mode, and reports the pressed button's
// tag to the caller once the dialog has closed. The create functions only store the mode and its
// values; the interface is built on the first onEnter, so values changed through the setters
// before then still count. In reward mode building the panel also pays the prize, which is why it
// must happen only once. Button presses and closeForm both end in closeDialog, guarded by
// closing_.
constexpr const char* PANEL_GAME = "Panel_Game";
constexpr const char* IMG_DIALOG = "Img_Dialog";
constexpr float DIALOG_Y_FACTOR = 0.55f;
// Indexed by dialog mode, so the order must follow the MODE_ constants: MODE_REWARD is 2 and
// selects "Panel_Reward".
constexpr const char* PANEL_NAMES[] = {"Panel_Sell", "Panel_Result", "Panel_Reward",
                                       "Panel_JoinGame"};
constexpr const char* MEDAL_FORMAT = "imgs/watchgame/%d.png";
constexpr const char* COIN_PICTURE = "imgs/watchgame/jinbi.png";
constexpr float COIN_PICTURE_SCALE = 0.6f;
// A prize's counter under its New text: 2 marks it new on the shelf.
constexpr int NEW_REWARD_COUNT = 2;
constexpr int SOUND_REWARD_1 = 67;
constexpr int SOUND_REWARD_2 = 68;

// Does nothing if the node is null or not an ImageView. The scale replaces the one set in the
// layout.
void loadPicture(engine::Node* node, const std::string& path, float scale) {
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        image->loadTexture(path);
        image->setScale(scale);
    }
}

}  // namespace

// The dialog is deleted directly if init fails, because autorelease has not been called yet. The
// fields may be set after init since nothing reads them before createUI.
SimpleDialog* SimpleDialog::make(int mode, int messageId, int price, Callback callback) {
    auto* dialog = new SimpleDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->dialogMode_ = mode;
    dialog->messageId_ = messageId;
    dialog->price_ = price;
    dialog->callback_ = std::move(callback);
    return dialog;
}

SimpleDialog* SimpleDialog::createSellDialog(int messageId, int price, Callback callback) {
    return make(MODE_SELL, messageId, price, std::move(callback));
}

SimpleDialog* SimpleDialog::createResultDialog(Callback callback) {
    // The result panel shows neither a message nor a price, so both are passed as 0.
    return make(MODE_RESULT, 0, 0, std::move(callback));
}

SimpleDialog* SimpleDialog::createRewardDialog(Callback callback) {
    return make(MODE_REWARD, 0, 0, std::move(callback));
}

SimpleDialog* SimpleDialog::createJoinGameDialog(int messageId, Callback callback) {
    return make(MODE_JOIN_GAME, messageId, 0, std::move(callback));
}

SimpleDialog::~SimpleDialog() = default;

void SimpleDialog::show() {
    DialogTools::showOnRunningScene(this, "SimpleDialog");
}

void SimpleDialog::onEnter() {
    Form::onEnter();
    // Every entry after the first (a move to another parent) keeps the interface, so the
    // match prize is paid once.
    if (built_)
        return;
    // Set before createUI, so a layout that fails to load is not tried again on a later entry.
    built_ = true;
    createUI();
}

void SimpleDialog::createUI() {
    DialogTools::playSound(SoundManage::SOUND_POPUP_OPEN);
    root_ = engine::LayoutLoader::createNode(LAYOUT_FILE);
    // Without the layout the method stops before any panel is built, so a match prize is not paid
    // either.
    if (!root_)
        return;
    addChild(root_);
    Widget* dialog = DialogTools::seek(root_, IMG_DIALOG);
    GTools::layoutCenter(dialog);
    // Must follow layoutCenter, which would otherwise overwrite the height. In a window 640 points
    // high the dialog is placed at y = 352.
    if (dialog)
        dialog->setPositionY(engine::Director::getInstance()->getWinSize().height *
                             DIALOG_Y_FACTOR);

    // Every panel is switched on or off here, so the layout's own visibility does not matter. An
    // unknown mode hides all four.
    Widget* panels[4] = {};
    for (int mode = 0; mode < 4; ++mode) {
        panels[mode] = DialogTools::seek(root_, PANEL_NAMES[mode]);
        DialogTools::setVisible(panels[mode], mode == dialogMode_);
    }
    switch (dialogMode_) {
        case MODE_SELL:
            buildSellPanel(panels[MODE_SELL]);
            break;
        case MODE_RESULT:
            wireButtons(panels[MODE_RESULT], {"Btn_Again", "Btn_Continue"});
            break;
        case MODE_REWARD:
            buildRewardPanel(panels[MODE_REWARD]);
            break;
        case MODE_JOIN_GAME:
            engine::ui::Helper::setLabelText(
                DialogTools::seek(panels[MODE_JOIN_GAME], "Label_Content"),
                DialogTools::messageText(messageId_));
            wireButtons(panels[MODE_JOIN_GAME], {"Btn_Ok", "Btn_Close"});
            break;
        default:
            engine::log("SimpleDialog: unknown mode %d", dialogMode_);
            break;
    }
}

void SimpleDialog::buildSellPanel(engine::Node* panel) {
    if (!panel)
        return;
    engine::ui::Helper::setLabelText(DialogTools::seek(panel, "Label_Content"),
                                     DialogTools::messageText(messageId_));
    Widget* gold = DialogTools::seek(panel, "Text_Gold");
    // A price of 0 or less hides both the amount and the coin picture; a price of 50 shows "50".
    if (price_ < 1) {
        engine::ui::Helper::setLabelText(gold, "free");
        DialogTools::setVisible(gold, false);
        DialogTools::setVisible(DialogTools::seek(panel, "Img_Gold"), false);
    } else {
        engine::ui::Helper::setLabelText(gold, std::to_string(price_));
    }
    wireButtons(panel, {"Btn_Yes", "Btn_No"});
}

void SimpleDialog::buildRewardPanel(engine::Node* panel) {
    if (!panel)
        return;
    char medal[64];
    // The match rank picks the picture: rank 1 loads "imgs/watchgame/1.png". The buffer has room
    // for any int in this path.
    std::snprintf(medal, sizeof medal, MEDAL_FORMAT, Player::getInstance()->getMatchRank());
    loadPicture(DialogTools::seek(panel, "Img_Medal"), medal, 1.0f);
    // Wired before the prize is paid, so the buttons work even when payMatchPrize returns early on
    // an unknown reward.
    wireButtons(panel, {"Btn_Again", "Btn_Continue"});
    payMatchPrize(panel);
    DialogTools::playSound(SOUND_REWARD_1);
    DialogTools::playSound(SOUND_REWARD_2);
}

void SimpleDialog::payMatchPrize(engine::Node* panel) {
    Player* player = Player::getInstance();
    Widget* count = DialogTools::seek(panel, "TextAtlas_Count");
    Widget* picture = DialogTools::seek(panel, "Img_Reward");
    // A match pays coins or an item, not both. Reward ids start at 1, so a value below that means
    // coins.
    if (player->getMatchReward() < 1) {
        int coins = player->getMatchCoins();
        DialogTools::setVisible(count, true);
        engine::ui::Helper::setLabelText(count, std::to_string(coins));
        loadPicture(picture, COIN_PICTURE, COIN_PICTURE_SCALE);
        SaveManage* save = SaveManage::instance();
        // With 120 coins saved and 30 won the store gets 150. A negative prize of 200 would give
        // -80 and is stored as 0.
        save->setIntSave(SAVE_ID_INT_COIN,
                         std::max(0, save->getIntSave(SAVE_ID_INT_COIN, 0) + coins));
        // Posted after the save, so a listener that reads the balance finds the new sum.
        engine::NotificationCenter::getInstance()->postNotification("ENotify_RefreshCoin");
        return;
    }
    DialogTools::setVisible(count, false);
    Rewards* reward = ItemList::getInstance()->getRewardById(player->getMatchReward());
    // An unknown reward id unlocks nothing and posts no notification, and the count stays hidden.
    if (!reward) {
        engine::log("SimpleDialog: no reward %d", player->getMatchReward());
        return;
    }
    // A missing picture is only logged; the reward is still unlocked below.
    if (Images* icon = ItemList::getInstance()->getImageById(reward->Icon1)) {
        loadPicture(picture, icon->Path, 1.0f);
    } else {
        engine::log("SimpleDialog: no picture %d for reward %d", reward->Icon1, reward->ID);
    }
    // Two different fields of the reward are used: Key names the permission to unlock, New names
    // the counter set to 2. Both are written before the notification goes out.
    Permission::getInstance()->unlockItemPermission(reward->Key);
    Permission::getInstance()->setItemCount(reward->New, NEW_REWARD_COUNT);
    engine::NotificationCenter::getInstance()->postNotification("ENotify_UnlockReward");
}

void SimpleDialog::wireButtons(engine::Node* panel, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // The search starts at the panel and not at root_, because "Btn_Again" and "Btn_Continue"
        // are used for both the result and the reward panel.
        DialogTools::onTouchEnded(DialogTools::seek(panel, name),
                                  [this](engine::Ref* sender) { onButtonTouched(sender); });
    }
}

void SimpleDialog::onButtonTouched(engine::Ref* sender) {
    if (closing_)
        return;
    DialogTools::playSound(SoundManage::SOUND_BUTTON);
    // The tag has to be stored before closeDialog, whose callback reports it. A sender that is not
    // a Widget leaves SIMPLE_DIALOG_BUTTON_NONE.
    if (auto* button = dynamic_cast<Widget*>(sender))
        pressedValue_ = button->getTag();
    closeDialog();
}

void SimpleDialog::closeForm(engine::Ref* sender) {
    // A press sets closing_ at once, so getting past this check means no button was pressed and
    // the callback receives SIMPLE_DIALOG_BUTTON_NONE.
    if (closing_)
        return;
    DialogTools::playSound(SoundManage::SOUND_POPUP_CLOSE);
    closeDialog();
}

void SimpleDialog::closeDialog() {
    // Set before the closing animation starts, so taps made while it runs are ignored.
    closing_ = true;
    closeFormAction(root_, true, PANEL_GAME, IMG_DIALOG, [this](engine::Node*) {
        // The function is copied before the call so that it survives if the caller replaces
        // callback_ through setCallback while it runs.
        if (callback_) {
            // The caller may open the next form from here; this dialog still lives.
            Callback callback = callback_;
            callback(pressedValue_);
        }
    });
}
