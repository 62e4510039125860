// Fishing: a line swings like a pendulum under a boat; a tap casts the hook along it. A
// hook that touches a fish brings it up: fish give points, special fish add or take off
// seconds of the two-minute clock. The game ends when the clock runs out.
#pragma once

#include <vector>

#include "MiniGames/Fish.h"
#include "MiniGames/MiniBaseLayer.h"
#include "engine/Geometry.h"

namespace engine {
class Event;
class Scale9Sprite;
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class MiniFishingScene : public MiniBaseLayer {
  public:
    static constexpr const char* LAYOUT = "Minigames/Mini_Game_Fishing.json";
    static constexpr const char* ROPE_PICTURE = "Minigames/Fishing/fishrope.png";
    static constexpr const char* BUBBLE_PARTICLE = "Minigames/Fishing/effect_diaoyu_paopao.plist";
    static constexpr const char* HOOK_FRAME = "fishing_ani_hook.png";
    static constexpr const char* FLASH_FRAME = "fish_attack_effect.png";
    static constexpr const char* ANIMATION_TIME_ADD = "ANI_ZENGYI";
    static constexpr const char* ANIMATION_TIME_OFF = "ANI_JIANYI";
    static constexpr int PHASE_COUNTDOWN = 0;
    // The line swings and may be cast.
    static constexpr int PHASE_SWINGING = 1;
    // The hook is out or coming back.
    static constexpr int PHASE_CAST = 2;
    static constexpr int START_SECONDS = 120;
    static constexpr float TICK_SECONDS = 1.0f;
    static constexpr float WAVE_SECONDS = 2.0f;
    static constexpr float SWING_SECONDS = 2.5f;
    static constexpr float SWING_START_DEGREES = 90.0f;
    static constexpr float SWING_LEFT_DEGREES = 135.0f;
    static constexpr float SWING_RIGHT_DEGREES = 45.0f;
    static constexpr float ROPE_START_LENGTH = 100.0f;
    static constexpr float ROPE_THICKNESS = 2.0f;
    static constexpr float CAST_LENGTH = 800.0f;
    static constexpr float CAST_SECONDS = 3.0f;
    // Reeling in takes 5 s per 700 points of line (times the fish's factor).
    static constexpr float REEL_SECONDS_PER_700_POINTS = 5.0f;
    // Keys of the game's timers on the layer.
    static constexpr const char* SCHEDULE_WAVE = "createWaveFish";
    static constexpr const char* SCHEDULE_CLOCK = "cunDownTick";
    static constexpr int TAG_CAST = 1000;
    static constexpr int TAG_REEL = 1001;
    static constexpr int Z_PARTICLES = 10;
    static constexpr int Z_ROPE = 10;
    static constexpr int Z_FISH = 11;
    static constexpr int Z_LANDING_FISH = 5;
    static constexpr float PRIZE_SHOW_SECONDS = 0.2f;
    static constexpr float LANDING_SECONDS = 1.0f;
    static constexpr float LANDING_JUMP_HEIGHT = 200.0f;
    static constexpr float FLASH_STEP_SECONDS = 0.1f;
    static constexpr int FLASH_TIMES = 3;
    static constexpr float NUMBER_SCALE = 0.6f;
    // Fish swim between 100 points above the bottom and 440 - 150 higher.
    static constexpr float SWIM_BOTTOM = 100.0f;
    static constexpr float SWIM_BAND = 440.0f - 150.0f;
    static constexpr int HEIGHT_DRAWS = 20;
    static constexpr int WAVE_LATER_FISH_MAX_DELAY_HUNDREDTHS = 30;
    static constexpr float WAVE_LATER_FISH_MIN_DELAY_SECONDS = 0.1f;

    // The swimming height of a new fish of height `fishHeight`, away from the previous
    // fish's height by at least its half height when the band allows it; never more than
    // HEIGHT_DRAWS draws.
    static float chooseFishY(float fishHeight, float lastFishY, float lastFishHalfHeight);

    static engine::Scene* createScene();
    static MiniFishingScene* create() { return engine::createAutoreleased<MiniFishingScene>(); }

    MiniFishingScene();
    ~MiniFishingScene() override;

    // False when the layout is missing: the game cannot be played.
    bool init() override;
    void createUI();
    void startGame();
    void tick(float dt);
    void cunDownTick(float dt);
    void createWaveFish(float dt);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    void refresh() override;
    void restartGame() override;
    void pauseMiniGame() override;
    void resumeMiniGame() override;

    int getTimeLeft() const { return timeLeft_; }
    // Tests: set the clock.
    void setTimeLeft(int seconds) { timeLeft_ = seconds; }
    bool isTimeUp() const { return timeUp_; }
    int getWaveCount() const { return waveCount_; }
    int getReelSoundId() const { return reelSoundId_; }
    engine::Scale9Sprite* getRope() const { return rope_; }
    engine::Sprite* getHook() const { return hook_; }
    engine::Node* getBoat() const { return boat_; }
    const engine::Vec2& getRopeOrigin() const { return ropeOrigin_; }
    const engine::Vec2& getLandingPoint() const { return landingPoint_; }
    // The fish swimming, in the order they came.
    std::vector<Fish*> getFish() const;
    // The fish on the hook, or null.
    Fish* getHookedFish() const { return hookedFish_.get(); }
    // Where the hook's tip is now, in world points.
    engine::Vec2 hookTip() const;

  protected:
    void onCountdownDone() override;

  private:
    void startSwing();
    // The hook comes back to the boat in `seconds`, then `arrived` runs.
    void reelIn(float seconds, const std::function<void()>& arrived);
    void startReelSound();
    void stopReelSound();
    // Back to swinging, unless the game is over.
    void backToSwinging();
    void catchFish(Fish* fish);
    void landFish();
    void payPoints(const engine::Vec2& at, int points);
    void payTime(const engine::Vec2& at, const FishData& row);

    engine::Node* timeLabel_ = nullptr;
    engine::Node* scoreLabel_ = nullptr;
    engine::Node* boat_ = nullptr;
    engine::Scale9Sprite* rope_ = nullptr;
    engine::Sprite* hook_ = nullptr;
    engine::RefPtr<Fish> hookedFish_;
    engine::Vec2 ropeOrigin_;
    engine::Vec2 landingPoint_;
    int timeLeft_ = START_SECONDS;
    int waveCount_ = 0;
    int reelSoundId_ = -1;
    float lastFishY_ = 0;
    float lastFishHalfHeight_ = 0;
    bool timeUp_ = false;
};
