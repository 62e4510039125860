// Particle systems from property lists: emission over the duration, auto-removal once the
// last particle died, stop and reset, and where particles stay when the emitter moves.
#include "engine/ParticleSystem.h"

#include <filesystem>
#include <fstream>

#include "AnimTestSupport.h"
#include "engine/ParticleBatchNode.h"
#include "engine/Random.h"
#include "support/UniqueTestDir.h"

using engine::ParticleSystem;
using engine::ParticleSystemQuad;
using engine::StrictContent;

namespace {

class ParticleSystemTest : public animtest::AnimTest {
  protected:
    void SetUp() override {
        AnimTest::SetUp();
        engine::Random::seed(7);
    }
};

TEST_F(ParticleSystemTest, ReadsTheKeysOfTheList) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particles/burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    EXPECT_EQ(burst->getTotalParticles(), 30u);
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 40);
    EXPECT_FLOAT_EQ(burst->getLife(), 1);
    EXPECT_EQ(burst->getGravity(), engine::Vec2(0, -200));
    EXPECT_FLOAT_EQ(burst->getStartSize(), 16);
    EXPECT_FLOAT_EQ(burst->getEndColor().a, 0);
    EXPECT_EQ(burst->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_EQ(burst->getTexturePath(), "particles/dot.png");
    EXPECT_EQ(burst->getBlendFunc(), engine::BlendFunc::ADDITIVE);

    ParticleSystemQuad* forever = ParticleSystemQuad::create("particles/forever.plist");
    ASSERT_NE(forever, nullptr);
    EXPECT_FLOAT_EQ(forever->getDuration(), ParticleSystem::DURATION_INFINITY);
    // Without a stated rate the pool refills once per lifespan.
    EXPECT_FLOAT_EQ(forever->getEmissionRate(), 20);
    EXPECT_EQ(forever->getPositionType(), ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(StrictContent::missingCount(), 0u);
}

TEST_F(ParticleSystemTest, FinishedSystemWithAutoRemoveLeavesItsParentAfterDurationPlusLife) {
    engine::Node* holder = engine::Node::create();
    scene_->addChild(holder);
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particles/burst.plist");
    ASSERT_NE(burst, nullptr);
    burst->setAutoRemoveOnFinish(true);
    holder->addChild(burst);

    advanceTo(0.25);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_LE(burst->getParticleCount(), 30u);
    advanceTo(0.6);
    EXPECT_FALSE(burst->isActive());
    // The last particles were born just before 0.5 s and live 1 s.
    advanceTo(1.4);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_GT(burst->getParticleCount(), 0u);
    advanceTo(1.6);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, WithoutAutoRemoveAFinishedSystemStaysAndResetRestartsIt) {
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particles/burst.plist");
    scene_->addChild(burst);
    advanceTo(2.0);
    EXPECT_EQ(burst->getParent(), scene_);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0u);
    burst->resetSystem();
    EXPECT_TRUE(burst->isActive());
    advanceTo(2.2);
    EXPECT_GT(burst->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, EndlessSystemKeepsItsPoolUntilStopped) {
    // Held by the test so it can be asked after it removed itself.
    engine::RefPtr<ParticleSystemQuad> forever(
        ParticleSystemQuad::create("particles/forever.plist"));
    forever->setAutoRemoveOnFinish(true);
    scene_->addChild(forever.get());
    advanceTo(5.0);
    EXPECT_TRUE(forever->isActive());
    EXPECT_GE(forever->getParticleCount(), 8u);
    EXPECT_LE(forever->getParticleCount(), 10u);

    forever->stopSystem();
    EXPECT_FALSE(forever->isActive());
    advanceTo(5.3);
    EXPECT_EQ(forever->getParent(), scene_);
    advanceTo(5.6);
    EXPECT_EQ(forever->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    using Type = ParticleSystem::PositionType;
    for (Type type : {Type::FREE, Type::RELATIVE, Type::GROUPED}) {
        ParticleSystemQuad* system = ParticleSystemQuad::create("particles/forever.plist");
        system->setPositionType(type);
        engine::Node* parent = engine::Node::create();
        scene_->addChild(parent);
        parent->addChild(system);
        harness_->advance(0.1);
        ASSERT_GT(system->getParticleCount(), 0u);
        const ParticleSystem::Particle& particle = system->getParticles().front();
        engine::Vec2 before = system->getParticleDrawPosition(particle);

        // Moving the emitter itself: only grouped particles move along (in its own space
        // they stay put); the others stay behind by the same distance.
        system->setPosition(100, 0);
        engine::Vec2 afterEmitterMove = system->getParticleDrawPosition(particle);
        if (type == Type::GROUPED) {
            EXPECT_EQ(afterEmitterMove, before);
        } else {
            EXPECT_NEAR(afterEmitterMove.x, before.x - 100, 1e-3);
        }
        // Moving the parent: free particles stay in the world, relative ones come along.
        system->setPosition(0, 0);
        parent->setPosition(0, 50);
        engine::Vec2 afterParentMove = system->getParticleDrawPosition(particle);
        if (type == Type::FREE) {
            EXPECT_NEAR(afterParentMove.y, before.y - 50, 1e-3);
        } else {
            EXPECT_NEAR(afterParentMove.y, before.y, 1e-3);
        }
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, MissingOrDamagedListGivesNullAndOneLine) {
    harness_->logs().clear();
    EXPECT_EQ(ParticleSystemQuad::create("particles/absent.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create("particles/absent.plist"), nullptr);
    EXPECT_EQ(StrictContent::missingCount(), 1u);
    EXPECT_TRUE(harness_->logs().contains("missing file \"particles/absent.plist\""));
    // A file that is no property list is refused with a log line. A damaged file is
    // remembered for the run, so each run of this test reads a damaged file of its own.
    const std::filesystem::path dir = bdtest::makeUniqueTestDir("particles");
    ASSERT_FALSE(dir.empty());
    std::ofstream(dir / "damaged.plist") << "{\"not\": \"a property list\"}";
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    EXPECT_EQ(ParticleSystemQuad::create("damaged.plist"), nullptr);
    EXPECT_TRUE(harness_->logs().containsFragment("damaged property list \"damaged.plist\""));
    // A second emitter of it logs nothing new.
    const size_t linesAfterFirst = harness_->logs().lines().size();
    EXPECT_EQ(ParticleSystemQuad::create("damaged.plist"), nullptr);
    EXPECT_EQ(harness_->logs().lines().size(), linesAfterFirst);
    std::filesystem::remove_all(dir);
}

TEST_F(ParticleSystemTest, BatchNodeHoldsSystemsLikeAContainer) {
    engine::ParticleBatchNode* batch = engine::ParticleBatchNode::create("particles/dot.png");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 500u);
    ParticleSystemQuad* burst = ParticleSystemQuad::create("particles/burst.plist");
    burst->setAutoRemoveOnFinish(true);
    batch->addChild(burst);
    scene_->addChild(batch);
    advanceTo(2.0);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
}

}  // namespace
