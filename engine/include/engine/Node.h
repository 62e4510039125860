// The scene-graph node: transform, colour and opacity cascade, children in drawing order,
// lifecycle hooks, and the node's share of actions and timers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
  public:
    // Repeat count meaning "until unscheduled".
    static constexpr unsigned REPEAT_FOREVER = 0xfffffffe;
    static constexpr int TAG_INVALID = -1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- Transform, size, anchor -------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Sets both scales; getScale() answers the x scale.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive is clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    // Layers and scenes place their bottom-left corner at the position whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // --- Visibility, opacity, colour ---------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // This node and every ancestor are visible: what a player could see of it.
    bool isVisibleInTree() const;

    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Children ------------------------------------------------------------------------
    virtual void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node* getParent() const { return parent_; }
    // Children in arrival order; drawing order is (local z, arrival) ascending.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first pre-order search, this node first; the first match wins.
    Node* findNodeByName(const std::string& name);

    // Setting a z-order, even the same one, makes the node the last among its equals.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    unsigned getArrivalOrder() const { return arrivalOrder_; }
    // Children sorted by (local z, arrival), the order in which they are drawn.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    // Changes whenever any node gains, loses or reorders a child, or is destroyed: a list
    // made from a tree's shape (its nodes in drawing order, say) holds while it is the same.
    static uint64_t getTreeSerial();

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // A free text slot per node (the game keeps a node's layout position here).
    void setUserText(const std::string& text) { userText_ = text; }
    const std::string& getUserText() const { return userText_; }

    // --- Lifecycle ----------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }

    // Suspends and resumes this node's own actions and timers (not its children's, not
    // its listeners). onExit pauses and onEnter resumes.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- Actions ------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Timers -------------------------------------------------------------------------
    using TimerCallback = std::function<void(float dt)>;
    // First call after delay + interval, then every interval; repeat N gives N + 1 calls.
    void schedule(const TimerCallback& callback, float intervalSeconds, unsigned repeat,
                  float delaySeconds, const std::string& key);
    void schedule(const TimerCallback& callback, float intervalSeconds, const std::string& key);
    void scheduleOnce(const TimerCallback& callback, float delaySeconds, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Per-frame update(dt) while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- Geometry -----------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Axis-aligned box of (0, 0, w, h) under the local transform, in the parent's space.
    Rect getBoundingBox() const;

    // --- Drawing ------------------------------------------------------------------------
    // Draws this node and its subtree: negative-z children, the node, the others (defined
    // with the renderer, render/NodeVisit.cpp).
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
    // Draws the node itself; plain nodes draw nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& transform) {}

  protected:
    // Called when a child is added or removed so subclasses can react (layouts, lists).
    virtual void onChildrenChanged() {}

  private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void propagateOpacity();
    void propagateColor();
    // Actions and timers started now wait until the node runs and is not paused.
    bool startsPaused() const { return !running_ || paused_; }

    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Vec2 anchor_;
    bool ignoreAnchorForPosition_ = false;
    Size contentSize_;

    bool visible_ = true;
    uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained
    int localZOrder_ = 0;
    unsigned arrivalOrder_ = 0;
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderDirty_ = false;
    int tag_ = TAG_INVALID;
    std::string name_;
    std::string userText_;

    bool running_ = false;
    bool paused_ = false;
};

}  // namespace engine
