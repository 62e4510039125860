// The arcade's game list: one picture per game; a tap opens the game's preview, the close
// button or the back key leaves the arcade.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
namespace ui {
class Widget;
}
}  // namespace engine

class MiniGame : public engine::Layer {
  public:
    static constexpr const char* LAYOUT = "Minigames/Mini_UI_List.json";
    static constexpr const char* HAS_RUN_KEY = "HAS_RUN_MINIGAME";
    static constexpr int ITEM_COUNT = 3;
    static constexpr float ITEM_PRESSED_SCALE = 1.1f;

    // The loading screen that leads to the list; entering from the restaurant forgets that
    // a game was started.
    static engine::Scene* loadMiniGame(bool fromRestaurant);
    static engine::Scene* createScene();
    static MiniGame* create() { return engine::createAutoreleased<MiniGame>(); }

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

  private:
    void createUI();
    void onItemTouch(engine::ui::Widget* item, int type);
    // The close button and the back key.
    void close(engine::ui::Widget* button);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* closeButton_ = nullptr;
};
