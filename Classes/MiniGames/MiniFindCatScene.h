// Find the cat: a cat hides under one of two to four boxes, the boxes swap places, and the
// player taps the box with the cat. A right pick scores and starts a harder round; the
// first wrong pick ends the game.
#pragma once

#include <array>
#include <vector>

#include "MiniGames/MiniBaseLayer.h"
#include "engine/Geometry.h"

namespace engine {
class Event;
class LayerColor;
class Scene;
class Touch;
}  // namespace engine

class Box;

class MiniFindCatScene : public MiniBaseLayer {
  public:
    static constexpr const char* LAYOUT = "Minigames/Mini_Game_FindCat.json";
    static constexpr int PHASE_BEFORE = 0;
    // Counting down, swapping or revealing.
    static constexpr int PHASE_BUSY = 1;
    static constexpr int PHASE_PICKING = 2;
    static constexpr int PREVIEW_TAG = 1000;
    static constexpr float PREVIEW_SCALE = 0.8f;
    static constexpr int Z_PREVIEW = 9;
    static constexpr int Z_BOX_LAYER = 5;
    static constexpr int Z_BOX = 5;
    static constexpr int MAX_BOXES = 4;
    static constexpr int ROUND_ROWS = 30;
    static constexpr float LAYER_SCALE_SECONDS = 0.2f;
    static constexpr float IDLE_SECONDS = 2.0f;
    static constexpr float PULSE_SECONDS = 0.2f;
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float POINT_SHOW_SECONDS = 0.5f;
    static constexpr float REVEAL_DELAY_SECONDS = 0.5f;
    static constexpr float NEXT_ROUND_SECONDS = 2.0f;

    // One row of the round table.
    struct RoundData {
        int boxCount;
        int swapCount;
        float swapSeconds;
        int points;
    };
    // The row of a round: rounds from 30 on share the last row (rounds below 1 read as 1).
    static const RoundData& roundData(int round);
    // Where the boxes of a round of `boxCount` stand, in window points, and the scale of
    // the box layer; counts outside 2..4 read as the nearest one.
    static std::array<engine::Vec2, MAX_BOXES> placesFor(int boxCount);
    static float layerScaleFor(int boxCount);
    // The z-order of a box on a place: the lower row in front.
    static int zOrderOfPlace(int place);

    static engine::Scene* createScene();
    static MiniFindCatScene* create() { return engine::createAutoreleased<MiniFindCatScene>(); }

    MiniFindCatScene();
    ~MiniFindCatScene() override;

    // False when the layout or the box armature is missing: the game cannot be played.
    bool init() override;
    void createUI();
    void startGame();
    void createBoxWave();
    void randomSwapeBox();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void refresh() override;
    void restartGame() override;

    int getRound() const { return round_; }
    int getBoxCount() const { return boxCount_; }
    int getSwapCount() const { return swapCount_; }
    float getSwapTime() const { return swapTime_; }
    int getSwapsDone() const { return swapsDone_; }
    bool isCatFound() const { return catFound_; }
    int getCatPlace() const { return catPlace_; }
    const std::array<engine::Vec2, MAX_BOXES>& getPlaces() const { return places_; }
    engine::LayerColor* getBoxLayer() const { return boxLayer_; }
    // The boxes of the current round, in the order they were made.
    std::vector<Box*> getBoxes() const;
    // The box whose target is that place, or null.
    Box* boxOnPlace(int place) const;
    // The box with the cat, or null.
    Box* catBox() const;
    // The world point of a box's centre.
    engine::Vec2 worldPointOf(const Box* box) const;

  protected:
    void onCountdownDone() override;

  private:
    void showPreview();
    // `delaySeconds` later on this layer, paused with the game.
    void later(float delaySeconds, const std::function<void()>& step);
    void finishSwapping();
    void pick(Box* box);
    void awardPoints(Box* box, int points);

    engine::Node* roundLabel_ = nullptr;
    engine::Node* scoreLabel_ = nullptr;
    engine::LayerColor* boxLayer_ = nullptr;
    int round_ = 1;
    int boxCount_ = 2;
    int swapCount_ = 1;
    float swapTime_ = 1.0f;
    int swapsDone_ = 0;
    bool catFound_ = false;
    int catPlace_ = 0;
    std::array<engine::Vec2, MAX_BOXES> places_{};
};
