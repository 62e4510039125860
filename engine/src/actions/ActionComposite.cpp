// The composites: sequence, spawn, repeat and repeat forever, which pass leftover time from
// one member run to the next so that time flows exactly across their steps.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ActionInterval.h"
#include "engine/Log.h"

namespace engine {

namespace {

// Keeps the members that exist; a null member is a failed create() in the caller.
std::vector<RefPtr<FiniteTimeAction>> keepMembers(const std::vector<FiniteTimeAction*>& actions,
                                                  const char* kind) {
    std::vector<RefPtr<FiniteTimeAction>> members;
    members.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (action) {
            members.emplace_back(action);
        } else {
            log("%s: a missing action was left out", kind);
        }
    }
    return members;
}

// The clones have not been started and the vector holds them as raw pointers only; the new
// composite takes its own references when its init passes them through keepMembers.
std::vector<FiniteTimeAction*> cloneMembers(const std::vector<RefPtr<FiniteTimeAction>>& members) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(members.size());
    for (const auto& member : members) {
        copies.push_back(member->clone());
    }
    return copies;
}

}  // namespace

// Runs one member with the time in remaining and returns true only when that member finished, with
// remaining cut down to what it left over. For a member with 0.2 s to go, 0.5 s in gives true and
// 0.3 s out. False means it is still running or the composite was interrupted; the callers return
// 0 in both cases and leave their position alone.
bool ActionComposite::stepMember(FiniteTimeAction* member, bool& started, double& remaining,
                                 unsigned serial) {
    // A member starts when it is reached, so it sees what the previous ones left.
    if (!started) {
        member->startWithTarget(target_);
        started = true;
    }
    remaining = member->advance(remaining);
    // A callback stopped or restarted this composite: its remaining steps are dropped.
    if (interruptedSince(serial) || !member->isDone()) {
        return false;
    }
    member->stop();
    // Clearing the flag lets Repeat and RepeatForever start the same member afresh on the next
    // step, and keeps stopMember from stopping it a second time.
    started = false;
    return true;
}

void ActionComposite::stopMember(FiniteTimeAction* member, bool& started) {
    if (started) {
        member->stop();
        started = false;
    }
}

void ActionComposite::update(float progress) {
    // Eased composites can only move forward: members that ran cannot be taken back.
    const double reached = static_cast<double>(progress) * duration_;
    if (std::isfinite(reached) && reached > elapsed_) {
        advance(reached - elapsed_);
    }
}

// --- Sequence -----------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keepMembers(actions, "Sequence");
    float total = 0;
    for (const auto& member : actions_) {
        total += member->getDuration();
    }
    return initWithDuration(total);
}

Sequence* Sequence::clone() const {
    return create(cloneMembers(actions_));
}

void Sequence::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// At most the current member can be running, since stepMember has stopped the earlier ones and
// later ones have not begun. After a full run current_ equals the member count, hence the bounds
// check.
void Sequence::stop() {
    if (current_ < actions_.size()) {
        stopMember(actions_[current_].get(), currentStarted_);
    }
    currentStarted_ = false;
    ActionComposite::stop();
}

// Feeds the time through the members in order. With members of 1 s and 2 s, advance(1.5) finishes
// the first and gives the second 0.5 s; a single advance(4) would finish both and return 1. An
// empty sequence is done at once and returns all the time.
double Sequence::advance(double seconds) {
    if (done_) {
        return seconds;
    }
    elapsed_ += seconds;
    // Taken before any member runs, so a callback that stops or restarts the sequence is noticed.
    // In that case current_ must not be incremented, as a restart has already reset it to 0.
    const unsigned serial = startSerial_;
    double remaining = seconds;
    while (current_ < actions_.size()) {
        if (!stepMember(actions_[current_].get(), currentStarted_, remaining, serial)) {
            return 0;
        }
        ++current_;
    }
    done_ = true;
    return remaining;
}

// --- Spawn --------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
    return create({first, second});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = keepMembers(actions, "Spawn");
    float longest = 0;
    for (const auto& member : actions_) {
        longest = std::max(longest, member->getDuration());
    }
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    return create(cloneMembers(actions_));
}

// Unlike a sequence, all members start here, together. The flags are reset first because a
// member's start may stop or restart the spawn, and the loop must then not go on starting members
// for the old run.
void Spawn::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    const unsigned serial = startSerial_;
    finished_.assign(actions_.size(), false);
    for (const auto& member : actions_) {
        member->startWithTarget(target);
        if (interruptedSince(serial)) {
            return;
        }
    }
}

void Spawn::stop() {
    // finished_ is empty until the first start, so its size check makes an earlier stop skip the
    // members.
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i) {
        if (!finished_[i]) {
            // Marked before the call, so a stop that re-enters from the member does not stop it
            // twice.
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionComposite::stop();
}

// Gives each unfinished member the same time and returns the smallest leftover among those that
// finish in this call. With members of 1 s and 3 s, advance(4) leaves 3 and 1, so 1 is passed on.
double Spawn::advance(double seconds) {
    if (done_) {
        return seconds;
    }
    elapsed_ += seconds;
    const unsigned serial = startSerial_;
    // The spawn ends with its last member; what that one leaves over is the spawn's.
    double leftover = seconds;
    bool allFinished = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) {
            continue;
        }
        FiniteTimeAction* member = actions_[i].get();
        const double memberLeftover = member->advance(seconds);
        if (interruptedSince(serial)) {
            return 0;
        }
        if (member->isDone()) {
            finished_[i] = true;
            member->stop();
            leftover = std::min(leftover, memberLeftover);
        } else {
            allFinished = false;
        }
    }
    if (!allFinished) {
        return 0;
    }
    done_ = true;
    return leftover;
}

// --- Repeat -------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    times_ = times;
    // Zero times gives a zero duration, and advance then finishes without starting the inner
    // action.
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    timesDone_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    stopMember(inner_.get(), innerStarted_);
    ActionComposite::stop();
}

// With an inner action of 1 s repeated 3 times, advance(2.5) completes two runs and starts the
// third with 0.5 s, returning 0.
double Repeat::advance(double seconds) {
    if (done_) {
        return seconds;
    }
    elapsed_ += seconds;
    const unsigned serial = startSerial_;
    double remaining = seconds;
    while (timesDone_ < times_) {
        if (!stepMember(inner_.get(), innerStarted_, remaining, serial)) {
            return 0;
        }
        ++timesDone_;
    }
    done_ = true;
    return remaining;
}

// --- RepeatForever ------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    inner_ = action;
    // The infinite duration carries into an enclosing sequence's sum or spawn's maximum.
    duration_ = std::numeric_limits<float>::infinity();
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionComposite::startWithTarget(target);
    innerStarted_ = false;
}

void RepeatForever::stop() {
    stopMember(inner_.get(), innerStarted_);
    ActionComposite::stop();
}

// Never sets done_ and always returns 0, so no time is passed on. With an inner action of 0.4 s,
// advance(1) completes two runs and puts 0.2 s into a third.
double RepeatForever::advance(double seconds) {
    elapsed_ += seconds;
    const unsigned serial = startSerial_;
    double remaining = seconds;
    for (;;) {
        if (!stepMember(inner_.get(), innerStarted_, remaining, serial)) {
            return 0;
        }
        // A run that takes no time would loop for ever within one update.
        if (inner_->getDuration() <= TIME_EPSILON_SECONDS) {
            // An instant action therefore runs once per call, and the remaining time is dropped.
            return 0;
        }
    }
}

}  // namespace engine
