// Particle systems from property lists: emission over the duration, auto-removal once the
// last particle died, stop and reset, and where particles stay when the emitter moves.
#include "engine/ParticleSystem.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/ParticleBatchNode.h"
#include "engine/Plist.h"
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

// Two emitters of one kind each, the steady pool long lived so particles outlast many
// updates between two looks; spin, colour and size change over each life.
const char* const MOVING_LISTS[] = {
    R"(<plist version="1.0"><dict>
    <key>duration</key><real>-1</real>
    <key>maxParticles</key><integer>40</integer>
    <key>particleLifespan</key><real>12</real>
    <key>particleLifespanVariance</key><real>4</real>
    <key>angleVariance</key><real>180</real>
    <key>speed</key><real>30</real><key>speedVariance</key><real>20</real>
    <key>gravityx</key><real>3</real><key>gravityy</key><real>-20</real>
    <key>radialAcceleration</key><real>-4</real><key>radialAccelVariance</key><real>2</real>
    <key>tangentialAcceleration</key><real>5</real>
    <key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>2</real>
    <key>rotationEnd</key><real>270</real><key>finishColorAlpha</key><real>0.2</real>
    <key>textureFileName</key><string>dot.png</string>
    </dict></plist>)",
    R"(<plist version="1.0"><dict>
    <key>duration</key><real>-1</real>
    <key>emitterType</key><integer>1</integer>
    <key>maxParticles</key><integer>25</integer>
    <key>particleLifespan</key><real>9</real>
    <key>particleLifespanVariance</key><real>3</real>
    <key>angleVariance</key><real>180</real>
    <key>maxRadius</key><real>80</real><key>minRadius</key><real>10</real>
    <key>rotatePerSecond</key><real>45</real><key>rotatePerSecondVariance</key><real>30</real>
    <key>startParticleSize</key><real>6</real>
    <key>textureFileName</key><string>dot.png</string>
    </dict></plist>)",
};

// What a particle shows, field by field.
std::vector<float> shownState(const ParticleSystem& system) {
    std::vector<float> state;
    for (const ParticleSystem::Particle& p : system.getParticles()) {
        state.insert(state.end(), {p.position.x, p.position.y, p.color.r, p.color.g, p.color.b,
                                   p.color.a, p.size, p.rotationDegrees, p.direction.x,
                                   p.direction.y, p.angleDegrees, p.radius, p.timeToLiveSeconds});
    }
    return state;
}

// Particles nobody looks at catch up when they are looked at again: after any number of
// updates in between (more than a thousand here, and a gravity change among them) they are
// exactly where particles looked at after every update are.
TEST_F(ParticleSystemTest, ParticlesLookedAtLateAreWhereParticlesLookedAtEveryFrameAre) {
    constexpr int FRAMES = 1300;
    constexpr int GRAVITY_CHANGE = 700;
    for (const char* text : MOVING_LISTS) {
        engine::Plist list;
        ASSERT_TRUE(engine::Plist::parse(text, list));
        std::vector<float> seen[2];
        size_t countAtEnd[2] = {};
        for (int everyFrame = 0; everyFrame < 2; ++everyFrame) {
            engine::Random::seed(11);
            engine::RefPtr<ParticleSystemQuad> system(new ParticleSystemQuad());
            system->release();
            ASSERT_TRUE(system->initWithDictionary(list, "particles/"));
            scene_->addChild(system.get());
            for (int frame = 0; frame < FRAMES; ++frame) {
                harness_->step();
                if (everyFrame)
                    seen[everyFrame] = shownState(*system);
                if (frame == GRAVITY_CHANGE)
                    system->setGravity(engine::Vec2(-10, 15));
            }
            if (!everyFrame)
                seen[everyFrame] = shownState(*system);
            countAtEnd[everyFrame] = system->getParticleCount();
            system->removeFromParent();
        }
        EXPECT_GT(countAtEnd[0], 10u);
        EXPECT_EQ(countAtEnd[0], countAtEnd[1]);
        // Exact: the same sums in the same order.
        EXPECT_EQ(seen[0], seen[1]);
    }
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
