// Runs the actions of every node, once per frame, and keeps them paused with their node.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` at the next update; a paused target's actions wait
    // until resumeTarget. Nothing of the action runs inside this call.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // Called by a node's cleanup and destructor; safe from inside an action's callback.
    void removeAllActionsFromTarget(Node* target);
    // Stops every action of every node (a clean start for tests and resets).
    void removeAllActions();
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action by dt seconds; finished actions leave at once.
    void update(float dt);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
