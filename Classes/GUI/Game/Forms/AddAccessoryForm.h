// The topping station: the player stacks the layers of the order from three tabbed lists
// (patties from the stock the frying station filled, and two kinds of toppings), then puts
// the top bun on; the praise board leads on to the box station.
#pragma once

#include <array>
#include <vector>

#include "GUI/Form/Form.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {
// Holds the state of one visit to the station. remaining_ and stage_ carry the progress: the stage
// moves from picking to the top bun once no layer is left. The widget pointers are looked up in
// the loaded layout and may be null when it lacks a name, so code using them checks first.
class Scene;
namespace ui {
class ListView;
}
}  // namespace engine

class BurgerModel;
class BurgerRender;
class ItemWidget;

class AddAccessoryForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Add_Accessory.csb";
    static constexpr const char* PARTICLE_TICK = "animation/effect_wancheng_star.plist";
    static constexpr const char* PARTICLE_FINALE = "animation/effect_wancheng_quanbu.plist";
    static constexpr const char* ADVERT_PLACE = "achievement";
    // Also the number of accessory types loaded, since tab n shows type n. A larger value needs
    // matching ListView_n and Img_ItemBg_n widgets in the layout.
    static constexpr int TAB_COUNT = 3;
    static constexpr int TOP_BUN_ITEM_ID = 0;
    static constexpr int OUT_OF_PATTIES_MESSAGE = 14;
    static constexpr int Z_HELD = 100;
    static constexpr int Z_BOARD = 100;
    static constexpr float HINT_DELAY_SECONDS = 2.0f;
    static constexpr float BOARD_DELAY_SECONDS = 1.0f;
    // Separate keys let the hint and the scroll be scheduled side by side; cancelGuid nevertheless
    // clears both.
    static constexpr const char* SCHEDULE_HINT = "AddAccessoryForm.hint";
    static constexpr const char* SCHEDULE_SCROLL = "AddAccessoryForm.scroll";

    // Decides which hint onScheduleGuid shows: a tap on the item panel or a slide from the bun to
    // its target.
    enum Stage { STAGE_PICKING = 0, STAGE_TOP_BUN = 1 };

    static AddAccessoryForm* create();
    static engine::Scene* scene();
    AddAccessoryForm();
    ~AddAccessoryForm() override;

    bool init() override;
    void onEnter() override;
    void createUI();
    void initDatas();
    void resetListView();
    void showCookList();

    void onClickedAccessory(engine::Ref* sender);
    void onClickedType(engine::Ref* sender);
    void btnUpCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnDownCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchScrollCallBack(engine::Ref* sender, engine::ui::ScrollView::EventType type);
    // The answer of the out-of-patties question: yes goes back to the frying station.
    static void onGoToCookMeatCallBack(int button);
    void scrollListViewUp(float dt);
    void scrollListViewDown(float dt);
    void finishAdd();

    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);
    void showResultLayer(engine::Ref* sender);

    int getCurrentTab() const { return currentTab_; }
    int getStage() const { return stage_; }
    bool isCardShown() const { return cardShown_; }
    // Layers still to be added, with one element per missing copy; empty once the order is
    // complete or when there is no order.
    const std::vector<int>& getRemaining() const { return remaining_; }
    const std::vector<engine::ui::Widget*>& getOrderMarks() const { return orderMarks_; }
    const std::vector<engine::ui::Widget*>& getEntries() const { return entries_; }
    engine::ui::ListView* getTabList(int tab) const;
    BurgerRender* getBurger() const { return burger_; }
    ItemWidget* getTopBun() const { return topBun_; }

  private:
    void onCardPutAway();
    void createTopBun();
    // The burger on the dish drawn anew from these layers, bottom to top.
    void rebuildBurger(const std::vector<int>& ids);
    void scrollCurrentList(float stepPoints);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* itemBg_ = nullptr;
    engine::ui::Widget* info_ = nullptr;
    engine::ui::Widget* burgerIcon_ = nullptr;
    engine::ui::ListView* orderList_ = nullptr;
    engine::ui::Widget* orderTemplate_ = nullptr;
    engine::ui::Widget* entryTemplate_ = nullptr;
    // Indexed by the 0-based tab, so type 1 sits in slot 0. A slot is null if the layout has no
    // such list.
    std::array<engine::ui::ListView*, TAB_COUNT> tabLists_{};
    engine::ui::Widget* dish_ = nullptr;
    engine::ui::Widget* dishPos_ = nullptr;
    engine::ui::Widget* bread_ = nullptr;
    engine::ui::Widget* collision_ = nullptr;
    engine::ui::Widget* card_ = nullptr;
    engine::ui::Widget* cardShadow_ = nullptr;
    engine::ui::Widget* cardIcon_ = nullptr;
    engine::ui::ListView* cardList_ = nullptr;
    engine::ui::Widget* cardClose_ = nullptr;
    engine::ui::Widget* btnUp_ = nullptr;
    engine::ui::Widget* btnDown_ = nullptr;

    BurgerModel* burgerModel_ = nullptr;
    std::vector<int> remaining_;
    // One tick mark per ordered layer. A visible mark means that layer is done, and its tag is the
    // index into the model's Accessory.
    std::vector<engine::ui::Widget*> orderMarks_;
    // The entries of all tabs in one list, in tab order, each tagged with its accessory ID.
    std::vector<engine::ui::Widget*> entries_;
    int currentTab_ = 0;
    // Points to a new object after each accepted layer, so a pointer from getBurger must not be
    // kept across taps.
    BurgerRender* burger_ = nullptr;
    ItemWidget* topBun_ = nullptr;
    int stage_ = STAGE_PICKING;
    // Becomes true in onCardPutAway, when the card has been hidden again, not when it appears.
    bool cardShown_ = false;
};
