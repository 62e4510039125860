// The runner's launch and clean-up of one game.
#include "SimSession.h"

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <vector>

#include "AppDelegate.h"
#include "SimInput.h"
#include "engine/ContentRoot.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"
#include "engine/headless/Harness.h"

namespace fs = std::filesystem;

namespace {

// The default content pack: ./res when the runner starts beside one, else the program's own.
std::string defaultResDir() {
    std::error_code error;
    if (fs::is_directory("res", error))
        return fs::absolute("res", error).string();
    return engine::findContentRoot();
}

// A fresh directory for the saves of one run.
std::string makeTemporaryDir() {
    std::string pattern = (fs::temp_directory_path() / "burgerday-sim-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return "";
    return buffer.data();
}

// A seed of the same range as lrand48's results, so it reads back from a recording.
long drawSeed() {
    std::random_device device;
    return static_cast<long>(device() & 0x7fffffffu);
}

}  // namespace

SimSession::SimSession(const Settings& settings, std::ostream& err) : settings_(settings) {
    temporarySaves_ = settings.saveDir.empty();
    saveDir_ = temporarySaves_ ? makeTemporaryDir() : settings.saveDir;
    std::error_code fsError;
    if (saveDir_.empty() || (fs::create_directories(saveDir_, fsError), fsError)) {
        err << "burgerday-sim: cannot use save directory " << saveDir_ << "\n";
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(saveDir_);
    engine::UserDefault::getInstance()->openAt(
        (fs::path(saveDir_) / "UserDefault.sqlite").string());

    harness_ = std::make_unique<engine::headless::Harness>(settings.frameSize);
    input_ = std::make_unique<SimInput>(*harness_);
    engine::StrictContent::reset();
    std::string hostProblem = HostLauncher::open(settings.host, settings.hostAnswers);
    if (!hostProblem.empty()) {
        err << "burgerday-sim: --host " << HostLauncher::kindName(settings.host) << ": "
            << hostProblem << "\n";
        return;
    }
    seed_ = settings.seed ? *settings.seed : drawSeed();
    AppDelegate::LaunchOptions launch;
    resDir_ = settings.resDir.empty() ? defaultResDir() : settings.resDir;
    launch.resourceRoot = resDir_;
    launch.randomSeed = seed_;
    launched_ = HostLauncher::start(launch);
    if (!launched_)
        err << "burgerday-sim: the game did not launch\n";
}

SimSession::~SimSession() {
    if (harness_) {
        HostLauncher::stop();
        input_.reset();
        harness_.reset();
    }
    // Let go of the store before its directory goes.
    engine::UserDefault::getInstance()->openAt(":memory:");
    std::error_code fsError;
    if (temporarySaves_ && !saveDir_.empty())
        fs::remove_all(saveDir_, fsError);
}
