// What a test says is seen must be seen: EXPECT_TRUE(bdtest::isDrawn(node)) holds when the
// node is visible, not fully transparent, inside the frame and on top at its centre (no node
// outside its own subtree paints over that point), judged from the frame's real drawing.
// The failure message names the node that covers it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/PaintProbe.h"
#include "engine/Scene.h"

namespace bdtest {

inline std::string describeNode(const engine::Node* node) {
    if (!node)
        return "(none)";
    std::string text = node->getName().empty() ? std::string("an unnamed node") : node->getName();
    for (const engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (!up->getName().empty())
            return text + " in " + up->getName();
    }
    return text;
}

inline ::testing::AssertionResult isDrawn(engine::Node* node) {
    using Sight = engine::PaintProbe::Sight;
    if (!node)
        return ::testing::AssertionFailure() << "no node";
    const Sight sight = engine::PaintProbe::sightOf(node);
    const std::string name = describeNode(node);
    switch (sight.state) {
        case Sight::DRAWN:
            return ::testing::AssertionSuccess() << name << " is drawn on top at ("
                                                 << sight.centre.x << ", " << sight.centre.y << ")";
        case Sight::HIDDEN:
            return ::testing::AssertionFailure() << name << " is hidden";
        case Sight::TRANSPARENT:
            return ::testing::AssertionFailure() << name << " is fully transparent";
        case Sight::OFF_FRAME:
            return ::testing::AssertionFailure() << name << " lies outside the frame at ("
                                                 << sight.centre.x << ", " << sight.centre.y << ")";
        case Sight::COVERED:
            break;
    }
    return ::testing::AssertionFailure()
           << name << " is covered at its centre (" << sight.centre.x << ", " << sight.centre.y
           << ") by " << describeNode(sight.cover);
}

// The first node of that name in the running scene.
inline ::testing::AssertionResult isDrawn(const std::string& name) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* node = scene ? scene->findNodeByName(name) : nullptr;
    if (!node)
        return ::testing::AssertionFailure() << "no node named " << name;
    return isDrawn(node);
}

}  // namespace bdtest
