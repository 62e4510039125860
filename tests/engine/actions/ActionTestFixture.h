// A running scene under the headless harness, to which the action tests add plain nodes
// and through which they step virtual time frame by frame.
#pragma once

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"

namespace engine::testing {

class ActionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_ = Scene::create();
        harness_.run(scene_);
    }

    // A plain node on the running scene (held by the scene).
    Node* addNode(const Vec2& position = Vec2::ZERO) {
        Node* node = Node::create();
        node->setPosition(position);
        scene_->addChild(node);
        return node;
    }

    void step(float dt) { harness_.step(dt); }

    headless::Harness harness_;
    Scene* scene_ = nullptr;
};

}  // namespace engine::testing
