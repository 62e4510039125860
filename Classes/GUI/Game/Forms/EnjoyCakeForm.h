// The treat station (window 16): a girl at a table chooses with the player between Eat,
// biting the order's burger away within ten seconds, and Play, blowing out ten of five
// bobbing candles before they have risen thirty times. Next leads to the till.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "engine/Ref.h"
#include "engine/ui/Widget.h"

namespace engine {
class DrawNode;
class Scene;
namespace ui {
class LoadingBar;
}
}  // namespace engine

class BurgerRender;
class SkGirl;

class EnjoyCakeForm : public Form {
  public:
    enum Mode { MODE_EAT = 0, MODE_PLAY = 1 };

    static constexpr const char* LAYOUT_FILE = "ui/UI_Enjoy_Cake.csb";
    static constexpr const char* CLOCK_PICTURE = "imgs/enjoycake/shijianbiao%d.png";
    static constexpr const char* PARTICLE_DONE = "animation/effect_quanbuwancheng.plist";
    static constexpr const char* PARTICLE_PROGRESS = "animation/effect_jindu.plist";
    static constexpr const char* SCHEDULE_COUNTDOWN = "EnjoyCakeForm.countdown";
    static constexpr float EAT_SECONDS = 10.0f;
    static constexpr float BITE_RADIUS_POINTS = 50.0f;
    static constexpr unsigned BITE_SEGMENTS = 20;
    // Below this share of visible pixels the treat counts as eaten.
    static constexpr float EATEN_SHARE = 0.02f;
    static constexpr int CANDLE_COUNT = 5;
    static constexpr int BLOWS_TO_WIN = 10;
    static constexpr int RISES_TO_LOSE = 30;

    static EnjoyCakeForm* create();
    static engine::Scene* scene();
    EnjoyCakeForm();
    ~EnjoyCakeForm() override;

    bool init() override;
    void onEnter() override;
    void createUI();
    void showUI();
    void initSkGirl();
    void onClickEatBtn();
    void onClickBlowBtn();

    // --- Eat ------------------------------------------------------------------------------
    void initEat();
    void blowTheCandle();
    void playStartAction();
    void cutDownTime(float dt);
    void stopCutDownTime();
    void onTouchEatCake(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Share of the treat's pixels that are still visible (0..1).
    float visibleShare() const;
    bool checkEatFinish() const;
    // Ends Eat when the treat is eaten in time or the time is up. At the end of the
    // countdown an eaten treat still counts as eaten.
    void checkComplete(bool countdownEnded = false);

    // --- Play -----------------------------------------------------------------------------
    void initBlowPlay();
    void initCandles();
    void startMove();
    void moveToUp(engine::Node* candle);
    void moveToDown(engine::Node* candle);
    void onClickBlowCandle(engine::Ref* sender);
    void stopAllMove();
    void checkBlowAll();

    // Next: on to the till.
    void showResult(engine::Ref* sender);
    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt) {}

    int getMode() const { return mode_; }
    SkGirl* getGirl() const { return girl_; }
    BurgerRender* getTreat() const { return treat_; }
    float getTimeLeft() const { return timeLeft_; }
    bool isStarted() const { return started_; }
    int getBlownCount() const { return blownCount_; }
    int getRiseCount() const { return riseCount_; }
    bool isGameOver() const { return gameOver_; }
    // The station was reached without a job in progress and goes back to the hall.
    bool isWithoutJob() const { return withoutJob_; }
    engine::Node* getCandle(int n) const;

  private:
    // The Eat outcome: the girl's mood, Next, the particle and the sound.
    void finishEat(int girlType);
    void showOutcome(int girlType);
    void setClockNumber(int whole);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* numberBack_ = nullptr;
    engine::ui::Widget* number_ = nullptr;
    engine::ui::Widget* clockHand_ = nullptr;
    engine::ui::LoadingBar* timeBar_ = nullptr;
    engine::ui::Widget* tips_ = nullptr;
    engine::ui::Widget* cakeArea_ = nullptr;
    engine::ui::Widget* biteMarker_ = nullptr;
    engine::ui::Widget* btnEat_ = nullptr;
    engine::ui::Widget* btnPlay_ = nullptr;
    engine::ui::Widget* panelRole_ = nullptr;
    engine::ui::Widget* panelEat_ = nullptr;
    engine::ui::Widget* panelCake_ = nullptr;
    engine::ui::Widget* percent_ = nullptr;
    engine::ui::LoadingBar* percentBar_ = nullptr;
    BurgerRender* treat_ = nullptr;
    engine::RefPtr<engine::DrawNode> eraser_;
    SkGirl* girl_ = nullptr;
    int mode_ = MODE_EAT;
    float timeLeft_ = EAT_SECONDS;
    int shownWhole_ = static_cast<int>(EAT_SECONDS);
    bool started_ = false;
    bool girlBusy_ = false;
    int blownCount_ = 0;
    int riseCount_ = 0;
    bool gameOver_ = false;
    bool withoutJob_ = false;
};
