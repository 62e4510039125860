// The interactive item of a station: dresses a layout placeholder with a picture or an
// animation, follows the finger, tests its drop targets, flies into or onto a target and
// counts the hits of its work phase, reporting each step to its owner through callbacks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace engine {
class ActionTimeline;
}

class CTouchManager;
class Item;

// Widget kinds made by ItemFactory.
enum EGameItemType {
    ITEM_NORMAL = 0,
    ITEM_WATER = 1,
    ITEM_SESAME = 2,
    ITEM_YEAST = 3,
    ITEM_OIL = 4,
    ITEM_SALT = 5,
};

class ItemWidget : public engine::Node {
  public:
    using Callback = std::function<void(ItemWidget* item)>;

    // Tag of the item's timeline on its animation node.
    static constexpr int TIMELINE_TAG = 10000;
    static constexpr float FLIGHT_POINTS_PER_SECOND = 1000;
    static constexpr float SCALE_SECONDS = 0.3f;
    static constexpr float TRIGGER_REENABLE_SECONDS = 1.0f;
    static constexpr float CHANGE_TARGET_DELAY_SECONDS = 0.5f;

    static constexpr const char* ANI_STAND = "aniStand";
    static constexpr const char* ANI_TOUCH = "aniTouch";
    static constexpr const char* ANI_DRAGING = "aniDraging";
    static constexpr const char* ANI_RELEASE = "aniRelease";
    static constexpr const char* ANI_TRIGGER = "aniTrigger";
    static constexpr const char* ANI_TRIGGER_STAND = "aniTriggerStand";
    static constexpr const char* ANI_HIT = "aniHit";
    static constexpr const char* EVENT_ON_HIT = "OnHit";
    static constexpr const char* NODE_TIPS = "Img_Dot_Tips";
    static constexpr const char* NODE_BLOCK_PANEL = "Panel_Block";

    explicit ItemWidget(EGameItemType kind = ITEM_NORMAL);
    ~ItemWidget() override;

    bool init() override;
    virtual engine::Vec2 getDefaultPosition() const { return defaultPosition_; }
    // Stores and moves the placeholder there at once.
    virtual void setDefaultPosition(const engine::Vec2& position);
    virtual int getDefaultZOrder() const { return defaultZOrder_; }
    virtual void setDefaultZOrder(int zOrder);
    virtual float getDefaultScale() const { return defaultScale_; }
    virtual void setDefaultScale(float scale);
    // Builds the widget from its item record on its placeholder.
    virtual void doWidget();
    // Back at rest and untouchable until setEnabled(true); targets cleared, not finished.
    virtual void reset();
    // Touches on the placeholder.
    virtual void setEnabled(bool on);
    virtual bool isEnabled() const;
    // Flies home (or off the screen to the left when finished).
    virtual void restoreItem();
    virtual void playTriggerAnimation();
    // Flies onto the first target and starts the work phase.
    virtual void playTriggerSpineAnimation();
    virtual void onItemTouchListener(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    virtual void TouchBegin(const engine::Vec2& worldPoint);
    virtual void TouchMove(const engine::Vec2& worldPoint);
    virtual void TouchEnd(const engine::Vec2& worldPoint);
    virtual void TouchClick();
    virtual void onItemTouch();
    virtual void onItemTrigger();
    virtual void onItemRelease(bool stay);
    virtual void onFinishTriggerAnimation();
    virtual void onItemClick();
    virtual void onItemHit();
    virtual void onItemHitBegan();
    virtual void onItemHitEnd();
    // Index of the first target in contact, -1 for none.
    virtual int checkCollidWithTarget();

    void setTargetWidget(engine::Node* target);
    void clearTargets() { targets_.clear(); }
    engine::Node* getTargetWidget() const;
    engine::Node* getCollideTarget() const;
    const std::vector<engine::Node*>& getTargets() const { return targets_; }
    // Makes the node the only target and lands on it 0.5 s later.
    void changeTargetWidget(engine::Node* target);

    engine::Node* getRender() const { return render_; }
    engine::Node* getTipsNode() const { return tipsNode_; }
    engine::ActionTimeline* getTimeline() const { return timeline_; }
    CTouchManager* getTouchManager() const { return touchManager_; }
    engine::ui::Widget* getPlaceholder() const { return placeholder_; }
    const Item* getItem() const { return item_; }
    int getItemId() const { return itemId_; }
    EGameItemType getItemKind() const { return itemKind_; }
    bool isHitPlaying() const { return isHitPlaying_; }
    int getCollidedIndex() const { return collidedIndex_; }

    // Optional parts of an item's nodes (hint and effect points, block areas): a
    // descendant of that name (the node itself excluded), or null; nothing is reported.
    static engine::Node* findDescendant(engine::Node* node, const std::string& name);
    // The position of a descendant of `space` in `space`'s own coordinates.
    static engine::Vec2 positionIn(engine::Node* space, engine::Node* descendant);

    void showGestureTips();
    void hideGestureTips();

    // The two callbacks of the item's touch manager.
    void gestureClickCallBack(int kind, const engine::Vec2& location);
    void gestureCallBack(int kind);

    // Set directly by the owner (stations use 100): the placeholder's z-order while held.
    int heldZOrder = 0;
    float heldScale = 1.0f;
    Callback touchCallback;
    Callback triggerCallback;
    Callback finishCallback;
    Callback releaseCallback;
    Callback hitCallback;
    Callback hitBeganCallback;
    Callback hitEndCallback;
    Callback itemClickCallback;
    // The item's job is done: a release sends it off the screen instead of home.
    bool isFinished = false;
    bool isDraggable = true;
    int collisionType = 0;
    // Set when touched, cleared once back home: a touch in flight still finds it set.
    bool isPickedUp = false;
    // Touches and clicks are ignored; set before the last hit, and by owners.
    bool isLocked = false;
    bool autoRestore = true;

  protected:
    friend class ItemFactory;

    bool isPictureItem() const;
    bool isTouchAnimated() const;
    bool hasHeldSound() const;
    bool isTimelinePlaying() const;
    void playHeldSound();
    void stopHeldSound();
    // Moves the placeholder under a world point.
    void moveToTouch(const engine::Vec2& worldPoint);
    // Loads a picture into a picture item's render, taking the picture's size.
    void loadRenderPicture(const std::string& path);
    void startWork();
    void doGesture();
    void endHit();
    // The next tap that waited for the running animation, if the target still wants one.
    void startQueuedHit();

    int itemId_ = 0;
    const Item* item_ = nullptr;
    engine::ui::Widget* placeholder_ = nullptr;
    std::vector<engine::Node*> targets_;
    std::string idlePicture_;
    std::string heldPicture_;
    engine::Vec2 defaultPosition_;
    int defaultZOrder_ = 0;
    float defaultScale_ = 1.0f;
    EGameItemType itemKind_;
    engine::ActionTimeline* timeline_ = nullptr;
    engine::Node* render_ = nullptr;
    engine::Node* tipsNode_ = nullptr;
    CTouchManager* touchManager_ = nullptr;
    bool isHitPlaying_ = false;
    // The running hit's "OnHit" frame has counted on the target.
    bool hitCounted_ = false;
    int queuedHits_ = 0;
    // The item plays its landing on the target; taps wait for it like taps during a hit.
    bool isLanding_ = false;
    int collidedIndex_ = 0;
};
