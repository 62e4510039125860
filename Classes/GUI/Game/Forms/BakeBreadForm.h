// The oven station: close the lid with a downward swipe, bake to 80 %, shake sesame over
// the bun, close the lid again, bake to 100 % and open it on the baked bun. Next leads to
// the knife.
#pragma once

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
namespace ui {
class LoadingBar;
class ImageView;
}  // namespace ui
}  // namespace engine

class ItemWidget;

class BakeBreadForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Make_Bread.csb";
    static constexpr const char* PICTURE_TIP_BAKING = "imgs/bake/ani_item_guogai_anniu_1.png";
    static constexpr const char* PICTURE_TIP_READY = "imgs/bake/ani_item_guogai_anniu_2.png";
    static constexpr const char* PICTURE_BAKED_BUN = "imgs/bake/ani_item_kaomianbao_2.png";
    static constexpr const char* PARTICLE_PROGRESS = "animation/effect_jindu.plist";
    static constexpr const char* PARTICLE_DONE = "animation/effect_quanbuwancheng.plist";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr const char* AD_PLACEMENT = "achievement";
    static constexpr int SESAME_ITEM_ID = 135;
    static constexpr int SESAME_SHAKES = 3;
    static constexpr int Z_HELD = 100;
    // A swipe must travel further than this, downwards, to close the lid.
    static constexpr float SWIPE_MIN_POINTS = 30.0f;
    // Share of the bar each bake runs; it takes four seconds per whole bar.
    static constexpr float FIRST_BAKE_FRACTION = 0.8f;
    static constexpr float SECOND_BAKE_FRACTION = 0.2f;
    static constexpr float BAKE_SECONDS_PER_BAR = 4.0f;
    static constexpr float SHAKER_ENTRY_SECONDS = 1.0f;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    static constexpr const char* SCHEDULE_HINT = "BakeBreadForm.hint";
    static constexpr const char* SCHEDULE_BAR = "BakeBreadForm.bar";

    // The steps of the bake, in the order they come.
    enum Step {
        STEP_LID_OPEN = 0,
        STEP_FIRST_BAKE_READY = 1,
        STEP_FIRST_BAKE_DONE = 2,
        STEP_SHAKER_READY = 3,
        STEP_SHAKING = 4,
        STEP_SESAME_DONE = 5,
        STEP_SECOND_BAKE_READY = 6,
        STEP_SECOND_BAKE_DONE = 7,
    };

    static BakeBreadForm* create();
    static engine::Scene* scene();
    BakeBreadForm();
    ~BakeBreadForm() override;

    bool init() override;
    void createUI();
    // Puts the pan, the bar, the shaker and the seeds back to the start.
    void initBread();

    void onClickedStart(engine::Ref* sender);
    // Touch listener of the open lid: a downward swipe closes it.
    void onTouchLid(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void playCloseCover();
    void playStepBake();
    void updateBarSchedule(float dt);
    void playOpenCover();
    void playSeSameCome();
    void playSeSameShow();

    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);
    void showResultLayer(engine::Ref* sender);

    int getStep() const { return step_; }
    int getShakeCount() const { return shakeCount_; }
    ItemWidget* getSesameWidget() const { return sesame_; }

  private:
    // The Start button bright or dim, and its tip picture.
    void setStartLook(bool bright, const char* tipPicture);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* panelGuo_ = nullptr;
    engine::ui::Widget* lidOpen_ = nullptr;
    engine::ui::Widget* lidClosed_ = nullptr;
    engine::ui::Widget* tag_ = nullptr;
    engine::ui::LoadingBar* loadingBar_ = nullptr;
    engine::ui::ImageView* tip_ = nullptr;
    engine::ui::Widget* btnStart_ = nullptr;
    engine::ui::Widget* collision_ = nullptr;
    engine::ui::Widget* sesameBottle_ = nullptr;
    engine::ui::ImageView* bun_ = nullptr;
    engine::Node* steam_ = nullptr;
    ItemWidget* sesame_ = nullptr;
    int step_ = STEP_LID_OPEN;
    int shakeCount_ = 0;
};
