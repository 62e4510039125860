// The preview of one game: its picture and title and the start button; the back key goes
// back to the list through the loading screen.
#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class MiniBaseLayer;

class MiniGamePreview : public engine::Layer {
  public:
    static constexpr const char* LAYOUT = "Minigames/Mini_UI_Select.json";

    static engine::Scene* createScene(int gameIndex);
    static MiniGamePreview* create() { return engine::createAutoreleased<MiniGamePreview>(); }
    // The game layer of an index, initialised, or null when it cannot be built.
    static MiniBaseLayer* createGameLayer(int gameIndex);

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    int getGameIndex() const { return gameIndex_; }
    void setGameIndex(int gameIndex) { gameIndex_ = gameIndex; }

  private:
    void build();
    void start();

    int gameIndex_ = 0;
    bool built_ = false;
};
