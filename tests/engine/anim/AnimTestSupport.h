// Shared set-up of the animation tests: the fixture pack on the search path, clean caches
// and strict-content counts, a running scene and a virtual clock the tests step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AnimationCache.h"
#include "engine/ArmatureDataManager.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SkeletonData.h"
#include "engine/SpriteFrameCache.h"
#include "engine/StrictContent.h"
#include "engine/headless/Harness.h"

namespace animtest {

inline std::string fixtureDir() {
    return std::string(BD_SOURCE_DIR) + "/tests/fixtures/anim/";
}

class AnimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({fixtureDir()});
        resetCaches();
        harness_ = std::make_unique<engine::headless::Harness>();
        scene_ = engine::Scene::create();
        harness_->run(scene_);
    }

    void TearDown() override {
        harness_.reset();
        resetCaches();
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
    }

    static void resetCaches() {
        engine::StrictContent::reset();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::ArmatureDataManager::getInstance()->removeAll();
        engine::AnimationCache::getInstance()->removeAll();
        engine::SkeletonData::clearCache();
    }

    // Steps whole frames until `seconds` of virtual time have passed since the test began.
    void advanceTo(double seconds) {
        while (now_ + engine::headless::Harness::FRAME_SECONDS / 2 < seconds) {
            harness_->step();
            now_ += engine::headless::Harness::FRAME_SECONDS;
        }
    }
    double now() const { return now_; }

    std::unique_ptr<engine::headless::Harness> harness_;
    engine::Scene* scene_ = nullptr;
    double now_ = 0;

  private:
    std::vector<std::string> savedSearchPaths_;
};

// One frame of tolerance for times observed through frame steps.
constexpr double FRAME_TOLERANCE = 1.0 / 60 + 1e-4;

}  // namespace animtest
