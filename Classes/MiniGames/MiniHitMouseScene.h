// Hit the mouse: mice run along four lanes towards a house; a tap on a lane brings the
// hammer down on the strike zone in front of the house. Hits score, escapes cost seconds.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "MiniGames/MiniBaseLayer.h"
#include "engine/ArmatureAnimation.h"
#include "engine/Geometry.h"

namespace engine {
// Forward declarations are enough here because the header handles these types through pointers or
// as pointer parameters; a source file that calls into them must include their own headers.
class Armature;
class Event;
class ParticleBatchNode;
class Scene;
class Touch;
}  // namespace engine

class Mouse;

// The scene is the one owner of round state: clock, wave count, hammer lane and lane geometry sit
// here, while speed, worth and escape cost of a mouse come from Mouse::kindInfo.
class MiniHitMouseScene : public MiniBaseLayer {
  public:
    static constexpr const char* LAYOUT = "Minigames/Mini_Game_HitMouse.json";
    static constexpr const char* ARMATURE_NAME = "HitMouseAni";
    static constexpr const char* BURST_PARTICLE =
        "Minigames/HitMouse/effect_dalaoshu_bao_add.plist";
    static constexpr const char* STAR_PARTICLE = "Minigames/HitMouse/effect_dalaoshu_star.plist";
    static constexpr const char* POINT_PICTURE = "Minigames/Common/ui_minigame_floor_stars.png";
    static constexpr const char* CLOCK_PICTURE = "Minigames/Common/mini_ui_info_time.png";
    static constexpr int LANE_COUNT = 4;
    // Initial value of timeLeft_, two minutes. Escape costs in the Mouse table are 2, 5 and 10
    // seconds, so one escaped fast mouse is worth a twelfth of this clock.
    static constexpr int START_SECONDS = 120;
    static constexpr float TICK_SECONDS = 1.0f;
    static constexpr float WAVE_SECONDS = 4.0f;
    static constexpr float HIT_ZONE_X = 650.0f;
    static constexpr float HIT_ZONE_WIDTH = 100.0f;
    // Left of the field's origin by more than half a mouse: with a collision width of 160, a mouse
    // at -100 covers x from -180 to -20, so its rectangle starts wholly outside x = 0.
    static constexpr float MOUSE_START_X = -100.0f;
    static constexpr float RUN_EXTRA_POINTS = 150.0f;
    // Values for phase_, which is not declared in this class but inherited. The numbers are not
    // consecutive, so compare with the constants and do not count up from one phase to the next.
    static constexpr int PHASE_COUNTDOWN = 0;
    static constexpr int PHASE_RUNNING = 2;
    // Movement indices of the hammer. The mouse rows in Mouse.cpp use indices 2 to 7, so the two
    // sets do not overlap; keep them apart when movements are added.
    static constexpr int MOVEMENT_HAMMER_STRIKE = 0;
    static constexpr int MOVEMENT_HAMMER_IDLE = 1;
    // Local z-orders decide drawing among siblings, higher on top: mice (3) below the hammer (8),
    // and the hammer below the particles (9).
    static constexpr int Z_MOUSE = 3;
    static constexpr int Z_HAMMER = 8;
    static constexpr int Z_PARTICLES = 9;
    static constexpr size_t PARTICLE_CAPACITY = 500;

    static engine::Scene* createScene();
    static MiniHitMouseScene* create() { return engine::createAutoreleased<MiniHitMouseScene>(); }

    MiniHitMouseScene();
    ~MiniHitMouseScene() override;

    bool init() override;
    void createUI();
    void startGame();
    void tick(float dt);
    void createMouseWave(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void hitCheck();
    void onMouseFinishAction(Mouse* mouse);
    void removeMouse(Mouse* mouse);
    void movementCallback(engine::Armature* armature, engine::MovementEventType type,
                          const std::string& name);
    void preLoadResource();
    // Deliberately callable but empty: calling it releases nothing that preLoadResource loaded.
    void unloadResource() {}

    void refresh() override;
    void restartGame() override;

    int getTimeLeft() const { return timeLeft_; }
    // Tests: set the clock.
    void setTimeLeft(int seconds) { timeLeft_ = seconds; }
    int getWaveCount() const { return waveCount_; }
    int getHammerLane() const { return hammerLane_; }
    float getFieldWidth() const { return fieldWidth_; }
    float getLaneHeight() const { return laneHeight_; }
    // These getters return references into the scene, so they follow later changes and must not
    // outlive it. Before the geometry is set, the arrays hold zeros.
    const std::array<float, LANE_COUNT + 1>& getLaneBottoms() const { return laneBottoms_; }
    const std::array<float, LANE_COUNT>& getLaneCentres() const { return laneCentres_; }
    const std::array<engine::Rect, LANE_COUNT>& getHitZones() const { return hitZones_; }
    engine::Armature* getHammer() const { return hammer_; }
    // The mice on the field, running or dying.
    std::vector<Mouse*> getMice() const;

  protected:
    void onCountdownGo() override { phase_ = PHASE_RUNNING; }
    void onCountdownDone() override;

  private:
    // A point or clock sprite jumps up, waits and flies to `target` while shrinking, then
    // `arrived` runs unless the game is over.
    void flyToLabel(engine::Node* sprite, float jumpX, engine::Node* target,
                    std::function<void()> arrived);

    engine::Node* timeLabel_ = nullptr;
    engine::Node* scoreLabel_ = nullptr;
    float fieldWidth_ = 0;
    float laneHeight_ = 0;
    // One more entry than there are lanes, because four lanes side by side have five edges.
    std::array<float, LANE_COUNT + 1> laneBottoms_{};
    std::array<float, LANE_COUNT> laneCentres_{};
    std::array<engine::Rect, LANE_COUNT> hitZones_{};
    int waveCount_ = 0;
    // -1 lies outside the lane indices 0 to 3 and stands for no lane, so test it before using it
    // as an index into the lane arrays.
    int hammerLane_ = -1;
    int timeLeft_ = START_SECONDS;
    std::vector<int> waveLanes_;
    engine::Armature* hammer_ = nullptr;
    engine::ParticleBatchNode* burstBatch_ = nullptr;
    engine::ParticleBatchNode* starBatch_ = nullptr;
};
