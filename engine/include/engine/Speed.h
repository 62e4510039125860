// Runs an interval action faster or slower: its clock advances by dt times the speed.
#pragma once

#include "engine/Action.h"
#include "engine/ActionInterval.h"

namespace engine {

class Speed : public Action {
  public:
    // A negative speed is taken as 0 (the action holds still).
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    Speed* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double seconds) override;
    bool isDone() const override;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

}  // namespace engine
