// The flight of a prize won in find the cat and fishing.
#include "MiniGames/MiniPrizeFlight.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Node.h"
#include "engine/Random.h"

// Runs the whole flight as one action sequence on the prize node, so the caller only launches it
// and needs no timer of its own. The draw methods fill in a random hop that a caller can pass to
// launch. A null prize ends the call at once, and then neither callback runs.
void MiniPrizeFlight::launch(engine::Node* prize, float showDelaySeconds, const engine::Vec2& hop,
                             float hopHeight, const engine::Vec2& destination,
                             std::function<void()> shown, std::function<void()> arrived) {
    if (!prize)
        return;
    engine::Node* parent = prize->getParent();
    // MoveTo works in the parent's space, so the world point is converted once, at launch; a
    // parent that moves later is not followed.
    engine::Vec2 target = parent ? parent->convertToNodeSpace(destination) : destination;
    prize->setVisible(false);
    // After the delay the flight lasts 0.3 + 0.3 + 0.5 = 1.1 s. RemoveSelf comes last, so the
    // prize still exists on its parent while `arrived` runs.
    prize->runAction(engine::Sequence::create(
        {engine::DelayTime::create(showDelaySeconds), engine::Show::create(),
         engine::CallFunc::create([shown = std::move(shown)] {
             if (shown)
                 shown();
         }),
         engine::JumpBy::create(HOP_SECONDS, hop, hopHeight, 1),
         engine::DelayTime::create(HOLD_SECONDS),
         engine::Spawn::create({engine::MoveTo::create(FLY_SECONDS, target),
                                engine::ScaleTo::create(FLY_SECONDS, END_SCALE)}),
         engine::CallFunc::create([arrived = std::move(arrived)] {
             if (arrived)
                 arrived();
         }),
         engine::RemoveSelf::create()}));
}

// The three draws must keep their order, or the same random sequence would give different hops.
void MiniPrizeFlight::drawPointHop(engine::Vec2& hop, float& hopHeight) {
    hop.x = static_cast<float>(engine::Random::nextInt() % 100 - 50);
    // For draws of zero or more this gives -130 to -71, so the star lands below its start: a
    // remainder of 25 gives -105.
    hop.y = static_cast<float>(engine::Random::nextInt() % 60 - 130);
    hopHeight = static_cast<float>(engine::Random::nextInt() % 60 + 70);
}

// Takes two random numbers, not three, because x is fixed at 0.
void MiniPrizeFlight::drawClockHop(engine::Vec2& hop, float& hopHeight) {
    hop.x = 0;
    hop.y = static_cast<float>(engine::Random::nextInt() % 60 - 130);
    hopHeight = static_cast<float>(engine::Random::nextInt() % 60 + 70);
}
