// The engine demo shown by the desktop program until the game's start-up is wired in:
// colour layer, pictures (placeholders while res/ lacks them), text, shapes, touch and
// the back key.
#pragma once

#include <functional>

#include "engine/Layer.h"

namespace engine {
class DrawNode;
class Label;
class Sprite;
}  // namespace engine

class DemoLayer : public engine::Layer {
  public:
    // `onBack` runs when the back key is released (the desktop program quits).
    static DemoLayer* create(std::function<void()> onBack);
    bool init() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    std::function<void()> onBack;

  private:
    engine::Sprite* spinner_ = nullptr;
    engine::DrawNode* marker_ = nullptr;
    engine::Label* status_ = nullptr;
};
