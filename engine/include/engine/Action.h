// Base of every action a node can run: the time-carrying step protocol shared by simple and
// composite actions, and FiniteTimeAction, the actions with a known length.
#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    static constexpr int TAG_INVALID = -1;
    // Elapsed times within this of an action's length count as having reached it, so that
    // frame times summed in floating point still land on step boundaries.
    static constexpr double TIME_EPSILON_SECONDS = 1e-6;

    // A fresh autoreleased copy with the same parameters and no running state (templates
    // are cloned before every run).
    virtual Action* clone() const = 0;

    // Binds the action to its node and captures the starting values; called when the action
    // begins (by the manager when the action is run, by a composite when it reaches the
    // member).
    virtual void startWithTarget(Node* target);
    // Detaches from the node; an action stopped before its end never runs its remaining steps.
    virtual void stop();

    // One frame for a top-level action: the first call evaluates at elapsed 0, later calls
    // add dt.
    void step(float dt);
    // Advances the action's own clock by `seconds` and returns the time left over once it
    // finished (0 while it still runs). Composites pass that leftover to the next member, so
    // time flows exactly across steps whatever the frame length.
    virtual double advance(double seconds) = 0;
    // Applies the state at progress t (0 at the start, 1 at the end; eases may leave 0..1).
    virtual void update(float progress) {}

    virtual bool isDone() const { return done_; }
    Node* getTarget() const { return target_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Action() = default;
    // True when the action was stopped or restarted since `startSerial` was read, typically
    // by a callback it ran; composites then leave their loop at once.
    bool interruptedSince(unsigned startSerial) const {
        return target_ == nullptr || startSerial != startSerial_;
    }

    Node* target_ = nullptr;
    bool done_ = false;
    unsigned startSerial_ = 0;

  private:
    friend class ActionManager;

    int tag_ = TAG_INVALID;
    bool firstStep_ = true;
    // The node whose action manager holds this action (running or waiting for its first
    // update), or none.
    Node* managedTarget_ = nullptr;
};

// An action whose length is known in advance: instants (0 s) and interval actions.
class FiniteTimeAction : public Action {
  public:
    FiniteTimeAction* clone() const override = 0;
    float getDuration() const { return duration_; }

  protected:
    FiniteTimeAction() = default;
    float duration_ = 0;
};

}  // namespace engine
