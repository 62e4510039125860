// The shop opened from the menu, its daily free-coin claims with their 24-hour period,
// the free-coin button kept in step with the online-reward countdown, and the free-coin
// pop-up paid through the host's native callbacks.
#include "GUI/Game/Forms/FreeCoin.h"
#include "GUI/Game/Forms/ShopForm.h"
#include "NavMenuFixture.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"

namespace {

// Follows a free-coin claim from the shop's button through the pop-up and the advert request to
// the host callback that pays. The claims left and the start of their period live in UserDefault,
// where the tests plant values before opening the shop and read them back afterwards. The
// countdown belongs to KelSDK, not to the form, so it can start before the shop opens. The helpers
// that read or tap the free-coin button dereference shop(), so the shop must be open when they are
// called.
class ShopTest : public NavMenuFixture {
  protected:
    // The two advert switches are on for either argument; only the readiness of a video follows
    // it. Call this before enterGame().
    void adsReady(bool ready) {
        answerHost("isIncludeAd", true);
        answerHost("isShowJiLi", true);
        answerHost("hasAwardVideoAd", ready);
    }
    ShopForm* shop() { return dynamic_cast<ShopForm*>(UIManager::findForm(WINDOW_ID_SHOP)); }
    FreeCoin* freeCoin() {
        return dynamic_cast<FreeCoin*>(UIManager::findForm(WINDOW_ID_FREE_COIN));
    }
    // Goes through the notification rather than the menu's buttons, so it works whether the menu
    // is folded or not. It advances the clock by 0.7 s, which counts towards any countdown already
    // running.
    ShopForm* openShop() {
        engine::NotificationCenter::getInstance()->postNotification("ENotify_ShowShop");
        harness().advance(0.7);
        return shop();
    }
    // Does nothing when no shop is open. Otherwise it waits 0.5 s so that a following openShop()
    // starts from a closed form.
    void closeShop() {
        ShopForm* open = shop();
        if (!open)
            return;
        open->closeForm(nullptr);
        harness().advance(0.5);
    }
    std::string claimsText() { return textOf(widget(shop()->getFreeCoinButton(), "Text_pay")); }
    engine::Node* timeImage() { return widget(shop()->getFreeCoinButton(), "Image_time"); }
    // Whole seconds of the virtual wall clock, as the shop reads it.
    static int now() { return static_cast<int>(engine::Clock::wallSeconds()); }
    // The default of -1 tells a count that was never stored from a real count of 0.
    static int storedClaims() {
        return engine::UserDefault::getInstance()->getIntegerForKey(ShopForm::KEY_CLAIMS_LEFT, -1);
    }
    static int storedPeriodStart() {
        return engine::UserDefault::getInstance()->getIntegerForKey(ShopForm::KEY_PERIOD_START, -1);
    }
    // Claims through the pop-up's button: the countdown restarts when an advert is ready.
    void claimThroughPopup() {
        // Needs an open shop whose button takes taps. The advert is asked for, but the coins and
        // the lower count wait for the host callback that the test fires afterwards.
        tapNode(shop()->getFreeCoinButton());
        harness().advance(0.3);
        ASSERT_NE(freeCoin(), nullptr);
        harness().advance(0.3);
        ASSERT_TRUE(tapIn(freeCoin(), "Img_Get"));
        harness().advance(0.3);
    }
};

}  // namespace

TEST_F(ShopTest, MenuOpensTheShopFromItsButtonAndTheCoinBoardOnlyInTheHall) {
    enterGame();
    tapNode(navWidget("Btn_Open"));
    harness().advance(1.1);
    tapNode(navWidget("Btn_Shop"));
    harness().advance(0.6);
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(shop()->getParent(), nav_);
    // Empties the record of host calls, so the banner call counted below can only come from
    // closing the shop.
    takeHostCalls();
    closeShop();
    EXPECT_EQ(shop(), nullptr);
    // The callback the menu gave the shop brings the banner back.
    EXPECT_EQ(countCalls(takeHostCalls(), "showBannerAD"), 1);

    tapNode(navWidget("Img_Coin_Bg"));
    harness().advance(0.6);
    ASSERT_NE(shop(), nullptr);
    closeShop();

    // At a station the board takes taps but opens nothing.
    scene_->setCurrentForm(WINDOW_ID_GET_MATERIAL);
    // The same tap opened the shop a moment ago. Only the scene's current form has changed since,
    // so that form decides.
    tapNode(navWidget("Img_Coin_Bg"));
    harness().advance(0.6);
    EXPECT_EQ(shop(), nullptr);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(ShopTest, FirstOpeningGivesTenClaimsAndStartsThePeriod) {
    enterGame();
    // Read before opening, because openShop() moves the clock on by 0.7 s and the period has to
    // start at the opening itself.
    int openedAt = now();
    ASSERT_NE(openShop(), nullptr);
    EXPECT_EQ(claimsText(), "10");
    EXPECT_EQ(storedClaims(), 10);
    EXPECT_EQ(storedPeriodStart(), openedAt);
}

TEST_F(ShopTest, ThePeriodResetsOnlyAfterAFullDayAndNeverFromTheFuture) {
    enterGame();
    // A start 86399 s ago is one second short of a day, so the 3 claims stay. At 86400 s the day
    // is full, and the count returns to 10 with a new start. An offset of -500 puts the start 500
    // s ahead of now, as after the clock was set back, and must leave both values alone.
    const struct {
        int periodStartOffset;  // seconds before now
        bool reset;
    } cases[] = {{86399, false}, {86400, true}, {-500, false}};
    for (const auto& c : cases) {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(ShopForm::KEY_CLAIMS_LEFT, 3);
        int openedAt = now();
        int start = openedAt - c.periodStartOffset;
        store->setIntegerForKey(ShopForm::KEY_PERIOD_START, start);
        ASSERT_NE(openShop(), nullptr);
        EXPECT_EQ(claimsText(), c.reset ? "10" : "3") << c.periodStartOffset;
        EXPECT_EQ(storedPeriodStart(), c.reset ? openedAt : start);
        // The next row plants new values, which the shop has to read on a fresh opening.
        closeShop();
    }
}

TEST_F(ShopTest, FreeCoinClaimRestartsTheCountdownAndTheHostCallbackPaysTwentyOnce) {
    adsReady(true);
    setCoins(40);
    enterGame();
    ASSERT_NE(openShop(), nullptr);
    engine::ui::Widget* button = shop()->getFreeCoinButton();
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(button->isTouchEnabled());
    EXPECT_FALSE(timeImage()->isVisible());
    takeHostCalls();
    claimThroughPopup();
    // False means that the countdown is running. It restarts with the claim, before the video has
    // been watched.
    EXPECT_FALSE(KelSDK::instance()->IsOnlineRewardComing());
    EXPECT_EQ(countCalls(takeHostCalls(), "playVideoAD"), 1);
    // Not watched yet: no coins, the count stays.
    EXPECT_EQ(coins(), 40);
    EXPECT_EQ(claimsText(), "10");

    // The host's report does the rest: the balance goes from 40 to 60 and the claims from 10 to 9,
    // both on screen and in the store.
    fireHost("watchVideoCompleteFree1");
    harness().advance(0.05);
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(claimsText(), "9");
    EXPECT_EQ(storedClaims(), 9);
    EXPECT_EQ(textOf(navWidget("Label_Coin")), "60");
    // The button now shows the countdown and takes no taps.
    EXPECT_TRUE(timeImage()->isVisible());
    // No more than 0.35 s have passed since the tap on Img_Get, so the two-minute countdown still
    // shows its full length.
    EXPECT_EQ(textOf(widget(timeImage(), "Text_time")), "02:00");
    EXPECT_FALSE(button->isTouchEnabled());
    // By now the pop-up must have closed by itself, and the balance shows that the callback paid
    // no second time.
    harness().advance(2.5);
    EXPECT_EQ(freeCoin(), nullptr);
    EXPECT_EQ(coins(), 60);

    // While the countdown runs a tap opens nothing.
    tapNode(button);
    harness().advance(0.3);
    EXPECT_EQ(freeCoin(), nullptr);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(ShopTest, SecondFreeCoinCallbackPaysTheSame) {
    adsReady(true);
    enterGame();
    ASSERT_NE(openShop(), nullptr);
    claimThroughPopup();
    // A different callback name from the test above, with the same result: 20 coins on an empty
    // balance and one claim fewer.
    fireHost("watchVideoCompleteFree2");
    harness().advance(0.05);
    EXPECT_EQ(coins(), 20);
    EXPECT_EQ(claimsText(), "9");
}

TEST_F(ShopTest, WithoutAnAdvertTheClaimTakesNothing) {
    enterGame();
    ASSERT_NE(openShop(), nullptr);
    // Without advert switches the button is dimmed and takes no taps.
    EXPECT_FALSE(shop()->getFreeCoinButton()->isTouchEnabled());
    // The dimmed button cannot open the pop-up, so it is created directly and added to the shop to
    // reach its Img_Get button.
    FreeCoin* popup = FreeCoin::create();
    ASSERT_NE(popup, nullptr);
    shop()->addChild(popup, 10);
    harness().advance(0.3);
    takeHostCalls();
    ASSERT_TRUE(tapIn(popup, "Img_Get"));
    harness().advance(0.3);
    // Still true: without an advert the claim must not start the countdown, or the player would
    // wait for nothing. No advert call may reach the host either.
    EXPECT_TRUE(KelSDK::instance()->IsOnlineRewardComing());
    std::vector<std::string> calls = takeHostCalls();
    EXPECT_EQ(countCalls(calls, "playVideoAD"), 0);
    EXPECT_EQ(countCalls(calls, "showGift"), 0);
}

TEST_F(ShopTest, CountdownEndMakesTheButtonTouchableAgainWhenAnAdvertIsReady) {
    adsReady(true);
    enterGame();
    // Starts the countdown without a claim, so the shop must pick up one that was running before
    // it opened.
    ASSERT_TRUE(KelSDK::instance()->GetOnlineReward_func());
    ASSERT_NE(openShop(), nullptr);
    engine::ui::Widget* button = shop()->getFreeCoinButton();
    EXPECT_TRUE(timeImage()->isVisible());
    EXPECT_FALSE(button->isTouchEnabled());
    // With the 0.7 s spent in openShop(), 60.7 s have passed and the label reads 01:00. Another 61
    // s make 121.7 s, just beyond the two minutes.
    harness().advance(60.0);
    EXPECT_EQ(textOf(widget(timeImage(), "Text_time")), "01:00");
    harness().advance(61.0);
    EXPECT_FALSE(timeImage()->isVisible());
    EXPECT_TRUE(button->isTouchEnabled());
    tapNode(button);
    harness().advance(0.3);
    EXPECT_NE(freeCoin(), nullptr);
}

TEST_F(ShopTest, LastClaimShowsZeroAndKeepsTheButtonOffForThePeriod) {
    adsReady(true);
    enterGame();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // One claim is left in a period that starts now, so opening the shop does not refill the count
    // to 10.
    store->setIntegerForKey(ShopForm::KEY_CLAIMS_LEFT, 1);
    store->setIntegerForKey(ShopForm::KEY_PERIOD_START, now());
    ASSERT_NE(openShop(), nullptr);
    EXPECT_EQ(claimsText(), "1");
    claimThroughPopup();
    fireHost("watchVideoCompleteFree1");
    harness().advance(0.05);
    EXPECT_EQ(claimsText(), "0");
    EXPECT_EQ(storedClaims(), 0);
    EXPECT_FALSE(shop()->getFreeCoinButton()->isEnabled());
    harness().advance(2.5);
    closeShop();

    // Reopened within the period, after the countdown: still off.
    harness().advance(121.0);
    ASSERT_NE(openShop(), nullptr);
    EXPECT_EQ(claimsText(), "0");
    EXPECT_FALSE(shop()->getFreeCoinButton()->isEnabled());
    tapNode(shop()->getFreeCoinButton());
    harness().advance(0.3);
    EXPECT_EQ(freeCoin(), nullptr);
}
