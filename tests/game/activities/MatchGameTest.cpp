// The cooking match played through: the entry and its payment, the 60-second contest with
// its clock, plates, sounds and hint, the judging by score, and the podium's prize.
#include <functional>
#include <set>

#include "ActivityFixture.h"
#include "Entity/ItemList.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/MatchGameForm.h"
#include "GUI/Game/Forms/MedalGivingForm.h"
#include "GUI/Game/Forms/PrepareMatchForm.h"
#include "GUI/Game/Forms/SimpleDialog.h"
#include "Services/Permission.h"
#include "engine/NotificationCenter.h"
#include "engine/Random.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"

namespace {

// The ready and go signals take 3.9 s and 2 s before taps count.
constexpr double SIGNALS_SECONDS = 6.0;
// Long enough for a dialog to open (0.2 s) or to close and answer (0.3 s).
constexpr double DIALOG_SECONDS = 0.5;

class MatchTest : public ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        auto* center = engine::NotificationCenter::getInstance();
        for (const char* name : {"ENotify_ShowShop", "ENotify_RefreshCoin",
                                 "ENotify_Finish_GoBackMenu", "ENotify_UnlockReward"})
            center->addObserver(
                &observer_, [this, name](engine::Ref*) { posted_.push_back(name); }, name);
    }
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer_);
        ActivityFixture::TearDown();
    }
    int postedCount(const std::string& name) const {
        int count = 0;
        for (const std::string& posted : posted_)
            count += posted == name ? 1 : 0;
        return count;
    }

    // --- The entry --------------------------------------------------------------------
    PrepareMatchForm* openPrepare() {
        auto* form = openScreenSettled<PrepareMatchForm>(WINDOW_ID_PREPARE_MATCH);
        EXPECT_NE(form, nullptr);
        // The board settles in 0.8 s.
        harness().advance(1.0);
        return form;
    }
    // Taps Go; the sell dialog that opened, or null.
    SimpleDialog* tapGo(PrepareMatchForm* form) {
        if (!tapIn(form, "Btn_Go"))
            return nullptr;
        harness().advance(DIALOG_SECONDS);
        return dynamic_cast<SimpleDialog*>(UIManager::findForm(WINDOW_ID_SIMPLE_DIALOG));
    }
    // Go, then the sell dialog's pay-and-go button.
    void payAndGo(PrepareMatchForm* form) {
        ASSERT_NE(tapGo(form), nullptr);
        ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Sell"), "Btn_Yes"));
        harness().advance(DIALOG_SECONDS);
    }

    // --- The contest ------------------------------------------------------------------
    // The contest from its first running frame: the scene builds the form during the
    // loading screen's last frames, so the time after openStage is not the form's own.
    MatchGameForm* startContest() {
        auto* form = openScreenSettled<MatchGameForm>(WINDOW_ID_MATCH_GAME);
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        EXPECT_TRUE(stepUntil([form] { return form->isRunning(); }, SIGNALS_SECONDS));
        clearSounds();
        return form;
    }
    // Frame by frame until `done` holds; false when `limitSeconds` pass first.
    bool stepUntil(const std::function<bool()>& done, double limitSeconds) {
        for (double elapsed = 0; !done(); elapsed += 1.0 / 60) {
            if (elapsed > limitSeconds)
                return false;
            harness().step();
        }
        return true;
    }
    // A tap on the player's plate, where a child taps.
    void eat(MatchGameForm* form, int taps = 1) {
        engine::Node* plate = engine::ui::Helper::seekNodeByName(form, "Panel_Cake2");
        ASSERT_NE(plate, nullptr);
        for (int i = 0; i < taps; ++i)
            harness().tap(worldCenter(plate));
    }
    static std::string clock(MatchGameForm* form) {
        std::string text;
        for (int i = 1; i <= 4; ++i) {
            auto* label = dynamic_cast<engine::ui::TextAtlas*>(
                engine::ui::Helper::seekNodeByName(form, "AtlasLabel_" + std::to_string(i)));
            text += label ? label->getString() : "?";
            if (i == 2)
                text += ":";
        }
        return text;
    }
    // How many of the holder's ten numbered pieces ("Img_Cake1".."Img_Cake10" on a plate,
    // "Img_Box1".. on a stack) show.
    static int piecesShown(MatchGameForm* form, const std::string& holderName,
                           const std::string& piecePrefix) {
        engine::Node* holder = engine::ui::Helper::seekNodeByName(form, holderName);
        int shown = 0;
        for (int i = 1; i <= 10; ++i) {
            engine::Node* piece =
                engine::ui::Helper::seekNodeByName(holder, piecePrefix + std::to_string(i));
            shown += piece && piece->isVisible() ? 1 : 0;
        }
        return shown;
    }
    static int cakesShown(MatchGameForm* form, const std::string& plateName) {
        return piecesShown(form, plateName, "Img_Cake");
    }
    static int boxesShown(MatchGameForm* form, const std::string& stackName) {
        return piecesShown(form, stackName, "Img_Box");
    }

    // --- The podium -------------------------------------------------------------------
    MedalGivingForm* openPodium(int rank) {
        Player::getInstance()->setMatchRank(rank);
        return openScreenSettled<MedalGivingForm>(WINDOW_ID_MEDAL_GIVING);
    }
    static void unlockAllCollectibles(int except) {
        for (Rewards* reward : ItemList::getInstance()->getRewards()) {
            if (reward->GetType == 1 && reward->ID != except)
                Permission::getInstance()->unlockItemPermission(reward->Key);
        }
    }

    class Observer : public engine::Ref {};
    Observer observer_;
    std::vector<std::string> posted_;
};

}  // namespace

// --- The entry ------------------------------------------------------------------------------

TEST_F(MatchTest, PaidMatchTakesThirtyCoinsOnlyWhenThePlayerHasThem) {
    struct Case {
        int coins;
        bool plays;
        int coinsAfter;
    };
    for (Case c : {Case{30, true, 0}, Case{100, true, 70}, Case{29, false, 29}}) {
        SCOPED_TRACE(c.coins);
        setCoins(c.coins);
        posted_.clear();
        PrepareMatchForm* form = openPrepare();
        ASSERT_NE(form, nullptr);
        SimpleDialog* sell = tapGo(form);
        ASSERT_NE(sell, nullptr);
        EXPECT_EQ(sell->getMsgID(), PrepareMatchForm::MESSAGE_PAID_MATCH);
        EXPECT_EQ(sell->getPrice(), PrepareMatchForm::MATCH_PRICE);
        ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Sell"), "Btn_Yes"));
        harness().advance(DIALOG_SECONDS);

        EXPECT_EQ(coins(), c.coinsAfter);
        EXPECT_FALSE(Player::getInstance()->isFreeMatch());
        EXPECT_FALSE(Player::getInstance()->isBackFromMatch());
        if (c.plays) {
            EXPECT_EQ(requestedWindow(), WINDOW_ID_MATCH_GAME);
            EXPECT_EQ(postedCount("ENotify_RefreshCoin"), 1);
            continue;
        }
        // Too few coins: message 3, and its OK button sends the player to the shop.
        EXPECT_EQ(requestedWindow(), WINDOW_ID_PREPARE_MATCH);
        auto* alert = dynamic_cast<AlertDialog*>(UIManager::findForm(WINDOW_ID_ALERT_DIALOG));
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->getMsgID(), PrepareMatchForm::MESSAGE_NO_COINS);
        ASSERT_TRUE(tapIn(alert, "Btn_OK"));
        harness().advance(DIALOG_SECONDS);
        EXPECT_EQ(postedCount("ENotify_ShowShop"), 1);
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_PREPARE_MATCH), form);
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(MatchTest, FreeMatchCostsNothingAndMarksTheDayForClosing) {
    setCoins(5);
    Player::getInstance()->setFreeMatch(true);
    PrepareMatchForm* form = openPrepare();
    ASSERT_NE(form, nullptr);
    SimpleDialog* sell = tapGo(form);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(sell->getMsgID(), PrepareMatchForm::MESSAGE_FREE_MATCH);
    EXPECT_EQ(sell->getPrice(), 0);
    ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Sell"), "Btn_Yes"));
    harness().advance(DIALOG_SECONDS);

    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_MATCH_GAME);
    EXPECT_FALSE(Player::getInstance()->isFreeMatch());
    EXPECT_TRUE(Player::getInstance()->isBackFromMatch());
}

TEST_F(MatchTest, GoAnswersOnlyOnceTheBoardHasSettledAndNoAnswerMeansStay) {
    setCoins(100);
    auto* form = openScreenSettled<PrepareMatchForm>(WINDOW_ID_PREPARE_MATCH);
    ASSERT_NE(form, nullptr);
    // While the board grows, Go is not touchable.
    harness().advance(0.5);
    ASSERT_TRUE(tapIn(form, "Btn_Go"));
    harness().advance(DIALOG_SECONDS);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_SIMPLE_DIALOG), nullptr);

    // No: nothing is paid, nothing moves.
    ASSERT_TRUE(tapIn(form, "Btn_Go"));
    harness().advance(DIALOG_SECONDS);
    ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Sell"), "Btn_No"));
    harness().advance(DIALOG_SECONDS);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_PREPARE_MATCH);

    // The back key of the entry screen goes back through the menu.
    harness().backKey();
    EXPECT_EQ(postedCount("ENotify_Finish_GoBackMenu"), 1);
}

// --- The contest ------------------------------------------------------------------------------

TEST_F(MatchTest, ClockAndRivalPlatesRunOnTheSecond) {
    auto* form = openScreenSettled<MatchGameForm>(WINDOW_ID_MATCH_GAME);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(clock(form), "01:00");
    // Taps before the go signal count nothing.
    eat(form, 3);
    EXPECT_EQ(form->getEaten(), 0);
    harness().advance(SIGNALS_SECONDS);
    EXPECT_TRUE(form->isRunning());
    EXPECT_EQ(cakesShown(form, "Panel_Cake1"), 10);
    EXPECT_EQ(cakesShown(form, "Panel_Cake3"), 10);

    harness().advance(1.0);
    EXPECT_EQ(clock(form), "00:59");
    EXPECT_EQ(cakesShown(form, "Panel_Cake1"), 9);
    EXPECT_EQ(cakesShown(form, "Panel_Cake3"), 8);
    // Rival 1 counts 10, 9 .. 1, then 10; rival 2 10, 8, 6, 4, 2, then 10.
    std::vector<int> rival1, rival2;
    for (int second = 2; second <= 10; ++second) {
        harness().advance(1.0);
        rival1.push_back(cakesShown(form, "Panel_Cake1"));
        rival2.push_back(cakesShown(form, "Panel_Cake3"));
    }
    EXPECT_EQ(rival1, (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 10}));
    EXPECT_EQ(rival2, (std::vector<int>{6, 4, 2, 10, 8, 6, 4, 2, 10}));

    harness().advance(20.0);
    EXPECT_EQ(clock(form), "00:30");
    EXPECT_EQ(boxesShown(form, "Panel_Box1"), 3);
    EXPECT_EQ(boxesShown(form, "Panel_Box3"), 5);

    // The last tick shows 00:00 and judges; the rivals take no last bite.
    harness().advance(29.0);
    EXPECT_EQ(clock(form), "00:01");
    int lastRival1 = form->getRival1Cakes();
    harness().advance(1.0);
    EXPECT_EQ(clock(form), "00:00");
    EXPECT_TRUE(form->isJudged());
    EXPECT_EQ(form->getRival1Cakes(), lastRival1);
    harness().advance(5.0);
    EXPECT_EQ(form->getTimeLeft(), 0);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(MatchTest, EveryTapEatsOneCakeAndTheTapSoundIsThrottled) {
    MatchGameForm* form = startContest();
    ASSERT_NE(form, nullptr);
    auto* score =
        dynamic_cast<engine::ui::Text*>(engine::ui::Helper::seekNodeByName(form, "Text_Score"));
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(
        engine::ui::Helper::seekNodeByName(form, "LoadingBar_1"));
    ASSERT_NE(score, nullptr);
    ASSERT_NE(bar, nullptr);

    // Nine taps in 0.3 s: one tap sound.
    eat(form, 9);
    EXPECT_EQ(form->getEaten(), 9);
    EXPECT_EQ(score->getString(), "9");
    EXPECT_FLOAT_EQ(bar->getPercent(), 9.0f);
    EXPECT_EQ(cakesShown(form, "Panel_Cake2"), 1);
    EXPECT_EQ(countSound(MatchGameForm::SOUND_TAP), 1);
    // The empty plate is served again.
    eat(form);
    EXPECT_EQ(cakesShown(form, "Panel_Cake2"), 10);
    harness().advance(0.5);
    eat(form);
    EXPECT_EQ(countSound(MatchGameForm::SOUND_TAP), 2);
    EXPECT_EQ(cakesShown(form, "Panel_Cake2"), 9);
}

TEST_F(MatchTest, HintShowsAfterTwoIdleSecondsAndNeverOverTheJudgedMatch) {
    MatchGameForm* form = startContest();
    ASSERT_NE(form, nullptr);
    harness().advance(1.9);
    EXPECT_FALSE(clickHintShown());
    harness().advance(0.2);
    EXPECT_TRUE(clickHintShown());
    eat(form);
    EXPECT_FALSE(clickHintShown());
    harness().advance(1.5);
    EXPECT_FALSE(clickHintShown());
    harness().advance(0.6);
    EXPECT_TRUE(clickHintShown());

    // The hundredth tap ends the match: no hint comes back.
    eat(form, 99);
    EXPECT_TRUE(form->isJudged());
    harness().advance(0.9);
    EXPECT_FALSE(clickHintShown());
}

TEST_F(MatchTest, ScoreDecidesTheMedal) {
    struct Case {
        int taps;
        int rank;
        int stars;
    };
    for (Case c : {Case{75, 2, 2}, Case{60, 3, 1}, Case{59, 0, 0}}) {
        SCOPED_TRACE(c.taps);
        MatchGameForm* form = startContest();
        ASSERT_NE(form, nullptr);
        eat(form, c.taps);
        // Judged on the clock; a medal sends the match off the stage 1 s later, so the form
        // is read before that.
        ASSERT_TRUE(stepUntil([form] { return form->isJudged(); }, 60.0));
        EXPECT_EQ(form->getTimeLeft(), 0);
        EXPECT_EQ(form->getRank(), c.rank);
        int stars = 0;
        for (int i = 1; i <= 3; ++i)
            stars += engine::ui::Helper::seekNodeByName(form, "Img_Star" + std::to_string(i))
                             ->isVisible()
                         ? 1
                         : 0;
        EXPECT_EQ(stars, c.stars);
        harness().advance(MatchGameForm::RESULT_DELAY_SECONDS + 0.1);
        if (c.rank > 0) {
            // The form has left the stage: only the scene and the player are read now.
            EXPECT_EQ(UIManager::findForm(WINDOW_ID_MATCH_GAME), nullptr);
            EXPECT_EQ(Player::getInstance()->getMatchRank(), c.rank);
            EXPECT_EQ(requestedWindow(), WINDOW_ID_MEDAL_GIVING);
            continue;
        }
        // No medal: the result dialog offers again (40) and continue (5).
        EXPECT_EQ(requestedWindow(), WINDOW_ID_MATCH_GAME);
        harness().advance(DIALOG_SECONDS);
        ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Result"), "Btn_Again"));
        harness().advance(DIALOG_SECONDS);
        EXPECT_EQ(requestedWindow(), WINDOW_ID_PREPARE_MATCH);
    }
}

TEST_F(MatchTest, HundredthTapEndsTheMatchAtOnceWithGold) {
    MatchGameForm* form = startContest();
    ASSERT_NE(form, nullptr);
    eat(form, 99);
    EXPECT_FALSE(form->isJudged());
    EXPECT_FALSE(engine::ui::Helper::seekNodeByName(form, "Img_Star3")->isVisible());
    eat(form);
    EXPECT_TRUE(form->isJudged());
    EXPECT_EQ(form->getEaten(), 100);
    EXPECT_EQ(form->getRank(), 1);
    engine::Node* star = engine::ui::Helper::seekNodeByName(form, "Img_Star3");
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(particlesUnder(star, MatchGameForm::PARTICLE_STAR), 1);
    // Later taps are refused and the clock has stopped.
    eat(form, 5);
    EXPECT_EQ(form->getEaten(), 100);
    int timeLeft = form->getTimeLeft();
    // The podium follows 1 s after the judging (the five taps took 0.17 s).
    harness().advance(0.7);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_MATCH_GAME);
    EXPECT_EQ(form->getTimeLeft(), timeLeft);
    // The podium replaces the match: the form is gone and is not read any more.
    harness().advance(0.2);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_MEDAL_GIVING);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_MATCH_GAME), nullptr);
    EXPECT_EQ(Player::getInstance()->getMatchRank(), 1);
}

TEST_F(MatchTest, NoMedalContinueGoesBackToTheHall) {
    MatchGameForm* form = startContest();
    ASSERT_NE(form, nullptr);
    harness().advance(61.5);
    EXPECT_EQ(form->getRank(), 0);
    ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Result"), "Btn_Continue"));
    harness().advance(DIALOG_SECONDS);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_HALL);
}

// --- The podium ----------------------------------------------------------------------------------

TEST_F(MatchTest, PrizeIsCoinsInTheRankRangeOnceEveryCollectibleIsOwned) {
    unlockAllCollectibles(0);
    struct Range {
        int rank, low, high;
    };
    for (Range r : {Range{1, 90, 120}, Range{2, 50, 90}, Range{3, 20, 50}}) {
        SCOPED_TRACE(r.rank);
        std::set<int> seen;
        for (int draw = 0; draw < 60; ++draw) {
            Player::getInstance()->setMatchRank(r.rank);
            MedalGivingForm* form = MedalGivingForm::create();
            ASSERT_NE(form, nullptr);
            EXPECT_TRUE(form->checkUnlockAll());
            EXPECT_EQ(Player::getInstance()->getMatchReward(), 0);
            int coins = Player::getInstance()->getMatchCoins();
            EXPECT_GE(coins, r.low);
            EXPECT_LE(coins, r.high);
            seen.insert(coins);
        }
        EXPECT_GT(seen.size(), 10u);
    }
}

TEST_F(MatchTest, CollectibleDrawTakesOnlyALockedMatchPrize) {
    // One prize left among the records: the draw ends on it every time it draws an item.
    unlockAllCollectibles(12);
    Player::getInstance()->setMatchRank(1);
    int items = 0;
    for (int draw = 0; draw < 60; ++draw) {
        MedalGivingForm* form = MedalGivingForm::create();
        ASSERT_NE(form, nullptr);
        EXPECT_FALSE(form->checkUnlockAll());
        if (form->getRewardId() != 0) {
            ++items;
            EXPECT_EQ(form->getRewardId(), 12);
            EXPECT_EQ(form->getCoins(), 0);
        }
    }
    // Gold gives an item one time in two.
    EXPECT_GT(items, 15);
    EXPECT_LT(items, 45);
}

TEST_F(MatchTest, PodiumCelebratesThenPaysThePrizeOnceHoweverOftenNextIsTapped) {
    unlockAllCollectibles(0);
    setCoins(10);
    MedalGivingForm* form = openPodium(2);
    ASSERT_NE(form, nullptr);
    int prize = Player::getInstance()->getMatchCoins();
    engine::Node* next = engine::ui::Helper::seekNodeByName(form, "Btn_Next");
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    harness().advance(1.0);
    EXPECT_TRUE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(countSound(MedalGivingForm::SOUND_CELEBRATION), 1);
    EXPECT_EQ(particlesUnder(form, MedalGivingForm::PARTICLE_FINALE), 1);

    // Next is tapped, then reached again before the dialog covers it (a layout that lets
    // the touch through would do this).
    engine::Vec2 at = worldCenter(next);
    harness().tap(at);
    form->onClickedOk(next);
    harness().tap(at);
    harness().advance(DIALOG_SECONDS);
    EXPECT_FALSE(harness().isVisible("Panel_Button"));
    EXPECT_EQ(coins(), 10 + prize);
    EXPECT_EQ(postedCount("ENotify_RefreshCoin"), 1);

    ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Reward"), "Btn_Continue"));
    harness().advance(DIALOG_SECONDS);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_REWARD_SHOW);
    EXPECT_EQ(coins(), 10 + prize);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(MatchTest, PodiumCollectibleIsUnlockedAndAgainLeadsToTheEntry) {
    unlockAllCollectibles(14);
    Player::getInstance()->setMatchRank(1);
    // Draw until the podium gives the collectible (gold: one time in two).
    MedalGivingForm* form = nullptr;
    for (int attempt = 0; attempt < 20; ++attempt) {
        form = openPodium(1);
        ASSERT_NE(form, nullptr);
        if (form->getRewardId() == 14)
            break;
    }
    ASSERT_EQ(form->getRewardId(), 14);
    Rewards* prize = ItemList::getInstance()->getRewardById(14);
    ASSERT_NE(prize, nullptr);
    EXPECT_FALSE(Permission::getInstance()->getItemPermission(prize->Key));
    harness().advance(1.0);
    ASSERT_TRUE(tapIn(form, "Btn_Next"));
    harness().advance(DIALOG_SECONDS);
    EXPECT_TRUE(Permission::getInstance()->getItemPermission(prize->Key));
    EXPECT_EQ(postedCount("ENotify_UnlockReward"), 1);
    ASSERT_TRUE(tapIn(findInWindow(WINDOW_ID_SIMPLE_DIALOG, "Panel_Reward"), "Btn_Again"));
    harness().advance(DIALOG_SECONDS);
    EXPECT_EQ(requestedWindow(), WINDOW_ID_PREPARE_MATCH);
}
