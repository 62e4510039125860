// The mixing-bowl station: the five dough materials are poured in recipe order, each in
// the portions the dough recipe asks for; the bowl shows a layer per portion. Next leads
// to the oven.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"

namespace engine {
class Scene;
namespace ui {
class Widget;
}
}  // namespace engine

class ItemWidget;

class AddMaterialForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Add_Material.csb";
    static constexpr const char* PARTICLE_DONE = "animation/effect_quanbuwancheng.plist";
    static constexpr const char* PARTICLE_STAR = "animation/effect_wancheng_star.plist";
    static constexpr const char* ANIMATION_WATER_FIRST = "addWater1";
    static constexpr const char* ANIMATION_WATER_SECOND = "addWater2";
    // The burger model whose ingredient list is the dough recipe.
    static constexpr int DOUGH_MODEL_ID = 6;
    static constexpr int MATERIAL_COUNT = 5;
    static constexpr int MATERIAL_WATER = 5;
    static constexpr int Z_HELD = 100;
    // How far the second portion waits beside the screen.
    static constexpr float SECOND_PORTION_OFFSET = 400.0f;
    static constexpr float SECOND_PORTION_SLIDE_SECONDS = 0.2f;
    static constexpr float SECOND_PORTION_HINT_DELAY_SECONDS = 0.5f;
    static constexpr float LAYER_FADE_SECONDS = 2.0f;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    static constexpr const char* SCHEDULE_HINT = "AddMaterialForm.hint";

    static AddMaterialForm* create();
    static engine::Scene* scene();
    AddMaterialForm();
    ~AddMaterialForm() override;

    bool init() override;
    // Reads the recipe; fills the recipe card and clears the bowl layers.
    void initDatas();
    void createUI();

    void showGuide();
    void cancelGuid();
    void onScheduleGuid(float dt);
    void showResultLayer(engine::Ref* sender);

    // Portions of materials 1..5 (index 0 is material 1).
    const std::vector<int>& getPortionCounts() const { return portionCounts_; }
    const std::vector<ItemWidget*>& getFirstPortions() const { return firstPortions_; }
    const std::vector<ItemWidget*>& getSecondPortions() const { return secondPortions_; }
    // 0 before any pour, then the number of the last material whose portion finished.
    int getCurrentMaterial() const { return currentMaterial_; }
    bool isPouring() const { return pouring_; }
    ItemWidget* getGuideWidget() const { return guideWidget_; }

  private:
    void onItemTouch(ItemWidget* item);
    void onItemHit(ItemWidget* item);
    void onItemFinish(ItemWidget* item);
    bool isFirstPortion(const ItemWidget* item) const;
    // The material's widget of that list, or null.
    static ItemWidget* portion(const std::vector<ItemWidget*>& list, int material);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* panelGame_ = nullptr;
    engine::ui::Widget* center_ = nullptr;
    engine::ui::Widget* panelGuo_ = nullptr;
    engine::ui::Widget* bowlContents_ = nullptr;
    std::vector<int> portionCounts_;
    std::vector<engine::ui::Widget*> checkMarks_;
    // The widgets belong to their placeholders; a missing placeholder leaves a null.
    std::vector<ItemWidget*> firstPortions_;
    std::vector<ItemWidget*> secondPortions_;
    int currentMaterial_ = 0;
    bool pouring_ = false;
    ItemWidget* guideWidget_ = nullptr;
};
