// The easing curves against their standard formulas at key points, and eases driving
// real actions (values during the animation, exact landing, default elastic period).
#include <cmath>
#include <functional>
#include <string>

#include "ActionTestFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"

namespace engine::testing {
namespace {

// Checks the easing functions by themselves and then the actions built on them. One table of
// curves serves two tests, which compare five inner points with fixed numbers and the two ends
// with 0 and 1. The tests after them run eased actions on a node in fixed time steps and look at
// position, scale and callbacks. The first step after an action starts counts as elapsed 0, so an
// animation needs one step more than its duration divided by the step.
struct CurveCase {
    std::string name;
    std::function<float(float)> curve;
    // Values at t = 0.1, 0.25, 0.5, 0.75, 0.9, worked out from the formulas by hand.
    float expected[5];
};

// Curves that need a period or a rate are wrapped in a lambda that fixes it; the others are named
// directly. Values below 0 or above 1 are right for the elastic and back curves, which overshoot.
// The rate curves are the easiest to check by hand: at 0.25, rateIn with 2 is the square, 0.0625,
// and rateOut with 2 is the square root, 0.5.
const CurveCase CURVES[] = {
    {"elasticOut",
     [](float t) { return ease::elasticOut(t, 0.3f); },
     {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9980469f}},
    {"elasticIn",
     [](float t) { return ease::elasticIn(t, 0.3f); },
     {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, -0.2500000f}},
    {"elasticInOut",
     [](float t) { return ease::elasticInOut(t, 0.3f); },
     {-0.0009766f, -0.0078125f, 0.5000000f, 1.0078125f, 1.0009766f}},
    {"bounceOut", ease::bounceOut, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
    {"bounceIn", ease::bounceIn, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
    {"bounceInOut",
     ease::bounceInOut,
     {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9700000f}},
    {"backIn", ease::backIn, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.5911720f}},
    {"backOut", ease::backOut, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {"backInOut", ease::backInOut, {-0.0375186f, -0.0996818f, 0.5f, 1.0996818f, 1.0375186f}},
    {"sineIn", ease::sineIn, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {"sineOut", ease::sineOut, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {"sineInOut", ease::sineInOut, {0.0244717f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f}},
    {"exponentialIn",
     ease::exponentialIn,
     {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.5000000f}},
    {"exponentialOut",
     ease::exponentialOut,
     {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9980469f}},
    {"exponentialInOut",
     ease::exponentialInOut,
     {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9980469f}},
    {"rateIn2",
     [](float t) { return ease::rateIn(t, 2); },
     {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {"rateOut2",
     [](float t) { return ease::rateOut(t, 2); },
     {0.3162278f, 0.5f, 0.7071068f, 0.8660254f, 0.9486833f}},
    {"rateInOut2",
     [](float t) { return ease::rateInOut(t, 2); },
     {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
};

TEST(EaseCurves, MatchTheStandardFormulasAtKeyPoints) {
    // Must keep the order of the numbers in expected, as the two are paired by index.
    const float points[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const CurveCase& c : CURVES) {
        for (int i = 0; i < 5; ++i) {
            // The table is rounded to seven decimals and the curves work in float, so the
            // tolerance is a little wider than that rounding.
            EXPECT_NEAR(c.curve(points[i]), c.expected[i], 2e-6) << c.name << " at " << points[i];
        }
    }
}

// The table has no values for 0 and 1, so the ends are checked here. A curve that missed them
// would make an action jump at its start or finish.
TEST(EaseCurves, StartAtZeroAndEndAtOne) {
    for (const CurveCase& c : CURVES) {
        EXPECT_NEAR(c.curve(0), 0, 1e-6) << c.name;
        EXPECT_NEAR(c.curve(1), 1, 1e-6) << c.name;
    }
}

using EaseActionTest = ActionTest;

TEST_F(EaseActionTest, ElasticOutMoveFollowsTheCurveAndLandsExactly) {
    Node* node = addNode();
    node->runAction(EaseElasticOut::create(MoveTo::create(0.5f, Vec2(100, 0))));
    step(0.125f);  // elapsed 0
    // Elapsed is now 0.125 of 0.5, so t is 0.25.
    step(0.125f);
    EXPECT_NEAR(node->getPositionX(), 100 * 0.9116117f, 1e-3);  // t = 0.25
    step(0.125f);
    EXPECT_NEAR(node->getPositionX(), 100 * 1.015625f, 1e-3);  // t = 0.5, past the target
    step(0.125f);
    step(0.125f);
    // Compared exactly, not within a tolerance: the elastic swing must leave no remainder at the
    // end. This is the fifth step, with elapsed at 0.5.
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
    // The action must be gone after the same step in which it finished.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(EaseActionTest, ElasticEasesDefaultToAPeriodOfPointThree) {
    // The duration and the empty vector play no part; the test only reads the period chosen when
    // none is passed.
    EXPECT_FLOAT_EQ(EaseElasticOut::create(MoveBy::create(1, Vec2()))->getParameter(), 0.3f);
    EXPECT_FLOAT_EQ(EaseElasticIn::create(MoveBy::create(1, Vec2()))->getParameter(), 0.3f);
    EXPECT_FLOAT_EQ(EaseElasticInOut::create(MoveBy::create(1, Vec2()))->getParameter(), 0.3f);
}

TEST_F(EaseActionTest, BounceOutScaleFromZero) {
    Node* node = addNode();
    node->setScale(0);
    node->runAction(EaseBounceOut::create(ScaleTo::create(0.2f, 1.0f)));
    step(0.1f);
    // Elapsed is 0.1 of 0.2, so t is 0.5. Going from scale 0 to 1, the scale equals the curve's
    // own value, 0.765625.
    step(0.1f);
    EXPECT_NEAR(node->getScaleX(), 0.765625f, 1e-4);
    step(0.1f);
    EXPECT_EQ(node->getScaleX(), 1.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(EaseActionTest, EaseKeepsTheDurationOfItsActionInsideASequence) {
    Node* node = addNode();
    int calls = 0;
    // The callback shows when the sequence takes the ease to be over. A wrong duration would run
    // it in another step.
    node->runAction(Sequence::create({EaseSineInOut::create(MoveBy::create(1.0f, Vec2(0, 50))),
                                      CallFunc::create([&] { ++calls; })}));
    step(0.5f);
    // Halfway, the curve gives 0.5, which is 25 of the 50 units, and the callback must not have
    // run yet.
    step(0.5f);
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(node->getPositionY(), 25);
    // The ease ends at elapsed 1.0, and the callback runs once within the same step.
    step(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionY(), 50);
}

TEST_F(EaseActionTest, MissingActionGivesNoEaseAndALogLine) {
    // With no action to wrap, create must return null and also leave a line in the log.
    EXPECT_EQ(EaseBackOut::create(nullptr), nullptr);
    EXPECT_TRUE(harness_.logs().containsFragment("no action to ease"));
}

}  // namespace
}  // namespace engine::testing
