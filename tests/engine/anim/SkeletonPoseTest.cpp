// Posed skeletons: bone world transforms at keyed times (linear, stepped and curved keys),
// attachment and draw-order keys, skins, the pictures drawn where the parts must be, and
// damaged or incomplete files.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "FigureTestSupport.h"
#include "engine/FigureDebug.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonPose.h"
#include "engine/ui/Layout.h"
#include "support/UniqueTestDir.h"

namespace {

using animtest::colourIs;

constexpr float PI = 3.14159265f;

float rotationOf(const engine::AffineTransform& t) {
    return std::atan2(t.b, t.a) * 180 / PI;
}

float scaleXOf(const engine::AffineTransform& t) {
    return std::hypot(t.a, t.b);
}

class SkeletonPoseTest : public animtest::AnimTest {
  protected:
    std::shared_ptr<const engine::SkeletonData> figure() {
        auto data = engine::SkeletonData::load("skeleton/figure.json", "skeleton/figure.atlas");
        EXPECT_TRUE(data);
        return data;
    }
    engine::SkeletonPose posedAt(const std::string& animation, float seconds) {
        auto data = figure();
        engine::SkeletonPose pose(data);
        pose.apply(*data->findAnimation(animation), seconds);
        pose.updateWorldTransforms();
        return pose;
    }
    std::vector<std::string> drawOrderNames(const engine::SkeletonPose& pose) {
        std::vector<std::string> names;
        for (int slot : pose.getDrawOrder())
            names.push_back(pose.getData()->getSlots()[size_t(slot)].name);
        return names;
    }
    std::string attachmentOf(const engine::SkeletonPose& pose, const std::string& slot) {
        const auto& data = *pose.getData();
        return data.getAttachmentName(pose.getSlots()[size_t(data.findSlot(slot))].attachment);
    }
};

TEST_F(SkeletonPoseTest, BoneWorldTransformFollowsLinearSteppedAndCurvedKeys) {
    // The arm hangs at (10, 10) from the body at (0, 20) and points up (90 degrees). Its
    // rotate keys: 0 at 0 s on a curve [0.5, 0, 0.5, 1], -90 at 0.5 s, 0 at 1 s (linear);
    // translate: (0, 0) stepped at 0 s, (4, 2) at 0.5 s; scale x 1 at 0 s to 2 at 1 s.
    struct Case {
        float time, x, y, rotation, scaleX;
    };
    const Case cases[] = {
        {0.0f, 10, 30, 90, 1},
        // On the curve: x(t) = 1.5 t (1 - t) + t^3 = 0.25 at t = 0.20196, where
        // y(t) = 3 t^2 - 2 t^3 = 0.10589 of the -90 change.
        {0.125f, 10, 30, 90 - 90 * 0.105893f, 1.125f},
        {0.25f, 10, 30, 45, 1.25f},                   // half way on the symmetric curve
        {0.49f, 10, 30, 90 - 90 * 0.999527f, 1.49f},  // stepped: still at the first key
        {0.5f, 14, 32, 0, 1.5f},
        {0.75f, 14, 32, 45, 1.75f},  // linear half way back
        {1.0f, 14, 32, 90, 2},
        {5.0f, 14, 32, 90, 2},  // after the last key the last values hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        engine::SkeletonPose pose = posedAt("wave", c.time);
        const auto& arm = pose.getBones()[size_t(pose.getData()->findBone("arm"))].world;
        EXPECT_NEAR(arm.tx, c.x, 1e-3);
        EXPECT_NEAR(arm.ty, c.y, 1e-3);
        EXPECT_NEAR(rotationOf(arm), c.rotation, 0.05);
        EXPECT_NEAR(scaleXOf(arm), c.scaleX, 1e-3);
    }
}

TEST_F(SkeletonPoseTest, ChildBonesLiveInTheirParentsTurnedAndScaledSpace) {
    auto data = engine::SkeletonData::parse(R"({
        "bones": [ { "name": "a", "x": 5, "rotation": 90, "scaleX": 2, "scaleY": 2 },
                   { "name": "b", "parent": "a", "x": 10, "rotation": 45 } ],
        "animations": [ { "name": "turn", "duration": 1,
            "bones": { "a": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": 90 } ] } } } ]
    })",
                                            "inline.json");
    ASSERT_TRUE(data);
    engine::SkeletonPose pose(data);
    // Setup: a points up from (5, 0), so b's 10 along a's x (a scaled by 2) lands 20 up.
    const auto& b = pose.getBones()[1].world;
    EXPECT_NEAR(b.tx, 5, 1e-4);
    EXPECT_NEAR(b.ty, 20, 1e-4);
    EXPECT_NEAR(rotationOf(b), 135, 1e-3);
    // Turning the parent to 180 degrees carries the child: 20 to the left, at 225.
    pose.apply(*data->findAnimation("turn"), 1);
    pose.updateWorldTransforms();
    EXPECT_NEAR(pose.getBones()[1].world.tx, -15, 1e-4);
    EXPECT_NEAR(pose.getBones()[1].world.ty, 0, 1e-4);
    EXPECT_NEAR(rotationOf(pose.getBones()[1].world), -135, 1e-3);
}

TEST_F(SkeletonPoseTest, AttachmentAndDrawOrderKeysSwitchAtTheirTimes) {
    struct Case {
        float time;
        const char* armAttachment;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0.0f, "arm", {"arm", "body"}},
        {0.24f, "arm", {"arm", "body"}},
        {0.25f, "arm_up", {"arm", "body"}},
        {0.5f, "arm_up", {"body", "arm"}},  // the arm moved one place later: drawn over
        {0.75f, "", {"body", "arm"}},       // a null key shows nothing
        {0.9f, "", {"arm", "body"}},        // a key without offsets restores the setup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        engine::SkeletonPose pose = posedAt("wave", c.time);
        EXPECT_EQ(attachmentOf(pose, "arm"), c.armAttachment);
        EXPECT_EQ(drawOrderNames(pose), c.order);
    }
    // An animation that keys nothing leaves the setup pose.
    engine::SkeletonPose idle = posedAt("idle", 0.2f);
    EXPECT_EQ(attachmentOf(idle, "arm"), "arm");
    EXPECT_EQ(drawOrderNames(idle), (std::vector<std::string>{"arm", "body"}));
}

TEST_F(SkeletonPoseTest, DrawOrderOffsetsFillTheFreePlacesInSetupOrder) {
    auto data = engine::SkeletonData::parse(R"({
        "bones": [ { "name": "root" } ],
        "slots": [ { "name": "a", "bone": "root" }, { "name": "b", "bone": "root" },
                   { "name": "c", "bone": "root" }, { "name": "d", "bone": "root" } ],
        "animations": [ { "name": "x", "duration": 1, "drawOrder": [
            { "time": 0, "offsets": [ { "slot": "a", "offset": 2 }, { "slot": "d", "offset": -3 } ] },
            { "time": 0.5, "offsets": [ { "slot": "a", "offset": 1 }, { "slot": "b", "offset": -1 } ] },
            { "time": 0.7, "offsets": [ { "slot": "a", "offset": 9 } ] } ] } ]
    })",
                                            "inline.json");
    ASSERT_TRUE(data);
    auto namesAt = [&](float t) {
        engine::SkeletonPose pose(data);
        pose.apply(data->getAnimations()[0], t);
        std::string names;
        for (int slot : pose.getDrawOrder())
            names += data->getSlots()[size_t(slot)].name;
        return names;
    };
    EXPECT_EQ(namesAt(0), "dbac");
    EXPECT_EQ(namesAt(0.5f),
              "ba"
              "cd");
    // An offset beyond the slots is refused: the setup order stays.
    EXPECT_EQ(namesAt(0.8f), "abcd");
}

class SkeletonDrawTest : public SkeletonPoseTest {
  protected:
    // The figure at (50, 10) in a 100 x 100 frame: the body's red square covers x 40..60,
    // y 20..40; the arm stands on (60, 40) pointing up, 10 wide (x 55..65), dark green
    // from y 40 to 50 (the half at the bone) and yellow to 60 (the tip).
    engine::SkeletonAnimation* placeFigure(const char* animation = "idle") {
        auto* figure = engine::SkeletonAnimation::createWithJsonFile("skeleton/figure.json",
                                                                     "skeleton/figure.atlas");
        EXPECT_TRUE(figure);
        figure->setPosition(50, 10);
        figure->setAnimation(0, animation, false);
        scene_->addChild(figure);
        return figure;
    }
    engine::Node* holderOf(engine::Node* figure) {
        auto* holder = engine::Node::create();
        figure->retain();
        figure->removeFromParent();
        holder->addChild(figure);
        figure->release();
        return holder;
    }
};

TEST_F(SkeletonDrawTest, TwoBoneFigureDrawsItsPartsWherePosed) {
    engine::SkeletonAnimation* figure = placeFigure();
    animtest::Snapshot shot(figure, 100, 100);
    EXPECT_TRUE(colourIs(shot.at(50, 30), 255, 0, 0));  // body
    EXPECT_TRUE(colourIs(shot.at(41, 21), 255, 0, 0));
    EXPECT_TRUE(colourIs(shot.at(60, 44), 0, 128, 0));    // arm at the bone
    EXPECT_TRUE(colourIs(shot.at(60, 56), 255, 255, 0));  // arm tip, further up
    EXPECT_EQ(shot.at(60, 62).a, 0);                      // beyond the tip
    EXPECT_EQ(shot.at(30, 30).a, 0);                      // left of the body
    EXPECT_EQ(shot.at(50, 45).a, 0);                      // between body top and arm
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(SkeletonDrawTest, RunningAnimationMovesThePicturesAndHoldsTheLastPose) {
    engine::SkeletonAnimation* figure = placeFigure("wave");
    // At 0.5 s the arm points right (0 degrees) from (64, 42), scaled 1.5 along its length,
    // with the blue arm_up picture (20 x 8 turned 30 degrees) centred 10 x 1.5 further on,
    // its colour half way from white to (1, 0, 0, 0.5): (1, 0.5, 0.5, 0.75).
    advanceTo(0.5);
    {
        animtest::Snapshot shot(figure, 100, 100);
        EXPECT_TRUE(colourIs(shot.at(79, 42), 0, 0, 127, 191));
        EXPECT_TRUE(colourIs(shot.at(84, 45), 0, 0, 127, 191));  // turned up to the right
        EXPECT_EQ(shot.at(84, 38).a, 0);
        EXPECT_EQ(shot.at(60, 56).a, 0);  // the upright arm is gone
    }
    // Played once, the figure keeps its last pose (scale 2 along the arm) after its end.
    advanceTo(1.5);
    EXPECT_EQ(figure->getCurrent(0), nullptr);
    const engine::SkeletonPose& pose = figure->getPose();
    EXPECT_NEAR(scaleXOf(pose.getBones()[size_t(pose.getData()->findBone("arm"))].world), 2, 1e-3);
}

TEST_F(SkeletonDrawTest, SkinSwapShowsTheSkinsPicturesAndFallsBackToDefault) {
    engine::SkeletonAnimation* figure = placeFigure();
    ASSERT_TRUE(figure->setSkin("blue"));
    animtest::Snapshot shot(figure, 100, 100);
    // body_blue: 16 x 16 trimmed from 20 x 20 with its corner at (2, 1): x 42..58, y 21..37.
    EXPECT_TRUE(colourIs(shot.at(50, 30), 0, 255, 255));
    EXPECT_EQ(shot.at(41, 30).a, 0);
    EXPECT_EQ(shot.at(50, 38).a, 0);
    EXPECT_TRUE(colourIs(shot.at(42, 21), 0, 255, 255));
    // The skin has no arm: the default skin's arm shows.
    EXPECT_TRUE(colourIs(shot.at(60, 56), 255, 255, 0));
    EXPECT_FALSE(figure->setSkin("nope"));
    EXPECT_EQ(figure->getSkin(), "blue");
}

TEST_F(SkeletonDrawTest, DisplayedColourOpacityAndClippingApply) {
    engine::SkeletonAnimation* figure = placeFigure();
    figure->setColor(engine::Color3B(255, 128, 255));
    figure->setOpacity(128);
    auto* clip = engine::ui::Layout::create();
    clip->setClippingEnabled(true);
    clip->setContentSize(engine::Size(100, 50));  // cuts at y 50: the arm's tip goes
    figure->retain();
    figure->removeFromParent();
    clip->addChild(figure);
    figure->release();
    scene_->addChild(clip);
    animtest::Snapshot shot(clip, 100, 100);
    engine::Color4B body = shot.at(50, 30);
    EXPECT_NEAR(body.a, 128, 2);
    EXPECT_NEAR(body.r, 255, 3);
    EXPECT_NEAR(body.g, 0, 3);
    engine::Color4B arm = shot.at(60, 44);  // green halved by the colour
    EXPECT_NEAR(arm.g, 64, 3);
    EXPECT_EQ(shot.at(60, 56).a, 0);
}

TEST_F(SkeletonDrawTest, MissingRegionsDrawNothingAndAreReportedOnce) {
    // The night atlas has none of the figure's regions.
    for (int i = 0; i < 2; ++i) {
        auto* figure = engine::SkeletonAnimation::createWithJsonFile("skeleton/figure.json",
                                                                     "skeleton/night.atlas");
        ASSERT_TRUE(figure);
        figure->setPosition(50, 10);
        animtest::Snapshot shot(figure, 100, 100);
        EXPECT_EQ(shot.coveredIn(0, 0, 100, 100), 0);
    }
    std::vector<std::string> regions;
    for (const auto& entry : engine::StrictContent::missingEntries()) {
        EXPECT_EQ(entry.kind, "region");
        EXPECT_EQ(entry.file, "skeleton/night.atlas");
        regions.push_back(entry.name);
    }
    std::sort(regions.begin(), regions.end());
    EXPECT_EQ(regions, (std::vector<std::string>{"arm", "arm_up", "body", "body_blue"}));
}

TEST_F(SkeletonDrawTest, FileWithoutPartsDrawsTheStandInCaptionedOnlyInTheDebugView) {
    auto* figure = engine::SkeletonAnimation::createWithJsonFile("skeleton/night.json",
                                                                 "skeleton/night.atlas");
    ASSERT_TRUE(figure);
    figure->setPosition(100, 40);  // box x 60..140, y 40..160; the caption goes below
    figure->setAnimation(0, "tick", true);
    auto captionPixels = [&]() {
        animtest::Snapshot shot(figure, 200, 200);
        EXPECT_GT(shot.coveredIn(60, 40, 140, 160), 0);
        return shot.coveredIn(0, 0, 200, 36);
    };
    EXPECT_EQ(captionPixels(), 0);
    engine::FigureDebug::setEnabled(true);
    int debugCaption = captionPixels();
    engine::FigureDebug::setEnabled(false);
    EXPECT_GT(debugCaption, 0);
}

TEST_F(SkeletonPoseTest, DamagedFileIsReadAndLoggedOnce) {
    std::filesystem::path dir = bdtest::makeUniqueTestDir("figures");
    std::string path = (dir / "broken.json").string();
    std::ofstream(path) << "{ \"bones\": [ ";
    engine::LogCapture capture;
    EXPECT_FALSE(engine::SkeletonData::load(path, ""));
    // Mended on disk, it stays unusable for the run: it is not read again.
    std::ofstream(path) << R"({ "animations": [ { "name": "a", "duration": 1 } ] })";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(engine::SkeletonAnimation::createWithJsonFile(path, ""), nullptr);
    int damaged = 0;
    for (const std::string& line : capture.lines())
        damaged += line.find("damaged skeleton") != std::string::npos ? 1 : 0;
    EXPECT_EQ(damaged, 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SkeletonPoseTest, DamagedPartsAreSkippedAndTheRestKept) {
    engine::LogCapture capture;
    auto data = engine::SkeletonData::parse(R"({
        "bones": [ { "name": "a" }, { "name": "b", "parent": "later" }, { "name": "a" },
                   { "name": "later" }, { "x": 1 } ],
        "slots": [ { "name": "s", "bone": "nope" }, { "name": "t", "bone": "b", "color": "zz" },
                   { "name": "u", "bone": "a", "attachment": "pic" } ],
        "skins": [ { "name": "default", "attachments": {
            "ghost": { "x": { "width": 5 } },
            "u": { "pic": { "width": -4, "x": "far" }, "mesh": { "type": "mesh" } } } } ],
        "animations": [ { "name": "m", "duration": 1,
            "bones": { "zzz": { "rotate": [ { "time": 0, "angle": 5 } ] },
                       "a": { "rotate": [ { "time": 9, "angle": 5, "curve": [2, 0, -1, 1] },
                                          "junk", { "time": -1, "angle": 1 } ] } },
            "slots": { "ghost": { "attachment": [] } },
            "drawOrder": [ { "time": 0, "offsets": [ { "slot": "t", "offset": 5 } ] } ] } ]
    })",
                                            "inline.json");
    ASSERT_TRUE(data);
    std::vector<std::string> bones;
    for (const auto& bone : data->getBones())
        bones.push_back(bone.name);
    EXPECT_EQ(bones, (std::vector<std::string>{"a", "b", "later"}));
    EXPECT_EQ(data->getBones()[1].parent, -1);  // a parent named later hangs from the root
    ASSERT_EQ(data->getSlots().size(), 2u);
    const auto* attachment =
        data->findAttachment(0, data->findSlot("u"), data->findAttachmentName("pic"));
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->width, 0);  // negative: the region's own size
    EXPECT_EQ(attachment->x, 0);
    EXPECT_TRUE(data->hasParts());
    // Keys are sorted and held within the duration; the curve's times are kept in 0..1.
    const auto& rotate = data->findAnimation("m")->boneTimelines.at(0);
    ASSERT_EQ(rotate.keys.size(), 2u);
    EXPECT_EQ(rotate.keys[0].time, 0);
    EXPECT_EQ(rotate.keys[1].time, 1);
    EXPECT_EQ(rotate.keys[1].cx1, 1);
    EXPECT_EQ(rotate.keys[1].cx2, 0);
    EXPECT_TRUE(data->findAnimation("m")->drawOrder.at(0).order.empty());
    EXPECT_TRUE(capture.containsFragment("\"zzz\""));
}

}  // namespace
