// The menu's gift corner, video badge and rate badge, the video-gift and rating pop-ups,
// and the coins the host's native callbacks pay (each once).
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/Rate.h"
#include "GUI/Game/Forms/VideoRewardForm.h"
#include "NavMenuFixture.h"
#include "engine/SkeletonAnimation.h"
#include "engine/UserDefault.h"
#include "support/DrawnCheck.h"

namespace {

// Plays the host's side of the reward features in a running game: the tests script its answers,
// tap menu widgets or fire its native callbacks, then advance the harness clock and read widgets,
// coins and stored flags. Answers that decide what the menu shows on entry are set before
// enterGame(). Results are looked up after a wait, because pop-ups and payments arrive some time
// after the tap or callback. The pop-up getters search UIManager afresh on every call and give
// null when the form is not open, so the same getter proves both opening and closing.
class RewardsTest : public NavMenuFixture {
  protected:
    VideoRewardForm* videoPopup() {
        return dynamic_cast<VideoRewardForm*>(UIManager::findForm(WINDOW_ID_VIDEO_REWARD));
    }
    Rate* ratePopup() { return dynamic_cast<Rate*>(UIManager::findForm(WINDOW_ID_RATE)); }
    // Null both when the corner block is missing and when the block has no child with the
    // animation's tag yet.
    engine::Node* giftBox() {
        engine::Node* block = navWidget("Panel_AdBlock");
        return block ? block->getChildByTag(NavMenuForm::TAG_GIFT_ANIMATION) : nullptr;
    }
    // GiftCornerStaysEmptyWithoutAdverts leaves these three answers out, and its corner keeps
    // AD_KIND_NONE.
    void adsReady() {
        answerHost("isIncludeAd", true);
        answerHost("isShowJiLi", true);
        answerHost("hasAwardVideoAd", true);
    }
};

}  // namespace

// The times add up from enterGame(): the first check falls at 2 s and the box is due 40 s later,
// at 42 s. The test looks at 2.1 s and 38.1 s, when there must be no box, and at 42.1 s, when it
// must be there.
TEST_F(RewardsTest, GiftCornerShowsTheBoxFortySecondsAfterTheFirstCheckWhenAnAdvertIsReady) {
    adsReady();
    enterGame();
    engine::ui::Widget* block = navWidget("Panel_AdBlock");
    // The first check, 2 s in, changes the corner to nothing at once.
    harness().advance(2.1);
    EXPECT_TRUE(block->isVisible());
    EXPECT_EQ(block->getTag(), NavMenuForm::AD_KIND_NONE);
    EXPECT_EQ(giftBox(), nullptr);
    // The form already holds the kind it has chosen, while the block's tag still names what is on
    // display. The two differ until the wait is over.
    EXPECT_EQ(nav_->getAdKind(), NavMenuForm::AD_KIND_GIFT_BOX);
    harness().advance(36.0);
    EXPECT_EQ(giftBox(), nullptr);
    harness().advance(4.0);
    ASSERT_NE(giftBox(), nullptr);
    EXPECT_EQ(block->getTag(), NavMenuForm::AD_KIND_GIFT_BOX);
    EXPECT_FALSE(block->isTouchEnabled());
    // The box takes taps once its appearing animation fires its event.
    harness().advance(0.6);
    EXPECT_TRUE(block->isTouchEnabled());

    tapNode(block);
    harness().advance(0.3);
    VideoRewardForm* popup = videoPopup();
    ASSERT_NE(popup, nullptr);
    // The corner's check runs as an action on the block, so none may run while the pop-up is open.
    // The count above zero after closing shows that the check has begun again.
    EXPECT_FALSE(block->getNumberOfRunningActions() > 0);
    // Closing the pop-up hides the block and starts the corner's check over.
    harness().advance(0.7);
    ASSERT_TRUE(tapIn(popup, "Btn_Close"));
    harness().advance(0.3);
    EXPECT_FALSE(block->isVisible());
    EXPECT_GT(block->getNumberOfRunningActions(), 0u);
    // The block must be hidden 0.3 s after the tap on the close button, while the pop-up itself
    // has 0.8 s to leave UIManager.
    harness().advance(0.5);
    EXPECT_EQ(videoPopup(), nullptr);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RewardsTest, GiftCornerStaysEmptyWithoutAdverts) {
    enterGame();
    // Well past the 42 s at which the box appears when an advert is ready, so the empty corner is
    // not just an early look.
    harness().advance(100.0);
    EXPECT_EQ(giftBox(), nullptr);
    EXPECT_EQ(navWidget("Panel_AdBlock")->getTag(), NavMenuForm::AD_KIND_NONE);
}

TEST_F(RewardsTest, AdPanelPlaceZeroIsItsLayoutSpotAndPlaceOneTheSecondMark) {
    enterGame();
    engine::ui::Widget* corner = navWidget("Panel_AdLayout");
    // Place one comes first so that the return to place zero has to move the panel, not merely
    // find it where the layout put it.
    nav_->showAdPanelWith(1);
    EXPECT_EQ(corner->getPosition(), navWidget("Img_AdPos2")->getPosition());
    nav_->showAdPanelWith(0);
    EXPECT_EQ(corner->getPosition(), engine::Vec2(10, 10));
    nav_->hideAdPanel();
    EXPECT_FALSE(corner->isVisible());
}

TEST_F(RewardsTest, VideoBadgeAppearsOnceTheHostCanPlayAVideo) {
    enterGame();
    engine::ui::Widget* ask = navWidget("Img_VideoAd");
    takeHostCalls();
    tapNode(ask);
    harness().advance(0.3);
    std::vector<std::string> calls = takeHostCalls();
    EXPECT_EQ(countCalls(calls, "playRewardVideo"), 1);
    EXPECT_EQ(countCalls(calls, "censusEventTimes (Ljava/lang/String;)V UMEVENT_GIFT"), 1);
    // The host has been asked but does not yet report a playable video, so the reward badge must
    // stay hidden however long the player waits here. The answer changes mid-run, which means the
    // menu has to ask again after the tap; 2.1 s must be enough for it to notice.
    harness().advance(5.0);
    EXPECT_FALSE(navWidget("Img_VideoReward")->isVisible());
    // The asking badge takes no more taps once used, and that still holds after the reward badge
    // has appeared.
    EXPECT_FALSE(ask->isTouchEnabled());
    answerHost("canPlayVideo", true);
    harness().advance(2.1);
    EXPECT_TRUE(navWidget("Img_VideoReward")->isVisible());
    EXPECT_EQ(ask->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(ask->isTouchEnabled());

    // The badge opens the gift pop-up.
    tapNode(navWidget("Img_VideoReward"));
    harness().advance(0.3);
    EXPECT_NE(videoPopup(), nullptr);
}

TEST_F(RewardsTest, GiftVideoPaysTwentyCoinsOnceThroughTheHostCallback) {
    setCoins(100);
    enterGame();
    fireHost("watchVideoCompleteGift");
    // The callback pays nothing on the spot. The balance is still 100 right after fireHost and
    // becomes 120 once the clock has moved 0.05 s.
    EXPECT_EQ(coins(), 100);
    harness().advance(0.05);
    EXPECT_EQ(coins(), 120);
    EXPECT_EQ(textOf(navWidget("Label_Coin")), "120");
    harness().advance(0.2);
    auto* popup = dynamic_cast<BuySuccessForm*>(UIManager::findForm(WINDOW_ID_BUY_SUCCESS));
    ASSERT_NE(popup, nullptr);
    // A pop-up of the scene, over the menu and whatever pop-up is open.
    EXPECT_NE(popup->getParent(), nav_);
    EXPECT_TRUE(bdtest::isDrawn(popup->findNodeByName(BuySuccessForm::PICTURE_NAME)));
    EXPECT_EQ(popup->getNumber(), 20);
    // Three more seconds, with the success pop-up already shown, must not pay the 20 coins again.
    harness().advance(3.0);
    EXPECT_EQ(coins(), 120);
}

TEST_F(RewardsTest, GiftRewardRisesAboveTheOpenVideoPopupAndTheBackKeyClosesItFirst) {
    enterGame();
    VideoRewardForm* video = VideoRewardForm::createInst();
    ASSERT_NE(video, nullptr);
    video->show();
    harness().advance(1.0);
    engine::Node* videoButton = video->findNodeByName("Btn_Video");
    // The baseline for the stacking check: the button is drawn now, must not be while the reward
    // covers it, and must be again once the reward is closed.
    EXPECT_TRUE(bdtest::isDrawn(videoButton));

    fireHost("watchVideoCompleteGift");
    // Risen, and its burst of sparkles over.
    harness().advance(1.0);
    auto* reward = dynamic_cast<BuySuccessForm*>(UIManager::findForm(WINDOW_ID_BUY_SUCCESS));
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(bdtest::isDrawn(reward->findNodeByName(BuySuccessForm::PICTURE_NAME)));
    EXPECT_TRUE(bdtest::isDrawn(reward->findNodeByName(BuySuccessForm::NUMBER_NAME)));
    EXPECT_FALSE(bdtest::isDrawn(videoButton));

    // A single back key takes away the topmost pop-up alone. The video pop-up has to survive as
    // the same instance, not as a newly opened one.
    harness().backKey();
    harness().advance(0.6);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
    EXPECT_EQ(videoPopup(), video);
    EXPECT_TRUE(bdtest::isDrawn(videoButton));
}

// The host's two advert answers for one run of the parameterised test.
struct GiftCase {
    bool video;
    bool interstitial;
    const char* expectedCall;  // null: the host is asked for nothing
};

// RewardsTest is already a gtest fixture, so the parameter comes in through WithParamInterface,
// which adds no second test base.
class VideoRewardButtonTest : public RewardsTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(VideoRewardButtonTest, VideoButtonAsksForAGiftAdvertAndStaysOpen) {
    const GiftCase& c = GetParam();
    answerHost("hasAwardVideoGiftAd", c.video);
    answerHost("hasAwardINTERSTITIALGiftAd", c.interstitial);
    enterGame();
    VideoRewardForm* popup = VideoRewardForm::createInst();
    ASSERT_NE(popup, nullptr);
    // The callback below captures these locals by reference, so the pop-up must report before the
    // test ends. lastReport starts as true, so reading false later proves that the callback wrote
    // it.
    int reported = 0;
    bool lastReport = true;
    popup->show();
    popup->setSubWindowCallback([&](bool watched) {
        ++reported;
        lastReport = watched;
    });
    harness().advance(1.0);
    takeHostCalls();
    ASSERT_TRUE(tapIn(popup, "Btn_Video"));
    std::vector<std::string> calls = takeHostCalls();
    // The video has priority: with both adverts ready the counts are 1 and 0, with the
    // interstitial alone 0 and 1, and with neither 0 and 0.
    EXPECT_EQ(countCalls(calls, "playVideoGiftAD"), c.video ? 1 : 0);
    EXPECT_EQ(countCalls(calls, "showGiftAD"), !c.video && c.interstitial ? 1 : 0);
    EXPECT_EQ(videoPopup(), popup);
    EXPECT_EQ(reported, 0);

    // Closing without watching reports false, once.
    ASSERT_TRUE(tapIn(popup, "Btn_Close"));
    harness().advance(0.6);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(lastReport);
    EXPECT_EQ(videoPopup(), nullptr);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

// Both ready proves the priority, the interstitial alone proves the fallback, and neither proves
// that the button asks for nothing and still leaves the pop-up open.
INSTANTIATE_TEST_SUITE_P(Adverts, VideoRewardButtonTest,
                         ::testing::Values(GiftCase{true, true, "playVideoGiftAD"},
                                           GiftCase{false, true, "showGiftAD"},
                                           GiftCase{false, false, nullptr}));

TEST_F(RewardsTest, RateBadgeFollowsTheHostAndTheTwoStoredFlags) {
    // The first row is the one that shows the badge. The other rows each change a single input
    // from it, so each input is proved to hide the badge by itself.
    const struct {
        bool hostOffers, closed, rated, shown;
    } cases[] = {{true, false, false, true},
                 {false, false, false, false},
                 {true, true, false, false},
                 {true, false, true, false}};
    for (const auto& c : cases) {
        answerHost("isShowRate", c.hostOffers);
        // Both flags are written for every row, since a value left from the row before would
        // otherwise decide this one. They must be in place before enterGame(), after which the
        // badge is read at once.
        engine::UserDefault::getInstance()->setBoolForKey("rateclose", c.closed);
        engine::UserDefault::getInstance()->setBoolForKey("ifrate", c.rated);
        enterGame();
        EXPECT_EQ(navWidget("Img_Rate")->isVisible(), c.shown)
            << c.hostOffers << c.closed << c.rated;
    }
}

TEST_F(RewardsTest, RatePromptSendsThePlayerToRateAndTheHostRewardPaysFifty) {
    answerHost("isShowRate", true);
    setCoins(10);
    enterGame();
    ASSERT_TRUE(navWidget("Img_Rate")->isVisible());
    tapNode(navWidget("Img_Rate"));
    // The tap does not open the prompt immediately; it has to be there 0.6 s later.
    EXPECT_EQ(ratePopup(), nullptr);
    harness().advance(0.6);
    Rate* rate = ratePopup();
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->getParent(), nav_);
    harness().advance(0.3);

    takeHostCalls();
    ASSERT_TRUE(tapIn(rate, "Img_Get"));
    // The flag is stored with the tap itself, before the host is asked to open the rating and
    // before any coins are paid.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("ifrate", false));
    EXPECT_EQ(countCalls(takeHostCalls(), "comment"), 0);
    harness().advance(0.15);
    EXPECT_EQ(countCalls(takeHostCalls(), "comment"), 1);
    // Asking for a rating pays nothing. The balance moves from 10 to 60 only after the host's
    // rateReward callback.
    EXPECT_EQ(coins(), 10);
    // Nobody closes the prompt here: it must go by itself within 2.45 s of the tap.
    harness().advance(2.3);
    EXPECT_EQ(ratePopup(), nullptr);

    // The host reports the rating: 50 coins, once, and the badge goes.
    fireHost("rateReward");
    harness().advance(0.05);
    EXPECT_EQ(coins(), 60);
    EXPECT_FALSE(navWidget("Img_Rate")->isVisible());
    harness().advance(0.2);
    auto* popup = dynamic_cast<BuySuccessForm*>(UIManager::findForm(WINDOW_ID_BUY_SUCCESS));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getNumber(), 50);
    harness().advance(2.0);
    EXPECT_EQ(coins(), 60);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RewardsTest, RatePopupCloseLeavesTheFlagAlone) {
    enterGame();
    // Built directly and put on the menu, so the test depends neither on the host's offer nor on
    // the badge.
    Rate* rate = Rate::create();
    ASSERT_NE(rate, nullptr);
    nav_->addChild(rate, 10);
    harness().advance(0.3);
    ASSERT_TRUE(tapIn(rate, "Btn_Close"));
    harness().advance(0.6);
    EXPECT_EQ(ratePopup(), nullptr);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("ifrate", false));
}

TEST_F(RewardsTest, RateCloseCrossHidesTheBadgeForTheRun) {
    answerHost("isShowRate", true);
    enterGame();
    engine::ui::Widget* badge = navWidget("Img_Rate");
    // The cross lies inside the badge, whose own tap opens the prompt. The null ratePopup()
    // further down proves that this tap did not count as one on the badge.
    ASSERT_TRUE(tapIn(badge, "Img_Close"));
    harness().advance(0.3);
    // The flag is stored while the badge is still on screen: at 0.3 s both hold, and by 0.9 s the
    // badge must be gone.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("rateclose", false));
    EXPECT_TRUE(badge->isVisible());
    harness().advance(0.6);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_EQ(ratePopup(), nullptr);
    // Unfolding the menu applies the rule again: it stays hidden.
    tapNode(navWidget("Btn_Open"));
    // Read without advancing the clock, so the badge must not show even briefly when the menu
    // starts to unfold.
    EXPECT_FALSE(badge->isVisible());
}
