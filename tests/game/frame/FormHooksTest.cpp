// A form whose game has installed no hooks: the dialog, mini-game and reward calls of the
// form base each log one line and change nothing, and the form's own part still runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GUI/Form/Form.h"
#include "GUI/Form/UIManager.h"
#include "Services/SaveManage.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "support/GameFixture.h"

namespace {

class HooklessForm : public Form {
  public:
    static HooklessForm* make() { return bdtest::makeForm<HooklessForm>(); }
    HooklessForm() : Form(-1) {}
};

class FormHooksTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override {
        return bdtest::GameOptions()
            .from(bdtest::Start::NOTHING)
            .onFrame(960, 640)
            .named("form_hooks");
    }
    void SetUp() override {
        bdtest::GameFixture::SetUp();
        // The fixture installs the game's hooks, as the game does; this form runs without.
        Form::setHooks(FormHooks());
        plainScene_ = engine::Scene::create();
        form_ = HooklessForm::make();
        plainScene_->addChild(form_);
        harness_->run(plainScene_);
    }

    static size_t missingHookLines(const engine::LogCapture& log) {
        return std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
            return line.find("no hook installed") != std::string::npos;
        });
    }

    HooklessForm* form_ = nullptr;
};

}  // namespace

TEST_F(FormHooksTest, EachCallWithoutItsHookLogsOneLineAndOpensNothing) {
    int returned = 0;
    const struct {
        const char* name;
        std::function<void()> call;
    } calls[] = {
        {"offer a video", [this] { form_->playVideo("coins", nullptr); }},
        {"no video to play", [this] { form_->onWatchVideoConfirmed(); }},
        {"open the mini-games", [&] { form_->playMiniGame(false, [&] { ++returned; }); }},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        c.call();
        harness_->advance(0.5);
        EXPECT_EQ(missingHookLines(log), 1u);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), plainScene_);
        EXPECT_EQ(UIManager::findForm(WINDOW_ID_ALERT_DIALOG), nullptr);
        EXPECT_EQ(plainScene_->getChildrenCount(), 1u);
    }
    // The form still remembers the video it was asked for; no mini-game ever reported.
    EXPECT_EQ(form_->getVideoName(), "coins");
    EXPECT_EQ(returned, 0);
}

TEST_F(FormHooksTest, AWonMiniGameStillPaysAndReturnsWithoutItsRewardPopUp) {
    SaveManage* save = SaveManage::instance();
    save->setIntSave(SAVE_ID_INT_COIN, 10);
    size_t childrenBefore = form_->getChildrenCount();
    int returned = 0;
    engine::LogCapture log;
    form_->finishMiniGame(1, [&] { ++returned; });
    harness_->advance(0.5);
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 60);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(missingHookLines(log), 1u);
    EXPECT_EQ(form_->getChildrenCount(), childrenBefore);
    EXPECT_EQ(UIManager::findForm(WINDOW_ID_BUY_SUCCESS), nullptr);
}
