// What each action kind does to its node over time: moves, jumps, curves, turns, scales,
// fades, tints, blinks, visibility, and clones run from a template.
#include <vector>

#include "ActionTestFixture.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace engine::testing {
namespace {

using ActionKindsTest = ActionTest;

TEST_F(ActionKindsTest, JumpByHopsAboveTheLine) {
    Node* node = addNode();
    node->runAction(JumpBy::create(1.0f, Vec2(100, 20), 50, 2));
    // The first step of an action counts as elapsed 0, so two steps of 0.25 s put its clock at
    // 0.25. The other tests here spend one extra step for the same reason.
    step(0.25f);
    step(0.25f);
    // t = 0.25: f = frac(0.5) = 0.5, y = 20 x 0.25 + 50 x 4 x 0.5 x 0.5.
    EXPECT_FLOAT_EQ(node->getPositionX(), 25);
    EXPECT_FLOAT_EQ(node->getPositionY(), 55);
    step(0.25f);
    // t = 0.5: between the two hops, on the line.
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
    step(0.25f);
    step(0.25f);
    // The clock is now 1.0, where the hop height is back to zero and only the full offset remains.
    EXPECT_EQ(node->getPosition(), Vec2(100, 20));
}

TEST_F(ActionKindsTest, JumpToLandsExactlyOnItsPoint) {
    Node* node = addNode(Vec2(3, 7));
    node->runAction(JumpTo::create(1.0f, Vec2(10.1f, -3.3f), 200, 1));
    step(0.5f);
    step(0.5f);
    // Halfway through a single hop the arc is at its full 200, added to the midpoint of the
    // straight line: 7 - 5.15 + 200 = 201.85.
    EXPECT_NEAR(node->getPositionY(), 7 + (-3.3f - 7) * 0.5f + 200, 1e-3);
    step(0.5f);
    // Exact comparison on purpose: start plus difference can miss 10.1 or -3.3 by a rounding
    // error, so the last step has to give the point itself.
    EXPECT_EQ(node->getPosition(), Vec2(10.1f, -3.3f));
}

TEST_F(ActionKindsTest, MoveToLandsExactlyAndMoveBysOnOneNodeAddUp) {
    Node* mover = addNode(Vec2(0.1f, 0.7f));
    mover->runAction(MoveTo::create(0.3f, Vec2(123.456f, -78.9f)));
    Node* both = addNode();
    both->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    both->runAction(MoveBy::create(1.0f, Vec2(0, 40)));
    // This step is elapsed 0; the five in the loop bring the clock to 0.5, past the 0.3 s move and
    // halfway through both one-second moves.
    step(0.1f);
    for (int i = 0; i < 5; ++i) {
        step(0.1f);
    }
    EXPECT_EQ(mover->getPosition(), Vec2(123.456f, -78.9f));
    // Each MoveBy adds its own share to the position, giving half of 100 in x and half of 40 in y.
    // If either wrote an absolute position, it would wipe out the other's progress.
    EXPECT_NEAR(both->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(both->getPositionY(), 20, 1e-3);
}

TEST_F(ActionKindsTest, MoveByKeepsMovesMadeByOtherCode) {
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    step(0.5f);
    step(0.5f);
    // At clock 0.5 the node is at (50, 0), and these writes shift it to (60, 30). The second half
    // of the move must add its 50 to that, ending at (110, 30) rather than at (100, 0).
    node->setPositionY(30);
    node->setPositionX(node->getPositionX() + 10);
    step(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 30));
}

TEST_F(ActionKindsTest, BezierFollowsTheCubicAndBezierToEndsOnItsPoint) {
    Node* by = addNode(Vec2(10, 10));
    by->runAction(BezierBy::create(1.0f, {Vec2(100, 0), Vec2(0, 80), Vec2(100, 80)}));
    Node* to = addNode(Vec2(10, 10));
    // The end point comes first in the braces, then the two control points. For BezierTo the end
    // is a position in the parent, not an offset from the start (10, 10).
    to->runAction(BezierTo::create(1.0f, {Vec2(200.5f, 0.25f), Vec2(0, 80), Vec2(100, 80)}));
    step(0.5f);
    step(0.5f);
    // t = 0.5: 3/8 c1 + 3/8 c2 + 1/8 end, relative to the start.
    EXPECT_FLOAT_EQ(by->getPositionX(), 10 + 0.375f * 100 + 0.125f * 100);
    EXPECT_FLOAT_EQ(by->getPositionY(), 10 + 0.375f * 80 + 0.375f * 80);
    step(0.5f);
    EXPECT_EQ(to->getPosition(), Vec2(200.5f, 0.25f));
}

TEST_F(ActionKindsTest, RotateToTakesTheShorterWayAndEndsOnTheAngle) {
    struct Case {
        float from, to, halfway;
    };
    // Halfway values may leave the range 0 to 360: 350 to 10 climbs through 360, and 10 to 350
    // goes down through 0. From 720 the nearest angle equal to 45 is 765, so halfway is 742.5.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {90, 135, 112.5f}, {135, 45, 90}, {720, 45, 742.5f}};
    for (const Case& c : cases) {
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1.0f, c.to));
        step(0.5f);
        step(0.5f);
        EXPECT_FLOAT_EQ(node->getRotation(), c.halfway) << c.from << " -> " << c.to;
        step(0.5f);
        // The node ends on the angle as given, so 350 to 10 reads 10 here although the turn itself
        // was heading for 370.
        EXPECT_FLOAT_EQ(node->getRotation(), c.to) << c.from << " -> " << c.to;
        node->removeFromParent();
    }
}

TEST_F(ActionKindsTest, ScaleToAndScaleBy) {
    Node* to = addNode();
    to->runAction(ScaleTo::create(1.0f, 2.0f, 3.0f));
    Node* by = addNode();
    by->setScale(1.5f);
    by->runAction(ScaleBy::create(1.0f, 2.0f));
    step(0.5f);
    step(0.5f);
    // From the default scale of 1, halfway to 2 and 3 is 1.5 and 2.
    EXPECT_FLOAT_EQ(to->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(to->getScaleY(), 2.0f);
    step(0.5f);
    EXPECT_EQ(to->getScaleX(), 2.0f);
    EXPECT_EQ(to->getScaleY(), 3.0f);
    // ScaleBy multiplies the scale it starts from: 1.5 x 2 = 3.
    EXPECT_EQ(by->getScaleX(), 3.0f);
    EXPECT_EQ(by->getScaleY(), 3.0f);
}

TEST_F(ActionKindsTest, FadesChangeTheRealOpacityFromItsCurrentValue) {
    Node* in = addNode();
    in->setOpacity(100);
    in->runAction(FadeIn::create(1.0f));
    Node* out = addNode();
    out->runAction(FadeOut::create(1.0f));
    Node* to = addNode();
    to->runAction(FadeTo::create(1.0f, 153));
    step(0.5f);
    step(0.5f);
    EXPECT_EQ(in->getOpacity(), 178);  // 100 + 155 / 2, rounded
    // 255 / 2 = 127.5 rounds up to 128; cutting off the fraction would give 127.
    EXPECT_EQ(out->getOpacity(), 128);
    step(0.5f);
    EXPECT_EQ(in->getOpacity(), 255);
    EXPECT_EQ(out->getOpacity(), 0);
    EXPECT_EQ(to->getOpacity(), 153);
}

TEST_F(ActionKindsTest, TintToReachesTheColour) {
    Node* node = addNode();
    node->setColor(Color3B(0, 100, 200));
    node->runAction(TintTo::create(1.0f, 100, 0, 250));
    step(0.5f);
    step(0.5f);
    // Each channel runs separately and may rise or fall: 0 to 100 gives 50, 100 to 0 gives 50, 200
    // to 250 gives 225.
    EXPECT_EQ(node->getColor(), Color3B(50, 50, 225));
    step(0.5f);
    EXPECT_EQ(node->getColor(), Color3B(100, 0, 250));
}

TEST_F(ActionKindsTest, BlinkHidesAndShowsThenRestoresVisibility) {
    Node* node = addNode();
    node->runAction(Blink::create(1.0f, 2));
    // Starts the action at elapsed 0, so that the loop's samples begin at clock 0.1.
    step(0.1f);
    std::vector<bool> seen;
    for (int i = 0; i < 9; ++i) {
        step(0.1f);  // clocks 0.1 .. 0.9
        seen.push_back(node->isVisible());
    }
    // Two slices of 0.5 s, each hidden in its first half.
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false, false, true, true}));
    // Clock 1.0 ends the blink, which must leave the node visible and drop out of its running
    // actions.
    step(0.1f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionKindsTest, VisibilityInstants) {
    Node* node = addNode();
    node->runAction(Sequence::create({Hide::create(), DelayTime::create(1.0f), Show::create(),
                                      DelayTime::create(1.0f), ToggleVisibility::create()}));
    // Hide has no length and fires in this first step, at elapsed 0. Show follows at clock 1 and
    // the toggle at clock 2, where it hides the visible node again.
    step(1.0f);
    EXPECT_FALSE(node->isVisible());
    step(1.0f);
    EXPECT_TRUE(node->isVisible());
    step(1.0f);
    EXPECT_FALSE(node->isVisible());
}

TEST_F(ActionKindsTest, ClonesOfATemplateRunIndependently) {
    // Held by a RefPtr because stepping a frame drains the creation pool, which would otherwise
    // free a template that no node is running.
    RefPtr<Action> pulse(
        Sequence::create({ScaleTo::create(1.0f, 2.0f), ScaleTo::create(1.0f, 1.0f)}));
    pulse->setTag(5);
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(pulse->clone());
    step(0.5f);
    // The second clone starts one step later, so after the next two steps the first is at clock
    // 1.0 (scale 2) and the second at 0.5 (scale 1.5).
    second->runAction(pulse->clone());
    step(0.5f);
    step(0.5f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(second->getScaleX(), 1.5f);
    // Running clones must not bind the template to a node.
    EXPECT_EQ(pulse->getTarget(), nullptr);
    // The template can still be run itself.
    Node* third = addNode();
    third->runAction(pulse.get());
    step(0.5f);
    step(0.5f);
    EXPECT_FLOAT_EQ(third->getScaleX(), 1.5f);
}

TEST_F(ActionKindsTest, CallFuncNReceivesItsNode) {
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(CallFuncN::create([&](Node* target) { seen = target; }));
    step(1.0f / 60);
    EXPECT_EQ(seen, node);
}

TEST_F(ActionKindsTest, SequenceLeavesOutMissingMembersWithALogLine) {
    Node* node = addNode();
    int calls = 0;
    Sequence* sequence =
        Sequence::create({DelayTime::create(1.0f), nullptr, CallFunc::create([&] { ++calls; })});
    // Stops the test here if no sequence was made, since the lines below dereference it.
    ASSERT_NE(sequence, nullptr);
    // The null member adds no time and does not cut the list short: the call after it still fires
    // at clock 1.0, in the second step.
    EXPECT_FLOAT_EQ(sequence->getDuration(), 1.0f);
    EXPECT_TRUE(harness_.logs().containsFragment("missing action"));
    node->runAction(sequence);
    step(1.0f);
    step(1.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::testing
