// The form base: the registry, back-key routing by window id, and the timings of the
// shared helpers, driven through the harness's keys and virtual time.
#include "FrameFixture.h"
#include "GUI/Game/Forms/NavMenuForm.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

// Puts probe forms on an otherwise empty scene and watches two outcomes of a back key: the go-back
// notification, counted in goBackPosts_, and a direct closeForm call, counted in the probe's own
// closed field.
class FormTest : public FrameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return FrameFixture::gameOptions().from(bdtest::Start::EMPTY_SCENE).onFrame(960, 640);
    }
    // counter_ is only the key under which the callback is registered and later removed; the
    // counting itself happens in goBackPosts_.
    void SetUp() override {
        FrameFixture::SetUp();
        engine::NotificationCenter::getInstance()->addObserver(
            &counter_, [this](engine::Ref*) { ++goBackPosts_; }, "ENotify_Finish_GoBackMenu");
    }
    // The callback captures this test object while the notification centre is a singleton, so it
    // must be unregistered before the test object goes away, or a later post would call into a
    // destroyed test.
    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&counter_);
        FrameFixture::TearDown();
    }

    // Runs one frame after adding, so callers get a form that the running scene has already taken
    // in. The returned pointer owns nothing: a test that takes the form off the scene and still
    // uses it must hold a RefPtr.
    ProbeForm* addProbe(WINDOW_ID id, int z = 10) {
        ProbeForm* form = ProbeForm::make(id);
        plainScene_->addChild(form, z);
        harness().step();
        return form;
    }

    // Notification targets must be engine objects.
    class Counter : public engine::Ref {};
    Counter counter_;
    // Counts up across key presses, so tests that press the key in a loop set it back to zero
    // before each press.
    int goBackPosts_ = 0;
};

}  // namespace

// The slot of an id holds the form constructed last, and any destruction under that id clears it,
// even while an older form of the same id is still alive, as first is here.
TEST_F(FormTest, RegistryFollowsConstructionAndDestructionAndIgnoresIdsOutOfRange) {
    engine::RefPtr<ProbeForm> first(ProbeForm::make(WINDOW_ID_ALERT_DIALOG));
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG), first.get());
    {
        engine::RefPtr<ProbeForm> second(ProbeForm::make(WINDOW_ID_ALERT_DIALOG));
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG), second.get());
    }
    // The pool lets go of the second form at the end of the frame.
    harness().step();
    // Destroying either of two forms of one id empties the slot.
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG), nullptr);

    // These ids lie on both sides of the registry's range. A form may be constructed and destroyed
    // with such an id, createForm answers null for it, and releaseForm has to cope with an id that
    // has no slot.
    for (WINDOW_ID id : {-1, -2, 54, 55, 100}) {
        SCOPED_TRACE(id);
        engine::RefPtr<ProbeForm> outside(ProbeForm::make(id));
        EXPECT_EQ(UIManager::createForm(id, outside.get()), nullptr);
        EXPECT_EQ(UIManager::findForm(id), nullptr);
        UIManager::releaseForm(id);
    }
    EXPECT_EQ(UIManager::findForm(53), nullptr);
}

TEST_F(FormTest, BackKeyIsRoutedByWindowId) {
    // For these ids the base posts the go-back notification exactly once and leaves closeForm
    // uncalled; leaving the screen is up to whoever observes the post.
    const WINDOW_ID goBackIds[] = {5, 7, 8, 9, 10, 11, 12, 13, 14, 16, 33, 40, 44, 46};
    for (WINDOW_ID id : goBackIds) {
        SCOPED_TRACE(id);
        ProbeForm* form = addProbe(id);
        goBackPosts_ = 0;
        harness().backKey();
        EXPECT_EQ(goBackPosts_, 1);
        EXPECT_EQ(form->closed, 0);
        // Takes the probe away so that the next id's form is the only one left to answer the key.
        form->removeFromParent();
    }
    // These ids are the reverse case: the form's own closeForm runs and nothing is posted.
    for (WINDOW_ID id : {32, 34, 36}) {
        SCOPED_TRACE(id);
        ProbeForm* form = addProbe(id);
        goBackPosts_ = 0;
        harness().backKey();
        EXPECT_EQ(form->closed, 1);
        EXPECT_EQ(goBackPosts_, 0);
        form->removeFromParent();
    }
    // Loading and home ask the host for its exit prompt; dialogs swallow the key.
    for (WINDOW_ID id : {0, 1, 2, 42, 15, 47}) {
        SCOPED_TRACE(id);
        ProbeForm* form = addProbe(id);
        goBackPosts_ = 0;
        harness().logs().clear();
        harness().backKey();
        // The log line proves that the key reached the form. Without it the two zero counts below
        // would also hold if no key had been delivered at all.
        EXPECT_TRUE(harness().logs().contains("Form::onKeyReleased   _ID=" + std::to_string(id)));
        EXPECT_EQ(goBackPosts_, 0);
        EXPECT_EQ(form->closed, 0);
        form->removeFromParent();
    }
}

TEST_F(FormTest, OnlyTheTopmostKeyHandlingFormAnswersAndOverlaysNeverDo) {
    // This id is among those that post go-back, so a count of zero later means that the key never
    // got down to the station.
    ProbeForm* station = addProbe(WINDOW_ID_GET_MATERIAL, 1);
    ProbeForm* dialog = addProbe(WINDOW_ID_SIMPLE_DIALOG, 10);
    harness().backKey();
    EXPECT_EQ(goBackPosts_, 0) << "the dialog on top consumes the key";

    dialog->removeFromParent();
    harness().step();
    // The menu and the guide sit above the station but never take the key.
    plainScene_->addChild(NavMenuForm::create(), 20);
    plainScene_->addChild(UIGuideForm::create(), 21);
    harness().step();
    harness().logs().clear();
    harness().backKey();
    EXPECT_EQ(goBackPosts_, 1);
    // The fragment would also match ids such as 33 or 40, but the station that does answer has id
    // 7 and matches neither check.
    EXPECT_FALSE(harness().logs().containsFragment("_ID=3"));
    EXPECT_FALSE(harness().logs().containsFragment("_ID=4"));
    EXPECT_EQ(station->closed, 0);
}

TEST_F(FormTest, KeysComeBackAfterTheFormReentersTheScene) {
    ProbeForm* form = addProbe(WINDOW_ID_TOY);
    // Holds the form while it has no parent; otherwise the removal could drop its last reference
    // and the addChild below would use a dead pointer.
    engine::RefPtr<ProbeForm> kept(form);
    // Passing false detaches the form without cleaning it up, which is how a form that is meant to
    // return leaves the scene. While detached it must not answer keys.
    form->removeFromParentAndCleanup(false);
    harness().backKey();
    EXPECT_EQ(goBackPosts_, 0);
    plainScene_->addChild(form, 10);
    harness().step();
    harness().backKey();
    EXPECT_EQ(goBackPosts_, 1);
}

TEST_F(FormTest, RedDotShowsFiveSecondsAfterTheLatestCall) {
    ProbeForm* form = addProbe(WINDOW_ID_HALL);
    auto* button = engine::ui::ImageView::create();
    auto* dot = engine::ui::ImageView::create();
    // The form is handed only the button, so the dot is a child of it and carries the name by
    // which it is looked up.
    dot->setName("Img_RedDot");
    button->addChild(dot);
    form->addChild(button);
    harness().step();

    form->delayShowReddot(button);
    EXPECT_FALSE(dot->isVisible());
    harness().advance(3);
    // The second call comes at 3 s and moves the due time from 5 s to 8 s. The checks fall at 7.9
    // s, still hidden, and at 8.1 s, visible.
    form->delayShowReddot(button);
    harness().advance(4.9);
    EXPECT_FALSE(dot->isVisible()) << "the first wait was restarted";
    harness().advance(0.2);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(FormTest, CloseFormActionWithoutItsDialogRemovesNothing) {
    ProbeForm* form = addProbe(WINDOW_ID_SHOP);
    auto* panel = engine::ui::Layout::create();
    form->addChild(panel);
    int callbacks = 0;
    // The panel has no child called Img_Dialog, so even with removeForm set to true the form stays
    // and the callback is never run. The one-second wait is well past the 0.3 s that a normal
    // close takes.
    form->closeFormAction(panel, true, "Panel_Game", "Img_Dialog",
                          [&](engine::Node*) { ++callbacks; });
    harness().advance(1);
    EXPECT_EQ(form->getParent(), plainScene_);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(FormTest, PopUpsSoundWhenTheyOpenAndCloseAlsoWithoutTheirDialog) {
    // The switch of this test's fresh save store: on.
    SoundManage::instance()->restoreFromSave();
    ProbeForm* form = addProbe(WINDOW_ID_SHOP);
    auto* panel = engine::ui::Layout::create();
    form->addChild(panel);
    // Empties the record of played sounds, so the lists compared below hold only what the two
    // pop-up calls add: 51 for opening, then 52 for closing.
    clearSounds();
    form->showFormAction(panel, "Panel_Game", "Img_Dialog", 1.0f);
    EXPECT_EQ(playedSounds(), (std::vector<int>{51}));
    form->closeFormAction(panel, true, "Panel_Game", "Img_Dialog");
    EXPECT_EQ(playedSounds(), (std::vector<int>{51, 52}));
    harness().advance(1);
    EXPECT_EQ(form->getParent(), plainScene_);

    // With its dialog the pop-up grows from nothing to the scale asked for in 0.2 s.
    auto* dialog = engine::ui::ImageView::create();
    dialog->setName("Img_Dialog");
    panel->addChild(dialog);
    clearSounds();
    form->showFormAction(panel, "Panel_Game", "Img_Dialog", 0.83f);
    // The zero scale is set within the call itself, before any time passes, so the dialog is not
    // drawn at full size for a frame first.
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.0f);
    harness().advance(0.25);
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.83f);
    EXPECT_EQ(countSound(51), 1);
}

TEST_F(FormTest, CloseFormActionShrinksTheDialogThenRemovesFormOrHolder) {
    // removeForm: the whole form goes after 0.3 s, once the callback has seen the dialog.
    ProbeForm* form = addProbe(WINDOW_ID_SHOP);
    // Keeps the form alive past its own removal, so that getParent can still be asked at the end.
    engine::RefPtr<ProbeForm> kept(form);
    auto* dialog = engine::ui::ImageView::create();
    dialog->setName("Img_Dialog");
    form->addChild(dialog);
    engine::Node* seen = nullptr;
    form->closeFormAction(form, true, "Panel_Game", "Img_Dialog",
                          [&](engine::Node* node) { seen = node; });
    // The dialog is at 0.8 as soon as the call returns. The form is then still present at 0.25 s
    // and gone at 0.35 s, which brackets the 0.3 s delay.
    EXPECT_FLOAT_EQ(dialog->getScale(), 0.8f);
    harness().advance(0.25);
    EXPECT_EQ(form->getParent(), plainScene_);
    harness().advance(0.1);
    EXPECT_EQ(seen, dialog);
    EXPECT_EQ(form->getParent(), nullptr);

    // Otherwise the dialog's holder leaves and the form stays.
    ProbeForm* host = addProbe(WINDOW_ID_SHOP);
    engine::RefPtr<engine::ui::Layout> holder(engine::ui::Layout::create());
    auto* inner = engine::ui::ImageView::create();
    inner->setName("Img_Dialog");
    holder->addChild(inner);
    host->addChild(holder.get());
    // With removeForm false the node passed in is what gets removed, here the holder and the
    // dialog inside it. The callback may be left out.
    host->closeFormAction(holder.get(), false, "Panel_Game", "Img_Dialog");
    harness().advance(0.35);
    EXPECT_EQ(holder->getParent(), nullptr);
    EXPECT_EQ(host->getParent(), plainScene_);
}

TEST_F(FormTest, TapFeedbackAndDelaysKeepWidgetsUntouchableUntilTheyFire) {
    ProbeForm* form = addProbe(WINDOW_ID_HALL);
    auto* button = engine::ui::ImageView::create();
    button->setTouchEnabled(true);
    form->addChild(button);
    int tapped = 0;
    // The button is caught in mid-animation at 0.15 s. By 0.35 s the callback has run once and
    // both scales are back at exactly 1, so repeated taps cannot leave the button distorted.
    form->ButtonAction(button, [&] { ++tapped; });
    harness().advance(0.15);
    EXPECT_NE(button->getScaleX(), 1.0f);
    harness().advance(0.2);
    EXPECT_EQ(tapped, 1);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);

    form->delayEnableWidget(button, 0.5f);
    EXPECT_FALSE(button->isTouchEnabled());
    harness().advance(0.55);
    EXPECT_TRUE(button->isTouchEnabled());

    int fired = 0;
    // Touch is given back before the callback runs, so a callback that disables the widget again
    // has the last word. It fires between 0.9 s and 1.1 s for a delay of 1 s.
    form->delayExecute(button, 1.0f, [&] {
        EXPECT_TRUE(button->isTouchEnabled()) << "touchable again before the callback";
        ++fired;
    });
    EXPECT_FALSE(button->isTouchEnabled());
    harness().advance(0.9);
    EXPECT_EQ(fired, 0);
    harness().advance(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(FormTest, RecordedPositionsAreRestored) {
    ProbeForm* form = addProbe(WINDOW_ID_HALL);
    auto* item = engine::ui::ImageView::create();
    // The home position travels with the widget as text in the form {x,y}; restoring parses it, so
    // 120 and 80 are the coordinates expected below.
    item->setUserText("{120.000000,80.000000}");
    auto* mark = engine::Node::create();
    // A child with this tag is removed when the widget is restored, along with the return of
    // position, visibility and touch.
    item->addChild(mark, 0, Form::TAG_WAIT);
    form->addChild(item);
    item->setPosition(500, 500);
    item->setVisible(false);
    form->restoreAndDisableWidget(item, 0.5f, 0);
    EXPECT_FALSE(item->isTouchEnabled());
    harness().advance(0.6);
    EXPECT_FLOAT_EQ(item->getPositionX(), 120);
    EXPECT_FLOAT_EQ(item->getPositionY(), 80);
    EXPECT_TRUE(item->isTouchEnabled());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(item->getChildByTag(Form::TAG_WAIT), nullptr);

    item->setPosition(0, 0);
    // No time is advanced before the check, so this call moves the widget at once. It also shows
    // that the first restore left the recorded text in place.
    form->restoreWidgetPosition(item, 0);
    EXPECT_FLOAT_EQ(item->getPositionX(), 120);
}

TEST_F(FormTest, NoVideoMeansNoRewardAndMiniGameResultsPayOnlyForAWin) {
    ProbeForm* form = addProbe(WINDOW_ID_SHOP);
    // Without a host no video can play: nothing is granted.
    form->playVideo("coins", nullptr);
    // Confirming grants nothing by itself; the reward waits for the notification that a video was
    // watched.
    form->onWatchVideoConfirmed();
    EXPECT_TRUE(form->watched.empty());
    EXPECT_EQ(form->refreshed, 0);

    // A watched video (the host's notification) grants the named reward and refreshes.
    form->addVideoListener();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_WatchVideo");
    ASSERT_EQ(form->watched.size(), 1u);
    // The notification carries no name: "coins" is what the form remembered from the earlier
    // playVideo call.
    EXPECT_EQ(form->watched[0], "coins");
    EXPECT_EQ(form->refreshed, 1);
    form->removeVideoListener();
    engine::NotificationCenter::getInstance()->postNotification("ENotify_Finish_WatchVideo");
    EXPECT_EQ(form->refreshed, 1);

    SaveManage* save = SaveManage::instance();
    save->setIntSave(SAVE_ID_INT_COIN, 10);
    // The coins go from 10 to 60 over all three results, so only result 1 pays, and it pays 50
    // once.
    for (int result : {0, 2, 1}) {
        SCOPED_TRACE(result);
        int returned = 0;
        form->finishMiniGame(result, [&] { ++returned; });
        harness().advance(0.05);
        // The return callback is delayed, to between 0.05 s and 0.15 s, and runs whether or not
        // the game was won. Each pass waits for it because it refers to that pass's local counter.
        EXPECT_EQ(returned, 0);
        harness().advance(0.1);
        EXPECT_EQ(returned, 1);
    }
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 60);
}
