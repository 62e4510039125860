// The fridge station: the player opens the fridge and drags the five dough materials onto
// their places on the desk; decoys always go back. Next leads to the mixing bowl.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
namespace ui {
class LoadingBar;
}
}  // namespace engine

class ItemWidget;

class GetMaterialForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Get_Material.csb";
    static constexpr const char* PARTICLE_PROGRESS = "animation/effect_jindu.plist";
    static constexpr const char* PARTICLE_DONE = "animation/effect_quanbuwancheng.plist";
    static constexpr const char* PARTICLE_SNOW = "animation/effect_xuehua.plist";
    // Materials on the shelves (1..8) and those the desk has a place for (1..5).
    static constexpr int MATERIAL_COUNT = 8;
    static constexpr int NEEDED_COUNT = 5;
    static constexpr int ITEM_ID = 101;
    static constexpr int PERCENT_PER_MATERIAL = 20;
    static constexpr int Z_HELD = 100;
    static constexpr int DESK_PLACE_FAINT_OPACITY = 150;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    static constexpr const char* SCHEDULE_HINT = "GetMaterialForm.hint";

    // The idle and held pictures of material n (1..8); empty outside that range.
    static const char* idlePicture(int material);
    static const char* heldPicture(int material);

    static GetMaterialForm* create();
    // A scene holding a new form (the usual creator of a form).
    static engine::Scene* scene();
    GetMaterialForm();
    ~GetMaterialForm() override;

    bool init() override;
    void createUI();

    // Touch listener of the closed door: the touch-ended event opens the fridge.
    void onTouchOpenIceBox(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Sets the bar from the placed count; true once all five labels' materials are placed.
    bool isGetAllNeed();

    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);
    // Click listener of the Next button.
    void showResultLayer(engine::Ref* sender);

    const std::vector<ItemWidget*>& getMaterials() const { return materials_; }
    int getPlacedCount() const { return placedCount_; }
    bool isIceBoxOpen() const { return iceBoxOpen_; }
    bool isAllPlaced() const { return allPlaced_; }

  private:
    void onItemTouch(ItemWidget* item);
    void onItemTrigger(ItemWidget* item);
    void onItemRelease(ItemWidget* item);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* panelGame_ = nullptr;
    engine::ui::Widget* iceBox_ = nullptr;
    engine::ui::Widget* iceBoxDoor1_ = nullptr;
    engine::ui::Widget* iceBoxDoor2_ = nullptr;
    engine::Node* coolAir_ = nullptr;
    engine::ui::Widget* panelItems_ = nullptr;
    engine::ui::Widget* desk_ = nullptr;
    engine::ui::LoadingBar* loadingBar_ = nullptr;
    // Creation order: material 1 first. The widgets belong to their placeholders.
    std::vector<ItemWidget*> materials_;
    int placedCount_ = 0;
    bool iceBoxOpen_ = false;
    bool allPlaced_ = false;
};
