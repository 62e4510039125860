// The shared set-up of the activity tests: a temporary save store, the content pack, the
// recording Java host, the game launched on a headless harness with a game scene, and
// readings of the sounds, hints, dialogs and host calls a player (or the host) would see.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameScene.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "Services/KelSDK.h"
#include "Services/Player.h"
#include "Services/SaveManage.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/ParticleSystem.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"
#include "engine/headless/RecordingAudioBackend.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"
#include "support/UniqueTestDir.h"

namespace acttest {

constexpr const char* RECORDER = "org/burgerday/host/test/RecordingHost";

// Every host call since the last take, one per line ("name signature args").
inline std::string takeCalls() {
    return engine::JniHelper::callStaticStringMethod(RECORDER, "takeCalls", "()Ljava/lang/String;");
}

inline void answerText(const std::string& method, const std::string& value) {
    engine::JniHelper::callStaticVoidMethod(
        RECORDER, "answer", "(Ljava/lang/String;Ljava/lang/String;)V", method, value);
}

// The lines of the calls whose line starts with `prefix`.
inline std::vector<std::string> callsOf(const std::string& calls, const std::string& prefix) {
    std::vector<std::string> found;
    size_t start = 0;
    while (start < calls.size()) {
        size_t end = calls.find('\n', start);
        if (end == std::string::npos)
            end = calls.size();
        std::string line = calls.substr(start, end - start);
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
        start = end + 1;
    }
    return found;
}

}  // namespace acttest

class ActivityFixture : public ::testing::Test {
  protected:
    static constexpr double LOADING_SECONDS = 4.1;

    void SetUp() override {
        ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(acttest::RECORDER, "install", "()V"));
        saveDir_ = bdtest::makeUniqueTestDir("activities");
        ASSERT_FALSE(saveDir_.empty());
        engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
        harness_ = std::make_unique<engine::headless::Harness>(engine::Size(1920, 1080));
        AppDelegate::LaunchOptions options;
        options.resourceRoot = std::string(BD_SOURCE_DIR) + "/res";
        options.randomSeed = 7;
        ASSERT_NE(AppDelegate::launch(options), nullptr);
        harness_->advance(LOADING_SECONDS);
        scene_ = GameScene::scene();
        ASSERT_NE(scene_, nullptr);
        harness_->run(scene_);
        Player::getInstance()->reset();
        Player::getInstance()->setFreeMatch(false);
        Player::getInstance()->setBackFromMatch(false);
        engine::StrictContent::reset();
        acttest::takeCalls();
        // The recording back end lives for the process: no sound of an earlier test counts.
        clearSounds();
    }

    void TearDown() override {
        manualStage_.reset();
        harness_.reset();
        Player::getInstance()->reset();
        Player::getInstance()->setFreeMatch(false);
        Player::getInstance()->setBackFromMatch(false);
        engine::JniHelper::callStaticVoidMethod(acttest::RECORDER, "uninstall", "()V");
        engine::UserDefault::getInstance()->openAt(":memory:");
        std::filesystem::remove_all(saveDir_);
    }

    engine::headless::Harness& harness() { return *harness_; }

    // The form of that window on the stage: the scene builds it when it knows the id,
    // otherwise the test puts a new one there, as the scene would.
    // A form the test put on the stage leaves it when the next one comes.
    template <typename T>
    T* openStage(int windowId) {
        if (manualStage_) {
            manualStage_->removeFromParent();
            manualStage_.reset();
        }
        scene_->showWinForm(windowId);
        harness_->advance(LOADING_SECONDS);
        // Sounds are read from the moment the form is on the stage, however it got there.
        if (auto* built = dynamic_cast<T*>(scene_->getStageForm())) {
            clearSounds();
            return built;
        }
        T* form = T::create();
        if (form) {
            scene_->setCurrentForm(windowId);
            scene_->addChild(form, GameScene::Z_STAGE);
            manualStage_ = form;
        }
        harness_->step();
        clearSounds();
        return form;
    }

    // The window the game asked the scene to show last (a stage change starts with it).
    int requestedWindow() const { return scene_->getCurrentForm(); }

    static int coins() { return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0); }
    static void setCoins(int coins) { SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, coins); }

    // --- Touches --------------------------------------------------------------------------
    static engine::Vec2 worldCenter(const engine::Node* node) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(node);
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
    // Taps the centre of the node found by name below `holder`; false when absent.
    bool tapIn(engine::Node* holder, const std::string& name) {
        engine::Node* node = holder ? engine::ui::Helper::seekNodeByName(holder, name) : nullptr;
        if (!node)
            return false;
        harness_->tap(worldCenter(node));
        return true;
    }
    // The first node of that name in the running scene, starting under the form of an id.
    engine::Node* findIn(int windowId, const std::string& name) const {
        Form* form = UIManager::findForm(windowId);
        return form ? engine::ui::Helper::seekNodeByName(form, name) : nullptr;
    }

    // --- Sounds ---------------------------------------------------------------------------
    static engine::RecordingAudioBackend* audio() {
        return dynamic_cast<engine::RecordingAudioBackend*>(
            engine::AudioEngine::getInstance()->getBackend());
    }
    static void clearSounds() {
        if (audio())
            audio()->clearEvents();
    }
    // Sound-table ids of the effects started since the last clear, in order.
    static std::vector<int> playedSounds() {
        std::vector<int> ids;
        if (!audio())
            return ids;
        for (const auto& event :
             audio()->eventsOf(engine::RecordingAudioBackend::Kind::EFFECT_PLAY)) {
            // Sound files are named "sfx_<id>.<extension>".
            size_t at = event.path.rfind("sfx_");
            if (at == std::string::npos)
                continue;
            size_t end = at + 4;
            while (end < event.path.size() &&
                   std::isdigit(static_cast<unsigned char>(event.path[end])))
                ++end;
            if (end > at + 4)
                ids.push_back(std::stoi(event.path.substr(at + 4, end - at - 4)));
        }
        return ids;
    }
    static int countSound(int id) {
        int count = 0;
        for (int played : playedSounds())
            count += played == id ? 1 : 0;
        return count;
    }

    // --- Scene readings -------------------------------------------------------------------
    // Particle systems made from that file anywhere under the node.
    static int particlesUnder(engine::Node* node, const std::string& file) {
        if (!node)
            return 0;
        int count = 0;
        if (auto* particle = dynamic_cast<engine::ParticleSystem*>(node)) {
            const std::string& source = particle->getSourceFile();
            if (source.size() >= file.size() &&
                source.compare(source.size() - file.size(), file.size(), file) == 0)
                ++count;
        }
        for (engine::Node* child : node->getChildren())
            count += particlesUnder(child, file);
        return count;
    }
    UIGuideForm* guide() const { return scene_->getGuideForm(); }
    bool clickHintShown() const {
        return guide() && guide()->isGuideShowing() && guide()->getClickHand() &&
               guide()->getClickHand()->isVisible();
    }

    static std::string missingContent() {
        std::string text;
        for (const auto& entry : engine::StrictContent::missingEntries())
            text += engine::StrictContent::describe(entry) + "\n";
        return text;
    }

    std::filesystem::path saveDir_;
    engine::RefPtr<Form> manualStage_;
    std::unique_ptr<engine::headless::Harness> harness_;
    GameScene* scene_ = nullptr;
};
