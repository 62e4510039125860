// The knife station: the player drags the bobbing knife onto the bun; once it touches the
// bun the knife saws through by itself and the top half is lifted off. Next leads to the
// patties.
#pragma once

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

class CutBreadForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Cut_Bread.csb";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr const char* AD_PLACEMENT = "achievement";
    static constexpr float BOB_POINTS = 10.0f;
    static constexpr float BOB_SECONDS = 0.5f;
    static constexpr float BLINK_SECONDS = 0.5f;
    static constexpr float SAW_SOUND_DELAY_SECONDS = 0.5f;
    static constexpr float SAW_APPROACH_SECONDS = 0.5f;
    static constexpr float SAW_SECONDS = 5.0f;
    static constexpr float SAW_JUMP_HEIGHT = 5.0f;
    static constexpr int SAW_JUMPS = 30;
    static constexpr float KNIFE_HOME_SECONDS = 0.2f;
    static constexpr int Z_KNIFE_AFTER_CUT = 10;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    static constexpr const char* SCHEDULE_HINT = "CutBreadForm.hint";

    static CutBreadForm* create();
    static engine::Scene* scene();
    CutBreadForm();
    ~CutBreadForm() override;

    bool init() override;
    void createUI();

    // The knife's own touch listener: it follows the finger and cuts on the bun.
    void onTouchKnife(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void playTakeKnife();
    void stopTakeKnife();
    void playLineTip();
    void stopLineTip();
    void playCutBread();

    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);
    void showResultLayer(engine::Ref* sender);

    bool isCut() const { return isCut_; }

  private:
    // Moves the knife under a world point.
    void moveKnifeTo(const engine::Vec2& worldPoint);
    void finishCut();

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* knife_ = nullptr;
    engine::ui::Widget* line_ = nullptr;
    engine::ui::Widget* breadBottom_ = nullptr;
    engine::ui::Widget* pos_ = nullptr;
    engine::ui::Widget* pos1_ = nullptr;
    engine::ui::Widget* pos2_ = nullptr;
    bool isCut_ = false;
};
