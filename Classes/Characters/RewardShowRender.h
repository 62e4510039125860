// The small trophy shelf on the hall's counter: the nine slots with the ornaments placed in
// the reward showcase, the chosen box and the chosen title, all read from the save store.
#pragma once

#include <array>

#include "Services/SaveManage.h"
#include "engine/Sprite.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

class RewardShowRender : public engine::Sprite {
  public:
    static constexpr int SLOT_COUNT = 9;
    static constexpr const char* SHELF_LAYOUT = "ui/Node_RewardShow.csb";
    static constexpr const char* ORNAMENT_ANIMATION = "touch";
    // Reward types: ornaments, titles and boxes.
    static constexpr int REWARD_TYPE_ORNAMENT_1 = 1;
    static constexpr int REWARD_TYPE_ORNAMENT_2 = 2;
    static constexpr int REWARD_TYPE_TITLE = 3;
    static constexpr int REWARD_TYPE_BOX = 4;
    // Shown when nothing (or, for the title, a value of 5 or less) is stored.
    static constexpr int DEFAULT_BOX_REWARD = 1;
    static constexpr int DEFAULT_TITLE_REWARD = 6;

    static RewardShowRender* create();

    bool init() override;

    // Redraws the slots, the box and the title from the save store.
    void updateRewardShow();

    engine::ui::Widget* getSlot(int slotNumber) const;
    engine::ui::ImageView* getBox() const { return box_; }
    engine::ui::ImageView* getTitle() const { return title_; }

  private:
    void createUI();
    void fillSlot(engine::ui::Widget* slot, int rewardId);
    // Shows the picture of the reward in the view when the reward has the type.
    static void showRewardPicture(engine::ui::ImageView* view, int rewardId, int type);

    engine::Node* shelf_ = nullptr;
    engine::ui::ImageView* box_ = nullptr;
    engine::ui::ImageView* title_ = nullptr;
    std::array<engine::ui::Widget*, SLOT_COUNT> slots_{};
    std::array<SAVE_ID, SLOT_COUNT> slotSaveIds_{};
};
