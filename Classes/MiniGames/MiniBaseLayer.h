// The common base of the arcade's games: the start countdown, the pause and game-over
// panels, muting while paused, and the ways out (resume, retry, quit).
#pragma once

#include <functional>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"

namespace engine {
class Touch;
}

// Step time of the pop-in animation.
enum MINI_FORM_SHOW_SPEED {
    MINI_FORM_SHOW_SPEED_FAST = 0,
    MINI_FORM_SHOW_SPEED_NORMAL = 1,
    MINI_FORM_SHOW_SPEED_SLOW = 2,
};

class MiniBaseLayer : public engine::Layer {
  public:
    static constexpr const char* PAUSE_LAYOUT = "Minigames/Mini_Game_Pause.json";
    static constexpr const char* GAMEOVER_LAYOUT = "Minigames/Mini_Game_GameOver.json";
    static constexpr const char* PAUSE_PANEL_NAME = "Mini_Game_Pause";
    static constexpr const char* GAMEOVER_PANEL_NAME = "Mini_Game_GameOver";

    enum State { STATE_PLAYING = 0, STATE_PAUSED = 1, STATE_OVER = 2 };
    static constexpr int PHASE_OVER = 6;
    static constexpr int COUNTDOWN_STEPS = 4;
    static constexpr float COUNTDOWN_STEP_SECONDS = 0.6f;
    static constexpr float COUNTDOWN_SHRINK_SECONDS = 0.5f;
    static constexpr float COUNTDOWN_START_SCALE = 4.0f;
    static constexpr int Z_EFFECTS = 10;
    static constexpr int Z_PANEL = 10;
    static constexpr float PANEL_ADVERT_DELAY_SECONDS = 0.5f;

    ~MiniBaseLayer() override;

    virtual void showPausePanel();
    virtual void showGameOverPanel();
    virtual void resumeGame();
    virtual void restartGame();
    virtual void quitGame();
    virtual void refresh() {}
    virtual void pauseMiniGame();
    virtual void resumeMiniGame();

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    // Stops the node's actions, shrinks it to nothing and pops it in after the delay.
    static void delayShowNode(engine::Node* node, float delaySeconds, MINI_FORM_SHOW_SPEED speed);

    int getScore() const { return score_; }
    // Tests and games: the points of the current game.
    void setScore(int score) { score_ = score; }
    int getState() const { return state_; }
    int getPhase() const { return phase_; }
    int getGameIndex() const { return gameIndex_; }
    bool isAudioMuted() const { return audioMuted_; }
    // The target score of this game in the game table (0 outside it).
    int getTargetScore() const;
    bool isWon() const { return score_ >= getTargetScore(); }
    engine::Node* getGameLayout() const { return gameLayout_; }
    engine::Node* getPausePanel() const { return pausePanel_.get(); }
    engine::Node* getGameOverPanel() const { return gameOverPanel_.get(); }
    const std::vector<engine::RefPtr<engine::Node>>& getPauseNodes() const { return pauseNodes_; }

  protected:
    explicit MiniBaseLayer(int gameIndex) : gameIndex_(gameIndex) {}

    // The top bar of every game in its layout: "Panel_Top" kept at the top edge, its
    // "Img_Bar_Bg" stretched across the window, and "Button_Pause", placed by `placePause`,
    // opening the pause panel with the button sound when a tap on it ends. Remembers where
    // the button is (pauseButtonPos_). Missing parts are skipped.
    void setupTopBar(engine::Node* layout, const std::function<void(engine::Node*)>& placePause);

    // The start countdown: "3", "2", "1", "go" 0.6 s apart, the music from the first step;
    // onCountdownGo at "go", onCountdownDone 0.6 s later (2.4 s in all).
    void startCountdown(int musicId);
    virtual void onCountdownGo() {}
    virtual void onCountdownDone() {}

    void addPauseNode(engine::Node* node);
    void removePauseNode(engine::Node* node);

    float savedMusicVolume_ = 1.0f;
    float savedEffectsVolume_ = 1.0f;
    int score_ = 0;
    int state_ = STATE_PLAYING;
    bool audioMuted_ = false;
    int gameIndex_ = 0;
    engine::Node* gameLayout_ = nullptr;
    engine::RefPtr<engine::Node> pausePanel_;
    engine::RefPtr<engine::Node> gameOverPanel_;
    std::vector<engine::RefPtr<engine::Node>> pauseNodes_;
    engine::Vec2 pauseButtonPos_;
    int phase_ = 0;
    int countdownStep_ = 0;

  private:
    // Loads a panel layout over the whole window, swallowing every touch.
    engine::Node* loadPanel(const char* layout);
    // With a native advert the board's top and bottom parts make room for it.
    static void spreadBoard(engine::Node* board);
    void onButtonReleased(engine::Node* panel, const char* name, std::function<void()> action);
    void restoreVolumes();
    void addToRunningScene(engine::Node* panel);
    void countdownShowStep();
};
