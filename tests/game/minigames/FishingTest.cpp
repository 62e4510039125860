// Fishing through taps and virtual time: the swinging line, the cast and the hook's tip,
// catching and landing fish, the waves, the clock, and the game's end behind its panel.
#include <algorithm>
#include <cmath>
#include <set>

#include "MiniGameFixture.h"
#include "MiniGames/Fish.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "engine/Action.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr double FISHING_TOLERANCE_SECONDS = 2.5 / 60;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

class FishingTest : public ArcadeGameFixture {
  protected:
    void start() {
        push(&MiniFishingScene::createScene);
        ASSERT_NE(game(), nullptr);
    }
    MiniFishingScene* game() const { return findLayer<MiniFishingScene>(); }
    float ropeAngle() { return game()->getRope()->getRotation(); }
    float ropeLength() { return game()->getRope()->getContentSize().width; }
    // Any tap casts: it is not a tap on a widget.
    void tapSea() { harness().tap(engine::Vec2(200, 200)); }
    void toSwinging() {
        ASSERT_GE(
            advanceUntil([this] { return game()->getPhase() == MiniFishingScene::PHASE_SWINGING; },
                         3.0),
            0);
    }
    // Waits for a swimming fish of that kind, then stops the waves so no other fish comes.
    Fish* waitForFishOfKind(FISH_KIND kind) {
        Fish* found = nullptr;
        advanceUntil(
            [this, kind, &found] {
                for (Fish* fish : game()->getFish()) {
                    if (fish->getData().kind == kind)
                        found = fish;
                }
                return found != nullptr;
            },
            90.0);
        game()->unschedule(MiniFishingScene::SCHEDULE_WAVE);
        return found;
    }
    // Casts, then puts the fish (its swim stopped) on the line `distance` from the origin,
    // ahead of the hook.
    void castTowards(Fish* fish, float distance) {
        tapSea();
        ASSERT_EQ(game()->getPhase(), MiniFishingScene::PHASE_CAST);
        float a = ropeAngle() * DEGREES_TO_RADIANS;
        const engine::Vec2& o = game()->getRopeOrigin();
        engine::Vec2 world(o.x + std::cos(a) * distance, o.y - std::sin(a) * distance);
        fish->stopAllActions();
        fish->setPosition(fish->getParent()->convertToNodeSpace(world));
    }
    std::string labelText(const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(harness().find(name));
        return label ? label->getString() : "(none)";
    }
};

}  // namespace

TEST_F(FishingTest, TheLineSwingsFromNinetyToOneThirtyFiveToFortyFiveForEver) {
    start();
    EXPECT_FLOAT_EQ(ropeAngle(), 90.0f);
    EXPECT_FLOAT_EQ(ropeLength(), 100.0f);
    EXPECT_EQ(game()->getRope()->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(game()->getHook()->getParent(), game()->getRope());
    // The line hangs from the boat's first dot, in the middle of the window.
    engine::Size win = harness().director()->getWinSize();
    EXPECT_FLOAT_EQ(game()->getRopeOrigin().x, win.width / 2);
    EXPECT_EQ(labelText("Label_Time"), "2:00");
    EXPECT_EQ(labelText("Label_Target"), "35");

    // Frame by frame for 11 s: it turns at 135 and 45 degrees, 2.5 s (150 frames) per leg,
    // and never beyond. The scene enters at the end of the frame that pushed it, so the
    // swing's first step comes with the first frame here and evaluates at elapsed 0: every
    // reading lags the frame count by one.
    constexpr float DEGREES_PER_FRAME = 45.0f / 150;
    std::vector<float> angles{ropeAngle()};
    for (int frame = 0; frame < 11 * 60; ++frame) {
        harness().step();
        angles.push_back(ropeAngle());
    }
    struct Turn {
        size_t frame;
        float degrees;
    };
    std::vector<Turn> turns;
    for (size_t i = 1; i + 1 < angles.size(); ++i) {
        float before = angles[i] - angles[i - 1];
        float after = angles[i + 1] - angles[i];
        if ((before > 0 && after <= 0) || (before < 0 && after >= 0))
            turns.push_back({i, angles[i]});
    }
    ASSERT_EQ(turns.size(), 4u);
    const float expected[] = {135.0f, 45.0f, 135.0f, 45.0f};
    for (size_t k = 0; k < turns.size(); ++k) {
        EXPECT_NEAR(turns[k].degrees, expected[k], 0.01f) << "turn " << k;
        // Rounding where one leg hands over to the next may move a turn by one frame.
        EXPECT_NEAR(turns[k].frame, 150.0 * (k + 1) + 1, 1.0) << "turn " << k;
    }
    EXPECT_GE(*std::min_element(angles.begin(), angles.end()), 45.0f - 0.01f);
    EXPECT_LE(*std::max_element(angles.begin(), angles.end()), 135.0f + 0.01f);
    // The first leg, frame by frame: still at 90 in its first frame, halfway one frame
    // after frame 75.
    EXPECT_FLOAT_EQ(angles[1], 90.0f);
    for (size_t frame : {2u, 30u, 75u, 76u, 120u, 151u})
        EXPECT_NEAR(angles[frame], 90.0f + DEGREES_PER_FRAME * (frame - 1), 0.01f)
            << "frame " << frame;
    EXPECT_NEAR(angles[76], 112.5f, 0.01f);
}

TEST_F(FishingTest, ATapCastsOnlyAfterTheCountdownAndTheTipFollowsTheLine) {
    start();
    game()->unschedule(MiniFishingScene::SCHEDULE_WAVE);
    tapSea();
    EXPECT_EQ(game()->getPhase(), MiniFishingScene::PHASE_COUNTDOWN);
    EXPECT_EQ(game()->getHook()->getNumberOfRunningActions(), 0u);
    toSwinging();
    // The countdown took 2.4 s; the clock ran meanwhile.
    EXPECT_EQ(game()->getTimeLeft(), 118);

    tapSea();
    EXPECT_EQ(game()->getPhase(), MiniFishingScene::PHASE_CAST);
    EXPECT_NE(game()->getHook()->getActionByTag(MiniFishingScene::TAG_CAST), nullptr);
    float frozen = ropeAngle();
    // A second tap while the hook is out casts nothing more.
    tapSea();
    for (int frame = 0; frame < 40; ++frame) {
        harness().step();
        engine::Sprite* hook = game()->getHook();
        EXPECT_FLOAT_EQ(ropeAngle(), frozen);
        // The line follows the hook.
        EXPECT_FLOAT_EQ(ropeLength(), hook->getPositionX());
        float a = frozen * DEGREES_TO_RADIANS;
        float reach = ropeLength() + hook->getContentSize().height / 2;
        const engine::Vec2& o = game()->getRopeOrigin();
        engine::Vec2 tip = game()->hookTip();
        EXPECT_NEAR(tip.x, o.x + std::cos(a) * reach, 0.01f);
        EXPECT_NEAR(tip.y, o.y - std::sin(a) * reach, 0.01f);
        // The formula is where the hook really is: the centre of its picture.
        const engine::Size& k = hook->getContentSize();
        engine::Vec2 drawn = hook->convertToWorldSpace(engine::Vec2(k.width / 2, k.height / 2));
        EXPECT_NEAR(tip.x, drawn.x, 0.5f);
        EXPECT_NEAR(tip.y, drawn.y, 0.5f);
    }
    EXPECT_GT(ropeLength(), 100.0f);
}

TEST_F(FishingTest, ACastThatLeavesTheScreenReelsInAtOnceAndSwingsAgain) {
    start();
    game()->unschedule(MiniFishingScene::SCHEDULE_WAVE);
    toSwinging();
    audio()->clearEvents();
    tapSea();
    engine::Size win = harness().director()->getWinSize();
    double out = advanceUntil(
        [this] { return game()->getHook()->getActionByTag(MiniFishingScene::TAG_CAST) == nullptr; },
        3.5);
    ASSERT_GE(out, 0);
    // It turned back before the 3 s of the full cast, with its tip just off the screen.
    EXPECT_LT(out, 3.0);
    engine::Vec2 tip = game()->hookTip();
    EXPECT_TRUE(tip.x <= 0 || tip.x >= win.width || tip.y < 0);
    EXPECT_NE(game()->getHook()->getActionByTag(MiniFishingScene::TAG_REEL), nullptr);
    EXPECT_EQ(game()->getPhase(), MiniFishingScene::PHASE_CAST);
    ASSERT_GE(game()->getReelSoundId(), 0);
    auto reel = audio()->eventsOf(Kind::EFFECT_PLAY, "/rope.ogg");
    ASSERT_EQ(reel.size(), 1u);
    EXPECT_TRUE(reel[0].loop);

    // Reeling in takes 5 s per 700 points of line beyond the first 100.
    double expected = (ropeLength() - 100) / 700 * 5;
    double back = advanceUntil(
        [this] { return game()->getPhase() == MiniFishingScene::PHASE_SWINGING; }, 6.0);
    EXPECT_NEAR(back, expected, FISHING_TOLERANCE_SECONDS);
    EXPECT_FLOAT_EQ(ropeLength(), 100.0f);
    EXPECT_EQ(game()->getReelSoundId(), -1);
    EXPECT_EQ(audio()->eventsOf(Kind::EFFECT_STOP).size(), 1u);
    float before = ropeAngle();
    harness().advance(0.2);
    EXPECT_NE(ropeAngle(), before);
}

// A caught fish of each kind comes up on the hook (its swim stopped), lands on the boat
// and pays: points to the score, seconds on or off the clock.
TEST_F(FishingTest, ACaughtFishComesUpWithTheHookAndLandsPaying) {
    for (FISH_KIND kind : {FISH_KIND_POINTS, FISH_KIND_TIME_OFF, FISH_KIND_TIME_ADD}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        start();
        toSwinging();
        Fish* fish = waitForFishOfKind(kind);
        ASSERT_NE(fish, nullptr);
        engine::RefPtr<Fish> held(fish);
        const FishData& row = fish->getData();
        ASSERT_GE(
            advanceUntil([this] { return game()->getPhase() == MiniFishingScene::PHASE_SWINGING; },
                         8.0),
            0);
        castTowards(fish, 260);
        ASSERT_GE(advanceUntil([&] { return game()->getHookedFish() != nullptr; }, 2.0), 0);
        ASSERT_EQ(game()->getHookedFish(), fish);
        EXPECT_EQ(fish->getParent(), game()->getHook());
        EXPECT_EQ(fish->getAnchorPoint(), row.hookAnchor);
        EXPECT_FLOAT_EQ(fish->getRotation(), row.hookRotation);
        EXPECT_FLOAT_EQ(fish->getScaleX(), 1.0f);
        EXPECT_EQ(fish->getChildrenCount(), 0u);
        std::vector<Fish*> swimming = game()->getFish();
        EXPECT_EQ(std::count(swimming.begin(), swimming.end(), fish), 0);
        EXPECT_EQ(game()->getHook()->getActionByTag(MiniFishingScene::TAG_CAST), nullptr);
        EXPECT_NE(game()->getHook()->getActionByTag(MiniFishingScene::TAG_REEL), nullptr);
        // Taken off its parent, it no longer swims: it stays where the hook holds it.
        engine::Vec2 onHook = fish->getPosition();
        harness().step();
        EXPECT_EQ(fish->getPosition(), onHook);

        double expected = row.reelFactor * 5 * (ropeLength() - 100) / 700;
        int scoreBefore = game()->getScore();
        audio()->clearEvents();
        double reeled = advanceUntil([&] { return fish->getParent() != game()->getHook(); }, 6.0);
        EXPECT_NEAR(reeled, expected, FISHING_TOLERANCE_SECONDS);
        EXPECT_EQ(fish->getParent(), game());
        EXPECT_EQ(fish->getLocalZOrder(), MiniFishingScene::Z_LANDING_FISH);
        EXPECT_EQ(game()->getPhase(), MiniFishingScene::PHASE_SWINGING);
        EXPECT_EQ(game()->getReelSoundId(), -1);

        if (kind == FISH_KIND_POINTS) {
            EXPECT_EQ(effectsOf("coin2"), 1u);
            // Each point flies for 1.3 s.
            harness().advance(1.25);
            EXPECT_EQ(game()->getScore(), scoreBefore);
            harness().advance(0.1);
            EXPECT_EQ(game()->getScore(), scoreBefore + row.value);
            EXPECT_EQ(effectsOf("coin1"), static_cast<size_t>(row.value));
            EXPECT_EQ(labelText("Label_Coin"), std::to_string(row.value));
        } else {
            bool off = kind == FISH_KIND_TIME_OFF;
            EXPECT_EQ(effectsOf("damage"), off ? 1u : 0u);
            // The clock lands 1.3 s later; just before, put the clock where the edge case
            // wants it (adding 10 s at 115 s gives 120 s).
            harness().advance(1.25);
            int set = off ? 60 : 115;
            game()->setTimeLeft(set);
            const char* sound = off ? "decreasetime" : "increasetime";
            ASSERT_GE(advanceUntil([&] { return effectsOf(sound) == 1; }, 0.2), 0);
            EXPECT_EQ(game()->getTimeLeft(), off ? set - row.value : 120);
            EXPECT_EQ(game()->getScore(), scoreBefore);
        }
        // The landed fish jumps to the boat in 1 s and goes.
        harness().advance(0.1);
        EXPECT_EQ(fish->getParent(), nullptr);
    }
}

TEST_F(FishingTest, TheBigFishTakesTwiceAsLongToReelIn) {
    EXPECT_FLOAT_EQ(Fish::data(FISH_ID_8).reelFactor, 2.0f);
    for (int id = FISH_ID_0; id < FISH_ID_8; ++id)
        EXPECT_FLOAT_EQ(Fish::data(id).reelFactor, 1.0f);
    // Draws map to rows by their chances.
    struct Case {
        int r;
        FISH_ID id;
    };
    for (const Case& c :
         {Case{0, FISH_ID_0}, Case{9, FISH_ID_0}, Case{10, FISH_ID_1}, Case{29, FISH_ID_1},
          Case{39, FISH_ID_2}, Case{49, FISH_ID_3}, Case{54, FISH_ID_4}, Case{69, FISH_ID_5},
          Case{79, FISH_ID_6}, Case{94, FISH_ID_7}, Case{95, FISH_ID_8}, Case{99, FISH_ID_8}})
        EXPECT_EQ(Fish::idForDraw(c.r), c.id) << "draw " << c.r;
}

TEST_F(FishingTest, WavesEveryThirdBringTwoOrThreeFishTheLaterOnesDelayed) {
    start();
    engine::Size win = harness().director()->getWinSize();
    // Every fish seen stays referenced, so a new fish can never take the address of one
    // that swam off and was freed.
    std::set<Fish*> seen;
    std::vector<engine::RefPtr<Fish>> kept;
    std::vector<size_t> perWave;
    for (int wave = 0; wave < 10; ++wave) {
        ASSERT_GE(advanceUntil([&] { return game()->getWaveCount() == wave + 1; }, 2.5), 0);
        std::vector<Fish*> fresh;
        for (Fish* fish : game()->getFish()) {
            if (seen.insert(fish).second) {
                kept.emplace_back(fish);
                fresh.push_back(fish);
            }
        }
        perWave.push_back(fresh.size());
        for (size_t i = 0; i < fresh.size(); ++i) {
            Fish* fish = fresh[i];
            const engine::Size& size = fish->getContentSize();
            bool right = fish->getDirection() == FISH_DIRECTION_RIGHT;
            EXPECT_FLOAT_EQ(fish->getPositionX(),
                            right ? -size.width / 2 : win.width + size.width / 2);
            EXPECT_FLOAT_EQ(fish->getScaleX(), right ? -1.0f : 1.0f);
            EXPECT_GE(fish->getPositionY(), 100 + size.height / 2);
            EXPECT_LT(fish->getPositionY(), 390 - size.height / 2);
            EXPECT_EQ(fish->getLocalZOrder(), MiniFishingScene::Z_FISH);
        }
        // The first fish swims at once, the others wait at least 0.1 s.
        harness().advance(0.05);
        for (size_t i = 0; i < fresh.size(); ++i) {
            const engine::Size& size = fresh[i]->getContentSize();
            float startX = fresh[i]->getDirection() == FISH_DIRECTION_RIGHT
                               ? -size.width / 2
                               : win.width + size.width / 2;
            if (i == 0)
                EXPECT_NE(fresh[i]->getPositionX(), startX) << "wave " << wave;
            else
                EXPECT_FLOAT_EQ(fresh[i]->getPositionX(), startX) << "wave " << wave;
        }
    }
    for (int wave = 0; wave < 10; ++wave) {
        if (wave >= 1 && wave % 3 == 0) {
            EXPECT_GE(perWave[wave], 2u) << "wave " << wave;
            EXPECT_LE(perWave[wave], 3u) << "wave " << wave;
        } else {
            EXPECT_EQ(perWave[wave], 1u) << "wave " << wave;
        }
    }
}

// A fish's height never hangs the game: a fish too tall for the band and a previous fish
// that shuts out the whole band both end with a height.
TEST_F(FishingTest, ChoosingAFishHeightAlwaysEnds) {
    // Taller than the band: no modulo by zero or a negative number.
    EXPECT_FLOAT_EQ(MiniFishingScene::chooseFishY(300, 0, 0), 0 + 150 + 100);
    EXPECT_FLOAT_EQ(MiniFishingScene::chooseFishY(290, 0, 0), 0 + 145 + 100);

    // The band of a 150-point fish is 175..314, all within 150 of 245: twenty draws, then
    // the last one is kept.
    engine::Random::seed(7);
    float y = MiniFishingScene::chooseFishY(150, 245, 150);
    uint64_t after = engine::Random::getState();
    engine::Random::seed(7);
    long last = 0;
    for (int draw = 0; draw < MiniFishingScene::HEIGHT_DRAWS; ++draw)
        last = engine::Random::nextInt();
    EXPECT_EQ(engine::Random::getState(), after);
    EXPECT_FLOAT_EQ(y, static_cast<float>(last % 140) + 75 + 100);

    // With room left the new fish keeps away from the previous one.
    for (int k = 0; k < 200; ++k) {
        float free = MiniFishingScene::chooseFishY(50, 200, 25);
        EXPECT_GE(free, 125);
        EXPECT_LT(free, 365);
        EXPECT_GE(std::fabs(free - 200), 25);
    }
}

TEST_F(FishingTest, TheClockEndsTheGameWithALoss) {
    start();
    toSwinging();
    game()->setTimeLeft(3);
    harness().advance(2.0);
    EXPECT_FALSE(gameOverShown());
    ASSERT_GE(advanceUntil([this] { return gameOverShown(); }, 1.1), 0);
    EXPECT_TRUE(game()->isTimeUp());
    EXPECT_EQ(game()->getTimeLeft(), 0);
    EXPECT_EQ(game()->getPhase(), MiniBaseLayer::PHASE_OVER);
    EXPECT_EQ(labelText("Label_Time"), "0:00");
    EXPECT_TRUE(harness().isVisible("Img_Fail_Title"));
    // No more waves, no more ticks, no cast behind the panel.
    int waves = game()->getWaveCount();
    harness().advance(4.5);
    EXPECT_EQ(game()->getWaveCount(), waves);
    EXPECT_EQ(game()->getTimeLeft(), 0);
    harness().tap(engine::Vec2(100, 100));
    EXPECT_EQ(game()->getHook()->getNumberOfRunningActions(), 0u);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    harness().step();
    EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
    EXPECT_TRUE(results_.empty());
}

// The clock runs out while a caught fish comes up: the game stays over. The landing does
// not reopen casting, its points do not count, and quitting is no win.
TEST_F(FishingTest, AFishLandingAfterTheEndChangesNothing) {
    start();
    toSwinging();
    Fish* fish = waitForFishOfKind(FISH_KIND_POINTS);
    ASSERT_NE(fish, nullptr);
    engine::RefPtr<Fish> held(fish);
    ASSERT_GE(advanceUntil(
                  [this] { return game()->getPhase() == MiniFishingScene::PHASE_SWINGING; }, 8.0),
              0);
    castTowards(fish, 300);
    ASSERT_GE(advanceUntil([&] { return game()->getHookedFish() == fish; }, 2.0), 0);
    // Already at the target: only the landed points would make this a win.
    game()->setScore(35 - fish->getData().value);
    game()->setTimeLeft(1);
    ASSERT_GE(advanceUntil([this] { return gameOverShown(); }, 1.1), 0);
    ASSERT_EQ(game()->getHookedFish(), fish);
    ASSERT_GE(advanceUntil([&] { return fish->getParent() != game()->getHook(); }, 6.0), 0);
    EXPECT_EQ(game()->getPhase(), MiniBaseLayer::PHASE_OVER);
    harness().advance(1.5);
    EXPECT_EQ(game()->getScore(), 35 - fish->getData().value);
    harness().tap(engine::Vec2(100, 100));
    EXPECT_EQ(game()->getHook()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(game()->getPhase(), MiniBaseLayer::PHASE_OVER);
    ASSERT_TRUE(harness().tap("Button_Quit"));
    harness().step();
    EXPECT_TRUE(results_.empty());
    EXPECT_NE(findLayer<MiniLoadingLayer>(), nullptr);
}

TEST_F(FishingTest, PausingHoldsTheLineAndTheHookAndResumingLetsThemGoOn) {
    start();
    game()->unschedule(MiniFishingScene::SCHEDULE_WAVE);
    toSwinging();
    // Paused while swinging: the line stops, and after resuming the next cast moves.
    ASSERT_TRUE(harness().tap("Button_Pause"));
    float still = ropeAngle();
    harness().advance(1.0);
    EXPECT_FLOAT_EQ(ropeAngle(), still);
    ASSERT_TRUE(harness().tap("Button_Close"));
    harness().advance(0.2);
    EXPECT_NE(ropeAngle(), still);
    tapSea();
    harness().advance(0.3);
    EXPECT_GT(game()->getHook()->getPositionX(), 100.0f);

    // Paused with the hook out: the hook stops; after resuming it goes on while the line
    // keeps its angle.
    ASSERT_TRUE(harness().tap("Button_Pause"));
    float hookX = game()->getHook()->getPositionX();
    float castAngle = ropeAngle();
    harness().advance(1.0);
    EXPECT_FLOAT_EQ(game()->getHook()->getPositionX(), hookX);
    ASSERT_TRUE(harness().tap("Button_Close"));
    harness().advance(0.2);
    EXPECT_GT(game()->getHook()->getPositionX(), hookX);
    EXPECT_FLOAT_EQ(ropeAngle(), castAngle);
}
