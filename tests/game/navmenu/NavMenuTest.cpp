// The navigation menu: the coin board and the day, the fold-out cluster with the sound
// switch, the coin flight, and where going back leads from every stage window (through
// the menu's buttons, the notification and the device back key).
#include <cmath>

#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/HallForm.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "NavMenuFixture.h"
#include "Services/Player.h"
#include "engine/LayoutLoader.h"
#include "engine/NotificationCenter.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"

namespace {

// Adds the alert helpers the back-navigation tests share. The alert is looked up afresh on each
// call and not stored, so a null result can stand for "no question was asked".
class NavMenuTest : public NavMenuFixture {
  protected:
    AlertDialog* dialog() {
        // The cast gives null both when no form has this window id and when the form found is of
        // another type.
        return dynamic_cast<AlertDialog*>(UIManager::findForm(WINDOW_ID_ALERT_DIALOG));
    }
    // Answers the open alert through its own button.
    void answerDialog(const char* button) {
        AlertDialog* open = dialog();
        ASSERT_NE(open, nullptr);
        // Virtual time runs before the tap and for a full second after it, so callers can check
        // where the answer led without advancing themselves. A failed ASSERT leaves only this
        // helper; the calling test carries on.
        harness().advance(0.5);
        ASSERT_TRUE(tapIn(open, button));
        harness().advance(1.0);
    }
    // The returned list is dropped on purpose: a later count then covers only the host calls made
    // after this point, not those from launching or entering the game.
    static void takeCallsAndForget() { takeHostCalls(); }
};

// A stage form of any window id that answers the back key like the real ones.
class StageProbe : public Form {
  public:
    explicit StageProbe(WINDOW_ID id) : Form(id) {}
    static StageProbe* make(WINDOW_ID id) { return bdtest::makeForm<StageProbe>(id); }
};

// Counts the posts of one notification.
class Counter : public engine::Ref {
  public:
    // The callback holds a bare pointer to this object, so the registration must not outlive it;
    // the destructor removes it under the same target.
    explicit Counter(const char* name) {
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { ++count; }, name);
    }
    ~Counter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    int count = 0;
};

}  // namespace

TEST_F(NavMenuTest, BoardAndDayShowTheSaveAndRefreshOnNoticeAndReentry) {
    // The save is filled before the menu is built, because the first labels are read from it
    // during entry.
    setCoins(37);
    SaveManage::instance()->setIntSave(SAVE_ID_INT_GAME_DAYS, 4);
    enterGame();
    EXPECT_EQ(textOf(navWidget("Label_Coin")), "37");
    EXPECT_EQ(textOf(navWidget("Label_Day")), "4");
    EXPECT_TRUE(harness().isVisible("Img_Coin_Bg"));
    EXPECT_TRUE(harness().isVisible("Panel_HallMenu"));
    EXPECT_FALSE(harness().isVisible("Panel_GameMenu"));

    // Writing the save alone does not touch the label: it keeps 37 until the refresh notification
    // makes the menu read the save again.
    setCoins(120);
    EXPECT_EQ(textOf(navWidget("Label_Coin")), "37");
    engine::NotificationCenter::getInstance()->postNotification("ENotify_RefreshCoin");
    EXPECT_EQ(textOf(navWidget("Label_Coin")), "120");

    // Re-entering the restaurant builds a new menu from the save.
    setCoins(5);
    SaveManage::instance()->setIntSave(SAVE_ID_INT_GAME_DAYS, 6);
    // This points nav_ at the new scene's menu, so the lookups below read its labels and not those
    // of the menu checked above.
    enterGame();
    harness().step();
    EXPECT_EQ(textOf(navWidget("Label_Coin")), "5");
    EXPECT_EQ(textOf(navWidget("Label_Day")), "6");
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

// The shown day is clamped while the stored one may be anything: -3 and 0 show as 1, 150 shows as
// 99, and the limits 1 and 99 pass through unchanged.
TEST_F(NavMenuTest, DayIsShownBetweenOneAndNinetyNine) {
    enterGame();
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{-3, "1"}, {0, "1"}, {1, "1"}, {99, "99"}, {150, "99"}};
    for (const auto& c : cases) {
        SaveManage::instance()->setIntSave(SAVE_ID_INT_GAME_DAYS, c.stored);
        // Calling refresh directly lets one menu serve all the cases, with no re-entry between
        // them.
        nav_->refresh(nullptr);
        EXPECT_EQ(textOf(navWidget("Label_Day")), c.shown) << "stored " << c.stored;
    }
}

TEST_F(NavMenuTest, OpenUnfoldsOnceIntoAnLAndATouchAnywhereFoldsIn) {
    enterGame();
    engine::ui::Widget* open = navWidget("Btn_Open");
    // Taken before the tap, as the fixed point for both the unfolded offsets and the folded
    // position checked at the end.
    engine::Vec2 origin = open->getPosition();
    tapNode(open);
    EXPECT_TRUE(nav_->isMenuExpanded());
    EXPECT_TRUE(nav_->isMenuAnimating());
    EXPECT_TRUE(navWidget("Btn_Close")->isVisible());
    EXPECT_FALSE(open->isVisible());
    // At 0.6 s the buttons have reached their places but the menu still counts as animating, which
    // the ignored second tap below relies on.
    harness().advance(0.6);
    // Buttons sit on a grid of 110 points: Home is one step to the right of the open button, Shop
    // two steps right (220), and Capture two steps down, as y grows upwards. The half point of
    // tolerance absorbs rounding.
    EXPECT_LT(navWidget("Btn_Home")->getPosition().distance(origin + engine::Vec2(110, 0)), 0.5f);
    EXPECT_LT(navWidget("Btn_Shop")->getPosition().distance(origin + engine::Vec2(220, 0)), 0.5f);
    EXPECT_LT(navWidget("Btn_Capture")->getPosition().distance(origin + engine::Vec2(0, -220)),
              0.5f);
    // Sound is on: its "on" button shows, the "off" one fades out and hides.
    EXPECT_TRUE(navWidget("Btn_SoundOn")->isVisible());
    EXPECT_FALSE(navWidget("Btn_SoundOff")->isVisible());

    // A second tap on the same spot within the animating second unfolds nothing more and
    // folds nothing in.
    tapNode(navWidget("Btn_Close"));
    EXPECT_TRUE(nav_->isMenuExpanded());
    // Together with the 0.6 s above this makes 1.1 s since the unfolding began, just past the
    // animating second.
    harness().advance(0.5);
    EXPECT_FALSE(nav_->isMenuAnimating());

    // A touch on the stage folds the cluster in and still reaches the stage.
    int stageTouches = 0;
    engine::ui::Widget* probe = engine::ui::Widget::create();
    probe->setContentSize(engine::Size(2000, 300));
    probe->setPosition(engine::Vec2(0, 0));
    probe->setTouchEnabled(true);
    probe->addTouchEventListener(
        [&stageTouches](engine::Ref*, engine::ui::Widget::TouchEventType t) {
            if (t == engine::ui::Widget::TouchEventType::BEGAN)
                ++stageTouches;
        });
    // The probe lies at the depth of the stage forms, so it receives the touch only if the menu
    // notices it without swallowing it.
    scene_->addChild(probe, GameScene::Z_STAGE);
    harness().tap(engine::Vec2(700, 150));
    EXPECT_EQ(stageTouches, 1);
    // The expanded flag and the open button change at once, while the other buttons are still
    // travelling; they are hidden and back at the origin only after the wait below.
    EXPECT_FALSE(nav_->isMenuExpanded());
    EXPECT_TRUE(open->isVisible());
    harness().advance(1.1);
    EXPECT_FALSE(navWidget("Btn_Home")->isVisible());
    EXPECT_LT(navWidget("Btn_Home")->getPosition().distance(origin), 0.5f);
}

TEST_F(NavMenuTest, SoundSwitchTurnsSoundOffAndBackOnWithTheRestaurantMusic) {
    enterGame();
    tapNode(navWidget("Btn_Open"));
    // Waits out the animating second, during which taps on the cluster are ignored.
    harness().advance(1.1);
    tapNode(navWidget("Btn_SoundOn"));
    // The switch does not act within the tap itself: sound is still on here and goes off during
    // the following 0.6 s.
    EXPECT_TRUE(SoundManage::instance()->isSoundOn());
    harness().advance(0.6);
    EXPECT_FALSE(SoundManage::instance()->isSoundOn());
    EXPECT_FALSE(SaveManage::instance()->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true));
    EXPECT_FALSE(navWidget("Btn_SoundOn")->isVisible());
    ASSERT_TRUE(navWidget("Btn_SoundOff")->isVisible());
    // Being visible is not enough, since the two sound buttons fade; full opacity shows that the
    // fade-in has finished.
    EXPECT_EQ(navWidget("Btn_SoundOff")->getOpacity(), 255);

    // Folding and unfolding again shows the "off" button this time.
    tapNode(navWidget("Btn_Close"));
    harness().advance(1.1);
    tapNode(navWidget("Btn_Open"));
    harness().advance(1.1);
    EXPECT_TRUE(navWidget("Btn_SoundOff")->isVisible());
    EXPECT_FALSE(navWidget("Btn_SoundOn")->isVisible());

    // Moves the default scene away first, so that the value read after switching on comes from the
    // switch and not from entering the game.
    SoundManage::instance()->setDefaultScene(SoundManage::SCENE_HOME);
    tapNode(navWidget("Btn_SoundOff"));
    harness().advance(0.6);
    EXPECT_TRUE(SoundManage::instance()->isSoundOn());
    EXPECT_EQ(SoundManage::instance()->getDefaultScene(), 1);
    EXPECT_TRUE(navWidget("Btn_SoundOn")->isVisible());
    EXPECT_FALSE(navWidget("Btn_SoundOff")->isVisible());
}

TEST_F(NavMenuTest, OneCoinFliesStraightAndThreeScatterIntoTheBoard) {
    enterGame();
    engine::Vec2 from(400, 300);
    for (int count : {1, 3}) {
        // Coins are added as direct children of the menu, so the child count tells how many are in
        // flight and whether they were removed afterwards.
        size_t before = nav_->getChildrenCount();
        nav_->playAddCoinAnimation(from, count);
        ASSERT_EQ(nav_->getChildrenCount(), before + count);
        // About 0.817 s in, one frame past 0.8 s, the coins must still be on screen.
        harness().advance(0.5 + 0.3 + 1.0 / 60);
        auto children = nav_->getChildrenInDrawOrder();
        float maxDx = 0;
        // The new coins are drawn last, so they are the final entries: with 20 children and a
        // count of 3, the loop reads indices 17 to 19.
        for (size_t i = children.size() - count; i < children.size(); ++i) {
            EXPECT_TRUE(children[i]->isVisible());
            maxDx = std::max(maxDx, std::fabs(children[i]->getPosition().x - from.x));
        }
        // A single coin may not drift sideways from its start, while scattered ones may, by less
        // than 100 points.
        if (count == 1)
            EXPECT_LT(maxDx, 0.5f);
        else
            EXPECT_LT(maxDx, 100.0f);
        // The save grows in mid-flight and the test posts no refresh. As setCoins alone leaves the
        // label unchanged, the label can match at the end only if the animation refreshes the
        // board.
        setCoins(coins() + count);
        harness().advance(1.0);
        EXPECT_EQ(nav_->getChildrenCount(), before);
        EXPECT_EQ(textOf(navWidget("Label_Coin")), std::to_string(coins()));
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(NavMenuTest, ModesSwitchPanelsBackButtonAndBoard) {
    enterGame();
    // showGameMenu decides on the back button from the scene's current form, so the form has to be
    // set before each call: the material station gets the button, the checkout does not.
    scene_->setCurrentForm(WINDOW_ID_ADD_MATERIAL);
    nav_->showGameMenu();
    nav_->hideCoinBoard();
    EXPECT_FALSE(harness().isVisible("Panel_HallMenu"));
    EXPECT_TRUE(harness().isVisible("Btn_Back"));
    EXPECT_FALSE(harness().isVisible("Img_Coin_Bg"));
    scene_->setCurrentForm(WINDOW_ID_CHECKOUT);
    nav_->showGameMenu();
    EXPECT_FALSE(harness().isVisible("Btn_Back"));
    nav_->showNoneMenu();
    EXPECT_FALSE(harness().isVisible("Btn_Back"));
    EXPECT_FALSE(harness().isVisible("Panel_AdLayout"));
    nav_->showHallMenu();
    EXPECT_TRUE(harness().isVisible("Panel_HallMenu"));
    // The board was hidden by a separate call above; returning to the hall menu brings it back
    // too.
    EXPECT_TRUE(harness().isVisible("Img_Coin_Bg"));
}

// --- Back navigation -----------------------------------------------------------------------

struct AskedCase {
    // The current form when going back, the id of the question expected, and the current form
    // after "yes".
    int window;
    int message;
    int afterYes;
};

// Builds on NavMenuTest rather than on the bare fixture to have the dialog helpers.
class NavMenuBackTest : public NavMenuTest, public ::testing::WithParamInterface<AskedCase> {};

// For the row {8, 13, 7}, form 8 is current and question 13 must appear; "no" leaves form 8
// current, and asking again with "yes" makes it 7. Each row starts from a newly entered game.
TEST_P(NavMenuBackTest, BackAsksItsQuestionAndYesGoesWhereTheTableSays) {
    const AskedCase& c = GetParam();
    enterGame();
    // Differs from the reset value 1, so the last check can tell a job that was kept from one that
    // was abandoned.
    Player::getInstance()->setBurgerModel(2);
    // "No" keeps the player where they are.
    scene_->setCurrentForm(c.window);
    takeCallsAndForget();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMsgID(), c.message);
    // The host call goes out once with the question itself, before any answer is given.
    EXPECT_EQ(countCalls(takeHostCalls(), "showPopAD (Ljava/lang/String;)V back"), 1);
    answerDialog("Btn_No");
    EXPECT_EQ(scene_->getCurrentForm(), c.window);

    // The station's back button asks again (the checkout has none); "yes" moves on.
    scene_->setCurrentForm(c.window);
    // Setting the current form does not by itself update the back button; this call does.
    nav_->showGameMenu();
    if (c.window == WINDOW_ID_CHECKOUT) {
        EXPECT_FALSE(harness().isVisible("Btn_Back"));
        engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
    } else {
        tapNode(navWidget("Btn_Back"));
        // The button needs time before its action runs, whereas the posted notification opens the
        // alert at once.
        harness().advance(0.6);
    }
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMsgID(), c.message);
    answerDialog("Btn_Yes");
    EXPECT_EQ(scene_->getCurrentForm(), c.afterYes);
    // Abandoning the job resets it.
    int expectedModel = c.message == NavMenuForm::MESSAGE_ABANDON_JOB ? 1 : 2;
    EXPECT_EQ(Player::getInstance()->getBurgerModel(), expectedModel);
}

// The first six rows step back within the job, each to a different window; the last six all lead
// to 5. Followed row by row, "yes" from 13 passes 9, 11, 8 and 7 and ends at 5.
INSTANTIATE_TEST_SUITE_P(Windows, NavMenuBackTest,
                         ::testing::Values(AskedCase{8, 13, 7}, AskedCase{9, 13, 11},
                                           AskedCase{11, 13, 8}, AskedCase{12, 13, 10},
                                           AskedCase{13, 13, 9}, AskedCase{14, 13, 12},
                                           AskedCase{7, 1, 5}, AskedCase{15, 1, 5},
                                           AskedCase{16, 1, 5}, AskedCase{40, 1, 5},
                                           AskedCase{46, 1, 5}, AskedCase{41, 1, 5}));

TEST_F(NavMenuTest, BackFromToppingStepsToTheGrillWithoutAQuestion) {
    enterGame();
    scene_->setCurrentForm(WINDOW_ID_ADD_ACCESSORY);
    takeCallsAndForget();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
    // The step is taken straight away with no alert, yet the host call is still made, just as it
    // is when a question is asked.
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_COOKING_MEAT);
    EXPECT_EQ(countCalls(takeHostCalls(), "showPopAD (Ljava/lang/String;)V back"), 1);
}

TEST_F(NavMenuTest, BackFromAvatarOrShowcaseReturnsToTheHallAndRefreshesTheShelf) {
    enterGame();
    for (int window : {WINDOW_ID_ACTOR_AVATAR, WINDOW_ID_REWARD_SHOW}) {
        // Created inside the loop so that each window starts from a count of zero; a second
        // refresh for the same return would fail the check.
        Counter shelf("ENotify_RefreshRewardShow");
        scene_->setCurrentForm(window);
        engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_GoBackMenu");
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(scene_->getCurrentForm(), WINDOW_ID_HALL);
        EXPECT_EQ(scene_->getStageForm(), scene_->getHallForm());
        EXPECT_EQ(shelf.count, 1);
    }
}

TEST_F(NavMenuTest, BackKeyOnAStationFormReachesTheMenuOnce) {
    enterGame();
    scene_->setCurrentForm(WINDOW_ID_BAKE_BREAD);
    // The probe carries the same window id as the current form, standing in for the real station
    // as the receiver of the key.
    scene_->addChild(StageProbe::make(WINDOW_ID_BAKE_BREAD), GameScene::Z_STAGE);
    harness().step();
    takeCallsAndForget();
    harness().backKey();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMsgID(), NavMenuForm::MESSAGE_STEP_BACK);
    // Exactly one call shows that the key press was handled once, not by both the form and the
    // menu.
    EXPECT_EQ(countCalls(takeHostCalls(), "showPopAD (Ljava/lang/String;)V back"), 1);
}

TEST_F(NavMenuTest, BackFromTheHallAsksAndYesGoesHomeWithTheJobReset) {
    enterGame();
    Player::getInstance()->setBurgerModel(2);
    harness().backKey();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMsgID(), NavMenuForm::MESSAGE_LEAVE_HALL);
    answerDialog("Btn_No");
    // Still the same scene object, so "no" has not rebuilt or left the game.
    EXPECT_EQ(harness().runningScene(), scene_);

    // The menu's home button asks the same.
    tapNode(navWidget("Btn_Open"));
    harness().advance(1.1);
    tapNode(navWidget("Btn_Home"));
    harness().advance(0.6);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getMsgID(), NavMenuForm::MESSAGE_LEAVE_HALL);
    // Cleared just before the answer, so the ad-hiding calls counted below belong to leaving the
    // hall.
    takeCallsAndForget();
    answerDialog("Btn_Yes");
    EXPECT_NE(UIManager::findForm(WINDOW_ID_HOME), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_NAV_MENU), nullptr);
    EXPECT_EQ(Player::getInstance()->getBurgerModel(), 1);
    std::vector<std::string> calls = takeHostCalls();
    EXPECT_GE(countCalls(calls, "hideNativeAd"), 1);
    EXPECT_GE(countCalls(calls, "hideBannerAD"), 1);
}

// A badge of the menu never lies on the centre of another of its controls, wherever the
// menu anchors them (so a tap aimed at a control never reaches the badge instead).
TEST_F(NavMenuTest, NoBadgeSitsOnTheCentreOfAnotherControl) {
    enterGame();
    harness().advance(1.0);
    const char* const badges[] = {"Img_VideoAd", "Img_VideoReward", "Img_Rate", "Img_Calendar"};
    // Every named touchable widget of the menu.
    std::vector<engine::Node*> controls;
    // Walks the whole tree with an explicit stack; the visiting order does not matter, as the
    // controls are only collected.
    std::vector<engine::Node*> pending = {nav_};
    while (!pending.empty()) {
        engine::Node* next = pending.back();
        pending.pop_back();
        auto* widget = dynamic_cast<engine::ui::Widget*>(next);
        if (widget && widget->isTouchEnabled() && !next->getName().empty())
            controls.push_back(next);
        for (engine::Node* child : next->getChildren())
            pending.push_back(child);
    }
    // Guards against an empty pass: if the walk found few or no controls, the checks below would
    // succeed without testing anything.
    ASSERT_GT(controls.size(), 5u);
    // True when one node is the other or one of its ancestors, tried in both directions. Such
    // pairs are skipped because a badge may rightly lie on the control that contains it.
    auto related = [](engine::Node* a, engine::Node* b) {
        for (engine::Node* up = a; up; up = up->getParent())
            if (up == b)
                return true;
        for (engine::Node* up = b; up; up = up->getParent())
            if (up == a)
                return true;
        return false;
    };
    for (const char* name : badges) {
        engine::Node* badge = navWidget(name);
        ASSERT_NE(badge, nullptr) << name;
        const engine::Rect area = engine::headless::Harness::worldRectOf(badge);
        for (engine::Node* control : controls) {
            // The two video badges are one spot shown in turn.
            const bool twin = std::string(name).rfind("Img_Video", 0) == 0 &&
                              control->getName().rfind("Img_Video", 0) == 0;
            if (control == badge || twin || related(control, badge))
                continue;
            const engine::Rect box = engine::headless::Harness::worldRectOf(control);
            // Overlap alone is allowed: a badge spanning x 100 to 140 may cover the edge of a
            // control spanning 120 to 220, whose centre is at 170. Both rectangles are in world
            // coordinates, so different parents do not matter.
            EXPECT_FALSE(area.containsPoint(engine::Vec2(box.getMidX(), box.getMidY())))
                << name << " lies on the centre of " << control->getName();
        }
    }
}

// The corner's arcade entry has the loading screen's pictures read in the moment before the
// loading screen opens.
TEST_F(NavMenuTest, TheArcadeCornerReadsTheLoadingPicturesBeforeItOpens) {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // Empties the cache so that the picture cannot count as kept from earlier use; the check after
    // entering confirms that the game scene did not load it either.
    cache->removeAllTextures();
    enterGame();
    const std::string background = engine::LayoutLoader::picturesOf(MiniLoadingLayer::LAYOUT)[0];
    ASSERT_FALSE(cache->isKept(background));
    ASSERT_TRUE(harness().tap("Img_MiniGame"));
    // Most of the 0.2 s the entry waits before it opens the arcade.
    harness().advance(0.15);
    EXPECT_TRUE(cache->isKept(background));
    // The loading screen is not open yet, so the picture was read during the wait and not by the
    // screen itself.
    EXPECT_EQ(harness().find("Image_Loading"), nullptr);
}

// The corner opens the arcade for real; its list's close button leads back to the game
// scene that opened it, with the corner's return music.
TEST_F(NavMenuTest, TheArcadeCornerOpensTheArcadeAndItsCloseButtonComesBack) {
    enterGame();
    engine::Scene* gameScene = harness().runningScene();
    ASSERT_TRUE(harness().tap("Img_MiniGame"));
    // Goes past the entry's 0.2 s wait, so the loading screen is now on top.
    harness().advance(0.4);
    ASSERT_NE(harness().find("Image_Loading"), nullptr) << missingContent();
    EXPECT_NE(harness().runningScene(), gameScene);
    // The loading screen gives way to the list after 3 s.
    harness().advance(3.1);
    ASSERT_NE(harness().find("ListView_Items"), nullptr) << missingContent();
    clearSounds();

    ASSERT_TRUE(harness().tap("Button_Close"));
    harness().advance(1.0);
    EXPECT_EQ(harness().runningScene(), gameScene);
    // The same menu object as before, so the game scene was kept while the arcade ran and not
    // built again.
    EXPECT_EQ(scene_->getNavForm(), nav_);
    EXPECT_EQ(
        audio()->getMusicPath(),
        resDir() + "/sounds/music_" + std::to_string(NavMenuForm::MUSIC_CORNER_RETURN) + ".ogg");
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}
