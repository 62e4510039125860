// The overlay content and the fixture of the character tests.
#include "CharacterFixture.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Entity/ItemList.h"
#include "Entity/PathList.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Services/Player.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/NotificationCenter.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"

namespace characters_test {
namespace {

// Puts a temporary overlay folder in front of the sample pack for the whole test program, then
// gives each character test a reset player, a zeroed clock and frame-by-frame time. The
// environment writes the path table and layout, sets the search paths and only then builds the
// record lists the tests read. Both the layout and the tests take anchor places from
// anchorPosition, so expected and loaded places agree. NotificationLog stamps its entries from the
// clock that step moves.
std::string resDir() {
    return std::string(BD_SOURCE_DIR) + "/res/";
}

// Output streams do not create folders, hence the first call. The temporary stream closes at the
// end of its statement, so the text is on disk before the caller goes on.
void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The sample pack's path table with the test paths appended.
std::string pathTable() {
    std::ifstream in(resDir() + "config/Path.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document table;
    table.Parse(text.str().c_str());
    // A text that did not parse, or one that is no array, becomes an empty array, because PushBack
    // below needs an array. The table then holds the test paths alone.
    if (!table.IsArray()) {
        table.SetArray();
    }
    auto& allocator = table.GetAllocator();
    struct Point {
        int path, index, action;
        const char* dot;
        int z, scaleX, delayTenths, isBack;
    };
    // PATH_EMPTY has no row here on purpose of its test, which needs a path without points.
    const Point points[] = {
        {PATH_WALK_WALK_CLOSE, 1, 1, "Dot_1", 2, 1, 0, 0},
        {PATH_WALK_WALK_CLOSE, 2, 1, "Dot_2", 3, -1, 0, 0},
        {PATH_WALK_WALK_CLOSE, 3, 4, "Dot_2", 3, -1, 0, 0},
        {PATH_ENDS_WITH_WALK, 1, 0, "Dot_0", -3, 1, 0, 0},
        {PATH_ENDS_WITH_WALK, 2, 1, "Dot_1", -3, 1, 0, 0},
        {PATH_ENDS_WITH_WALK, 3, 1, "Dot_2", 3, 1, 0, 0},
        {PATH_PLAIN_WAY_OUT, 1, 1, "Dot_4", 3, -1, 0, 0},
        {PATH_PLAIN_WAY_OUT, 2, 0, "Dot_30", -3, -1, 0, 0},
        {PATH_SINGLE_POINT, 1, 0, "Dot_5", 2, 1, 0, 0},
    };
    for (const Point& p : points) {
        rapidjson::Value record(rapidjson::kObjectType);
        record.AddMember("PathID", p.path, allocator);
        record.AddMember("Index", p.index, allocator);
        record.AddMember("Action", p.action, allocator);
        // StringRef stores only the pointer. That works because the dots are string literals,
        // which outlive the table.
        record.AddMember("Dot", rapidjson::StringRef(p.dot), allocator);
        record.AddMember("Zorder", p.z, allocator);
        record.AddMember("ScaleX", p.scaleX, allocator);
        record.AddMember("Delay", p.delayTenths, allocator);
        record.AddMember("IsBack", p.isBack, allocator);
        table.PushBack(record, allocator);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    table.Accept(writer);
    return buffer.GetString();
}

std::string pathLayout() {
    std::ostringstream out;
    out << R"({"root": {"kind": "Node", "name": "UI_Hall_Path", "children": [)"
        << R"({"kind": "Panel", "name": "Panel_Path", "size": [960, 640], "children": [)";
    // The bound is inclusive because PATH_PLAIN_WAY_OUT ends at Dot_30.
    for (int i = 0; i <= 30; ++i) {
        engine::Vec2 p = anchorPosition(i);
        out << (i > 0 ? "," : "") << R"({"kind": "Node", "name": "Dot_)" << i
            << R"(", "position": [)" << p.x << ", " << p.y << "]}";
    }
    out << "]}]}}";
    return out.str();
}

class CharactersEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string. If it fails, a fixed folder name is used instead.
        std::string pattern = ::testing::TempDir() + "/bd_characters_XXXXXX";
        const char* made = mkdtemp(pattern.data());
        overlay_ = made != nullptr ? made : ::testing::TempDir() + "/bd_characters";
        writeFile(overlay_ / "config" / "Path.json", pathTable());
        writeFile(overlay_ / "ui" / "UI_Hall_Path.csb", pathLayout());
        // The overlay comes first so that its Path.json and layout win over the pack's. This has
        // to precede the list set-up below, or PathList would lack the test paths.
        engine::FileUtils::getInstance()->setSearchPaths({overlay_.string() + "/", resDir()});
        engine::UserDefault::getInstance()->openAt(":memory:");
        // The record lists live for the process: build them once, before any test counts
        // missing content.
        ItemList::getInstance();
        RoleList::getInstance();
        RoleActionList::getInstance();
        PathList::getInstance();
    }
    void TearDown() override { std::filesystem::remove_all(overlay_); }

  private:
    std::filesystem::path overlay_;
};

// The variable exists so that registration runs during static initialisation, before the tests
// start. GoogleTest takes ownership of the environment and deletes it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CharactersEnvironment());

}  // namespace

engine::Vec2 anchorPosition(int index) {
    // Dot_30 lies left of the frame instead of following the row, where it would be at x = 2800.
    // Other anchors follow the formula: index 7 gives (730, 170).
    if (index == 30) {
        return engine::Vec2(-400, 120);
    }
    return engine::Vec2(100.0f + 90.0f * static_cast<float>(index),
                        120.0f + 25.0f * static_cast<float>(index % 5));
}

// The callbacks keep this, the watched node and the clock pointer and read them at each
// notification, so the log must stay in place and both pointers must remain valid while it
// observes. Without a watched node the position is a default Vec2.
NotificationLog::NotificationLog(const std::vector<std::string>& names, const engine::Node* watched,
                                 const double* clockSeconds)
    : target_(engine::Node::create()), names_(names) {
    for (const std::string& name : names_) {
        engine::NotificationCenter::getInstance()->addObserver(
            target_.get(),
            [this, name, watched, clockSeconds](engine::Ref*) {
                entries_.push_back({name, *clockSeconds,
                                    watched != nullptr ? watched->getPosition() : engine::Vec2()});
            },
            name);
    }
}

// Observers are registered under the log's private node, so this removes its own callbacks and no
// others. Left registered, they would write into a destroyed log.
NotificationLog::~NotificationLog() {
    engine::NotificationCenter::getInstance()->removeAllObservers(target_.get());
}

int NotificationLog::count(const std::string& name) const {
    int n = 0;
    for (const Entry& entry : entries_) {
        n += entry.name == name ? 1 : 0;
    }
    return n;
}

bdtest::GameOptions CharacterTest::gameOptions() const {
    return bdtest::GameOptions()
        .from(bdtest::Start::EMPTY_SCENE)
        .onFrame(960, 640)
        .named("characters")
        .withOwnSearchPaths();
}

// The content counter is reset last, so that a test's missingCount covers the test body and not
// the base set-up.
void CharacterTest::SetUp() {
    bdtest::GameFixture::SetUp();
    Player::getInstance()->reset();
    seconds_ = 0;
    engine::StrictContent::reset();
}

void CharacterTest::TearDown() {
    bdtest::GameFixture::TearDown();
    Player::getInstance()->reset();
    engine::NotificationCenter::getInstance()->removeAll();
}

// Rounds to whole frames: 0.05 s is 3 frames and 0.95 s is 57. Anything below half a frame moves
// nothing.
void CharacterTest::advance(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int i = 0; i < frames; ++i) {
        step();
    }
}

// The clock moves after the frame has run, so a notification posted during the frame carries the
// time at which that frame began.
void CharacterTest::step() {
    harness_->step();
    seconds_ += engine::headless::Harness::FRAME_SECONDS;
}

}  // namespace characters_test
