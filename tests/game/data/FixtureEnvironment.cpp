// Points the file search at the fixture tables, opens a temporary save store, and builds
// every record list once while recording the log.
#include "FixtureEnvironment.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "Entity/Animation/AniList.h"
#include "Entity/ItemList.h"
#include "Entity/MessageList.h"
#include "Entity/PathList.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Entity/SoundList.h"
#include "Services/ResourceManager.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace fixture {
namespace {

// Sets up the shared state the data tests read, then answers questions about it. An environment
// registered during static initialization runs its SetUp before the first test, and the singleton
// lists log their content errors into a capture. Those lines are kept in one function-local
// static, which the two query functions search later.
std::vector<std::string>& lines() {
    static std::vector<std::string> buildLines;
    return buildLines;
}

class FixtureEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // The search path and the save store must be set before the first getInstance below,
        // because the lists read their tables while they are being built.
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(BD_SOURCE_DIR) + "/tests/fixtures/"});
        engine::UserDefault::getInstance()->openAt(tempDirectory() + "/ud.sqlite");
        engine::LogCapture capture;
        ItemList::getInstance();
        AniList::getInstance();
        RoleList::getInstance();
        RoleActionList::getInstance();
        SoundList::getInstance();
        MessageList::getInstance();
        PathList::getInstance();
        ResourceManager::getInstance();
        lines() = capture.lines();
    }
};

// Googletest takes ownership of the environment and deletes it, so nothing here may free it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new FixtureEnvironment());

}  // namespace

const std::vector<std::string>& buildLog() {
    return lines();
}

// Two matching lines fail just as none does, so a message logged twice is noticed.
bool buildLogHasOneLine(const std::vector<std::string>& fragments) {
    int matches = 0;
    for (const std::string& line : lines()) {
        bool all = true;
        for (const std::string& fragment : fragments) {
            all = all && line.find(fragment) != std::string::npos;
        }
        matches += all ? 1 : 0;
    }
    return matches == 1;
}

std::string tempDirectory() {
    // The lambda runs once, so later calls return the same directory. If mkdtemp fails and returns
    // null, the plain test directory is used.
    static std::string directory = [] {
        std::string pattern = ::testing::TempDir() + "/bd_data_XXXXXX";
        char* made = mkdtemp(pattern.data());
        return std::string(made != nullptr ? made : ::testing::TempDir().c_str());
    }();
    return directory;
}

}  // namespace fixture
