// Armatures with parts: the pose of a movement at a time (display frame, position,
// rotation, visibility), the content box of what is shown, the pictures drawn, and
// missing or damaged projects, sheets and frames.
#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "FigureTestSupport.h"
#include "engine/Armature.h"
#include "engine/ArmaturePose.h"
#include "engine/FigureDebug.h"
#include "engine/Log.h"
#include "support/UniqueTestDir.h"

namespace {

using animtest::colourIs;

class ArmaturePoseTest : public animtest::AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        ASSERT_TRUE(
            engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/boxes.json"));
        data_ = engine::ArmatureDataManager::getInstance()->getArmatureData("Box");
        ASSERT_TRUE(data_);
    }
    engine::Armature* placeBox() {
        auto* box = engine::Armature::create("Box");
        EXPECT_TRUE(box);
        box->setPosition(50, 50);
        scene_->addChild(box);
        return box;
    }
    std::shared_ptr<const engine::ArmatureDataManager::ArmatureData> data_;
};

TEST_F(ArmaturePoseTest, MovementPoseAtATime) {
    // "open": the body switches to its open picture at 0.4 s; the lid turns 0 -> 60 and
    // rises 10 -> 20 by 0.4 s, then hides at 0.5 s; the cat appears at 0.4 s at y 0, held
    // (no tween) until it jumps to 8 at 0.5 s.
    struct Case {
        float time;
        int bodyFrame;
        float lidRotation, lidY;
        bool lidVisible;
        int catFrame;
        float catY;
    };
    const Case cases[] = {
        {0.0f, 0, 0, 10, true, -1, 0},          {0.2f, 0, 30, 15, true, -1, 0},
        {0.39f, 0, 58.5f, 19.75f, true, -1, 0}, {0.4f, 1, 60, 20, true, 0, 0},
        {0.45f, 1, 60, 20, true, 0, 0},         {0.5f, 1, 60, 20, false, 0, 8},
        {3.0f, 1, 60, 20, false, 0, 8},
    };
    const auto& movement = *data_->findMovement("open");
    const int body = data_->findBone("body"), lid = data_->findBone("lid"),
              cat = data_->findBone("cat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        engine::ArmaturePose pose(data_);
        pose.apply(movement, c.time);
        const auto& bones = pose.getBones();
        EXPECT_EQ(bones[size_t(body)].frame, c.bodyFrame);
        EXPECT_NEAR(bones[size_t(lid)].rotation, c.lidRotation, 1e-3);
        EXPECT_NEAR(bones[size_t(lid)].y, c.lidY, 1e-3);
        EXPECT_EQ(bones[size_t(lid)].visible, c.lidVisible);
        EXPECT_EQ(bones[size_t(cat)].frame, c.catFrame);
        EXPECT_NEAR(bones[size_t(cat)].y, c.catY, 1e-3);
    }
    // A movement that keys no bone shows the setup pose.
    engine::ArmaturePose idle(data_);
    idle.apply(*data_->findMovement("idle"), 0.5f);
    EXPECT_EQ(idle.getBones()[size_t(cat)].frame, -1);
    EXPECT_NEAR(idle.getBones()[size_t(lid)].y, 10, 1e-4);
}

TEST_F(ArmaturePoseTest, ContentSizeIsTheBoxOfThePartsShown) {
    engine::Armature* box = placeBox();
    // Setup: body x -10..10, y -10..10; lid 20 x 6 centred at (0, 14); the cat hidden.
    EXPECT_EQ(box->getContentSize(), engine::Size(20, 27));
    engine::Rect hit = box->getBoundingBox();
    EXPECT_NEAR(hit.getMinX(), 40, 1e-4);
    EXPECT_NEAR(hit.getMinY(), 40, 1e-4);
    EXPECT_NEAR(hit.getMaxY(), 67, 1e-4);
    // Opened: the lid is hidden, the cat (12 x 12 at y 8) sticks out to y 14.
    box->getAnimation()->play("open");
    advanceTo(0.6);
    EXPECT_TRUE(box->getAnimation()->isComplete());
    EXPECT_EQ(box->getContentSize(), engine::Size(20, 24));
    hit = box->getBoundingBox();
    EXPECT_NEAR(hit.getMinY(), 40, 1e-4);
    EXPECT_NEAR(hit.getMaxY(), 64, 1e-4);
    // The origin stays where the node stands whatever the box.
    EXPECT_NEAR(box->getPosition().x, 50, 1e-4);
}

TEST_F(ArmaturePoseTest, PartsAreDrawnInZOrderWithTheShownFrames) {
    engine::Armature* box = placeBox();
    {
        animtest::Snapshot shot(box, 100, 100);
        EXPECT_TRUE(colourIs(shot.at(50, 50), 160, 80, 0));   // closed body
        EXPECT_TRUE(colourIs(shot.at(50, 64), 255, 0, 255));  // lid
        EXPECT_EQ(shot.at(50, 70).a, 0);
    }
    box->getAnimation()->play("open");
    advanceTo(0.6);
    animtest::Snapshot shot(box, 100, 100);
    EXPECT_TRUE(colourIs(shot.at(50, 50), 191, 191, 191));  // open body over the cat
    EXPECT_TRUE(colourIs(shot.at(50, 62), 255, 128, 0));    // the cat above it
    EXPECT_EQ(shot.at(50, 66).a, 0);                        // the lid is hidden
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(ArmaturePoseTest, StandInIsCaptionedOnlyInTheDebugView) {
    ASSERT_TRUE(
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/mice.json"));
    auto* mouse = engine::Armature::create("HitMouseAni");
    mouse->setPosition(100, 60);  // bounds x 70..130, y 40..120; the caption goes below
    mouse->getAnimation()->play("idle");
    auto belowBox = [&]() { return animtest::Snapshot(mouse, 200, 200).coveredIn(0, 0, 200, 36); };
    EXPECT_EQ(belowBox(), 0);
    engine::FigureDebug::setEnabled(true);
    int captioned = belowBox();
    engine::FigureDebug::setEnabled(false);
    EXPECT_GT(captioned, 0);
}

TEST_F(ArmaturePoseTest, DamagedProjectsSheetsAndMissingFramesAreReportedOnce) {
    std::filesystem::path dir = bdtest::makeUniqueTestDir("figures");
    const std::string broken = (dir / "broken.json").string();
    const std::string sheet = (dir / "broken.plist").string();
    const std::string project = (dir / "project.json").string();
    std::ofstream(broken) << "{ \"armatures\": [ ";
    std::ofstream(sheet) << "<plist><dict><key>frames</key>";
    std::ofstream(project) << R"({ "sheets": [ "broken.plist" ], "armatures": [ { "name": "P",
        "bones": [ { "name": "b", "displays": [ "nope.png", "box_body.png" ] } ] } ] })";
    engine::LogCapture capture;
    auto* manager = engine::ArmatureDataManager::getInstance();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(manager->addArmatureFileInfo(broken));
        EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    }
    ASSERT_TRUE(manager->addArmatureFileInfo(project));
    for (int i = 0; i < 2; ++i) {
        auto* armature = engine::Armature::create("P");
        ASSERT_TRUE(armature);
        // Frame 0 is missing: nothing is drawn and the content box falls back to the bounds.
        EXPECT_EQ(animtest::Snapshot(armature, 50, 50).coveredIn(0, 0, 50, 50), 0);
        EXPECT_EQ(armature->getContentSize(), engine::Size(100, 100));
    }
    auto count = [&](const char* fragment) {
        int n = 0;
        for (const std::string& line : capture.lines())
            n += line.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("damaged armature project"), 1);
    EXPECT_EQ(count("damaged property list"), 1);
    EXPECT_EQ(count("missing frame \"nope.png\""), 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
