// Armature projects and movements: callbacks at the movement's duration and every loop,
// frame events, indices, removal of project data and of the armature from its callback.
#include "engine/Armature.h"

#include "AnimTestSupport.h"

using engine::Armature;
using engine::ArmatureDataManager;
using engine::MovementEventType;
using engine::StrictContent;

namespace {

constexpr const char* MICE = "armature/mice.json";

// One callback as the tests see it: "start ", "complete ", "loop " or "event " followed by the
// movement or event name, with the virtual time at which it arrived.
struct Heard {
    std::string what;
    double atSeconds;
};

// Fixture that turns callbacks into a list the tests can compare. makeArmature() hooks the
// recorders up, advanceTo() moves virtual time to an absolute second and so makes them fire, and
// the tests then read heard_ directly for order or through timesOf() for the times of one kind.
class ArmatureTest : public animtest::AnimTest {
  protected:
    // Registers the project before creating from it, since create() finds armatures by name among
    // the registered projects. The checks are EXPECT because the fatal ASSERT macros only work in
    // functions that return void.
    Armature* makeArmature() {
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(MICE));
        Armature* armature = Armature::create("HitMouseAni");
        EXPECT_NE(armature, nullptr);
        scene_->addChild(armature);
        // Installed before any test calls play(), so that the start of the first movement is
        // recorded too.
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& movement) {
                // Whatever is neither START nor COMPLETE is written down as a loop.
                const char* kind = type == MovementEventType::START      ? "start "
                                   : type == MovementEventType::COMPLETE ? "complete "
                                                                         : "loop ";
                heard_.push_back({kind + movement, now()});
            });
        armature->getAnimation()->setFrameEventCallFunc(
            [this](Armature*, const std::string& event, float) {
                heard_.push_back({"event " + event, now()});
            });
        return armature;
    }

    // Times of the entries equal to the whole text, in the order they fired; empty when it never
    // happened, which is how the tests check for absence.
    std::vector<double> timesOf(const std::string& what) const {
        std::vector<double> times;
        for (const Heard& h : heard_) {
            if (h.what == what)
                times.push_back(h.atSeconds);
        }
        return times;
    }

    std::vector<Heard> heard_;
};

TEST_F(ArmatureTest, OneShotMovementCompletesAtItsDuration) {
    Armature* armature = makeArmature();
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 4u);
    armature->getAnimation()->playWithIndex(0);  // strike, 0.3 s, once
    advanceTo(1.0);

    // Exactly three entries by 1.0 s: after completing at 0.3 s the movement neither repeats nor
    // reports anything more.
    ASSERT_EQ(heard_.size(), 3u);
    EXPECT_EQ(heard_[0].what, "start strike");
    EXPECT_EQ(heard_[1].what, "event hit");
    EXPECT_NEAR(heard_[1].atSeconds, 0.1, animtest::FRAME_TOLERANCE);
    EXPECT_EQ(heard_[2].what, "complete strike");
    EXPECT_NEAR(heard_[2].atSeconds, 0.3, animtest::FRAME_TOLERANCE);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, LoopingMovementReportsEveryLoopAndNeverCompletes) {
    Armature* armature = makeArmature();
    armature->getAnimation()->play("run");  // 0.25 s, loops by its data
    advanceTo(1.1);
    // 1.1 s holds four full passes of 0.25 s, ending at 0.25, 0.5, 0.75 and 1.0; the fifth is
    // still running, so its end must not be in the list.
    std::vector<double> loops = timesOf("loop run");
    ASSERT_EQ(loops.size(), 4u);
    for (size_t i = 0; i < loops.size(); ++i) {
        EXPECT_NEAR(loops[i], 0.25 * static_cast<double>(i + 1), animtest::FRAME_TOLERANCE);
    }
    // The step event at time 0 fires on the first frame and at each new pass.
    EXPECT_EQ(timesOf("event step").size(), 5u);
    EXPECT_TRUE(timesOf("complete run").empty());

    // The loop flag of the call overrides the data: once, then complete.
    heard_.clear();
    // The last argument, 0, asks for a single pass. Started at about 1.1 s, it is over near 1.35
    // s, well before the 1.5 s the test advances to.
    armature->getAnimation()->play("run", -1, 0);
    advanceTo(1.5);
    EXPECT_EQ(timesOf("complete run").size(), 1u);
    EXPECT_TRUE(timesOf("loop run").empty());
}

TEST_F(ArmatureTest, CompleteCallbackMayRemoveTheArmature) {
    Armature* armature = makeArmature();
    // Replaces the recorder from makeArmature(), so movement events no longer reach heard_ in this
    // test.
    armature->getAnimation()->setMovementEventCallFunc(
        [](Armature* self, MovementEventType type, const std::string&) {
            if (type == MovementEventType::COMPLETE)
                self->removeFromParent();
        });
    armature->getAnimation()->play("die");
    advanceTo(1.0);
    // The scene is asked, not the armature: the scene held it, so the raw pointer must not be used
    // once the callback has removed it.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, ContentSizeIsTheBoundingBoxWithTheAnchorOnTheOrigin) {
    Armature* armature = makeArmature();
    // The box is 60 x 80 and the anchor (0.5, 0.25) lies on the origin, so the origin is 30 from
    // the left edge and 20 from the bottom. With the node at (200, 100) the box therefore starts
    // at (170, 80).
    EXPECT_EQ(armature->getContentSize(), engine::Size(60, 80));
    EXPECT_FLOAT_EQ(armature->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(armature->getAnchorPoint().y, 0.25f);
    armature->setPosition(200, 100);
    engine::Rect box = armature->getBoundingBox();
    EXPECT_EQ(box, engine::Rect(170, 80, 60, 80));
}

TEST_F(ArmatureTest, MissingNamesAndRemovedProjectsAreReported) {
    Armature* armature = makeArmature();
    armature->getAnimation()->play("idle");
    harness_->logs().clear();

    // Three requests that cannot be met: an unknown name, an index past the end and a negative
    // index. Each is a different missing item, which gives the count of 3 below.
    armature->getAnimation()->play("jump");
    armature->getAnimation()->playWithIndex(9);
    armature->getAnimation()->playWithIndex(-1);
    // The current movement keeps playing.
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
    EXPECT_TRUE(harness_->logs().contains(
        "missing movement \"HitMouseAni/jump\" in \"armature/mice.json\""));
    EXPECT_TRUE(
        harness_->logs().contains("missing movement \"HitMouseAni/#9\" in \"armature/mice.json\""));
    EXPECT_EQ(StrictContent::missingCount(), 3u);

    // The project's sheet came into the frame cache with it and leaves with it.
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mouse_body.png"),
              nullptr);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(MICE);
    // Removing a project that is already gone is allowed; the checks that follow expect the same
    // state as after one removal.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(MICE);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("mouse_body.png"),
              nullptr);
    // New armatures can no longer be made by this name, although the one made earlier goes on
    // playing.
    EXPECT_EQ(Armature::create("HitMouseAni"), nullptr);
    EXPECT_TRUE(harness_->logs().contains("missing armature \"HitMouseAni\""));
    // A node made before keeps its data.
    advanceTo(0.6);
    EXPECT_EQ(timesOf("loop idle").size(), 1u);

    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/absent.json"));
    EXPECT_TRUE(harness_->logs().contains("missing file \"armature/absent.json\""));
}

// Uses no fixture, because parseProject() is static and works on text alone, without a scene or
// files.
TEST(ArmatureProjectTest, DamagedProjectsAreRefused) {
    std::vector<std::shared_ptr<ArmatureDataManager::ArmatureData>> armatures;
    std::vector<std::string> sheets;
    std::string error;
    EXPECT_FALSE(ArmatureDataManager::parseProject("{ \"armatures\": ", "p.json", armatures, sheets,
                                                   &error));
    // Well-formed JSON is not enough: a project without an "armatures" list is refused as well.
    EXPECT_FALSE(ArmatureDataManager::parseProject("{}", "p.json", armatures, sheets, &error));
    // Damage inside a readable project costs only the damaged entry. The number 1 is no armature
    // and is skipped, the movement without a name is dropped, and the duration of -1 becomes 0.
    ASSERT_TRUE(ArmatureDataManager::parseProject(
        R"({ "sheets": ["a.plist"], "armatures": [ 1, { "name": "A", "bounds": [0, 0, -1, 5],
             "movements": [ { "name": "m", "duration": -1 }, { "duration": 1 } ] } ] })",
        "dir/p.json", armatures, sheets, &error));
    ASSERT_EQ(armatures.size(), 1u);
    // Sheet names are resolved against the folder of the project: "a.plist" named in "dir/p.json"
    // becomes "dir/a.plist".
    EXPECT_EQ(sheets, std::vector<std::string>{"dir/a.plist"});
    ASSERT_EQ(armatures[0]->movements.size(), 1u);
    EXPECT_FLOAT_EQ(armatures[0]->movements[0].durationSeconds, 0);
    // Negative sizes keep the default box.
    EXPECT_EQ(armatures[0]->bounds, engine::Rect(-50, -50, 100, 100));
}

}  // namespace
