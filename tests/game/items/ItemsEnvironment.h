// The shared set-up of the item tests: the item fixtures first on the search path (then
// the sample pack), and the game fixture's plain scene holding a stage of placeholders
// and drop targets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "engine/ui/Widget.h"
#include "support/GameFixture.h"

namespace engine {
class ParticleSystem;
}

// What the owner of one item heard, in order.
struct ItemEvents {
    std::vector<std::string> names;
    int count(const std::string& name) const;
    void attach(ItemWidget* item);
};

class ItemStageTest : public bdtest::GameFixture {
  protected:
    static constexpr float WINDOW_WIDTH = 960;
    static constexpr float WINDOW_HEIGHT = 640;

    bdtest::GameOptions gameOptions() const override;
    void SetUp() override;

    engine::Node* node(const std::string& name) const;
    engine::ui::Widget* widget(const std::string& name) const;
    // An item made by the factory on the named placeholder, its events recorded.
    ItemWidget* makeItem(const std::string& placeholder, int kind, int itemId,
                         const std::string& idle = "", const std::string& held = "");
    // The world point at the centre of the placeholder.
    engine::Vec2 centreOf(const ItemWidget* item) const;
    // Puts the finger down at the centre of the item.
    void pickUp(ItemWidget* item);
    // Drags the item onto the target (finger down) and lets the flight and the landing
    // animation finish, so the item waits to be worked.
    void landOn(ItemWidget* item, engine::Node* target);
    // A short tap and the 0.2 s a single click waits for.
    void tapAndWait(const engine::Vec2& point);
    // A straight stroke, 0.3 s long.
    void stroke(const engine::Vec2& from, const engine::Vec2& to);
    // Lets one hit animation and the stand after it run out.
    void waitForHitEnd();
    std::vector<engine::ParticleSystem*> particlesIn(engine::Node* node,
                                                     const std::string& file) const;

    engine::Node* stage_ = nullptr;
    ItemEvents events_;
};
