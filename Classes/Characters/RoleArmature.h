// An animated customer: a skeletal character built from a role record that walks the
// hall's paths, opens the door on its way, stands with an order bubble showing its burger,
// reacts to taps and to the fate of its order, and plays its actions by number.
#pragma once

#include <functional>
#include <vector>

#include "engine/SkeletonAnimation.h"
#include "engine/ui/Widget.h"

class Path;
class Role;
class RoleAction;

namespace engine {
class Action;
class FiniteTimeAction;
}  // namespace engine

class RoleArmature : public engine::SkeletonAnimation {
  public:
    using TouchCallback =
        std::function<void(RoleArmature* sender, engine::ui::Widget::TouchEventType type)>;

    enum ROLE_STATUS { ROLE_STATUS_CREATED = 0, ROLE_STATUS_WALKING = 1, ROLE_STATUS_STANDING = 2 };

    // Action numbers of the role action table.
    static constexpr int ACTION_IDLE = 0;
    static constexpr int ACTION_HAPPY = 1;
    static constexpr int ACTION_SAD = 2;
    static constexpr int ACTION_ORDER = 3;
    static constexpr int ACTION_WAIT_1 = 7;
    static constexpr int ACTION_WAIT_2 = 8;
    static constexpr int ACTION_WALK_BACK = 9;
    static constexpr int ACTION_WALK_SAD = 10;
    static constexpr int ACTION_WALK = 11;
    static constexpr int ACTION_IMPATIENT = 13;
    static constexpr int ACTION_EAT = 14;

    // Path point actions (the Action field of a path point).
    static constexpr int POINT_JUMP = 0;
    static constexpr int POINT_WALK = 1;
    static constexpr int POINT_STAND = 2;
    static constexpr int POINT_OPEN_DOOR = 3;
    static constexpr int POINT_CLOSE_DOOR = 4;

    // Tag of the standing routine (and of the cook list's waiting routine).
    static constexpr int TAG_STAND_ROUTINE = 10000;
    static constexpr float WALK_POINTS_PER_SECOND = 150;
    static constexpr float IMPATIENCE_SECONDS = 10;
    static constexpr float GO_BACK_DELAY_SECONDS = 1;
    // The order bubble's burger: with three fillings it stands about 100 points tall.
    static constexpr float BURGER_SCALE = 0.6f;

    static constexpr const char* DIALOG_LAYOUT = "ui/UI_Role_Dialog.csb";
    static constexpr const char* NOTIFY_OPEN_DOOR = "ENotify_OpenDoor";
    static constexpr const char* NOTIFY_CLOSE_DOOR = "ENotify_CloseDoor";
    static constexpr const char* NOTIFY_SHOW_ROLE_GUIDE = "ENotify_ShowRoleGuid";

    // The character of the role drawn at `scale`, autoreleased; null when there is no role or
    // its skeleton cannot be loaded.
    static RoleArmature* create(Role* role, float scale);

    RoleArmature(Role* role, float scale);
    ~RoleArmature() override;
    bool init() override;

    void setTouchCallback(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // Stores the order and draws its burger in the bubble (hidden when the model is unknown).
    void setBurgerModelID(int burgerModelId);
    int getBurgerModelID() const { return burgerModelId_; }
    void setSnacksID(int snacksId) { snacksId_ = snacksId; }
    int getSnacksID() const { return snacksId_; }

    Role* getRole() const { return role_; }
    const RoleAction* getCurrentAction() const { return currentAction_; }
    int getRoleStatus() const { return roleStatus_; }
    float getRoleScale() const { return scale_; }

    void setPathIn(int pathId) { pathIn_ = pathId; }
    int getPathIn() const { return pathIn_; }
    void setPathBack(int pathId) { pathBack_ = pathId; }
    int getPathBack() const { return pathBack_; }
    int getPathStep() const { return pathStep_; }

    bool getReadyToWalk() const { return readyToWalk_; }
    bool getIsReturning() const { return isReturning_; }
    bool getIsHappy() const { return isHappy_; }
    void setIsTouchable(bool touchable) { isTouchable_ = touchable; }
    bool getIsTouchable() const { return isTouchable_; }
    void setIsAsking(bool asking) { isAsking_ = asking; }
    bool getIsAsking() const { return isAsking_; }
    // The order was settled (served or declined): the customer is on its way out and never
    // takes a tap or asks again, even during the wait before it walks.
    bool getIsLeaving() const { return isLeaving_; }

    // Walks in along pathIn / out along pathBack; ignored while a walk is not finished.
    void startGo();
    void startGoBack();
    // Ends a running walk at once at its last point.
    void finishWalkInstance();

    // The order bubble pops in and pulses; the kind is not used.
    void showDialog(int kind);
    void hideDialog();
    // Shows the bubble and plays the impatience action every 10 s (tag 10000).
    void idleAction();

    void acceptOrder();
    void denyOrder();
    void happyAndGoBack();
    void denyAndGoBack();

    // Stops every action of the character and plays the action; a one-shot is followed by
    // the idle action looping.
    void playAnimationById(int actionId, bool loop);
    void playEatAnimation();
    void stopEatAnimation();
    // The cook list's waiting customer: a random wait action every 10 s (tag 10000).
    void waitAction();

    engine::ui::Widget* getBody() const { return body_; }
    engine::ui::Widget* getBubble() const { return bubble_; }
    engine::ui::Widget* getTips() const { return tips_; }

  private:
    void startWalk(int pathId, bool returning);
    void doAction();
    // Sets the skeleton animation of the action; false (logged) when the role lacks it.
    bool playAction(int actionId, bool loop);
    // Plays the one-shot action, then the idle action looping.
    void playOnceThenIdle(int actionId);
    // Position (optionally), z-order and facing of a path point.
    void placeAt(const Path& point, bool movePosition);
    void onTouchCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void afterDelay(float delaySeconds, const std::function<void()>& callback);

    Role* role_;
    const RoleAction* currentAction_ = nullptr;
    int pathIn_ = -1;
    int pathBack_ = -1;
    std::vector<Path*> path_;
    int pathStep_ = 0;
    const Path* currentPoint_ = nullptr;
    int roleStatus_ = ROLE_STATUS_CREATED;
    bool readyToWalk_ = true;
    bool isReturning_ = false;
    bool isHappy_ = true;
    bool isTouchable_ = true;
    bool isAsking_ = false;
    bool isLeaving_ = false;
    int burgerModelId_ = 0;
    int snacksId_ = 0;
    float scale_;
    engine::ui::Widget* body_ = nullptr;
    engine::ui::Widget* bubble_ = nullptr;
    engine::ui::Widget* tips_ = nullptr;
    TouchCallback touchCallback_;
};
