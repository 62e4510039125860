// The alert pop-up: its buttons per mode, the values it reports, its close paths, and the
// reward-video flow of the form base that runs through it.
#include <optional>

#include "DialogFixture.h"
#include "Entity/MessageList.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "engine/ui/Text.h"

namespace {

// Each test builds a dialog through a factory, shows it with open(), presses something and then
// compares the button values that recorder() has collected in reported. The dialog answers only
// when its close animation ends, so a delivered answer is checked after the harness clock has
// moved on by SETTLE_SECONDS. The last two tests start from playVideo() on a VideoProbeForm
// instead, where the form makes the dialog and its callback itself, so they read the registry, the
// host log and the probe's counters.
class AlertDialogTest : public DialogFixture {
  protected:
    // Shows the dialog and lets its open animation finish.
    AlertDialog* open(AlertDialog* dialog) {
        // A fatal ASSERT_NE does not compile here, because it returns without a value and this
        // function returns a pointer.
        EXPECT_NE(dialog, nullptr);
        dialog->show();
        harness().advance(SETTLE_SECONDS);
        return dialog;
    }

    // The lambda writes into the fixture, so the answers of several dialogs in one test end up in
    // the same vector, and a test clears it when it wants to see the next dialog alone.
    AlertDialog::Callback recorder() {
        return [this](AlertDialogButtonEnum pressed) { reported.push_back(pressed); };
    }

    // Panel_Dialog and Panel_Video each hold a Label_Content, so the search starts at the named
    // panel and not at the dialog's root.
    std::string contentIn(const std::string& panel) {
        auto* label = dynamic_cast<engine::ui::Text*>(
            engine::ui::Helper::seekNodeByName(harness().find(panel), "Label_Content"));
        // The placeholder keeps a label that was not found apart from a label with an empty text,
        // which UnknownMessageShowsAnEmptyText expects.
        return label ? label->getString() : "<no label>";
    }

    // Tests compare the whole vector with a single value, so a second call of the callback fails
    // them just as a wrong value does.
    std::vector<AlertDialogButtonEnum> reported;
};

}  // namespace

TEST_F(AlertDialogTest, ConfirmButtonsChooseBetweenYesNoAndOk) {
    struct Case {
        bool confirm;
        const char* tapped;
        AlertDialogButtonEnum expected;
    };
    // With confirm set the player gets the Yes and No pair, which report 0 and 1. Without it
    // Btn_OK stands alone and reports 2.
    for (Case c : {Case{true, "Btn_Yes", 0}, Case{true, "Btn_No", 1}, Case{false, "Btn_OK", 2}}) {
        SCOPED_TRACE(c.tapped);
        reported.clear();
        open(AlertDialog::createDialog(10, c.confirm, recorder()));
        // The open dialog is found through the registry, and the number behind its window id is
        // pinned to 2.
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG)->getWindowId(), 2);
        EXPECT_TRUE(harness().isVisible("Panel_Dialog"));
        EXPECT_FALSE(harness().isVisible("Panel_Video"));
        EXPECT_EQ(harness().isVisible("Btn_Yes"), c.confirm);
        EXPECT_EQ(harness().isVisible("Btn_No"), c.confirm);
        EXPECT_EQ(harness().isVisible("Btn_OK"), !c.confirm);
        EXPECT_EQ(contentIn("Panel_Dialog"), MessageList::getInstance()->getMessageByID(10)->Name);

        ASSERT_TRUE(harness().tap(c.tapped));
        // The answer comes with the end of the close animation, then the dialog is gone.
        EXPECT_TRUE(reported.empty());
        harness().advance(SETTLE_SECONDS);
        EXPECT_EQ(reported, std::vector<AlertDialogButtonEnum>{c.expected});
        EXPECT_EQ(harness().find("UI_MessageBox"), nullptr);
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
    }
    // Checked once after the loop, so it covers the content that all three dialogs asked for.
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(AlertDialogTest, CloseFormReportsOneAndASecondPressIsNotReported) {
    AlertDialog* dialog = open(AlertDialog::createDialog(1, true, recorder()));
    // Closing from code reports 1, the same value as Btn_No. The second call comes before any time
    // has passed, so the dialog still exists and has to ignore it.
    dialog->closeForm(nullptr);
    dialog->closeForm(nullptr);
    harness().advance(SETTLE_SECONDS);
    EXPECT_EQ(reported, std::vector<AlertDialogButtonEnum>{1});

    // Yes and then No while the dialog shrinks away: the caller hears the first only.
    reported.clear();
    open(AlertDialog::createDialog(1, true, recorder()));
    // No time passes between the two taps, so the second one meets a dialog that is already
    // closing but has not yet answered.
    ASSERT_TRUE(harness().tap("Btn_Yes"));
    ASSERT_TRUE(harness().tap("Btn_No"));
    harness().advance(SETTLE_SECONDS);
    EXPECT_EQ(reported, std::vector<AlertDialogButtonEnum>{0});
}

TEST_F(AlertDialogTest, BackKeyOnTheDialogIsSwallowedWithoutAnAnswer) {
    open(AlertDialog::createDialog(1, true, recorder()));
    harness().backKey();
    // This wait would be long enough for a close animation to end, so finding the layout
    // afterwards shows that the key did not start one.
    harness().advance(SETTLE_SECONDS);
    EXPECT_TRUE(reported.empty());
    EXPECT_NE(harness().find("UI_MessageBox"), nullptr);
}

TEST_F(AlertDialogTest, UnknownMessageShowsAnEmptyText) {
    open(AlertDialog::createDialog(999, false, recorder()));
    EXPECT_EQ(contentIn("Panel_Dialog"), "");
    // Even without a text the player needs the button to get out of the dialog.
    EXPECT_TRUE(harness().isVisible("Btn_OK"));
}

TEST_F(AlertDialogTest, WatchVideoDialogCallsBackForTheVideoButtonOnly) {
    AlertDialog* dialog = open(AlertDialog::createWatchVideoDialog(recorder()));
    EXPECT_EQ(dialog->getMsgID(), 8);
    EXPECT_EQ(dialog->getDialogMode(), 1);
    EXPECT_FALSE(dialog->getIsConfirmButton());
    EXPECT_FALSE(harness().isVisible("Panel_Dialog"));
    EXPECT_TRUE(harness().isVisible("Btn_Video"));
    EXPECT_FALSE(harness().isVisible("Btn_RATE"));
    EXPECT_FALSE(harness().isVisible("Img_Star"));
    EXPECT_EQ(contentIn("Panel_Video"), MessageList::getInstance()->getMessageByID(8)->Name);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();

    // Btn_Close ends the offer without calling back at all, unlike closeForm() on a confirm
    // dialog, which reports 1.
    ASSERT_TRUE(harness().tap("Btn_Close"));
    harness().advance(SETTLE_SECONDS);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(harness().find("UI_MessageBox"), nullptr);

    open(AlertDialog::createWatchVideoDialog(recorder()));
    ASSERT_TRUE(harness().tap("Btn_Video"));
    harness().advance(SETTLE_SECONDS);
    // The vector was still empty after the first offer, so the single 10 comes from this tap.
    EXPECT_EQ(reported, std::vector<AlertDialogButtonEnum>{10});
}

TEST_F(AlertDialogTest, PlayVideoWithoutAVideoShowsMessageFiveAndGrantsNothing) {
    VideoProbeForm* form = VideoProbeForm::make();
    plainScene_->addChild(form);
    harness().step();

    form->playVideo("coins", nullptr);
    harness().advance(SETTLE_SECONDS);
    auto* offer = dynamic_cast<AlertDialog*>(UIManager::findForm(WINDOW_ID_ALERT_DIALOG));
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getDialogMode(), AlertDialog::MODE_VIDEO);
    EXPECT_EQ(form->getVideoName(), "coins");

    // Drops what opening the offer logged, so that the log check below sees only what the tap on
    // Btn_Video sets off.
    harness().logs().clear();
    ASSERT_TRUE(harness().tap("Btn_Video"));
    harness().advance(SETTLE_SECONDS);
    // The offer's destructor emptied the registry slot the newer dialog had taken.
    engine::Node* layout = harness().find("UI_MessageBox");
    // The registry cannot name this dialog any more, so it is reached as the parent of its layout.
    // A missing layout gives null and stops the test at the assertion.
    auto* noVideo = dynamic_cast<AlertDialog*>(layout ? layout->getParent() : nullptr);
    ASSERT_NE(noVideo, nullptr);
    // The offer is already destroyed, so its pointer is only compared and not read. The new dialog
    // was made while the offer still existed, so the two addresses cannot be equal.
    EXPECT_NE(noVideo, offer);
    EXPECT_EQ(noVideo->getMsgID(), 5);
    EXPECT_EQ(noVideo->getDialogMode(), AlertDialog::MODE_MESSAGE);
    EXPECT_EQ(contentIn("Panel_Dialog"), MessageList::getInstance()->getMessageByID(5)->Name);
    EXPECT_TRUE(harness().isVisible("Btn_OK"));
    EXPECT_FALSE(harness().logs().containsFragment("playRewardVideo"));
    // An empty list means finishVideoWatch() was not called, and that call is how the form would
    // learn of a watched video.
    EXPECT_TRUE(form->watched.empty());
    EXPECT_EQ(form->refreshed, 0);

    ASSERT_TRUE(harness().tap("Btn_OK"));
    harness().advance(SETTLE_SECONDS);
    EXPECT_EQ(harness().find("UI_MessageBox"), nullptr);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(AlertDialogTest, PlayVideoClosedWithoutTheVideoButtonAsksNothingOfTheHost) {
    VideoProbeForm* form = VideoProbeForm::make();
    plainScene_->addChild(form);
    form->playVideo("coins", nullptr);
    harness().advance(SETTLE_SECONDS);
    harness().logs().clear();
    ASSERT_TRUE(harness().tap("Btn_Close"));
    harness().advance(SETTLE_SECONDS);
    // Closing the offer must end the flow before the form even asks whether a video can be played,
    // so this looks for the query and not for the playback.
    EXPECT_FALSE(harness().logs().containsFragment("canPlayVideo"));
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
    EXPECT_TRUE(form->watched.empty());
    EXPECT_EQ(form->refreshed, 0);
}
