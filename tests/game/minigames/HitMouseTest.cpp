// Hit the mouse through taps on its lanes and virtual time: the countdown, the waves, hits
// in the strike zone, misses and escapes.
#include <algorithm>

#include "MiniGameFixture.h"
#include "MiniGames/Mouse.h"
#include "engine/ui/TextAtlas.h"

namespace {

class HitMouseTest : public ArcadeFixture {
  protected:
    size_t effectsOf(const std::string& name) {
        return audio()->eventsOf(Kind::EFFECT_PLAY, "/Minigames/Sound/" + name + ".ogg").size();
    }
    int laneOf(const Mouse* mouse) {
        const auto& centres = game()->getLaneCentres();
        auto it = std::find(centres.begin(), centres.end(), mouse->getPositionY());
        return it == centres.end() ? -1 : static_cast<int>(it - centres.begin());
    }
    std::string labelText(const char* name) {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(harness().find(name));
        return label ? label->getString() : "(none)";
    }
};

}  // namespace

TEST_F(HitMouseTest, LanesAndStrikeZonesFollowTheBoard) {
    enterArcade();
    toGame();
    MiniHitMouseScene* mice = game();
    EXPECT_FLOAT_EQ(mice->getFieldWidth(), 650.0f);
    EXPECT_FLOAT_EQ(mice->getLaneHeight(), 120.0f);
    const auto& bottoms = mice->getLaneBottoms();
    EXPECT_FLOAT_EQ(bottoms[0], 80.0f);
    EXPECT_FLOAT_EQ(bottoms[4], 560.0f);
    EXPECT_FLOAT_EQ(mice->getLaneCentres()[2], 380.0f);
    EXPECT_EQ(mice->getHitZones()[3], engine::Rect(650, 440, 100, 120));
    ASSERT_NE(mice->getHammer(), nullptr);
    EXPECT_FLOAT_EQ(mice->getHammer()->getPositionX(), 660.0f);
    EXPECT_EQ(mice->getHammer()->getAnimation()->getCurrentMovementIndex(), 1);
    EXPECT_EQ(labelText("Label_Time"), "2:00");
    EXPECT_EQ(labelText("Label_Target"), "40");
}

TEST_F(HitMouseTest, TheCountdownLastsTwoPointFourSeconds) {
    enterArcade();
    toGame();
    audio()->clearEvents();
    harness().advance(1.75);
    EXPECT_EQ(game()->getPhase(), MiniHitMouseScene::PHASE_COUNTDOWN);
    EXPECT_EQ(effectsOf("321"), 3u);
    EXPECT_EQ(audio()->eventsOf(Kind::MUSIC_PLAY, "/mousebg.ogg").size(), 1u);
    EXPECT_TRUE(audio()->isMusicLooping());
    harness().advance(0.1);
    // "go" at 1.8 s: running, but the first wave waits for the end of the countdown.
    EXPECT_EQ(game()->getPhase(), MiniHitMouseScene::PHASE_RUNNING);
    EXPECT_EQ(effectsOf("go"), 1u);
    harness().advance(0.5);
    EXPECT_EQ(game()->getWaveCount(), 0);
    EXPECT_TRUE(game()->getMice().empty());
    harness().advance(0.1);
    EXPECT_EQ(game()->getWaveCount(), 1);
    EXPECT_EQ(game()->getMice().size(), 1u);
    EXPECT_EQ(game()->getTimeLeft(), 120);
    harness().advance(1.0);
    EXPECT_EQ(game()->getTimeLeft(), 119);
}

TEST_F(HitMouseTest, TheFirstFourWavesBringOnePlainMouseEachFourSecondsApart) {
    enterArcade();
    toRunningGame();
    std::vector<int> kinds;
    for (int wave = 0; wave < 4; ++wave) {
        std::vector<Mouse*> mice = game()->getMice();
        ASSERT_FALSE(mice.empty());
        kinds.push_back(mice.back()->getMouse());
        EXPECT_EQ(game()->getWaveCount(), wave + 1);
        harness().advance(4.0);
    }
    EXPECT_EQ(kinds, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(HitMouseTest, ATapOnTheLaneOfAMouseInTheStrikeZoneHitsItAndScores) {
    enterArcade();
    toRunningGame();
    std::vector<Mouse*> mice = game()->getMice();
    ASSERT_EQ(mice.size(), 1u);
    Mouse* mouse = mice[0];
    engine::RefPtr<Mouse> held(mouse);
    int lane = laneOf(mouse);
    ASSERT_GE(lane, 0);
    // A plain mouse crosses 800 points in 6 s: 5.3 s after it starts it is in the zone; a
    // second wave started meanwhile.
    harness().advance(5.3);
    ASSERT_EQ(game()->getMice().size(), 2u);
    ASSERT_TRUE(mouse->collisionRect().intersectsRect(game()->getHitZones()[lane]));

    // A tap above the lanes does nothing; one on another lane misses with that lane's sound,
    // once per running mouse.
    harness().tap(engine::Vec2(400, 600));
    EXPECT_EQ(game()->getHammerLane(), -1);
    int other = (lane + 1) % MiniHitMouseScene::LANE_COUNT;
    audio()->clearEvents();
    tapLane(other);
    EXPECT_EQ(game()->getHammerLane(), other);
    EXPECT_EQ(effectsOf("hit" + std::to_string(other + 1)), 2u);
    EXPECT_EQ(mouse->getState(), MOUSESTATE_RUNNING);

    audio()->clearEvents();
    tapLane(lane);
    EXPECT_FLOAT_EQ(game()->getHammer()->getPositionY(), game()->getLaneCentres()[lane]);
    EXPECT_EQ(game()->getHammer()->getAnimation()->getCurrentMovementIndex(), 0);
    EXPECT_EQ(mouse->getState(), MOUSESTATE_HIT);
    EXPECT_EQ(mouse->getAnimation()->getCurrentMovementIndex(), 7);
    EXPECT_EQ(effectsOf("hitmouse"), 1u);
    EXPECT_EQ(effectsOf("coin2"), 1u);
    EXPECT_EQ(game()->getScore(), 0);
    // The point flies to the score for 1.1 s; the die movement removes the mouse.
    harness().advance(1.2);
    EXPECT_EQ(game()->getScore(), 1);
    EXPECT_EQ(labelText("Label_Coin"), "1");
    EXPECT_EQ(effectsOf("coin1"), 1u);
    EXPECT_EQ(mouse->getParent(), nullptr);
    std::vector<Mouse*> left = game()->getMice();
    EXPECT_EQ(std::count(left.begin(), left.end(), mouse), 0);
    EXPECT_EQ(left.size(), 1u);
}

TEST_F(HitMouseTest, EscapingMiceTakeSecondsOffTheClock) {
    enterArcade();
    toRunningGame();
    std::vector<Mouse*> mice = game()->getMice();
    ASSERT_EQ(mice.size(), 1u);
    engine::RefPtr<Mouse> first(mice[0]);
    // 0.1 s into the game; the mouse reaches the house 6 s after it started.
    harness().advance(5.95);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(effectsOf("escape"), 1u);
    int beforeClock = game()->getTimeLeft();
    // The clock flies for 1.1 s, then takes the plain mouse's 2 s.
    harness().advance(1.0);
    EXPECT_EQ(game()->getTimeLeft(), beforeClock - 1);
    harness().advance(0.15);
    EXPECT_EQ(game()->getTimeLeft(), beforeClock - 1 - 2);
    EXPECT_EQ(effectsOf("decreasetime"), 1u);
}

TEST_F(HitMouseTest, AnEscapeBelowZeroStopsAtZeroAndTheNextTickEndsTheGame) {
    enterArcade();
    toRunningGame();
    // The first mouse escapes at 6.0 s; its clock lands 1.1 s later, between two ticks.
    harness().advance(6.95);
    game()->setTimeLeft(1);
    harness().advance(0.1);
    EXPECT_EQ(game()->getTimeLeft(), 0);
    EXPECT_EQ(harness().find(MiniBaseLayer::GAMEOVER_PANEL_NAME), nullptr);
    harness().advance(1.0);
    EXPECT_EQ(game()->getPhase(), MiniBaseLayer::PHASE_OVER);
    EXPECT_NE(harness().find(MiniBaseLayer::GAMEOVER_PANEL_NAME), nullptr);
    EXPECT_EQ(labelText("Label_Time"), "0:00");
}

TEST_F(HitMouseTest, TappingEveryLaneThroughAWholeGameWinsIt) {
    enterArcade();
    toRunningGame();
    // Each lane gets a tap every eight frames until the clock runs out.
    while (game() && game()->getPhase() != MiniBaseLayer::PHASE_OVER) {
        for (int lane = 0; lane < MiniHitMouseScene::LANE_COUNT; ++lane)
            tapLane(lane);
    }
    ASSERT_NE(game(), nullptr);
    EXPECT_GE(game()->getScore(), 40);
    EXPECT_TRUE(harness().isVisible("Img_Success_Title"));
}
