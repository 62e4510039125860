// The photo pop-up with the recording host: the capture of a form, saving to the device,
// sharing with its once-a-day bonus, mailing, and the write that fails or has no path.
#include <fstream>

#include "ActivityFixture.h"
#include "GUI/Game/Forms/ActorAvatarForm.h"
#include "GUI/Game/Forms/AlertDialog.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "GUI/Game/Forms/PhotoForm.h"
#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/UserDefault.h"

namespace {

// A whole number of seconds, so the cast to int64_t in the bonus test compares exactly.
constexpr double START_WALL_SECONDS = 1700000000.0;
constexpr double DAY_SECONDS = 86400.0;

// Each test runs against a fixed wall clock and a host that answers with a writable picture path.
// Tests open the pop-up, press its buttons and then read the recorded host calls.
class PhotoTest : public ActivityFixture {
  protected:
    void SetUp() override {
        ActivityFixture::SetUp();
        engine::Clock::setWallSeconds(START_WALL_SECONDS);
        // The path lies in the test's save folder, so isPng can read back the file that the form
        // writes where the host told it to.
        picturePath_ = (saveDir_ / "photo.png").string();
        answerHost("getCaptureImgPath", picturePath_);
    }

    // The form to photograph is set before show, and the half second lets the pop-up open before a
    // test taps it.
    PhotoForm* openPhoto(WINDOW_ID capture = WINDOW_ID_NONE) {
        PhotoForm* photo = PhotoForm::create();
        EXPECT_NE(photo, nullptr);
        photo->setCaptureFormId(capture);
        photo->show();
        harness().advance(0.5);
        // Drops the calls recorded while opening, so that a test counts only those its own presses
        // cause.
        takeHostCalls();
        return photo;
    }
    // The 0.2 s leave frames for the write to answer, since its result arrives only in a later
    // frame. A failed assertion here leaves only this helper; the calling test runs on.
    void press(PhotoForm* photo, const std::string& button) {
        ASSERT_TRUE(tapIn(photo, button));
        harness().advance(0.2);
    }
    // The message id is compared as well, because another alert could be open under the same
    // window id.
    static bool savedDialogShown() {
        auto* alert = dynamic_cast<AlertDialog*>(UIManager::findForm(WINDOW_ID_ALERT_DIALOG));
        return alert && alert->getMsgID() == PhotoForm::MESSAGE_SAVED;
    }
    // Counts pixels whose alpha is not zero, so half-transparent ones count too. Pixels are four
    // bytes with alpha last: for two pixels, eight bytes, the loop reads bytes 3 and 7.
    static size_t opaquePixels(engine::RenderTexture* capture) {
        engine::Image* image = capture->newImage();
        size_t opaque = 0;
        for (size_t i = 3; i < image->getDataLen(); i += 4)
            opaque += image->getData()[i] != 0 ? 1 : 0;
        // newImage hands its reference to the caller, so it is released here, after the last read
        // of its data.
        image->release();
        return opaque;
    }
    // Compares only bytes 1 to 3 of the signature, not the whole picture. A missing file or one
    // shorter than four bytes fails the read and gives false.
    static bool isPng(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        char head[4] = {};
        file.read(head, 4);
        return file && head[1] == 'P' && head[2] == 'N' && head[3] == 'G';
    }

    std::string picturePath_;
};

}  // namespace

TEST_F(PhotoTest, CaptureShowsTheFormToPhotographAndNothingWithoutOne) {
    auto* avatar = openScreenSettled<ActorAvatarForm>(WINDOW_ID_ACTOR_AVATAR);
    ASSERT_NE(avatar, nullptr);
    PhotoForm* photo = openPhoto(WINDOW_ID_ACTOR_AVATAR);
    ASSERT_NE(photo->getCapture(), nullptr);
    engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_GT(opaquePixels(photo->getCapture()), static_cast<size_t>(win.width * win.height / 2));
    // The capture fills the frame.
    engine::Node* frame = engine::ui::Helper::seekNodeByName(photo, "Img_Capture");
    // Scale times window width is the width at which the capture is drawn; it may differ from the
    // frame's by one unit.
    EXPECT_NEAR(photo->getCapture()->getScaleX() * win.width, frame->getContentSize().width, 1);

    // No form asked for, and a form that this test never opened: both must still give a capture,
    // but an empty one.
    for (WINDOW_ID id : {WINDOW_ID_NONE, WINDOW_ID_TOY}) {
        SCOPED_TRACE(id);
        PhotoForm* empty = openPhoto(id);
        EXPECT_EQ(opaquePixels(empty->getCapture()), 0u);
        empty->removeFromParent();
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(PhotoTest, PhotosButtonSavesThePictureAndSaysSo) {
    PhotoForm* photo = openPhoto();
    press(photo, "Btn_Photos");
    EXPECT_TRUE(isPng(picturePath_));
    EXPECT_FALSE(photo->isSaving());
    EXPECT_TRUE(savedDialogShown());
    std::vector<std::string> calls = takeHostCalls();
    // Asserted, not just expected, because the next line indexes the first call.
    ASSERT_EQ(callsOf(calls, "flushCameraEnviroment").size(), 1u);
    EXPECT_NE(callsOf(calls, "flushCameraEnviroment")[0].find(picturePath_), std::string::npos);
    EXPECT_EQ(callsOf(calls, "showPopAD (Ljava/lang/String;)V photo").size(), 1u);
    EXPECT_TRUE(callsOf(calls, "share ()V").empty());
    EXPECT_EQ(coins(), 0);
}

// The first share lifts 10 coins to 110. Two seconds short of a day it stays 110, and at exactly
// one day it becomes 210. The last case lies 86410 s before that second bonus, so a check that
// ignored the sign of the difference would wrongly pay again.
TEST_F(PhotoTest, ShareBonusIsPaidAtMostOnceADayAndNotWhenTheClockGoesBack) {
    setCoins(10);
    PhotoForm* photo = openPhoto();
    engine::Node* badge = engine::ui::Helper::seekNodeByName(photo, "Ima_Share");
    EXPECT_TRUE(badge->isVisible());
    press(photo, "Btn_Share");
    EXPECT_EQ(coins(), 110);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey(PhotoForm::SHARED_KEY, false));
    EXPECT_EQ(photo->getLastRewardDateTime(), static_cast<int64_t>(START_WALL_SECONDS));
    EXPECT_NE(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
    EXPECT_FALSE(savedDialogShown());
    std::vector<std::string> calls = takeHostCalls();
    EXPECT_EQ(callsOf(calls, "share ()V").size(), 1u);
    EXPECT_EQ(callsOf(calls, "flushCameraEnviroment").size(), 1u);

    struct Case {
        double wallSeconds;
        int coinsAfter;
    };
    // Just under a day later, a day later, then a clock set back before the last bonus.
    for (Case c :
         {Case{START_WALL_SECONDS + DAY_SECONDS - 2, 110},
          Case{START_WALL_SECONDS + DAY_SECONDS, 210}, Case{START_WALL_SECONDS - 10, 210}}) {
        SCOPED_TRACE(c.wallSeconds);
        harness().advance(2.0);
        if (Form* popup = UIManager::findForm(WINDOW_ID_BUY_SUCCESS))
            popup->closeForm(nullptr);
        harness().advance(0.5);
        // Set after the waits and just before the press, so the time spent closing the popup does
        // not eat into the two-second margin.
        engine::Clock::setWallSeconds(c.wallSeconds);
        press(photo, "Btn_Share");
        EXPECT_EQ(coins(), c.coinsAfter);
        // The share itself reaches the host every round, whether or not a bonus is paid.
        EXPECT_EQ(callsOf(takeHostCalls(), "share ()V").size(), 1u);
    }
}

TEST_F(PhotoTest, EmailSendsThePictureWithoutBonus) {
    PhotoForm* photo = openPhoto();
    press(photo, "Btn_Email");
    std::vector<std::string> calls = takeHostCalls();
    auto mails = callsOf(calls, "sendEmail");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_NE(mails[0].find(picturePath_), std::string::npos);
    EXPECT_TRUE(callsOf(calls, "share ()V").empty());
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(savedDialogShown());
}

TEST_F(PhotoTest, NoPathOrAFailedWriteReportsNothingAndPaysNothing) {
    // A regular file where the folder should be: the write fails.
    std::ofstream(saveDir_ / "blocked") << "x";
    // The host gives no path in the first round and an unwritable one in the second.
    for (const std::string& path : {std::string(), (saveDir_ / "blocked" / "p.png").string()}) {
        SCOPED_TRACE(path);
        answerHost("getCaptureImgPath", path);
        PhotoForm* photo = openPhoto();
        for (const char* button : {"Btn_Share", "Btn_Photos", "Btn_Email"})
            press(photo, button);
        EXPECT_FALSE(photo->isSaving());
        EXPECT_FALSE(savedDialogShown());
        EXPECT_EQ(coins(), 0);
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
        std::vector<std::string> calls = takeHostCalls();
        for (const char* hostCall : {"share", "flushCameraEnviroment"})
            EXPECT_TRUE(callsOf(calls, hostCall).empty()) << hostCall;
        // The failed share leaves no share pending: the next save is a plain save.
        answerHost("getCaptureImgPath", picturePath_);
        press(photo, "Btn_Photos");
        EXPECT_TRUE(savedDialogShown());
        EXPECT_TRUE(callsOf(takeHostCalls(), "share ()V").empty());
        // Removed so that the next round's check for no saved dialog does not find this one.
        UIManager::findForm(WINDOW_ID_ALERT_DIALOG)->removeFromParent();
        photo->removeFromParent();
    }
}

TEST_F(PhotoTest, CloseAndOtherButtonsWaitForTheWriteToAnswer) {
    setCoins(0);
    PhotoForm* photo = openPhoto();
    // Holds a reference so that the form can still be read after Close has taken it off its
    // parent.
    engine::RefPtr<PhotoForm> kept(photo);
    // Share and Email lifted in the same frame: the write of the share goes on alone.
    engine::Vec2 share = worldCenter(engine::ui::Helper::seekNodeByName(photo, "Btn_Share"));
    engine::Vec2 email = worldCenter(engine::ui::Helper::seekNodeByName(photo, "Btn_Email"));
    engine::Director* director = harness().director();
    // Both touches are queued before a single step, with separate ids, so they land in the same
    // frame. Using press would let the first write finish before the second button was reached.
    director->queueTouchBegan(0, share);
    director->queueTouchBegan(1, email);
    harness().step();
    director->queueTouchEnded(0, share);
    director->queueTouchEnded(1, email);
    harness().step();
    // The picture is written; its answer comes with the next frame. Close (the back key's
    // way) waits for it.
    ASSERT_TRUE(photo->isSaving());
    photo->closeForm(nullptr);
    harness().advance(0.5);
    EXPECT_NE(photo->getParent(), nullptr);
    EXPECT_FALSE(photo->isSaving());
    // Starting from 0, exactly 100 shows that the bonus was paid once, although Close was asked
    // for during the write.
    EXPECT_EQ(coins(), 100);
    std::vector<std::string> calls = takeHostCalls();
    EXPECT_EQ(callsOf(calls, "share ()V").size(), 1u);
    EXPECT_TRUE(callsOf(calls, "sendEmail").empty());

    // Once answered, Close closes.
    harness().advance(2.0);
    if (Form* popup = UIManager::findForm(WINDOW_ID_BUY_SUCCESS))
        popup->closeForm(nullptr);
    harness().advance(0.5);
    press(photo, "Btn_Close");
    harness().advance(0.5);
    EXPECT_EQ(photo->getParent(), nullptr);
    // The lookup still returns the form here, so it is the missing parent that shows it has
    // closed.
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_PHOTO), photo);
}
