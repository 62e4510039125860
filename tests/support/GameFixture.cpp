// The game tests' one set-up: store, launch, the scene's loading path, touches, readings.
#include "support/GameFixture.h"

#include <sstream>

#include "AppDelegate.h"
#include "GUI/Form/UIManager.h"
#include "GUI/Game/Forms/GameFormHooks.h"
#include "GUI/Game/Forms/UIGuideForm.h"
#include "MiniGames/MiniGTools.h"
#include "Services/SaveManage.h"
#include "Services/SoundManage.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/JniHelper.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/ui/Helper.h"
#include "support/UniqueTestDir.h"

namespace bdtest {

std::string GameFixture::resDir() {
    return std::string(BD_SOURCE_DIR) + "/res";
}

// gtest runs TearDown even when a fatal failure ends this method early, so each early return may
// leave harness_ null or saveDir_ empty. The order matters: the store is opened before anything
// that reads or writes saves, and the harness stands before the launch.
void GameFixture::SetUp() {
    // Read once and kept, because TearDown undoes the host and audio steps by the same choices.
    options_ = gameOptions();
    if (options_.host) {
        ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(RECORDING_HOST, "install", "()V"))
            << "the recording host needs a test binary that starts a Java VM";
    }
    saveDir_ = makeUniqueTestDir(options_.storeName);
    ASSERT_FALSE(saveDir_.empty());
    engine::UserDefault::getInstance()->openAt((saveDir_ / "UserDefault.sqlite").string());
    if (options_.sampleContentFirst)
        engine::FileUtils::getInstance()->addSearchPath(resDir(), true);
    engine::StrictContent::reset();
    // The dialogs and mini-games the form base opens, as the game installs them.
    GameFormHooks::install();
    // Needs the store opened above, since freshenAudio reads the sound switch from it.
    if (options_.freshAudio)
        freshenAudio();
    makeHarness();
    if (options_.wallSeconds)
        engine::Clock::setWallSeconds(*options_.wallSeconds);

    switch (options_.start) {
        case Start::NOTHING:
            break;
        case Start::EMPTY_SCENE:
            plainScene_ = engine::Scene::create();
            harness_->run(plainScene_);
            break;
        case Start::HOME:
        case Start::GAME_SCENE:
            launchToHome();
            // A failed ASSERT inside launchToHome returns only from launchToHome, so the failure
            // is checked here to stop the set-up as well.
            if (HasFatalFailure())
                return;
            break;
    }
    // The launch writes the first-run defaults; what the test asks for comes after them.
    if (options_.day)
        SaveManage::instance()->setIntSave(SAVE_ID_INT_GAME_DAYS, *options_.day);
    if (options_.coins)
        setCoins(*options_.coins);
    // This failure is not fatal: the set-up goes on and the window is not opened.
    if (options_.window && options_.start != Start::GAME_SCENE)
        ADD_FAILURE() << "a first window needs Start::GAME_SCENE";
    if (options_.start == Start::GAME_SCENE) {
        // The day and coins are stored by now, so the scene is built on them.
        ASSERT_NE(enterGame(), nullptr);
        // showWindow reports a window that does not come.
        if (options_.window && !showWindow(
                                   *options_.window, [](Form*) { return true; }, "its stage form"))
            return;
    }
    for (int i = 0; i < options_.settleFrames; ++i)
        harness_->step();
    // Missing content, sounds and host calls are read from the test's own start.
    engine::StrictContent::reset();
    clearSounds();
    // The returned list is dropped; the call is made to empty the record of what launch and
    // loading asked of the host.
    if (options_.host)
        takeHostCalls();
}

// Takes the stage down first, then lets go of what could still hold a form, and only then looks
// for leftovers. The scene pointers own nothing here and are cleared because they would dangle
// once the harness is gone.
void GameFixture::TearDown() {
    harness_.reset();
    scene_ = nullptr;
    plainScene_ = nullptr;
    // The arcade's toolbox outlives its scenes: a game left open holds the callback to the
    // form that opened it, and so that form.
    MiniGTools::purgeInstance();
    // No form may outlive its test: a stale one destroyed during the next test would empty
    // the registry slot of that test's own form of the same window.
    for (int id = 0; id < WINDOW_ID_COUNT; ++id) {
        if (UIManager::findForm(static_cast<WINDOW_ID>(id)))
            ADD_FAILURE() << "a form of window " << id << " outlives the test";
    }
    if (options_.host)
        engine::JniHelper::callStaticVoidMethod(RECORDING_HOST, "uninstall", "()V");
    if (options_.freshAudio)
        engine::AudioEngine::getInstance()->reset();
    // Moves the store to memory first, so that the database file is no longer the open one when
    // its folder is deleted.
    engine::UserDefault::getInstance()->openAt(":memory:");
    if (!saveDir_.empty())
        std::filesystem::remove_all(saveDir_);
}

// The old harness is destroyed before the new one is built. Assigning over it would construct the
// new one first and run the old destructor afterwards, with both alive in between. Scenes from the
// old harness are forgotten with it.
engine::headless::Harness& GameFixture::makeHarness(std::optional<engine::Size> frame) {
    harness_.reset();
    scene_ = nullptr;
    plainScene_ = nullptr;
    harness_ = std::make_unique<engine::headless::Harness>(frame.value_or(options_.frame));
    return *harness_;
}

AppDelegate* GameFixture::launchGame() {
    AppDelegate::LaunchOptions launch;
    launch.resourceRoot = resDir();
    launch.randomSeed = options_.seed;
    return AppDelegate::launch(launch);
}

// Returns void because ASSERT_NE needs that; callers learn of a failure through HasFatalFailure().
void GameFixture::launchToHome() {
    ASSERT_NE(launchGame(), nullptr);
    harness_->advance(LOADING_SECONDS);
}

// The store is not reopened, so saves carry over. The options' day, coins and window are not
// applied again, and the harness takes the options' frame. scene() is null until enterGame() is
// called.
void GameFixture::restartGame() {
    makeHarness();
    freshenAudio();
    launchToHome();
}

// Gives null when no scene could be made, and then nothing is run. An earlier scene pointer is
// replaced either way.
GameScene* GameFixture::enterGame() {
    scene_ = GameScene::scene();
    if (scene_)
        harness_->run(scene_);
    return scene_;
}

// Asks the scene for the window, then looks at the stage before each step, so a form already there
// costs no frame. Both the window id and isWanted must agree. isWanted is a plain function
// pointer, so a lambda passed here cannot capture.
bool GameFixture::showWindow(int windowId, bool (*isWanted)(Form*), const char* wanted) {
    if (!scene_) {
        ADD_FAILURE() << "no game scene runs to show window " << windowId;
        return false;
    }
    scene_->showWinForm(windowId);
    // As a double, 4.1 * 60 falls just below 246 and the cast drops the fraction, so the limit is
    // 245 + 6 = 251. Counting from 0 through 251 gives up to 252 looks at the stage.
    constexpr int LOADING_FRAMES_MAX = static_cast<int>(LOADING_SECONDS * 60) + 6;
    for (int frame = 0; frame <= LOADING_FRAMES_MAX; ++frame) {
        Form* stage = scene_->getStageForm();
        if (stage && stage->getWindowId() == windowId && isWanted(stage))
            return true;
        harness_->step();
    }
    // Read again after the last step, so the message names what the stage holds at the end.
    Form* stage = scene_->getStageForm();
    ADD_FAILURE() << "window " << windowId << " did not bring " << wanted
                  << " onto the stage; it holds "
                  << (stage ? "the form of window " + std::to_string(stage->getWindowId())
                            : std::string("nothing"))
                  << "\n"
                  << missingContent();
    return false;
}

// -1 stands for no game scene.
int GameFixture::requestedWindow() const {
    return scene_ ? scene_->getCurrentForm() : -1;
}

engine::Node* GameFixture::findIn(engine::Node* root, const std::string& name) {
    return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
}

// The touch goes to a point on the screen; whether the node is visible is not checked here.
bool GameFixture::tapIn(engine::Node* root, const std::string& name) {
    engine::Node* node = findIn(root, name);
    if (!node)
        return false;
    harness_->tap(worldCenter(node));
    return true;
}

// A null node ends only this method; the test body runs on unless it checks for a fatal failure.
void GameFixture::tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    harness_->tap(worldCenter(node));
}

engine::Vec2 GameFixture::worldCenter(const engine::Node* node) {
    engine::Rect rect = engine::headless::Harness::worldRectOf(node);
    return engine::Vec2(rect.getMidX(), rect.getMidY());
}

// A position is given in the parent's space, so the parent converts it; a node without a parent is
// already in world space. The node must not be null.
engine::Vec2 GameFixture::worldPoint(const engine::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

bool GameFixture::shown(const engine::Node* node) {
    if (!node)
        return false;
    return node->isVisibleInTree();
}

int GameFixture::coins() {
    return SaveManage::instance()->getIntSave(SAVE_ID_INT_COIN, 0);
}

void GameFixture::setCoins(int value) {
    SaveManage::instance()->setIntSave(SAVE_ID_INT_COIN, value);
}

UIGuideForm* GameFixture::guide() const {
    return scene_ ? scene_->getGuideForm() : nullptr;
}

// The hand's own visible flag is not enough: the guide itself must be showing too.
bool GameFixture::clickHintShown() const {
    UIGuideForm* form = guide();
    return form && form->isGuideShowing() && form->getClickHand() &&
           form->getClickHand()->isVisible();
}

bool GameFixture::slideHintShown() const {
    UIGuideForm* form = guide();
    return form && form->isGuideShowing() && form->getSlideHand() &&
           form->getSlideHand()->isVisible();
}

// Counts the node itself as well as its whole subtree, unlike particlesOn. The file matches as an
// ending: "snow.plist" finds "fx/snow.plist". The size test keeps the subtraction from wrapping
// below zero.
int GameFixture::particlesUnder(engine::Node* node, const std::string& file) {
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

std::string GameFixture::missingContentBesidesSounds() {
    std::string text;
    for (const auto& entry : engine::StrictContent::missingEntries()) {
        // Searching backwards from position 0 can match only at the very start, so "ui/sounds/a"
        // is kept.
        if (entry.file.rfind("sounds/", 0) == 0)
            continue;
        text += engine::StrictContent::describe(entry) + "\n";
    }
    return text;
}

void GameFixture::answerHost(const std::string& method, const std::string& value) {
    engine::JniHelper::callStaticVoidMethod(
        RECORDING_HOST, "answer", "(Ljava/lang/String;Ljava/lang/String;)V", method, value);
}

// Booleans cross to the host as the texts "true" and "false".
void GameFixture::answerHost(const std::string& method, bool value) {
    answerHost(method, std::string(value ? "true" : "false"));
}

void GameFixture::fireHost(const std::string& callback) {
    ASSERT_TRUE(engine::JniHelper::callStaticVoidMethod(RECORDING_HOST, "fire",
                                                        "(Ljava/lang/String;I)V", callback, 0));
}

// Splits the host's text at line breaks and skips blank lines, so an empty text gives an empty
// list.
std::vector<std::string> GameFixture::takeHostCalls() {
    std::string text = engine::JniHelper::callStaticStringMethod(RECORDING_HOST, "takeCalls",
                                                                 "()Ljava/lang/String;");
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Keeps the order of the calls. A line shorter than the prefix does not match, and a bare name
// also finds longer ones: "open" matches "openAll".
std::vector<std::string> GameFixture::callsOf(const std::vector<std::string>& calls,
                                              const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : calls) {
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    }
    return found;
}

int GameFixture::countCalls(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<int>(callsOf(calls, prefix).size());
}

// The switch is read after the reset, so it is applied to the engine in its reset state.
void GameFixture::freshenAudio() {
    engine::AudioEngine::getInstance()->reset();
    SoundManage::instance()->restoreFromSave();
}

}  // namespace bdtest
