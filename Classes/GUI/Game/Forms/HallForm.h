// The restaurant hall, the stage form the day is played on: the morning chores, the
// customers who walk in and order, the hall objects that open the side activities, and the
// closing of the day.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "GUI/Form/Form.h"
#include "engine/ui/Widget.h"

namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

class AvatarRender;
class RewardShowRender;
class DailyTask;
class GameScene;
class HallDayFlow;
class RoleArmature;
class UIGuideForm;

class HallForm : public Form {
  public:
    static constexpr const char* LAYOUT_FILE = "ui/UI_Hall.csb";
    static constexpr const char* CHECK_IN_LAYOUT = "ui/UI_CheckIn.csb";
    static constexpr const char* BOARD_LAYOUT = "ui/UI_Hall_NewDay.csb";
    static constexpr const char* STAR_PARTICLE = "animation/effect_wancheng_star.plist";
    static constexpr const char* HINT_JSON = "skeleton/tips/tishikuang.json";
    static constexpr const char* HINT_ATLAS = "skeleton/tips/tishikuang.atlas";
    static constexpr const char* CLOCK_JSON = "skeleton/checkin/dakaji.json";
    static constexpr const char* CLOCK_ATLAS = "skeleton/checkin/dakaji.atlas";
    static constexpr const char* SIGN_JSON = "skeleton/menpai/menpai.json";
    static constexpr const char* SIGN_ATLAS = "skeleton/menpai/menpai.atlas";

    enum HALL_STATE {
        HALL_STATE_NOT_OPEN = 0,
        HALL_STATE_PREPARING = 1,
        HALL_STATE_OPEN = 2,
        HALL_STATE_CLOSING = 3,
    };
    enum CLEANING_KIND { CLEANING_KIND_DIRT = 0, CLEANING_KIND_WATER = 1 };

    static constexpr float SPAWN_INTERVAL_SECONDS = 3.0f;
    static constexpr float GUIDE_DELAY_SECONDS = 3.0f;
    static constexpr float CUSTOMER_SCALE = 1.1f;
    static constexpr int Z_CUSTOMER = -3;
    static constexpr int Z_POP = 20;
    static constexpr int Z_TIPS = 20;
    static constexpr int Z_WAITER_DIALOG = 101;
    static constexpr int Z_REWARD_SHOW = 2;
    static constexpr int Z_HINT = 2;
    static constexpr int TAG_MATCH_HINT = 3;
    static constexpr int TAG_CLOCK = 1000;
    static constexpr int SWIPE_DOWN_POINTS = 100;
    // The most customers a day can have: each takes one of the four roles.
    static constexpr int ROLE_COUNT = 4;

    // One dirt or puddle piece of the cleaning chore and the wipes it still needs.
    struct CleaningPiece {
        engine::ui::Widget* node = nullptr;
        int wipesLeft = 0;
    };

    static HallForm* create() { return engine::createAutoreleased<HallForm>(); }
    HallForm();
    ~HallForm() override;
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // --- The day (customers and orders) --------------------------------------------------
    // The customer spawner, run every 3 s while the hall is open.
    void createHeros(float dt);
    void onTouchHeroCallback(RoleArmature* sender, engine::ui::Widget::TouchEventType type);
    // An order was served (the checkout's "ENotify_FinishJob") or declined.
    void finishJob(engine::Ref* sender);
    void denyJob(engine::Ref* sender);
    // A hall object was tapped: opens its module's window when the hall allows it.
    void onTouchModuleCallback(int window);
    void setLayerTouchAble(bool touchable);
    void setHeroTouchAbled(bool touchable);
    void showGuide(engine::Ref* sender);
    void cancelGuide();
    void onScheduleGuide(float dt);
    void showFreeMatch();
    int GetMaxTaskPerDay() const;

    void openDoorNotify(engine::Ref* sender);
    void closeDoorNotify(engine::Ref* sender);
    void refreshRewardShow(engine::Ref* sender);

    // --- Morning and closing (run by the hall's HallDayFlow) ---------------------------------
    void newDayPrepare();
    void showCheckInLayer();
    void showShopCleaningMode();
    void showCleaningGuide();
    bool checkFinishClean() const;
    void hideShopCleaningMode();
    void showDailyWorkBeforeShopOpened();
    void finishPreparedToy(engine::Ref* sender);
    void showShopOpenAnimation();
    void showShopCloseAnimation();
    void finishOneDay();
    void showRateAppDialog();
    // Listeners of the two tools: the first is installed on the cleaner, the second on the
    // mop.
    void onTouchMopCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onTouchCleanerCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    // --- State for the game scene, the menu and tests -------------------------------------
    int getHallState() const { return hallState_; }
    int getServedCount() const { return servedCount_; }
    bool isBuilt() const { return isBuilt_; }
    bool isGuideShown() const { return guideShown_; }
    // The customer the last tap hint pointed at, or null.
    RoleArmature* getGuideTarget() const { return guideTarget_; }
    const std::vector<engine::RefPtr<RoleArmature>>& getHeroes() const { return heroes_; }
    const std::vector<int>& getUsedModules() const { return usedModules_; }
    const std::vector<int>& getPrepareList() const { return prepareList_; }
    engine::Node* getRoot() const { return root_; }
    engine::ui::Widget* getPanelGame() const { return panelGame_; }
    engine::ui::Widget* getPanelPop() const { return panelPop_; }
    engine::ui::Widget* getPanelTips() const { return panelTips_; }
    engine::Node* getPopContent() const { return popContent_; }
    engine::ui::Widget* getWaiterDialog() const { return waiterDialog_; }
    AvatarRender* getAvatar() const { return avatar_; }
    RewardShowRender* getRewardShow() const { return rewardShow_; }
    int getCleaningKind() const;
    const std::vector<CleaningPiece>& getDirtPieces() const;
    const std::vector<CleaningPiece>& getWaterPieces() const;
    // Today's tool: the mop for dirt, the cleaner for puddles.
    engine::ui::Widget* getCleaningTool() const;

    // The day plan of the customers (day clamped to 1..8) and of the preparation task
    // (clamped to 1..4).
    static DailyTask* customerPlanOfToday();
    static DailyTask* preparePlanOfToday();

  private:
    // The morning and the closing work on the hall's panels, customers and state.
    friend class HallDayFlow;

    // A hall object: its touch area and the window it opens (-1 for none).
    struct TouchArea {
        const char* name;
        int window;
        engine::ui::Widget* widget;
    };

    void createUI();
    void setupPictures();
    void setupTools();
    void setupTouchAreas();
    void onTouchArea(const TouchArea& area);
    // One window at a time: a hall object's window or a customer's card is on its way or up,
    // and other taps in the hall wait for it.
    bool isWindowOnItsWay() const;
    void onTouchWaiterDialog();
    void startSpawning();
    void stopSpawning();
    // A customer's order was settled: counts it and sends the customer away.
    void settleOrder(bool served);
    // The card of the waiting customer was answered.
    void onCookListResult(RoleArmature* customer, int result);
    // The hint skeleton, looping, centred on the node's world rectangle, in Panel_Tips.
    engine::SkeletonAnimation* addHintOver(engine::Node* node, int tag);
    void addStarBurst(const engine::Vec2& worldPoint, int z);
    engine::Vec2 windowCenter() const;
    // The centre of a node's world rectangle (its world position plus half its scaled size).
    static engine::Vec2 worldCenterOf(engine::Node* node);
    engine::ui::Widget* findWidget(engine::Node* root, const std::string& name) const;
    GameScene* gameScene() const;
    UIGuideForm* guide() const;
    void hideGuideTrack();

    engine::Node* root_ = nullptr;
    engine::ui::Widget* panelGame_ = nullptr;
    engine::ui::Widget* panelPop_ = nullptr;
    engine::Node* popContent_ = nullptr;
    engine::ui::Widget* panelClearing_ = nullptr;
    engine::ui::Widget* panelTouch_ = nullptr;
    engine::ui::Widget* panelTips_ = nullptr;
    std::vector<TouchArea> touchAreas_;
    engine::ui::Widget* waiterDialog_ = nullptr;
    AvatarRender* avatar_ = nullptr;
    RewardShowRender* rewardShow_ = nullptr;
    engine::ui::Widget* mop_ = nullptr;
    engine::ui::Widget* cleaner_ = nullptr;
    engine::ui::Widget* dot1Prop_ = nullptr;
    engine::ui::Widget* dot2Prop_ = nullptr;

    std::vector<engine::RefPtr<RoleArmature>> heroes_;
    std::vector<int> usedModules_;
    std::vector<int> prepareList_;
    int hallState_ = HALL_STATE_NOT_OPEN;
    int servedCount_ = 0;
    bool isBuilt_ = false;
    bool guideShown_ = false;
    RoleArmature* guideTarget_ = nullptr;
    // A hall object's tap or a customer's card waits for its delay to open.
    bool windowOpening_ = false;
    std::unique_ptr<HallDayFlow> dayFlow_;
};
