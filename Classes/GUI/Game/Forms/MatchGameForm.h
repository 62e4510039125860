// The cooking match itself: 60 seconds in which every tap on the table is one cake eaten,
// against two rivals who eat on the clock; the score decides the medal.
#pragma once

#include <array>

#include "GUI/Form/Form.h"
#include "GUI/Game/Forms/SimpleDialog.h"

class RoleArmature;

namespace engine::ui {
class LoadingBar;
class Widget;
}  // namespace engine::ui

class MatchGameForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Watch_Game.csb";
    static constexpr const char* READY_PICTURE = "imgs/watchgame/daweiwang/ui_item_ready.png";
    static constexpr const char* GO_PICTURE = "imgs/watchgame/daweiwang/ui_item_go.png";
    static constexpr const char* PARTICLE_STAR = "animation/effect_wancheng_star.plist";
    static constexpr const char* SCHEDULE_TIME = "MatchGameForm.time";
    static constexpr const char* SCHEDULE_GUIDE = "MatchGameForm.guide";
    static constexpr int MATCH_SECONDS = 60;
    static constexpr int PLATE_CAKES = 10;
    static constexpr int MAX_SCORE = 100;
    static constexpr int SCORE_SILVER = 75;
    static constexpr int SCORE_BRONZE = 60;
    static constexpr int SOUND_RIVAL_1 = 1061;
    static constexpr int SOUND_RIVAL_2 = 1062;
    static constexpr int SOUND_TAP = 454;
    static constexpr int SOUND_READY = 458;
    static constexpr int SOUND_GO = 459;
    static constexpr int ACTION_HAPPY = 1;
    static constexpr int ACTION_SAD = 2;
    static constexpr int ACTION_EAT = 14;
    static constexpr int Z_SIGNAL = 10;
    // The eaters' figures, each behind (the player's in front of) its plate Panel_CakeN.
    static constexpr const char* FIGURE_RIVAL_1 = "Role_Rival1";
    static constexpr const char* FIGURE_PLAYER = "Role_Player";
    static constexpr const char* FIGURE_RIVAL_2 = "Role_Rival2";
    // Over the plates of the table panel.
    static constexpr int Z_PLAYER_FIGURE = 1;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float EAT_POSE_SECONDS = 1.5f;
    static constexpr float TAP_SOUND_SECONDS = 0.5f;
    static constexpr float RESULT_DELAY_SECONDS = 1.0f;

    // 1 gold (100), 2 silver (75..99), 3 bronze (60..74), 0 no medal.
    static int rankOfScore(int eaten);

    static MatchGameForm* create() { return engine::createAutoreleased<MatchGameForm>(); }
    MatchGameForm() : Form(WINDOW_ID_MATCH_GAME) {}
    ~MatchGameForm() override;

    bool init() override;

    void createUI();
    void createRoles();
    void centreTable(float shift);
    // The "ready" picture, then the "go" picture; the contest starts when go has left.
    void readyGo();
    void gameStart();
    void updateTime(float dt);
    // The rivals' plates and their stacks of empty boxes.
    void updateCake();
    void onClickScreen(engine::Ref* sender);
    // Judging: the clock stops, taps are refused and the rank is decided.
    void showResultLayer();
    // The result dialog of a match without medal: again (2) or back to the hall (3).
    void onDialogCallBack(SimpleDialogButtonEnum button);
    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);

    int getTimeLeft() const { return timeLeft_; }
    int getRank() const { return rank_; }
    int getEaten() const { return eaten_; }
    int getRival1Cakes() const { return rival1Cakes_; }
    int getPlayerCakes() const { return playerCakes_; }
    int getRival2Cakes() const { return rival2Cakes_; }
    bool isRunning() const { return running_; }
    bool isJudged() const { return judged_; }
    RoleArmature* getPlayerRole() const { return player_; }

  private:
    // Image i of "Img_Cake%d" (1..10) in the plate shows while 10 - i < cakes.
    void showPlate(const char* plateName, int cakes);
    // Boxes 1..count of the stack, and its shadow once there is one; never hidden again.
    void showBoxes(engine::ui::Widget* stack, int count);
    void setClockLabel(int label, int digit);
    // A throttle flag set now and cleared after the delay (an action on this form).
    void holdFlag(bool& flag, float seconds);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelGame_ = nullptr;
    engine::ui::LoadingBar* progress_ = nullptr;
    engine::ui::Widget* textScore_ = nullptr;
    bool eatPoseBusy_ = false;
    std::array<engine::ui::Widget*, 3> boxPanels_{};
    RoleArmature* rival1_ = nullptr;
    RoleArmature* player_ = nullptr;
    RoleArmature* rival2_ = nullptr;
    int timeLeft_ = MATCH_SECONDS;
    int rank_ = 0;
    int rival1Cakes_ = PLATE_CAKES;
    int playerCakes_ = PLATE_CAKES;
    int rival2Cakes_ = PLATE_CAKES;
    int eaten_ = 0;
    bool rival1SoundBusy_ = false;
    bool tapSoundBusy_ = false;
    bool rival2SoundBusy_ = false;
    bool running_ = false;
    bool judged_ = false;
};
