// The toy room of a restaurant day: the avatar walks in, three broken toys appear on the
// shelves, each is repaired in the repair pop-up, and the third repair ends the visit with
// a celebration and the way back to the hall, which closes its toy task.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
}

class AvatarRender;
class ToyRepairForm;
class UIGuideForm;

class ToyForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Toy.csb";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr const char* NOTIFY_FINISHED = "ENotify_FinishPrepareToy";
    static constexpr const char* SCHEDULE_GUIDE = "ToyForm.guide";
    static constexpr int TOY_COUNT = 6;
    static constexpr int PLACES_PER_TOY = 3;
    static constexpr int OFFERED_COUNT = 3;
    // Resource group of the toy screens (the dirt sheets).
    static constexpr int RESOURCE_GROUP = 5;
    // The appearing animation of the animation table.
    static constexpr int ANI_APPEAR = 7;
    static constexpr int TAG_REPAIRED = -1;
    static constexpr int Z_GOOD_FIRST = 10;
    static constexpr int Z_HERO_PANEL = 95;
    static constexpr int Z_SELL_PANEL = 90;
    static constexpr int Z_RESULT_LAYER = 99;
    static constexpr int Z_POPUP = 100;
    static constexpr float HERO_SCALE = 1.3f;
    static constexpr float HERO_WALK_POINTS = 200.0f;
    static constexpr float APPEAR_DELAY_SECONDS = 1.0f;
    static constexpr float GUIDE_DELAY_SECONDS = 2.0f;
    static constexpr float RESULT_DELAY_SECONDS = 0.5f;
    static constexpr float PRAISE_DELAY_SECONDS = 2.0f;

    static ToyForm* create();
    static engine::Scene* scene();
    ToyForm();
    ~ToyForm() override;
    bool init() override;

    void createUI();
    void initGoods();
    // Draws the three toys of this visit and brings the avatar in.
    void setupOffer();
    void showGuide();
    void cancelGuide();
    void onTouchToyCallback(engine::ui::Widget* good);
    void onRepairCallback(bool repaired);
    void showResultLayer();

    const std::vector<engine::ui::Widget*>& getOfferedGoods() const { return offeredGoods_; }
    const std::vector<engine::ui::Widget*>& getToyGoods(int toyIndex) const {
        return toyGoods_[toyIndex];
    }
    engine::ui::Widget* getTouchedGood() const { return touchedGood_; }
    ToyRepairForm* getRepairForm() const { return repairForm_; }
    AvatarRender* getHero() const { return hero_; }
    // The offered goods still waiting for their repair.
    std::vector<engine::ui::Widget*> waitingGoods() const;

  private:
    static UIGuideForm* guide();
    void showAppearing(engine::ui::Widget* good);
    // The praise board's way back to the hall; touches nothing of this form.
    static void returnToHall();

    engine::Node* root_ = nullptr;
    std::array<engine::ui::Widget*, TOY_COUNT> locations_{};
    engine::RefPtr<engine::Node> configPanel_;
    std::vector<int> toyIds_;
    std::array<std::vector<engine::ui::Widget*>, TOY_COUNT> toyGoods_;
    std::vector<engine::RefPtr<engine::ui::Widget>> goods_;
    std::vector<engine::ui::Widget*> offeredGoods_;
    engine::ui::Widget* heroPanel_ = nullptr;
    AvatarRender* hero_ = nullptr;
    engine::ui::Widget* touchedGood_ = nullptr;
    ToyRepairForm* repairForm_ = nullptr;
};
