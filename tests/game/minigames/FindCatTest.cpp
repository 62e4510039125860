// Find the cat through taps on its boxes and virtual time: the preview and the rounds, the
// swaps and their speed, the pick, and the ways out through the game-over panel.
#include <algorithm>

#include "MiniGameFixture.h"
#include "MiniGames/Box.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "engine/ArmatureAnimation.h"
#include "engine/LayerColor.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr double TOLERANCE_SECONDS = 2.5 / 60;

class FindCatTest : public ArcadeGameFixture {
  protected:
    void start() {
        push(&MiniFindCatScene::createScene);
        ASSERT_NE(game(), nullptr);
    }
    MiniFindCatScene* game() const { return findLayer<MiniFindCatScene>(); }
    int movementOf(const Box* box) { return box->getAnimation()->getCurrentMovementIndex(); }
    Box* emptyBox() {
        for (Box* box : game()->getBoxes()) {
            if (box->getState() == BOXSTATE_EMPTY)
                return box;
        }
        return nullptr;
    }
    void tapBox(const Box* box) { harness().tap(game()->worldPointOf(box)); }
    // Through the countdown to the first round's boxes.
    void toFirstRound() {
        ASSERT_GE(advanceUntil([this] { return !game()->getBoxes().empty(); }, 3.0), 0);
    }
    void toPicking() {
        ASSERT_GE(
            advanceUntil([this] { return game()->getPhase() == MiniFindCatScene::PHASE_PICKING; },
                         10.0),
            0);
    }
    std::string labelText(const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(harness().find(name));
        return label ? label->getString() : "(none)";
    }
};

}  // namespace

TEST_F(FindCatTest, FromRoundThirtyOnEveryRoundUsesTheLastRow) {
    struct Case {
        int round;
        int boxes, swaps;
        float seconds;
        int points;
    };
    for (const Case& c : {Case{1, 2, 1, 0.75f, 1}, Case{5, 2, 4, 0.75f, 2}, Case{6, 3, 4, 0.5f, 2},
                          Case{15, 3, 6, 0.5f, 3}, Case{16, 4, 6, 0.3f, 4}, Case{29, 4, 8, 0.3f, 4},
                          Case{30, 4, 8, 0.3f, 5}, Case{57, 4, 8, 0.3f, 5}}) {
        const MiniFindCatScene::RoundData& row = MiniFindCatScene::roundData(c.round);
        EXPECT_EQ(row.boxCount, c.boxes) << "round " << c.round;
        EXPECT_EQ(row.swapCount, c.swaps) << "round " << c.round;
        EXPECT_FLOAT_EQ(row.swapSeconds, c.seconds) << "round " << c.round;
        EXPECT_EQ(row.points, c.points) << "round " << c.round;
    }
}

TEST_F(FindCatTest, TheCountdownShowsTwoEmptyBoxesThenTheFirstRoundHidesTheCat) {
    start();
    engine::Node* preview = game()->getChildByTag(MiniFindCatScene::PREVIEW_TAG);
    ASSERT_NE(preview, nullptr);
    EXPECT_FLOAT_EQ(preview->getScale(), 0.8f);
    ASSERT_EQ(preview->getChildrenCount(), 2u);
    for (engine::Node* child : preview->getChildren()) {
        auto* box = dynamic_cast<Box*>(child);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(movementOf(box), Box::MOVEMENT_IDLE_EMPTY);
    }
    EXPECT_EQ(game()->getPhase(), MiniFindCatScene::PHASE_BUSY);
    EXPECT_EQ(labelText("Label_Target"), "20");
    harness().step();
    EXPECT_EQ(audio()->eventsOf(Kind::MUSIC_PLAY, "/catbg.ogg").size(), 1u);
    EXPECT_TRUE(audio()->isMusicLooping());

    // The countdown lasts 2.4 s; then the preview goes and round 1 stands.
    harness().advance(2.3);
    EXPECT_NE(game()->getChildByTag(MiniFindCatScene::PREVIEW_TAG), nullptr);
    EXPECT_TRUE(game()->getBoxes().empty());
    toFirstRound();
    EXPECT_EQ(game()->getChildByTag(MiniFindCatScene::PREVIEW_TAG), nullptr);
    std::vector<Box*> boxes = game()->getBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(game()->getRound(), 2);
    int cats = 0;
    for (int place = 0; place < 2; ++place) {
        Box* box = game()->boxOnPlace(place);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getPosition(), game()->getPlaces()[place]);
        EXPECT_EQ(box->getLocalZOrder(), 2);
        bool cat = place == game()->getCatPlace();
        cats += cat ? 1 : 0;
        EXPECT_EQ(box->getState(), cat ? BOXSTATE_CAT : BOXSTATE_EMPTY);
        EXPECT_EQ(movementOf(box), cat ? Box::MOVEMENT_IDLE_CAT : Box::MOVEMENT_IDLE_EMPTY);
    }
    EXPECT_EQ(cats, 1);
    harness().advance(0.25);
    EXPECT_FLOAT_EQ(game()->getBoxLayer()->getScale(), 0.9f);
}

// Right picks all the way to round 16: every round follows its row, waits 2 s, swaps in
// the row's time per swap with the cat's box moving first, keeps the cat in the box it was
// shown under, and pays the row's points. A wrong pick then ends a won game.
TEST_F(FindCatTest, RightPicksThroughSixteenRoundsFollowTheTableAndWin) {
    start();
    toFirstRound();
    int expectedScore = 0;
    for (int round = 1; round <= 16; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const MiniFindCatScene::RoundData& row = MiniFindCatScene::roundData(round);
        ASSERT_EQ(game()->getRound(), round + 1);
        ASSERT_EQ(game()->getBoxCount(), row.boxCount);
        ASSERT_EQ(static_cast<int>(game()->getBoxes().size()), row.boxCount);
        EXPECT_EQ(game()->getSwapCount(), row.swapCount);
        EXPECT_FLOAT_EQ(game()->getSwapTime(), row.swapSeconds);
        EXPECT_EQ(game()->getScore(), expectedScore);
        int catPlace = game()->getCatPlace();
        Box* cat = game()->boxOnPlace(catPlace);
        ASSERT_NE(cat, nullptr);
        ASSERT_EQ(cat->getState(), BOXSTATE_CAT);

        double idle = advanceUntil([this] { return game()->getSwapsDone() == 1; }, 5.0);
        EXPECT_NEAR(idle, MiniFindCatScene::IDLE_SECONDS, TOLERANCE_SECONDS);
        // The cat's box moves first.
        EXPECT_NE(cat->getTarget(), catPlace);
        EXPECT_GT(cat->getNumberOfRunningActions(), 0u);
        // Each swap lasts the row's time; picking starts when the last one has ended.
        for (int swap = 2; swap <= row.swapCount + 1; ++swap) {
            double swapping = advanceUntil(
                [this, swap] {
                    return game()->getSwapsDone() == swap ||
                           game()->getPhase() == MiniFindCatScene::PHASE_PICKING;
                },
                2.0);
            EXPECT_NEAR(swapping, row.swapSeconds, TOLERANCE_SECONDS) << "swap " << swap - 1;
        }
        EXPECT_EQ(game()->getPhase(), MiniFindCatScene::PHASE_PICKING);
        EXPECT_EQ(game()->getSwapsDone(), row.swapCount);

        // Every box stands on its place, in the z-order of the place; the cat is still in
        // its box.
        std::vector<int> places;
        for (Box* box : game()->getBoxes()) {
            places.push_back(box->getTarget());
            EXPECT_EQ(box->getPosition(), game()->getPlaces()[box->getTarget()]);
            EXPECT_EQ(box->getLocalZOrder(), MiniFindCatScene::zOrderOfPlace(box->getTarget()));
            EXPECT_EQ(box->getState(), box == cat ? BOXSTATE_CAT : BOXSTATE_EMPTY);
        }
        std::sort(places.begin(), places.end());
        for (int i = 0; i < row.boxCount; ++i)
            EXPECT_EQ(places[i], i);

        tapBox(cat);
        EXPECT_TRUE(game()->isCatFound());
        EXPECT_TRUE(cat->getSelected());
        expectedScore += row.points;
        if (round < 16) {
            // The next round comes 2 s after the pick, when the points have arrived.
            double next =
                advanceUntil([this, round] { return game()->getRound() == round + 2; }, 3.0);
            EXPECT_NEAR(next, MiniFindCatScene::NEXT_ROUND_SECONDS, TOLERANCE_SECONDS);
        }
    }
    harness().advance(MiniFindCatScene::NEXT_ROUND_SECONDS + 0.1);
    EXPECT_EQ(game()->getScore(), expectedScore);
    ASSERT_GE(expectedScore, 20);
    toPicking();
    tapBox(emptyBox());
    ASSERT_GE(advanceUntil([this] { return gameOverShown(); }, 3.0), 0);
    EXPECT_TRUE(harness().isVisible("Img_Success_Title"));
    EXPECT_FALSE(harness().isVisible("Img_Fail_Title"));
    EXPECT_FALSE(harness().isVisible("Button_Retry"));
    harness().advance(1.5);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    EXPECT_EQ(results_, std::vector<int>{MINI_GAME_RESULT_WON});
    harness().step();
    EXPECT_EQ(harness().runningScene(), below_);
}

TEST_F(FindCatTest, TapsCountOnlyWhileThePlayerPicks) {
    start();
    toFirstRound();
    harness().advance(MiniFindCatScene::IDLE_SECONDS + 0.1);
    ASSERT_EQ(game()->getSwapsDone(), 1);
    Box* cat = game()->catBox();
    ASSERT_NE(cat, nullptr);
    // While swapping a tap on the cat's box changes nothing.
    tapBox(cat);
    EXPECT_FALSE(cat->getSelected());
    EXPECT_FALSE(game()->isCatFound());
    toPicking();
    // A tap between the boxes is taken but picks nothing.
    engine::Size win = harness().director()->getWinSize();
    harness().tap(engine::Vec2(win.width / 2, win.height * 0.1f));
    EXPECT_EQ(game()->getPhase(), MiniFindCatScene::PHASE_PICKING);
    for (Box* box : game()->getBoxes())
        EXPECT_FALSE(box->getSelected());
    // A second tap after a pick counts no more.
    audio()->clearEvents();
    tapBox(cat);
    tapBox(cat);
    EXPECT_EQ(game()->getPhase(), MiniFindCatScene::PHASE_BUSY);
    EXPECT_EQ(movementOf(cat), Box::MOVEMENT_OPEN_CAT);
    EXPECT_EQ(effectsOf("catmiaomiao"), 1u);
    // Round 1's point shows 0.5 s later and reaches the score 1.1 s after that.
    // (Both taps took four frames.)
    harness().advance(0.4);
    EXPECT_EQ(effectsOf("coin2"), 0u);
    harness().advance(0.15);
    EXPECT_EQ(effectsOf("coin2"), 1u);
    harness().advance(0.9);
    EXPECT_EQ(game()->getScore(), 0);
    harness().advance(0.15);
    EXPECT_EQ(game()->getScore(), 1);
    EXPECT_EQ(labelText("Label_Coin"), "1");
    EXPECT_EQ(effectsOf("coin1"), 1u);
}

TEST_F(FindCatTest, PausingStopsTheSwapsUntilTheGameResumes) {
    start();
    toFirstRound();
    harness().advance(MiniFindCatScene::IDLE_SECONDS + 0.2);
    Box* cat = game()->catBox();
    ASSERT_TRUE(harness().tap("Button_Pause"));
    engine::Vec2 halfway = cat->getPosition();
    ASSERT_NE(halfway, game()->getPlaces()[cat->getTarget()]);
    harness().advance(3.0);
    EXPECT_EQ(cat->getPosition(), halfway);
    EXPECT_EQ(game()->getPhase(), MiniFindCatScene::PHASE_BUSY);
    harness().advance(1.0);
    ASSERT_TRUE(harness().tap("Button_Close"));
    toPicking();
    EXPECT_EQ(cat->getPosition(), game()->getPlaces()[cat->getTarget()]);
}

TEST_F(FindCatTest, AWrongPickRevealsTheCatAndEndsALostGame) {
    start();
    toFirstRound();
    toPicking();
    Box* cat = game()->catBox();
    Box* wrong = emptyBox();
    ASSERT_NE(wrong, nullptr);
    audio()->clearEvents();
    tapBox(wrong);
    EXPECT_EQ(movementOf(wrong), Box::MOVEMENT_OPEN_WRONG);
    EXPECT_EQ(effectsOf("junk"), 1u);
    EXPECT_FALSE(game()->isCatFound());
    // The other boxes open 0.5 s later, showing the cat.
    harness().advance(0.45);
    EXPECT_EQ(movementOf(cat), Box::MOVEMENT_IDLE_CAT);
    harness().advance(0.1);
    EXPECT_EQ(movementOf(cat), Box::MOVEMENT_OPEN_CAT);
    EXPECT_EQ(movementOf(wrong), Box::MOVEMENT_OPEN_WRONG);
    // 2 s after the pick: the game-over panel of a lost game.
    harness().advance(1.4);
    EXPECT_FALSE(gameOverShown());
    harness().advance(0.1);
    ASSERT_TRUE(gameOverShown());
    EXPECT_EQ(game()->getPhase(), MiniBaseLayer::PHASE_OVER);
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_TRUE(harness().isVisible("Img_Fail_Title"));
    EXPECT_FALSE(harness().isVisible("Img_Success_Title"));
    EXPECT_EQ(audio()->eventsOf(Kind::MUSIC_PLAY, "/gameover.ogg").size(), 1u);
    // The round is not created again behind the panel.
    harness().advance(3.0);
    EXPECT_EQ(game()->getRound(), 2);

    // Quitting a lost game goes back to the list through the loading screen.
    ASSERT_TRUE(harness().tap("Button_Quit"));
    harness().step();
    EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
    EXPECT_TRUE(results_.empty());
}

TEST_F(FindCatTest, RetryingALostGameStartsANewOne) {
    start();
    toFirstRound();
    toPicking();
    tapBox(emptyBox());
    ASSERT_GE(advanceUntil([this] { return gameOverShown(); }, 3.0), 0);
    MiniFindCatScene* lost = game();
    harness().advance(1.5);
    ASSERT_TRUE(harness().tap("Button_Retry"));
    harness().step();
    ASSERT_NE(game(), nullptr);
    EXPECT_NE(game(), lost);
    EXPECT_EQ(game()->getScore(), 0);
    EXPECT_EQ(game()->getState(), MiniBaseLayer::STATE_PLAYING);
    EXPECT_NE(game()->getChildByTag(MiniFindCatScene::PREVIEW_TAG), nullptr);
    EXPECT_FALSE(gameOverShown());
    EXPECT_TRUE(results_.empty());
}
