// The arcade's loading screen: three dots counting up for 3 s, then the game list.
#pragma once

#include <vector>

#include "engine/Layer.h"

namespace engine {
class Scene;
}

class MiniLoadingLayer : public engine::Layer {
  public:
    static constexpr const char* LAYOUT = "Minigames/Mini_UI_Loading.json";
    static constexpr float TICK_SECONDS = 0.2f;
    static constexpr float SHOW_SECONDS = 3.0f;
    static constexpr int DOT_COUNT = 3;

    static engine::Scene* createScene();
    // Has this screen's pictures decoded over the `frames` frames before it opens (by the
    // screen that opens it, between the tap and the opening), so that its first frame
    // does not decode a whole-window picture.
    static void prefetchPictures(int frames);
    static MiniLoadingLayer* create();

    void onEnter() override;

    int getGameIndex() const { return gameIndex_; }
    void setGameIndex(int gameIndex) { gameIndex_ = gameIndex; }

  private:
    void build();
    void tick();
    void finish();

    int gameIndex_ = 0;
    std::vector<engine::Node*> dots_;
    int tickCount_ = 0;
    bool built_ = false;
};
