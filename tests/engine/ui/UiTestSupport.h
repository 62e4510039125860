// Shared set-up of the layout and widget tests: the layout fixtures on the search path,
// clean strict-content counts and a running scene stepped through the headless harness.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Scene.h"
#include "engine/StrictContent.h"
#include "engine/headless/Harness.h"

namespace uitest {

inline std::string fixtureDir() {
    return std::string(BD_SOURCE_DIR) + "/tests/fixtures/layouts/";
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        savedSearchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
        engine::FileUtils::getInstance()->setSearchPaths({fixtureDir()});
        engine::LayoutLoader::purgeCache();
        engine::StrictContent::reset();
        harness_ = std::make_unique<engine::headless::Harness>();
        scene_ = engine::Scene::create();
        harness_->run(scene_);
    }

    void TearDown() override {
        harness_.reset();
        engine::StrictContent::reset();
        engine::LayoutLoader::purgeCache();
        engine::FileUtils::getInstance()->setSearchPaths(savedSearchPaths_);
    }

    // Loads a fixture layout and adds it to the running scene.
    engine::Node* load(const std::string& file) {
        engine::Node* root = engine::LayoutLoader::createNode(file);
        if (root)
            scene_->addChild(root);
        return root;
    }

    void steps(int count) {
        for (int i = 0; i < count; ++i)
            harness_->step();
    }

    std::unique_ptr<engine::headless::Harness> harness_;
    engine::Scene* scene_ = nullptr;

  private:
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace uitest
