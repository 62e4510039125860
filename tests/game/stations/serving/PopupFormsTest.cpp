// The praise board and the coin offer, driven by taps: the board hands over once and
// survives an owner that its callback takes away; the offer's video button asks once.
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/RewardForm.h"
#include "GUI/Game/Forms/WelldoneForm.h"
#include "JobFixture.h"
#include "engine/ui/Text.h"

namespace {

class PopupFormsTest : public JobFixture {
  protected:
    // The board inside an owner node on the scene, as a station shows it.
    WelldoneForm* showBoard(engine::Node*& owner) {
        owner = engine::Node::create();
        scene_->addChild(owner, 5);
        WelldoneForm* board = WelldoneForm::create();
        owner->addChild(board, WelldoneForm::Z_BOARD);
        return board;
    }
    void tapClose(WelldoneForm* board) {
        harness().tap(worldCenter(board->findNodeByName("Btn_Close")));
    }
    int alertCount() const {
        int count = 0;
        for (engine::Node* child : scene_->getChildren())
            count += dynamic_cast<AlertDialog*>(child) ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(PopupFormsTest, TheBoardCheersHidesTheMenuAndRevealsItsCloseButtonAfterASecond) {
    engine::Node* owner = nullptr;
    WelldoneForm* board = showBoard(owner);
    harness().step();
    EXPECT_FALSE(scene_->getNavForm()->isVisible());
    EXPECT_FLOAT_EQ(board->findNodeByName("Btn_Close")->getScaleX(), 0.0f);
    harness().advance(0.6);
    int cheers = 0;
    for (int id = 1006; id <= 1011; ++id)
        cheers += countSound(id);
    EXPECT_EQ(cheers, 1);
    harness().advance(1.0);
    EXPECT_FLOAT_EQ(board->findNodeByName("Btn_Close")->getScaleX(), 1.0f);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(PopupFormsTest, ClosingBeforeACallbackIsSetDoesNothing) {
    engine::Node* owner = nullptr;
    WelldoneForm* board = showBoard(owner);
    harness().advance(1.6);
    tapClose(board);
    EXPECT_TRUE(board->isVisible());
    EXPECT_FALSE(board->isClosed());
}

// The station's callback moves the stage, which frees the station and the board with it;
// the steps after that (the notification) still run, and only once for two taps.
TEST_F(PopupFormsTest, TheCallbackMayFreeTheBoardsOwnerAndRunsOnce) {
    engine::Node* owner = nullptr;
    WelldoneForm* board = showBoard(owner);
    int calls = 0;
    board->setCallback([this, owner, &calls] {
        scene_->removeChild(owner, true);
        engine::NotificationCenter::getInstance()->postNotification("ENotify_FinishJob");
        ++calls;
    });
    harness().advance(1.6);
    engine::Vec2 close = worldCenter(board->findNodeByName("Btn_Close"));
    harness().tap(close);
    harness().tap(close);
    harness().advance(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finishJobWindows_.size(), 1u);
}

TEST_F(PopupFormsTest, TheOfferShowsItsCoinsAndWithoutAVideoShowsDialogFiveOnly) {
    setCoins(4);
    RewardForm* offer = RewardForm::create();
    ASSERT_NE(offer, nullptr);
    offer->show();
    harness().advance(1.0);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_REWARD), offer);
    auto gold = [offer](const char* button) {
        return static_cast<engine::ui::Text*>(
                   offer->findNodeByName(button)->findNodeByName("Txt_Gold"))
            ->getString();
    };
    EXPECT_EQ(gold("Btn_Minigame"), "50");
    EXPECT_EQ(gold("Btn_Video"), "20");

    engine::Vec2 video = worldCenter(offer->findNodeByName("Btn_Video"));
    // A touch that slides off the button is cancelled: nothing is asked.
    harness().press(video);
    harness().move(engine::Vec2(video.x + 400, video.y));
    harness().release(engine::Vec2(video.x + 400, video.y));
    harness().advance(0.5);
    EXPECT_EQ(alertCount(), 0);
    // Two quick taps ask once; no video can play here, so the no-video message shows.
    harness().tap(video);
    harness().tap(video);
    harness().advance(0.5);
    EXPECT_EQ(alertCount(), 1);
    EXPECT_EQ(coins(), 4);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(PopupFormsTest, AWatchedVideoPaysTwentyAndShowsTheRewardThenTheCloseRemovesTheOffer) {
    setCoins(1);
    RewardForm* offer = RewardForm::create();
    offer->show();
    harness().advance(1.0);
    // What the video button does once the host reports a video is available.
    offer->finishVideoWatch("Video_Other");
    EXPECT_EQ(coins(), 1);
    offer->finishVideoWatch(RewardForm::VIDEO_KEY);
    EXPECT_EQ(coins(), 21);
    harness().advance(1.1);
    BuySuccessForm* reward = nullptr;
    for (engine::Node* child : offer->getChildren())
        reward = reward ? reward : dynamic_cast<BuySuccessForm*>(child);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->getNumber(), 20);

    int callbacks = 0;
    offer->setCallback([&callbacks] { ++callbacks; });
    harness().tap(worldCenter(offer->findNodeByName("Btn_Close")));
    harness().advance(1.0);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_REWARD), nullptr);
    EXPECT_EQ(callbacks, 1);
}
