// The reward pop-up: its parts and content, the rising number, and closing exactly once
// by a tap or by the back key (the callback first, then the removal).
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/BuySuccessForm.h"
#include "engine/Label.h"
#include "engine/ParticleSystem.h"
#include "game/home/HomeFixture.h"

namespace {

// Opens the pop-up over an empty scene and closes it by taps, by the back key or by hand. The
// helper open() builds it, adds it and runs one frame; its callback leaves a count and a flag in
// two fields, which the tests read after the closing input. Time moves only when a test advances
// the harness, so rotation and rise can be checked against exact spans.
class BuySuccessFormTest : public HomeFixture {
  protected:
    // Keeps the home options but starts from an empty scene instead of nothing, because the pop-up
    // needs a scene to be added to.
    bdtest::GameOptions gameOptions() const override {
        return HomeFixture::gameOptions().from(bdtest::Start::EMPTY_SCENE);
    }

    // A pop-up over the scene whose callback counts and checks it is still shown.
    BuySuccessForm* open(int number, bool withCallback = true) {
        // Stays empty when withCallback is false, so both kinds of pop-up go through the same
        // create call.
        BuySuccessForm::Callback callback;
        if (withCallback) {
            callback = [this](BuySuccessForm* form) {
                ++calls_;
                // Read while the callback runs, because the parent is the proof of order: had the
                // removal come first, it would be null here.
                stillShownInCallback_ = form->getParent() != nullptr;
            };
        }
        BuySuccessForm* form =
            BuySuccessForm::create("imgs/common/ui_reward_2.png", 0, 1.0f, callback, number);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns a pointer.
        EXPECT_NE(form, nullptr);
        plainScene_->addChild(form, BuySuccessForm::Z_POPUP);
        harness().step();
        return form;
    }

    int calls_ = 0;
    bool stillShownInCallback_ = false;
};

TEST_F(BuySuccessFormTest, ShowsLightBurstsPictureAndSoundWithNothingMissing) {
    BuySuccessForm* form = open(20);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), form);
    EXPECT_TRUE(harness().isVisible(BuySuccessForm::LIGHT_NAME));
    EXPECT_TRUE(harness().isVisible(BuySuccessForm::PICTURE_NAME));
    engine::Node* panel = harness().find(BuySuccessForm::PANEL_NAME);
    ASSERT_NE(panel, nullptr);
    int bursts = 0;
    for (engine::Node* child : panel->getChildren())
        bursts += dynamic_cast<engine::ParticleSystem*>(child) != nullptr;
    EXPECT_EQ(bursts, 2);
    EXPECT_EQ(plays(Kind::EFFECT_PLAY, "sounds/sfx_72.ogg"), 1u);
    // The light turns a full circle every 2 s.
    engine::Node* light = harness().find(BuySuccessForm::LIGHT_NAME);
    float before = light->getRotation();
    harness().advance(0.5);
    // A full circle in 2 s is 180 degrees a second, so 0.5 s gives 90; the 4 degrees allow for
    // about 0.02 s of frame timing.
    EXPECT_NEAR(light->getRotation() - before, 90.0f, 4.0f);
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(BuySuccessFormTest, TheNumberRisesBy200OverOneAndAHalfSecondsThenGoes) {
    struct Case {
        int number;
        const char* text;
    };
    // A null text marks the number for which no label may exist: 0 shows none, 20 shows "+20".
    for (Case c : {Case{0, nullptr}, Case{20, "+20"}, Case{50, "+50"}}) {
        SCOPED_TRACE(c.number);
        BuySuccessForm* form = open(c.number);
        auto* label = dynamic_cast<engine::Label*>(harness().find(BuySuccessForm::NUMBER_NAME));
        if (!c.text) {
            EXPECT_EQ(label, nullptr);
        } else {
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->getString(), c.text);
            float startY = label->getPosition().y;
            harness().advance(0.75);
            // Half of the 1.5 s has passed, so half of the 200 units: 100, give or take 5.
            EXPECT_NEAR(label->getPosition().y - startY, 100.0f, 5.0f);
            harness().advance(0.8);
            // 0.75 + 0.8 = 1.55 s, just past the end of the rise, so the label is gone while the
            // pop-up is still open.
            EXPECT_EQ(harness().find(BuySuccessForm::NUMBER_NAME), nullptr);
        }
        // Taken down by hand so the next round's search by name can only meet its own pop-up.
        form->removeFromParent();
        harness().step();
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u) << missingContent();
}

TEST_F(BuySuccessFormTest, TapAnywhereCallsBackOnceThenRemoves) {
    BuySuccessForm* form = open(20);
    EXPECT_EQ(form->getNumber(), 20);
    harness().tap(engine::Vec2(100, 100));
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(stillShownInCallback_);
    EXPECT_EQ(harness().find(BuySuccessForm::PANEL_NAME), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
    // Both closing inputs come again after the removal; the count must stay at 1.
    harness().tap(engine::Vec2(100, 100));
    harness().backKey();
    EXPECT_EQ(calls_, 1);
}

// The back key closes the pop-up as a tap does: the callback once, then the removal.
TEST_F(BuySuccessFormTest, BackKeyClosesItAsATapDoes) {
    open(20);
    harness().backKey();
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(stillShownInCallback_);
    EXPECT_EQ(harness().find(BuySuccessForm::PANEL_NAME), nullptr);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
    harness().backKey();
    EXPECT_EQ(calls_, 1);
}

TEST_F(BuySuccessFormTest, TapAndBackKeyInOneFrameCloseOnce) {
    open(5);
    engine::Vec2 point(300, 300);
    harness().press(point);
    // The release and the back key are only queued here, so the single step below handles both in
    // one frame, and the second finds a pop-up that is already closing.
    harness().director()->queueTouchEnded(0, point);
    harness().director()->queueKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
    harness().step();
    EXPECT_EQ(calls_, 1);
    EXPECT_EQ(harness().find(BuySuccessForm::PANEL_NAME), nullptr);
}

TEST_F(BuySuccessFormTest, WithoutCallbackATapOnlyRemovesIt) {
    open(0, false);
    harness().tap(engine::Vec2(100, 100));
    EXPECT_EQ(harness().find(BuySuccessForm::PANEL_NAME), nullptr);
    EXPECT_EQ(calls_, 0);
}

TEST_F(BuySuccessFormTest, ShowAddsItOverTheRunningScene) {
    BuySuccessForm* form =
        BuySuccessForm::create("imgs/common/ui_reward_2.png", 0, 1.0f, nullptr, 50);
    ASSERT_NE(form, nullptr);
    // Unlike open(), the test adds nothing itself: show() has to find the running scene and use
    // the pop-up's own depth.
    form->show();
    EXPECT_EQ(form->getParent(), plainScene_);
    EXPECT_EQ(form->getLocalZOrder(), BuySuccessForm::Z_POPUP);
}

}  // namespace
