// The frying station: oil the pan, pick a patty, fry and flip it, salt both sides and take
// it off the heat in the done band of the doneness bar. Good patties go onto the dish and
// into the patty stock and tick the order; the others go into the trash. Next leads to
// the topping station once every patty of the order is ticked.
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

class Accessory;
class BurgerModel;
class ItemWidget;

class CookingMeatForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Cooking_Meat.csb";
    static constexpr const char* POINTER_PICTURE = "imgs/frying/ani_item_jindutiao_zhizhen1.png";
    static constexpr const char* POINTER_DONE_PICTURE =
        "imgs/frying/ani_item_jindutiao_zhizhen2.png";
    static constexpr const char* PARTICLE_PROGRESS = "animation/effect_jindu.plist";
    static constexpr const char* PARTICLE_TICK = "animation/effect_wancheng_star.plist";
    static constexpr const char* PARTICLE_DONE = "animation/effect_quanbuwancheng.plist";
    static constexpr int OIL_ITEM_ID = 6;
    static constexpr int SALT_ITEM_ID = 7;
    static constexpr int SALT_SHAKES = 3;
    static constexpr int DISH_CAPACITY = 3;
    static constexpr int Z_HELD = 100;
    static constexpr int SOUND_PICK = 151;
    static constexpr float PATTY_BACK_SECONDS = 0.2f;
    static constexpr int Z_PATTY = 3;
    static constexpr int Z_SMOKE = 4;
    static constexpr float HINT_DELAY_SECONDS = 0.5f;
    static constexpr float NEXT_DELAY_SECONDS = 1.0f;
    static constexpr float FLIP_SWIPE_POINTS = 40.0f;
    static constexpr const char* SCHEDULE_HINT = "CookingMeatForm.hint";
    static constexpr const char* SCHEDULE_SCROLL = "CookingMeatForm.scroll";

    // What the player is at; the numbers of the frying steps.
    enum Step {
        STEP_NONE = 0,
        STEP_OIL = 1,
        STEP_CHOOSE = 2,
        STEP_FRY_FIRST = 3,
        STEP_FIRST_FRIED = 4,
        STEP_FLIP_FIRST = 5,
        STEP_FRY_SECOND = 6,
        STEP_SECOND_FRIED = 7,
        STEP_SALT_FIRST = 8,
        STEP_FLIP_SECOND = 9,
        STEP_SALT_SECOND = 10,
        STEP_FRY_LAST = 11,
        STEP_DONE_BAND = 12,
        STEP_OVERCOOKING = 13,
        STEP_BURNT = 14,
        STEP_OFF_HEAT = 15,
    };

    static CookingMeatForm* create();
    static engine::Scene* scene();
    CookingMeatForm();
    ~CookingMeatForm() override;

    bool init() override;
    void onEnter() override;
    void createUI();
    void initDatas();
    void showCookList();
    void resetDatas();

    // The pan oiled: the patty list takes taps.
    void openPattyList();
    void playOilBottleCome();
    void playSaltBottleCome();
    void playCookMeat();
    void onReciveBarCallBack();
    void playTurnMeat();
    void playShowTrash();
    void playTakeMeatAway();
    void playTakeMeatToDish();
    void playIntoTrashCan();
    void addMeatToDish();
    void updateTargetMeat();

    void onClickedItemCallBack(engine::Ref* sender);
    void onClickedStart(engine::Ref* sender);
    void onTouchPotCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchMeatCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnLeftCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnRightCallBack(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchScrollCallBack(engine::Ref* sender, engine::ui::ScrollView::EventType type);

    // The world bounding rectangles of the two nodes intersect.
    static bool checkCollisionTarget(engine::Node* a, engine::Node* b);
    void setItemTouchState(bool on);
    void scrollListViewLeft(float dt);
    void scrollListViewRight(float dt);

    void showGuid();
    void cancelGuid();
    void onScheduleGuid(float dt);
    void showResultLayer(engine::Ref* sender);

    int getStep() const { return step_; }
    bool isGood() const { return good_; }
    bool isOrderComplete() const { return orderComplete_; }
    bool isCardShown() const { return cardShown_; }
    const Accessory* getSelectedPatty() const { return selected_; }
    const std::vector<int>& getDishList() const { return dish_; }
    const std::vector<engine::ui::Widget*>& getOrderMarks() const { return orderMarks_; }
    const std::vector<engine::ui::Widget*>& getPattyEntries() const { return pattyEntries_; }
    ItemWidget* getOilWidget() const { return oil_; }
    ItemWidget* getSaltWidget() const { return salt_; }

  private:
    void onCardPutAway(bool reset);
    void createOilWidget();
    void createSaltWidget();
    // Puts the bottle back where the layout has it, without its previous widget.
    void clearBottle(engine::ui::Widget* bottle);
    void setPattyPicture(size_t iconIndex);
    // Switches the smoke 0.5 s from now.
    void setSmokeLater(bool on);
    // The bar stop the pointer runs to in the current step.
    engine::ui::Widget* barStopOfStep() const;
    void scrollPatties(float stepPoints);
    void armArrow(engine::ui::Widget* arrow, bool left);
    // Null-safe switches of the layout's nodes, shared by the building and the frying.
    static void setShown(engine::Node* node, bool on);
    static void setTouch(engine::ui::Widget* widget, bool on);
    static void setBright(engine::ui::Widget* widget, bool on);
    // The position recorded in the node's text slot when the layout was built.
    static engine::Vec2 recordedPosition(engine::Node* node);

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelButton_ = nullptr;
    engine::ui::Widget* btnNext_ = nullptr;
    engine::ui::Widget* center_ = nullptr;
    engine::ui::Widget* trash_ = nullptr;
    engine::ui::Widget* trashMeat_ = nullptr;
    engine::ui::Widget* trashFrom_ = nullptr;
    engine::ui::Widget* trashTo_ = nullptr;
    engine::ui::Widget* trashStop_ = nullptr;
    engine::ui::Widget* pan_ = nullptr;
    engine::ui::Widget* panBody_ = nullptr;
    engine::ui::Widget* oilLayer_ = nullptr;
    engine::ui::Widget* patty_ = nullptr;
    engine::Node* smoke_ = nullptr;
    engine::ui::Widget* itemBg_ = nullptr;
    engine::ui::ListView* pattyList_ = nullptr;
    engine::ui::Widget* pattyTemplate_ = nullptr;
    engine::ui::Widget* orderTemplate_ = nullptr;
    engine::ui::Widget* btnLeft_ = nullptr;
    engine::ui::Widget* btnRight_ = nullptr;
    engine::ui::Widget* info_ = nullptr;
    engine::ui::Widget* burgerIcon_ = nullptr;
    engine::ui::ListView* orderList_ = nullptr;
    engine::ui::Widget* card_ = nullptr;
    engine::ui::Widget* cardShadow_ = nullptr;
    engine::ui::Widget* cardIcon_ = nullptr;
    engine::ui::ListView* cardList_ = nullptr;
    engine::ui::Widget* cardClose_ = nullptr;
    engine::ui::Widget* bar_ = nullptr;
    engine::ui::Widget* pointer_ = nullptr;
    std::vector<engine::ui::Widget*> barStops_;
    engine::ui::Widget* oilBottle_ = nullptr;
    engine::ui::Widget* saltBottle_ = nullptr;
    engine::ui::Widget* oilTarget_ = nullptr;
    engine::ui::Widget* saltTarget_ = nullptr;
    engine::ui::Widget* bottleFrom_ = nullptr;
    engine::ui::Widget* bottleTo_ = nullptr;
    engine::ui::Widget* meatDish_ = nullptr;
    engine::ui::Widget* dishMeats_ = nullptr;
    engine::ui::Widget* btnStart_ = nullptr;

    BurgerModel* burgerModel_ = nullptr;
    std::vector<engine::ui::Widget*> orderMarks_;
    std::vector<engine::ui::Widget*> pattyEntries_;
    Accessory* selected_ = nullptr;
    std::vector<int> dish_;
    ItemWidget* oil_ = nullptr;
    ItemWidget* salt_ = nullptr;
    int step_ = STEP_NONE;
    bool good_ = false;
    bool orderComplete_ = false;
    bool cardShown_ = false;
};
