// The snack station: the tray holds the boxed burger; the player taps a snack in the list
// and it goes on the tray (a tick when it is the one the customer wants). Next leads to
// the checkout, or to the cake station for an order of the cake corner.
#pragma once

#include <vector>

#include "GUI/Form/Form.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
namespace ui {
class ListView;
}
}  // namespace engine

class SelectSnackForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Select_Snack.csb";
    static constexpr const char* PARTICLE_TICK = "animation/effect_wancheng_star.plist";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr const char* ADVERT_PLACE = "achievement";
    static constexpr const char* NOTIFY_UNLOCK_SNACK = "ENotify_UnlockSnack";
    static constexpr const char* NOTIFY_REFRESH = "ENotify_Refresh";
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    // The side of the square the order card's snack fills (design points).
    static constexpr float CARD_SNACK_SIDE = 84.0f;
    static constexpr const char* SCHEDULE_HINT = "SelectSnackForm.hint";
    static constexpr const char* SCHEDULE_SCROLL = "SelectSnackForm.scroll";

    static SelectSnackForm* create();
    static engine::Scene* scene();
    SelectSnackForm();
    ~SelectSnackForm() override;

    bool init() override;
    void onEnter() override;
    void createUI();
    void createItemLists();
    void refreshLock(engine::Ref* sender);
    void onClickedItem(engine::Ref* sender);
    void onTouchScrollCallBack(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    void showResultLayer(engine::Ref* sender);
    // The station after this one: the cake station for an order of the module whose
    // windows hold it, the checkout for every other order.
    static int nextWindowId();

    void btnLeftCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnRightCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scrollListViewLeft(float dt);
    void scrollListViewRight(float dt);
    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);

    const std::vector<engine::ui::Widget*>& getEntries() const { return entries_; }
    engine::ui::Widget* getLastEntry() const { return lastEntry_; }

  private:
    void scrollSnacks(float stepPoints);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* selRight_ = nullptr;
    engine::ui::ListView* snackList_ = nullptr;
    engine::ui::Widget* entryTemplate_ = nullptr;
    engine::ui::Widget* btnLeft_ = nullptr;
    engine::ui::Widget* btnRight_ = nullptr;
    engine::ui::Widget* tableSnack_ = nullptr;
    std::vector<engine::ui::Widget*> entries_;
    engine::ui::Widget* lastEntry_ = nullptr;
};
