// The simple pop-up: its four panels, the values they report, and the match prize of the
// reward panel, paid once however often the dialog enters a scene.
#include "DialogFixture.h"
#include "Entity/ItemList.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/SimpleDialog.h"
#include "Services/Permission.h"
#include "Services/SaveManage.h"
#include "engine/NotificationCenter.h"

#include <utility>
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace {

// Dialogs come from one factory per panel, are shown with open(), and report the tag of the
// pressed button to recorder() once the close animation has run. The reward dialog also acts when
// it enters a scene: it reads the match rank, reward and coins from Player, pays coins through
// SaveManage or unlocks a prize through Permission, and posts a notification. Player and the saved
// coins must therefore be set before the dialog is shown. The fixture counts both notifications,
// so a test can tell one payment from several.
class SimpleDialogTest : public DialogFixture {
  protected:
    void SetUp() override {
        DialogFixture::SetUp();
        auto* center = engine::NotificationCenter::getInstance();
        // The address of counter_ identifies both observers, so TearDown can remove them in one
        // call.
        center->addObserver(
            &counter_, [this](engine::Ref*) { ++coinPosts; }, "ENotify_RefreshCoin");
        center->addObserver(
            &counter_, [this](engine::Ref*) { ++unlockPosts; }, "ENotify_UnlockReward");
    }
    void TearDown() override {
        // The observers hold a pointer to this fixture, so they have to leave the shared center
        // before the fixture is gone. Doing it first also keeps posts made during the base
        // teardown out of the counts.
        engine::NotificationCenter::getInstance()->removeAllObservers(&counter_);
        DialogFixture::TearDown();
    }

    SimpleDialog* open(SimpleDialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        harness().advance(SETTLE_SECONDS);
        return dialog;
    }

    SimpleDialog::Callback recorder() {
        return [this](SimpleDialogButtonEnum pressed) { reported.push_back(pressed); };
    }

    // Button names repeat between panels, as Btn_Continue does in Panel_Result and Panel_Reward,
    // so the search stays inside one panel. The result is null when the name is not found there or
    // the widget has another type.
    template <typename T>
    T* widgetIn(const std::string& panel, const std::string& name) {
        return dynamic_cast<T*>(engine::ui::Helper::seekNodeByName(harness().find(panel), name));
    }

    // An empty engine object whose only use is to be the target that the observers are registered
    // under.
    class Counter : public engine::Ref {};
    Counter counter_;
    int coinPosts = 0;
    int unlockPosts = 0;
    std::vector<SimpleDialogButtonEnum> reported;
};

}  // namespace

TEST_F(SimpleDialogTest, SellDialogHidesPriceAndCoinWhenFree) {
    struct Case {
        int price;
        bool priceShown;
        const char* text;
    };
    // A price of zero and a negative one are both free. The label gets its text even while it is
    // hidden, so the text is checked in every case.
    for (Case c : {Case{0, false, "free"}, Case{-5, false, "free"}, Case{30, true, "30"}}) {
        SCOPED_TRACE(c.price);
        SimpleDialog* dialog = open(SimpleDialog::createSellDialog(11, c.price, recorder()));
        EXPECT_EQ(dialog->getDialogMode(), SimpleDialog::MODE_SELL);
        EXPECT_TRUE(harness().isVisible("Panel_Sell"));
        for (const char* other : {"Panel_Result", "Panel_Reward", "Panel_JoinGame"})
            EXPECT_FALSE(harness().isVisible(other)) << other;
        EXPECT_EQ(harness().isVisible("Text_Gold"), c.priceShown);
        EXPECT_EQ(harness().isVisible("Img_Gold"), c.priceShown);
        EXPECT_EQ(widgetIn<engine::ui::Text>("Panel_Sell", "Text_Gold")->getString(), c.text);
        // Taken out without closing, so that the next case does not find this dialog's widgets
        // under the same names.
        dialog->removeFromParent();
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(SimpleDialogTest, EachPanelReportsTheTagOfItsButtons) {
    struct Case {
        // A plain function pointer is enough, because the lambdas below capture nothing and so
        // convert to it. Each one fixes the arguments that its factory needs besides the callback.
        SimpleDialog* (*make)(SimpleDialog::Callback);
        const char* panel;
        const char* button;
        SimpleDialogButtonEnum expected;
    };
    auto sell = [](SimpleDialog::Callback cb) {
        return SimpleDialog::createSellDialog(11, 30, std::move(cb));
    };
    auto result = [](SimpleDialog::Callback cb) {
        return SimpleDialog::createResultDialog(std::move(cb));
    };
    auto join = [](SimpleDialog::Callback cb) {
        return SimpleDialog::createJoinGameDialog(15, std::move(cb));
    };
    // Btn_No of the sell panel and Btn_Close of the join panel share the value 0, so a caller
    // cannot tell them apart by the value alone.
    const Case cases[] = {
        {sell, "Panel_Sell", "Btn_Yes", 1},       {sell, "Panel_Sell", "Btn_No", 0},
        {result, "Panel_Result", "Btn_Again", 2}, {result, "Panel_Result", "Btn_Continue", 3},
        {join, "Panel_JoinGame", "Btn_Ok", 4},    {join, "Panel_JoinGame", "Btn_Close", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.button);
        reported.clear();
        open(c.make(recorder()));
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_SIMPLE_DIALOG)->getWindowId(), 42);
        // The tap is limited to the panel under test, so a button of the same name in a hidden
        // panel cannot be hit instead.
        ASSERT_TRUE(tapIn(find(c.panel), c.button));
        harness().advance(SETTLE_SECONDS);
        EXPECT_EQ(reported, std::vector<SimpleDialogButtonEnum>{c.expected});
        EXPECT_EQ(harness().find("UI_Simple_Dialog"), nullptr);
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_SIMPLE_DIALOG), nullptr);
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(SimpleDialogTest, CloseFormReportsZeroOnce) {
    SimpleDialog* dialog = open(SimpleDialog::createJoinGameDialog(15, recorder()));
    // Closing from code reports 0, the same as Btn_No and Btn_Close. The second call falls into
    // the running close animation and must add nothing.
    dialog->closeForm(nullptr);
    dialog->closeForm(nullptr);
    harness().advance(SETTLE_SECONDS);
    EXPECT_EQ(reported, std::vector<SimpleDialogButtonEnum>{0});
}

TEST_F(SimpleDialogTest, RewardDialogAddsMatchCoinsWithoutGoingBelowZero) {
    struct Case {
        int saved;
        int matchCoins;
        int expected;
    };
    // 100 + 20 gives 120. 10 - 30 would give -20 and is held at 0. The third case changes nothing,
    // yet it must still post the coin notification once.
    for (Case c : {Case{100, 20, 120}, Case{10, -30, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.matchCoins);
        coinPosts = 0;
        // Set before the dialog is shown, because the payment is added to the saved amount as the
        // dialog opens. The fixture has set the match reward to 0, which selects coins and not a
        // prize.
        SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, c.saved);
        Player::getInstance()->setMatchRank(2);
        Player::getInstance()->setMatchCoins(c.matchCoins);
        SimpleDialog* dialog = open(SimpleDialog::createRewardDialog(recorder()));
        EXPECT_EQ(coins(), c.expected);
        EXPECT_EQ(coinPosts, 1);
        EXPECT_EQ(unlockPosts, 0);
        EXPECT_TRUE(harness().isVisible("Panel_Reward"));
        EXPECT_TRUE(harness().isVisible("TextAtlas_Count"));
        // The label shows the match coins as they were earned, so the second case reads -30
        // although the balance stops at 0.
        EXPECT_EQ(widgetIn<engine::ui::TextAtlas>("Panel_Reward", "TextAtlas_Count")->getString(),
                  std::to_string(c.matchCoins));
        // The medal picture is named after the match rank, here 2.
        EXPECT_EQ(widgetIn<engine::ui::ImageView>("Panel_Reward", "Img_Medal")->getTextureFile(),
                  "imgs/watchgame/2.png");
        auto* prize = widgetIn<engine::ui::ImageView>("Panel_Reward", "Img_Reward");
        EXPECT_EQ(prize->getTextureFile(), "imgs/watchgame/jinbi.png");
        // The coin picture is drawn at 0.6 of its size, while a prize icon keeps its full size.
        EXPECT_FLOAT_EQ(prize->getScale(), 0.6f);
        dialog->removeFromParent();
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(SimpleDialogTest, RewardDialogPaysOnceHoweverOftenItEnters) {
    SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, 100);
    Player::getInstance()->setMatchCoins(20);
    // The test holds its own reference, because each removal from the scene drops the parent's and
    // the same dialog has to enter again.
    engine::RefPtr<SimpleDialog> dialog(SimpleDialog::createRewardDialog(recorder()));
    for (int entry = 0; entry < 3; ++entry) {
        // Added directly and not through show(), so that each round is purely another entry into
        // the scene.
        plainScene_->addChild(dialog.get(), 10);
        harness().advance(SETTLE_SECONDS);
        // Taken out and shown again, as a caller moving it to another parent would.
        dialog->removeFromParentAndCleanup(false);
        harness().step();
    }
    // Paying on each of the three entries would have made it 160.
    EXPECT_EQ(coins(), 120);
    EXPECT_EQ(coinPosts, 1);
    // One interface, not one per entry.
    EXPECT_EQ(dialog->getChildrenCount(), 1u);

    // A prize instead of coins is unlocked once as well.
    Rewards* reward = ItemList::getInstance()->getRewardById(1);
    ASSERT_NE(reward, nullptr);
    // The item starts locked and without a mark, so the permission checked after the loop can only
    // come from this dialog.
    Permission::getInstance()->lockItemPermission(reward->Key);
    Permission::getInstance()->setItemCount(reward->New, 0);
    Player::getInstance()->setMatchReward(reward->ID);
    engine::RefPtr<SimpleDialog> prize(SimpleDialog::createRewardDialog(recorder()));
    for (int entry = 0; entry < 2; ++entry) {
        plainScene_->addChild(prize.get(), 10);
        harness().advance(SETTLE_SECONDS);
        // Between the two entries the player spends the mark and relocks nothing.
        Permission::getInstance()->setItemCount(reward->New, 0);
        prize->removeFromParentAndCleanup(false);
        harness().step();
    }
    EXPECT_TRUE(Permission::getInstance()->getItemPermission(reward->Key));
    EXPECT_EQ(Permission::getInstance()->getItemCount(reward->New), 0);
    // The notification goes out with the unlock, so a single post after two entries shows that the
    // second one unlocked nothing.
    EXPECT_EQ(unlockPosts, 1);
    // Still the 120 from the first half: the match coins are again 20, but a dialog with a prize
    // does not pay them.
    EXPECT_EQ(coins(), 120);
}

TEST_F(SimpleDialogTest, RewardDialogWithAPrizeUnlocksItAndMarksItNew) {
    Rewards* reward = ItemList::getInstance()->getRewardById(1);
    ASSERT_NE(reward, nullptr);
    Permission::getInstance()->lockItemPermission(reward->Key);
    SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, 100);
    Player::getInstance()->setMatchRank(1);
    Player::getInstance()->setMatchReward(reward->ID);
    // Not zero on purpose, so that a payment made along with the prize would show up in the
    // balance.
    Player::getInstance()->setMatchCoins(40);
    open(SimpleDialog::createRewardDialog(recorder()));
    EXPECT_TRUE(Permission::getInstance()->getItemPermission(reward->Key));
    // Unlocking sets the item's count under the New key to 2, which marks it as new.
    EXPECT_EQ(Permission::getInstance()->getItemCount(reward->New), 2);
    EXPECT_EQ(unlockPosts, 1);
    // The coins are not paid with a prize.
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(coinPosts, 0);
    EXPECT_FALSE(harness().isVisible("TextAtlas_Count"));
    auto* prize = widgetIn<engine::ui::ImageView>("Panel_Reward", "Img_Reward");
    // Icon1 is not a path but an id, which the image list turns into the file to show.
    EXPECT_EQ(prize->getTextureFile(), ItemList::getInstance()->getImageById(reward->Icon1)->Path);
    EXPECT_FLOAT_EQ(prize->getScale(), 1.0f);
    EXPECT_EQ(widgetIn<engine::ui::ImageView>("Panel_Reward", "Img_Medal")->getTextureFile(),
              "imgs/watchgame/1.png");

    ASSERT_TRUE(tapIn(find("Panel_Reward"), "Btn_Continue"));
    harness().advance(SETTLE_SECONDS);
    EXPECT_EQ(reported, std::vector<SimpleDialogButtonEnum>{3});
}

TEST_F(SimpleDialogTest, AnOpenDialogKeepsTouchesFromTheFormBelow) {
    auto* below = engine::ui::Layout::create();
    // As large as the whole 960 x 640 frame, so every tap in this test would land on it if the
    // dialog let the touch pass.
    below->setContentSize(engine::Size(960, 640));
    below->setTouchEnabled(true);
    int touched = 0;
    below->addTouchEventListener([&touched](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // BEGAN is counted because it is the first sign of a touch getting through, even if the
        // touch never became a full tap.
        if (type == engine::ui::Widget::TouchEventType::BEGAN)
            ++touched;
    });
    plainScene_->addChild(below, 1);
    open(SimpleDialog::createResultDialog(recorder()));
    // Beside the board and on it: the dialog's full-window panel takes both.
    harness().tap(engine::Vec2(20, 20));
    harness().tap(engine::Vec2(480, 352));
    EXPECT_EQ(touched, 0);
    // Tapping beside the buttons does not close the dialog or produce an answer either.
    EXPECT_TRUE(reported.empty());
    ASSERT_TRUE(tapIn(find("Panel_Result"), "Btn_Continue"));
    harness().advance(SETTLE_SECONDS);
    harness().tap(engine::Vec2(20, 20));
    // The same spot now reaches the panel, which proves that it could be touched all along and
    // that the open dialog was what held the earlier taps back.
    EXPECT_EQ(touched, 1);
}
