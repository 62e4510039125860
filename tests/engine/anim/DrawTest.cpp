// Self-animating nodes draw something where they stand: the labelled placeholder figure of
// skeletons and armatures, and the particles of a running system.
#include "AnimTestSupport.h"
#include "engine/Armature.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/SkeletonAnimation.h"

namespace {

class DrawTest : public animtest::AnimTest {
  protected:
    // Pixels with some alpha inside the rectangle (renderer pixels, y down).
    static int coveredPixels(engine::Renderer& renderer, int x0, int y0, int x1, int y1) {
        engine::RefPtr<engine::Image> image(renderer.newImage());
        image->release();
        int covered = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                engine::Color4B pixel;
                if (image->getPixel(x + 1, y + 1, pixel) && pixel.a > 0)
                    ++covered;
            }
        }
        return covered;
    }
};

TEST_F(DrawTest, FiguresAndParticlesAppearAtTheirNodes) {
    engine::Random::seed(3);
    auto* skeleton = engine::SkeletonAnimation::createWithJsonFile("skeleton/night.json",
                                                                   "skeleton/night.atlas");
    skeleton->setPosition(50, 20);
    skeleton->setAnimation(0, "tick", true);
    ASSERT_TRUE(
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("armature/mice.json"));
    auto* armature = engine::Armature::create("HitMouseAni");
    armature->setPosition(150, 100);
    armature->getAnimation()->play("idle");
    auto* particles = engine::ParticleSystemQuad::create("particles/forever.plist");
    particles->setPosition(100, 170);
    scene_->addChild(skeleton);
    scene_->addChild(armature);
    scene_->addChild(particles);
    advanceTo(0.3);

    engine::Renderer renderer(200, 200);
    renderer.drawNode(scene_);
    // Skeleton box: x 10..90, y 20..140 (y up) -> rows 60..180.
    EXPECT_GT(coveredPixels(renderer, 10, 60, 90, 180), 0);
    // Armature box: x 120..180, y 80..160 -> rows 40..120.
    EXPECT_GT(coveredPixels(renderer, 120, 40, 180, 120), 0);
    // Particles fly right from (100, 170) -> rows around 30.
    EXPECT_GT(coveredPixels(renderer, 100, 15, 200, 45), 0);
    // Nothing was asked for that is missing.
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

}  // namespace
