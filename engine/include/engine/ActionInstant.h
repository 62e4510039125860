// Zero-length actions: visibility switches, placing, calls into game code and removal of
// the node. Each runs once, in the update that reaches it.
#pragma once

#include <functional>

#include "engine/Action.h"
#include "engine/Geometry.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
  public:
    ActionInstant* clone() const override = 0;
    // Runs the effect once and hands all of `seconds` on to whatever follows.
    double advance(double seconds) override;

  protected:
    ActionInstant() = default;
};

class Show : public ActionInstant {
  public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    void update(float progress) override;
};

class Hide : public ActionInstant {
  public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    void update(float progress) override;
};

class ToggleVisibility : public ActionInstant {
  public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override;
    void update(float progress) override;
};

// Sets the node's position.
class Place : public ActionInstant {
  public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;
    void update(float progress) override;

  private:
    Vec2 position_;
};

// Calls a closure. The node stays valid until the closure returns, even when the closure
// removes it.
class CallFunc : public ActionInstant {
  public:
    static CallFunc* create(const std::function<void()>& callback);
    bool init(const std::function<void()>& callback);
    CallFunc* clone() const override;
    void update(float progress) override;

  private:
    std::function<void()> callback_;
};

// Calls a closure with the node that runs the action.
class CallFuncN : public ActionInstant {
  public:
    static CallFuncN* create(const std::function<void(Node*)>& callback);
    bool init(const std::function<void(Node*)>& callback);
    CallFuncN* clone() const override;
    void update(float progress) override;

  private:
    std::function<void(Node*)> callback_;
};

// Removes the node from its parent, with cleanup by default (its actions and timers stop).
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;
    void update(float progress) override;

  private:
    bool cleanup_ = true;
};

}  // namespace engine
