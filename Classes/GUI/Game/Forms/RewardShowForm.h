// The trophy room: rewards listed in four tabs; ornaments are picked onto a dish and
// dragged onto the nine shelf slots (or moved and removed there), titles and boxes apply at
// a tap. The shelf, the title and the box persist in the save store.
#pragma once

#include <array>
#include <vector>

#include "GUI/Form/Form.h"
#include "Services/SaveManage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
namespace ui {
class ImageView;
class ListView;
}  // namespace ui
}  // namespace engine

class Rewards;

class RewardShowForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Reward_Show.csb";
    static constexpr const char* PARTICLE_STAR = "animation/effect_wancheng_star.plist";
    static constexpr const char* ORNAMENT_ANIMATION = "touch";
    static constexpr const char* SCHEDULE_SCROLL = "RewardShowForm.scroll";
    static constexpr int SLOT_COUNT = 9;
    static constexpr int TAB_COUNT = 4;
    static constexpr int REWARD_TYPE_ORNAMENT_1 = 1;
    static constexpr int REWARD_TYPE_ORNAMENT_2 = 2;
    static constexpr int REWARD_TYPE_TITLE = 3;
    static constexpr int REWARD_TYPE_BOX = 4;
    static constexpr int DEFAULT_BOX_REWARD = 1;
    static constexpr int DEFAULT_TITLE_REWARD = 6;
    // Item counts of a reward's "new" mark.
    static constexpr int NEW_MARK_NEW = 2;
    static constexpr int NEW_MARK_SEEN = 1;
    static constexpr int Z_PICKER = 10;
    // An entry touch that moved this far is a scroll, not a pick.
    static constexpr float PICK_MOVE_POINTS = 2.0f;
    static constexpr float SCROLL_STEP_PERCENT = 3.0f;
    static constexpr float SCROLL_END_PERCENT = 4.0f;

    static RewardShowForm* create();
    static engine::Scene* scene();
    RewardShowForm();
    ~RewardShowForm() override;
    bool init() override;
    void onEnter() override;

    void createUI();
    void createItemLists();
    // Shows only the list of the current tab.
    void resetListView();
    void onClickedType(engine::Ref* sender);
    void listScroll();
    void scrollListPercent(float dt);
    void refresh(engine::Ref* sender) override;
    void updateRewardShow();
    void showToPut(bool show);
    void moveDish(bool raised);
    bool checkCollisionTarget(engine::Node* node) const;
    // The index (0..8) of the slot holding the reward, or -1.
    int checkRewardHaveShow(int rewardId);
    void checkSendRewardToShow(int rewardId);

    void onTouchRewardItem(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickedRewardItem(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchSelectItem(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchShowItem(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchScrollCallBack(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void btnUpCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnDownCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scrollListViewUp(float dt);
    void scrollListViewDown(float dt);

    int getCurrentTab() const { return currentTab_; }
    float getScrollPercent() const { return scrollPercent_; }
    engine::ui::ImageView* getPicker() const { return picker_; }
    engine::ui::Widget* getSlot(int slotNumber) const;
    engine::ui::ListView* getList(int tab) const { return lists_[tab]; }
    // The list entry of a reward, or null.
    engine::ui::Widget* getEntry(int rewardId) const;
    static int slotReward(int slotNumber);

  private:
    static SAVE_ID slotSaveId(int slotNumber);
    void emptySlot(int slotNumber);
    // The reward's animated ornament in the slot, played once.
    void showOrnament(int slotNumber, const Rewards* reward);
    // The first slot (1..9) the picker overlaps, or 0.
    int overlappedSlot() const;
    void showIconOn(engine::ui::ImageView* view, const Rewards* reward);
    engine::Vec2 pickerPoint(const engine::Vec2& worldPoint) const;

    engine::Node* root_ = nullptr;
    std::array<engine::ui::ListView*, TAB_COUNT> lists_{};
    std::array<engine::ui::Widget*, TAB_COUNT> tabs_{};
    std::vector<engine::ui::Widget*> entries_;
    std::array<engine::ui::Widget*, SLOT_COUNT> slots_{};
    std::array<engine::ui::Widget*, SLOT_COUNT> markers_{};
    engine::ui::Widget* panelReward_ = nullptr;
    engine::ui::Widget* panelDish_ = nullptr;
    engine::ui::Widget* dishPot1_ = nullptr;
    engine::ui::Widget* dishPot2_ = nullptr;
    engine::ui::ImageView* title_ = nullptr;
    engine::ui::ImageView* box_ = nullptr;
    engine::ui::Widget* btnUp_ = nullptr;
    engine::ui::Widget* btnDown_ = nullptr;
    engine::ui::Widget* newBadge1_ = nullptr;
    engine::ui::Widget* newBadge2_ = nullptr;
    engine::ui::ImageView* picker_ = nullptr;
    engine::ui::Widget* lastClickedEntry_ = nullptr;
    int currentTab_ = 0;
    float scrollPercent_ = 100;
};
