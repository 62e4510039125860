// The customer character on a plain scene: walking the paths in virtual time, the door
// notifications, standing with the order bubble, taps, numbered actions and leaving.
#include <cmath>
#include <set>

#include "CharacterFixture.h"
#include "Characters/BurgerRender.h"
#include "Characters/RoleArmature.h"
#include "Entity/ItemList.h"
#include "Entity/PathList.h"
#include "Entity/RoleActionList.h"
#include "Entity/RoleList.h"
#include "Services/Player.h"
#include "engine/ActionInstant.h"
#include "engine/Random.h"
#include "engine/StrictContent.h"
#include "engine/TrackEntry.h"
#include "engine/ui/Helper.h"

using characters_test::CharacterTest;
using characters_test::NotificationLog;
using engine::ui::Widget;

namespace {

// Drives a customer frame by frame through its states: created, walking in, standing with an order
// bubble and walking out again. Expected places, animations and z-orders come mostly from the
// path, role and action tables, so the tests follow the content. Virtual time moves only through
// step and advance; presses and taps on the harness leave the clock alone. The usual order is
// addCustomer, then startGo, then walkToEnd before anything that needs a standing customer.
constexpr float HALL_SCALE = 1.1f;
// Serves as the unit of the time tolerances, and must match the length of the frame that step
// runs.
constexpr double FRAME = 1.0 / 60;

// Returns a reference, so the fallback for an absent action is a static empty string. An empty
// name would also equal shownAnimation when no track plays, so a test must rule it out where the
// action might be absent.
const std::string& actionName(int roleId, int actionId) {
    static const std::string none;
    RoleAction* action = RoleActionList::getInstance()->getRoleActionByID(roleId, actionId);
    return action != nullptr ? action->ActionName : none;
}

// Looks at track 0 and gives an empty string when nothing plays there.
std::string shownAnimation(RoleArmature* customer) {
    engine::TrackEntry* entry = customer->getCurrent(0);
    return entry != nullptr ? entry->getAnimationName() : "";
}

// The tolerance is far below one frame of walking, which covers 150 / 60 = 2.5 points, so a moving
// customer is never taken for a resting one.
bool samePlace(const engine::Vec2& a, const engine::Vec2& b) {
    return a.distance(b) < 0.01f;
}

class RoleArmatureTest : public CharacterTest {
  protected:
    // Gives the customer its paths and burger but does not start it, so a test can still attach
    // listeners or change the path before startGo. The defaults are role 0, path 1 in and path 2
    // back.
    RoleArmature* addCustomer(int roleId = 0, int pathIn = 1, int pathBack = 2) {
        RoleArmature* customer =
            RoleArmature::create(RoleList::getInstance()->getRoleByID(roleId), HALL_SCALE);
        EXPECT_NE(customer, nullptr);
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // pointer, so the null case is handled by hand after the EXPECT.
        if (customer == nullptr) {
            return nullptr;
        }
        customer->setPathIn(pathIn);
        customer->setPathBack(pathBack);
        customer->setBurgerModelID(1);
        plainScene()->addChild(customer, -3);
        return customer;
    }

    // Walks until the customer stands (at most `limitSeconds`).
    void walkToEnd(RoleArmature* customer, double limitSeconds = 30) {
        const double end = now() + limitSeconds;
        while (customer->getRoleStatus() != RoleArmature::ROLE_STATUS_STANDING && now() < end) {
            step();
        }
        ASSERT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_STANDING);
    }

    // A touch-ended report of the customer with the event type.
    struct Taps {
        int count = 0;
        RoleArmature* sender = nullptr;
        // Starts as BEGAN so that a later ENDED can only have come from the callback.
        Widget::TouchEventType type = Widget::TouchEventType::BEGAN;
    };
    // The callback holds a reference to taps, so no touch may reach the customer once that
    // variable has gone out of scope.
    void listen(RoleArmature* customer, Taps& taps) {
        customer->setTouchCallback([&taps](RoleArmature* sender, Widget::TouchEventType type) {
            ++taps.count;
            taps.sender = sender;
            taps.type = type;
        });
    }
    // The centre holds for the current frame only, so it has to be taken again before tapping a
    // customer that has moved.
    engine::Vec2 bodyCentre(RoleArmature* customer) {
        engine::Rect rect = engine::headless::Harness::worldRectOf(customer->getBody());
        return engine::Vec2(rect.getMidX(), rect.getMidY());
    }
};

// Arrival times of the way in: each walk takes distance / 150 s, each point waits its delay.
TEST_F(RoleArmatureTest, WalksTheWayInAt150PointsPerSecondAndOpensAndClosesTheDoor) {
    RoleArmature* customer = addCustomer();
    // Created before startGo so that no door notification can be missed. It also records where the
    // customer was when each one was posted.
    NotificationLog doors({RoleArmature::NOTIFY_OPEN_DOOR, RoleArmature::NOTIFY_CLOSE_DOOR},
                          customer, &seconds_);
    const std::vector<Path*> path = PathList::getInstance()->getPathListByID(1);
    ASSERT_GE(path.size(), 3u);
    // The expected times below start from the place and delay of a leading jump point.
    ASSERT_EQ(path.front()->Action, RoleArmature::POINT_JUMP);

    customer->startGo();
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_WALKING);
    // The first jump is carried out inside startGo, so its place, z-order and facing can be
    // checked before any frame runs.
    EXPECT_TRUE(samePlace(customer->getPosition(), path.front()->Position));
    EXPECT_EQ(customer->getLocalZOrder(), path.front()->Zorder);
    // The table's ScaleX carries the facing and is multiplied by the hall scale, so -1 gives -1.1.
    // The vertical scale is never mirrored.
    EXPECT_FLOAT_EQ(customer->getScaleX(), path.front()->ScaleX * HALL_SCALE);
    EXPECT_FLOAT_EQ(customer->getScaleY(), HALL_SCALE);
    EXPECT_FALSE(customer->getBubble()->isVisible());

    // Expected arrival time of every walk point and the moment every door point is handled.
    struct Expected {
        const Path* point;
        double seconds;
    };
    std::vector<Expected> walks;
    std::vector<Expected> doorPoints;
    double t = path.front()->Delay;
    engine::Vec2 at = path.front()->Position;
    for (size_t i = 1; i < path.size(); ++i) {
        const Path* point = path[i];
        // A walk in the last row is skipped, because the customer never makes it; the test of a
        // path ending with a walk covers that.
        if (point->Action == RoleArmature::POINT_WALK && i + 1 < path.size()) {
            // A leg of 300 points adds 300 / 150 = 2 s. The next leg is measured from this point,
            // so the place moves along with the time.
            t += at.distance(point->Position) / RoleArmature::WALK_POINTS_PER_SECOND;
            at = point->Position;
            walks.push_back({point, t});
        } else if (point->Action == RoleArmature::POINT_OPEN_DOOR ||
                   point->Action == RoleArmature::POINT_CLOSE_DOOR) {
            doorPoints.push_back({point, t});
        }
        // Added after the point is recorded, so a point's own delay postpones the points behind it
        // and not the point itself.
        t += point->Delay;
    }
    ASSERT_GE(walks.size(), 2u);
    ASSERT_EQ(doorPoints.size(), 2u);

    // Each walk lasts distance / 150 s. Every hop to the next point costs the chain up to two
    // frames (the action started by a callback sees its first frame as elapsed 0).
    std::vector<double> departures(walks.size(), -1);
    std::vector<double> arrivals(walks.size(), -1);
    engine::Vec2 previous = customer->getPosition();
    size_t walking = 0;
    while (customer->getRoleStatus() == RoleArmature::ROLE_STATUS_WALKING && now() < 30) {
        step();
        const engine::Vec2 position = customer->getPosition();
        // Points such as a closing door may follow the last walk, so the loop can go on after all
        // legs are done.
        if (walking < walks.size()) {
            if (departures[walking] < 0 && !samePlace(position, previous)) {
                // The change shows at the end of a frame, so the movement began one frame earlier.
                departures[walking] = now() - FRAME;
            }
            if (samePlace(position, walks[walking].point->Position)) {
                arrivals[walking] = now();
                EXPECT_EQ(customer->getLocalZOrder(), walks[walking].point->Zorder);
                ++walking;
            }
        }
        previous = position;
        // The status is read again because the step above may have ended the walk, and a standing
        // customer shows its order action instead.
        if (customer->getRoleStatus() == RoleArmature::ROLE_STATUS_WALKING) {
            EXPECT_EQ(shownAnimation(customer), actionName(0, RoleArmature::ACTION_WALK));
        }
    }
    ASSERT_EQ(walking, walks.size());
    engine::Vec2 from = path.front()->Position;
    for (size_t w = 0; w < walks.size(); ++w) {
        const double seconds =
            from.distance(walks[w].point->Position) / RoleArmature::WALK_POINTS_PER_SECOND;
        from = walks[w].point->Position;
        // Compares the length of each leg alone, to within 1.5 frames or 0.025 s, so hop delays
        // from earlier legs do not count here.
        EXPECT_NEAR(arrivals[w] - departures[w], seconds, 1.5 * FRAME)
            << "walk point " << walks[w].point->Index;
        // The allowance grows with the point's index, since each hop before it may cost two
        // frames. Index 4 allows 8 frames, about 0.13 s.
        EXPECT_NEAR(arrivals[w], walks[w].seconds, FRAME * 2 * walks[w].point->Index)
            << "walk point " << walks[w].point->Index;
    }

    ASSERT_EQ(doors.entries().size(), 2u);
    EXPECT_EQ(doors.entries()[0].name, RoleArmature::NOTIFY_OPEN_DOOR);
    EXPECT_EQ(doors.entries()[1].name, RoleArmature::NOTIFY_CLOSE_DOOR);
    for (size_t d = 0; d < 2; ++d) {
        // The customer has to be at the door point's place when the notification goes out, not
        // still on the way there.
        EXPECT_TRUE(samePlace(doors.entries()[d].position, doorPoints[d].point->Position));
        EXPECT_NEAR(doors.entries()[d].seconds, doorPoints[d].seconds,
                    FRAME * 2 * doorPoints[d].point->Index);
    }

    // Stands at the last point, which was never walked to but is the last walk's target.
    EXPECT_TRUE(samePlace(customer->getPosition(), path.back()->Position));
    EXPECT_TRUE(customer->getReadyToWalk());
    EXPECT_FALSE(customer->getIsReturning());
    EXPECT_EQ(customer->getLocalZOrder(), path.back()->Zorder);
}

TEST_F(RoleArmatureTest, StandingShowsTheBubbleWithTheOrderedBurgerAndAsks) {
    RoleArmature* customer = addCustomer(1);
    NotificationLog guide({RoleArmature::NOTIFY_SHOW_ROLE_GUIDE}, customer, &seconds_);
    customer->startGo();
    EXPECT_FALSE(customer->getIsAsking());
    walkToEnd(customer);

    // Counted over the whole walk, so the guide is requested once and not again for every point.
    EXPECT_EQ(guide.count(RoleArmature::NOTIFY_SHOW_ROLE_GUIDE), 1);
    EXPECT_TRUE(customer->getIsAsking());
    Widget* bubble = customer->getBubble();
    EXPECT_TRUE(bubble->isVisible());
    EXPECT_TRUE(bubble->isBright());
    EXPECT_TRUE(bubble->isTouchEnabled());
    EXPECT_FALSE(customer->getTips()->isVisible());
    EXPECT_TRUE(samePlace(bubble->getPosition(), customer->getRole()->ClothPos));
    // The order action, then the idle one.
    EXPECT_EQ(shownAnimation(customer), actionName(1, RoleArmature::ACTION_ORDER));

    Widget* holder = engine::ui::Helper::seekWidgetByName(bubble, "Image_Item");
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(holder->isVisible());
    // The holder's own picture is fully transparent, but opacity does not cascade, so the burger
    // inside it stays visible.
    EXPECT_EQ(holder->getOpacity(), 0);
    EXPECT_FALSE(holder->isCascadeOpacityEnabled());
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    auto* burger = dynamic_cast<BurgerRender*>(holder->getChildren().front());
    ASSERT_NE(burger, nullptr);
    // Model 1 is the one addCustomer ordered.
    EXPECT_EQ(burger->getDataIds(), ItemList::getInstance()->getBurgerModelById(1)->Accessory);
    EXPECT_FLOAT_EQ(burger->getScale(), RoleArmature::BURGER_SCALE);
    // The burger sits at the middle of the holder's scaled size: a width of 100 at scale 0.5 would
    // put it at 25.
    EXPECT_FLOAT_EQ(burger->getPositionX(),
                    holder->getContentSize().width / 2 * holder->getScaleX());
    EXPECT_FLOAT_EQ(burger->getPositionY(),
                    holder->getContentSize().height / 2 * holder->getScaleY());

    // Two seconds are enough for the order action to run out and hand over to idle.
    advance(2.0);
    EXPECT_EQ(shownAnimation(customer), actionName(1, RoleArmature::ACTION_IDLE));
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RoleArmatureTest, OrderBubbleSwapsTheBurgerAndHidesItForAnUnknownModel) {
    RoleArmature* customer = addCustomer();
    Widget* holder = engine::ui::Helper::seekWidgetByName(customer->getBubble(), "Image_Item");
    // Takes effect at once, without a walk or a frame. A single child afterwards shows that the
    // burger of model 1 was replaced and not covered by a second one.
    customer->setBurgerModelID(2);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(static_cast<BurgerRender*>(holder->getChildren().front())->getDataIds(),
              ItemList::getInstance()->getBurgerModelById(2)->Accessory);
    EXPECT_EQ(customer->getBurgerModelID(), 2);

    // The unknown id is still stored, but the old burger is removed and the holder hidden, so no
    // wrong order stays on show.
    customer->setBurgerModelID(777);
    EXPECT_EQ(customer->getBurgerModelID(), 777);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_FALSE(holder->isVisible());
}

TEST_F(RoleArmatureTest, APathEndingWithDoorClosingWalksBothPointsThenClosesAndStands) {
    RoleArmature* customer = addCustomer(0, characters_test::PATH_WALK_WALK_CLOSE);
    NotificationLog doors({RoleArmature::NOTIFY_CLOSE_DOOR}, customer, &seconds_);
    // This path begins with a walk and has no jump to set a place, so the start must be fixed for
    // the expected time to hold.
    customer->setPosition(engine::Vec2(0, 0));
    customer->startGo();
    walkToEnd(customer);
    ASSERT_EQ(doors.count(RoleArmature::NOTIFY_CLOSE_DOOR), 1);
    EXPECT_TRUE(samePlace(doors.entries()[0].position, characters_test::anchorPosition(2)));
    EXPECT_TRUE(samePlace(customer->getPosition(), characters_test::anchorPosition(2)));
    EXPECT_FLOAT_EQ(customer->getScaleX(), -HALL_SCALE);
    // From (0, 0) to Dot_1 at (190, 145) is about 239.0 points, and on to Dot_2 at (280, 170)
    // about 93.4. Together 332.4 / 150 gives roughly 2.22 s.
    const double expected =
        (engine::Vec2(0, 0).distance(characters_test::anchorPosition(1)) +
         characters_test::anchorPosition(1).distance(characters_test::anchorPosition(2))) /
        RoleArmature::WALK_POINTS_PER_SECOND;
    // Four frames are allowed, two for each of the two walks.
    EXPECT_NEAR(doors.entries()[0].seconds, expected, FRAME * 4);
}

TEST_F(RoleArmatureTest, APathEndingWithAWalkStopsBeforeThatPoint) {
    RoleArmature* customer = addCustomer(0, characters_test::PATH_ENDS_WITH_WALK);
    customer->startGo();
    walkToEnd(customer);
    // Gives a late walk time to show itself; the customer must still be at Dot_1 after it.
    advance(5);
    EXPECT_TRUE(samePlace(customer->getPosition(), characters_test::anchorPosition(1)));
    // The dropped walk still set the last point's z-order and facing.
    EXPECT_EQ(customer->getLocalZOrder(), 3);
    EXPECT_TRUE(customer->getBubble()->isVisible());
}

TEST_F(RoleArmatureTest, ASinglePointPathStandsAtOnceWithItsBubbleShown) {
    RoleArmature* customer = addCustomer(0, characters_test::PATH_SINGLE_POINT);
    customer->startGo();
    // No frame has run yet: with one jump and nothing after it, startGo itself ends in the
    // standing state.
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_STANDING);
    EXPECT_TRUE(samePlace(customer->getPosition(), characters_test::anchorPosition(5)));
    EXPECT_TRUE(customer->getBubble()->isVisible());
}

TEST_F(RoleArmatureTest, StartingAgainWhileWalkingChangesNothing) {
    RoleArmature* customer = addCustomer();
    customer->startGo();
    advance(1.0);
    const int step = customer->getPathStep();
    const engine::Vec2 position = customer->getPosition();
    // Both calls must be ignored during a walk. The path step, the direction and the place are
    // compared with the values taken just before them.
    customer->startGo();
    customer->startGoBack();
    EXPECT_EQ(customer->getPathStep(), step);
    EXPECT_FALSE(customer->getIsReturning());
    EXPECT_TRUE(samePlace(customer->getPosition(), position));
    // Finishing at the end of path 1 shows that the ignored calls did not disturb the walk in
    // progress either.
    walkToEnd(customer);
    EXPECT_TRUE(samePlace(customer->getPosition(),
                          PathList::getInstance()->getPathListByID(1).back()->Position));
}

TEST_F(RoleArmatureTest, AnEmptyPathLeavesTheCustomerWalkingForGood) {
    RoleArmature* customer = addCustomer(0, characters_test::PATH_EMPTY);
    // The customer enters the walking state although there is no point to go to, so nothing ever
    // brings it to standing.
    customer->startGo();
    EXPECT_TRUE(harness().logs().containsFragment("path 999 has no points"));
    advance(1);
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_WALKING);
    customer->setPathIn(1);
    // A valid path does not help any more, because startGo does nothing for a customer that
    // already counts as walking. The path step therefore stays 0.
    customer->startGo();
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_WALKING);
    EXPECT_EQ(customer->getPathStep(), 0);
}

TEST_F(RoleArmatureTest, StandingRoutineTurnsImpatientEveryTenSecondsUntilTheWalkOut) {
    RoleArmature* customer = addCustomer(2);
    customer->startGo();
    walkToEnd(customer);
    ASSERT_NE(customer->getActionByTag(RoleArmature::TAG_STAND_ROUTINE), nullptr);
    const std::string impatient = actionName(2, RoleArmature::ACTION_IMPATIENT);

    // Together with the 0.2 s below this brackets the ten-second mark: nothing at 9.9 s, the
    // impatient action by 10.1 s.
    advance(9.9);
    EXPECT_NE(shownAnimation(customer), impatient);
    advance(0.2);
    ASSERT_EQ(shownAnimation(customer), impatient);
    EXPECT_TRUE(customer->getCurrent(0)->getLoop());
    engine::TrackEntry* first = customer->getCurrent(0);
    const float firstTime = first->getTrackTime();
    // The action began about 0.1 s ago, so its track time must still be small.
    EXPECT_LT(firstTime, 0.25f);

    // Ten seconds on it is started afresh.
    advance(10.0);
    EXPECT_EQ(shownAnimation(customer), impatient);
    // The animation loops, so its name alone cannot show a restart. Without one the track time
    // would by now be over 10 s.
    EXPECT_LT(customer->getCurrent(0)->getTrackTime(), 0.25f);

    customer->happyAndGoBack();
    // The walk out begins one second after the call, and the standing routine has to be gone by
    // then.
    advance(1.1);
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_WALKING);
    EXPECT_EQ(customer->getActionByTag(RoleArmature::TAG_STAND_ROUTINE), nullptr);
    advance(10.5);
    // The way out may be finished by now. The check applies only while the customer is still
    // walking, as a standing one may turn impatient again.
    if (customer->getRoleStatus() == RoleArmature::ROLE_STATUS_WALKING) {
        EXPECT_NE(shownAnimation(customer), impatient);
    }
}

TEST_F(RoleArmatureTest, BubblePopsInAndPulsesEveryPeriod) {
    RoleArmature* customer = addCustomer();
    // The argument 0 starts the pop without a delay, and the times below are counted from there.
    customer->showDialog(0);
    Widget* bubble = customer->getBubble();
    EXPECT_FLOAT_EQ(bubble->getScale(), 0);
    // The pop starts with the next frame.
    step();
    EXPECT_FLOAT_EQ(bubble->getScale(), 0);
    advance(0.4);
    // The pop reaches its peak of 1.05 after 0.8 s, so at 0.4 s it should be near half of that,
    // about 0.53.
    EXPECT_GT(bubble->getScale(), 0.4f);
    EXPECT_LT(bubble->getScale(), 0.65f);
    advance(0.4);
    EXPECT_NEAR(bubble->getScale(), 1.05f, 0.01f);
    advance(0.1);
    // After the peak the bubble dips to 0.95 and then settles at 1.0 within another 0.05 s.
    EXPECT_NEAR(bubble->getScale(), 0.95f, 0.01f);
    advance(0.05);
    EXPECT_NEAR(bubble->getScale(), 1.0f, 0.001f);
    // This brings the time to about 6.85 s, just short of the next pulse, so the scale must still
    // be at rest.
    advance(5.9);
    EXPECT_NEAR(bubble->getScale(), 1.0f, 0.001f);
    // The next pulse starts from 1.0 at 6.95 s.
    advance(0.45);
    EXPECT_GT(bubble->getScale(), 1.01f);
    // Hiding also switches off brightness and touch, so a bubble in the middle of a pulse can no
    // longer be tapped.
    customer->hideDialog();
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->isBright());
    EXPECT_FALSE(bubble->isTouchEnabled());
}

TEST_F(RoleArmatureTest, TapOnAStandingCustomerSquashesAndReportsOnRelease) {
    RoleArmature* customer = addCustomer();
    Taps taps;
    listen(customer, taps);
    customer->startGo();
    walkToEnd(customer);
    const engine::Vec2 centre = bodyCentre(customer);

    // The press alone squashes the body, wider and lower, and must not report yet. The report
    // comes on release.
    harness().press(centre);
    advance(0.05);
    Widget* body = customer->getBody();
    EXPECT_GT(body->getScaleX(), 1.05f);
    EXPECT_LT(body->getScaleY(), 0.95f);
    EXPECT_EQ(taps.count, 0);
    harness().release(centre);
    EXPECT_EQ(taps.count, 1);
    EXPECT_EQ(taps.sender, customer);
    EXPECT_EQ(taps.type, Widget::TouchEventType::ENDED);

    // The bubble reports as well.
    engine::Rect bubble = engine::headless::Harness::worldRectOf(customer->getBubble());
    advance(1.0);
    // The bubble uses the same callback as the body, so the count goes from 1 to 2.
    harness().tap(engine::Vec2(bubble.getMidX(), bubble.getMidY()));
    EXPECT_EQ(taps.count, 2);
}

TEST_F(RoleArmatureTest, TapsWhileWalkingOrUntouchableOrCancelledReportNothing) {
    RoleArmature* customer = addCustomer();
    Taps taps;
    listen(customer, taps);
    customer->startGo();
    advance(0.5);
    // The centre is read right before the tap because the customer is moving, so a count of 0 is
    // not caused by a missed body.
    harness().tap(bodyCentre(customer));
    EXPECT_EQ(taps.count, 0);

    walkToEnd(customer);
    // A standing customer would report, so this isolates the touchable flag as the reason for
    // silence.
    customer->setIsTouchable(false);
    harness().tap(bodyCentre(customer));
    EXPECT_EQ(taps.count, 0);

    customer->setIsTouchable(true);
    const engine::Vec2 centre = bodyCentre(customer);
    harness().press(centre);
    advance(0.05);
    EXPECT_GT(customer->getBody()->getScaleX(), 1.05f);
    // Dragging far off the body before the release cancels the touch. The squash above proves that
    // the press did arrive.
    harness().move(engine::Vec2(centre.x + 400, centre.y + 300));
    harness().release(engine::Vec2(centre.x + 400, centre.y + 300));
    EXPECT_EQ(taps.count, 0);

    // A plain tap still reports afterwards, so the zeros before it came from the rules under test
    // and not from a lost callback.
    harness().tap(centre);
    EXPECT_EQ(taps.count, 1);
}

TEST_F(RoleArmatureTest, ActionsByNumberPlayTheRoleActionTable) {
    struct Case {
        int action;
        bool loop;
    };
    // Pairs each action number with the loop flag to pass. Both values are varied so that the flag
    // is seen to reach the track.
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {7, false}, {8, false},
                          {9, true}, {10, true}, {11, true}, {13, true}, {14, true}};
    for (int roleId = 0; roleId < 4; ++roleId) {
        RoleArmature* customer = addCustomer(roleId);
        for (const Case& c : cases) {
            customer->playAnimationById(c.action, c.loop);
            // Without this, an absent action and an empty track would both give an empty name and
            // compare as equal.
            ASSERT_FALSE(actionName(roleId, c.action).empty());
            EXPECT_EQ(shownAnimation(customer), actionName(roleId, c.action))
                << "role " << roleId << " action " << c.action;
            EXPECT_EQ(customer->getCurrent(0)->getLoop(), c.loop);
            EXPECT_EQ(customer->getCurrentAction()->ActionID, c.action);
        }
        // Takes the customer off the scene before the next role is added. The pointer is not used
        // again.
        customer->removeFromParent();
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RoleArmatureTest, AOneShotActionStopsTheRoutinesAndFallsBackToIdle) {
    RoleArmature* customer = addCustomer(3);
    customer->startGo();
    walkToEnd(customer);
    // Playing an action once from outside ends the standing routine, so the ten-second impatience
    // cannot interrupt it.
    customer->playAnimationById(RoleArmature::ACTION_HAPPY, false);
    EXPECT_EQ(customer->getActionByTag(RoleArmature::TAG_STAND_ROUTINE), nullptr);
    const float seconds = customer->getAnimationDuration(actionName(3, RoleArmature::ACTION_HAPPY));
    // The length is read from the skeleton, and the extra 0.1 s leaves a few frames for the change
    // to idle.
    advance(seconds + 0.1);
    EXPECT_EQ(shownAnimation(customer), actionName(3, RoleArmature::ACTION_IDLE));
    EXPECT_TRUE(customer->getCurrent(0)->getLoop());
    // Longer than the ten-second period, so a standing routine that was still alive would have
    // replaced idle by now.
    advance(11);
    EXPECT_EQ(shownAnimation(customer), actionName(3, RoleArmature::ACTION_IDLE));

    // Unlike the happy action, eating loops until stopEatAnimation brings back idle. Both changes
    // show without a frame in between.
    customer->playEatAnimation();
    EXPECT_EQ(shownAnimation(customer), actionName(3, RoleArmature::ACTION_EAT));
    EXPECT_TRUE(customer->getCurrent(0)->getLoop());
    customer->stopEatAnimation();
    EXPECT_EQ(shownAnimation(customer), actionName(3, RoleArmature::ACTION_IDLE));
}

TEST_F(RoleArmatureTest, HappyCustomerLeavesAfterOneSecondAndStandsOutsideWithoutAsking) {
    RoleArmature* customer = addCustomer();
    NotificationLog log({RoleArmature::NOTIFY_SHOW_ROLE_GUIDE, RoleArmature::NOTIFY_OPEN_DOOR,
                         RoleArmature::NOTIFY_CLOSE_DOOR},
                        customer, &seconds_);
    customer->startGo();
    walkToEnd(customer);
    customer->setIsTouchable(false);
    customer->acceptOrder();
    EXPECT_EQ(shownAnimation(customer), actionName(0, RoleArmature::ACTION_HAPPY));

    // Asking ends at once, but the walk starts only after one second. The two advances that follow
    // check both sides of that moment, at 0.95 s and 1.05 s.
    customer->happyAndGoBack();
    EXPECT_FALSE(customer->getIsAsking());
    advance(0.95);
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_STANDING);
    advance(0.1);
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_WALKING);
    EXPECT_TRUE(customer->getIsReturning());
    EXPECT_FALSE(customer->getBubble()->isVisible());
    // Leaves the chain a few frames to reach the first walk of path 2.
    advance(0.1);
    // The way out is marked as a way back.
    EXPECT_EQ(shownAnimation(customer), actionName(0, RoleArmature::ACTION_WALK_BACK));

    walkToEnd(customer);
    const std::vector<Path*> way = PathList::getInstance()->getPathListByID(2);
    EXPECT_TRUE(samePlace(customer->getPosition(), way.back()->Position));
    // Standing outside shows the bubble again, but the customer does not ask, so the guide
    // notification stays at the single one from the way in.
    EXPECT_TRUE(customer->getBubble()->isVisible());
    EXPECT_FALSE(customer->getIsAsking());
    EXPECT_EQ(log.count(RoleArmature::NOTIFY_SHOW_ROLE_GUIDE), 1);
    // One opening on the way in and one on the way out; the same holds for the closing below.
    EXPECT_EQ(log.count(RoleArmature::NOTIFY_OPEN_DOOR), 2);
    EXPECT_EQ(log.count(RoleArmature::NOTIFY_CLOSE_DOOR), 2);
    EXPECT_TRUE(customer->getIsHappy());
}

TEST_F(RoleArmatureTest, DeclinedCustomerIsSadAndWalksTheSadWalk) {
    // The way out is path 903, whose rows have IsBack 0. That lets the sad walk show where path 2
    // would show the walk back.
    RoleArmature* customer = addCustomer(1, 1, characters_test::PATH_PLAIN_WAY_OUT);
    customer->startGo();
    walkToEnd(customer);
    customer->denyAndGoBack();
    EXPECT_FALSE(customer->getIsHappy());
    EXPECT_FALSE(customer->getIsAsking());
    EXPECT_EQ(shownAnimation(customer), actionName(1, RoleArmature::ACTION_SAD));
    // Just past the one-second wait, while the first walk to Dot_4 is still going on.
    advance(1.05);
    ASSERT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_WALKING);
    EXPECT_EQ(shownAnimation(customer), actionName(1, RoleArmature::ACTION_WALK_SAD));
    walkToEnd(customer);
    // The last row is a jump, so the customer ends at Dot_30 itself, at (-400, 120) and outside
    // the frame.
    EXPECT_TRUE(samePlace(customer->getPosition(), characters_test::anchorPosition(30)));
}

TEST_F(RoleArmatureTest, FinishingAWalkAtOnceStandsAtTheLastPoint) {
    RoleArmature* customer = addCustomer();
    // Before startGo there is no walk to finish, so the call must leave the customer in its
    // created state.
    customer->finishWalkInstance();
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_CREATED);

    customer->startGo();
    advance(1.0);
    // Called in mid-walk, it places the customer on the last point and does the standing work at
    // once: the bubble is at full scale with no pop, and the customer already asks.
    customer->finishWalkInstance();
    const Path* last = PathList::getInstance()->getPathListByID(1).back();
    EXPECT_EQ(customer->getRoleStatus(), RoleArmature::ROLE_STATUS_STANDING);
    EXPECT_TRUE(customer->getReadyToWalk());
    EXPECT_TRUE(samePlace(customer->getPosition(), last->Position));
    EXPECT_EQ(customer->getLocalZOrder(), last->Zorder);
    EXPECT_FLOAT_EQ(customer->getBubble()->getScale(), 1.0f);
    EXPECT_TRUE(customer->getBubble()->isVisible());
    EXPECT_TRUE(customer->getIsAsking());
    // The walk does not go on.
    advance(5.0);
    EXPECT_TRUE(samePlace(customer->getPosition(), last->Position));
    EXPECT_NE(customer->getActionByTag(RoleArmature::TAG_STAND_ROUTINE), nullptr);
}

TEST_F(RoleArmatureTest, WaitingRoutinePlaysADrawnWaitActionEveryTenSeconds) {
    // The order of the entries matters, because the drawn number modulo 3 picks one. A draw of 7
    // gives 1 and so ACTION_WAIT_2.
    const int waits[3] = {RoleArmature::ACTION_WAIT_1, RoleArmature::ACTION_WAIT_2,
                          RoleArmature::ACTION_ORDER};
    engine::Random::seed(11);
    const long first = engine::Random::nextInt();
    const long second = engine::Random::nextInt();
    // Seeding again makes the customer draw the two numbers just read. Any other draw before its
    // first wait action would shift the sequence and break the expectations.
    engine::Random::seed(11);

    RoleArmature* customer = addCustomer(2);
    customer->showDialog(0);
    // The bubble is shown first so that its disappearance can be credited to waitAction.
    customer->waitAction();
    EXPECT_FALSE(customer->getBubble()->isVisible());
    advance(9.9);
    EXPECT_EQ(shownAnimation(customer), actionName(2, RoleArmature::ACTION_IDLE));
    advance(0.2);
    EXPECT_EQ(shownAnimation(customer), actionName(2, waits[first % 3]));
    EXPECT_FALSE(customer->getCurrent(0)->getLoop());
    // At about 19.1 s the first wait action has played once and idle is back. The next second
    // crosses the 20 s mark and brings the second draw.
    advance(9.0);
    EXPECT_EQ(shownAnimation(customer), actionName(2, RoleArmature::ACTION_IDLE));
    advance(1.0);
    EXPECT_EQ(shownAnimation(customer), actionName(2, waits[second % 3]));
}

TEST_F(RoleArmatureTest, EveryRoleIsBuiltFromCompleteContent) {
    // Ids are taken to run from 0 to size - 1 without gaps, and a gap would stop the test at the
    // null check.
    for (int roleId = 0; roleId < static_cast<int>(RoleList::getInstance()->size()); ++roleId) {
        Role* role = RoleList::getInstance()->getRoleByID(roleId);
        ASSERT_NE(role, nullptr);
        RoleArmature* customer = RoleArmature::create(role, 1.0f);
        ASSERT_NE(customer, nullptr);
        plainScene()->addChild(customer);
        EXPECT_EQ(customer->getBody()->getContentSize().width, role->Size.width);
        EXPECT_EQ(customer->getBody()->getContentSize().height, role->Size.height);
        // The first child is moved left by half the role's width, which centres it on the
        // customer's origin: a width of 120 gives -60.
        EXPECT_EQ(customer->getChildren().front()->getPositionX(), -role->Size.width / 2);
        // Each row of the action table that belongs to this role needs an animation of that name
        // in the role's skeleton.
        for (const RoleAction* action : RoleActionList::getInstance()->getRoleActions()) {
            if (action->ID == roleId) {
                EXPECT_NE(customer->findAnimation(action->ActionName), nullptr)
                    << "role " << roleId << " lacks " << action->ActionName;
            }
        }
        // Idle already plays right after creation, without a call to startGo or a frame.
        EXPECT_EQ(shownAnimation(customer), actionName(roleId, RoleArmature::ACTION_IDLE));
    }
    EXPECT_EQ(engine::StrictContent::missingCount(), 0u);
}

TEST_F(RoleArmatureTest, MissingRoleOrSkeletonGivesNoCustomer) {
    EXPECT_EQ(RoleArmature::create(nullptr, 1.0f), nullptr);
    // A role record can exist while its skeleton files do not. Creation must then return null and
    // log it instead of giving a half-built customer.
    Role broken;
    broken.ID = 0;
    broken.Json = "skeleton/role/none.json";
    broken.Atals = "skeleton/role/none.atlas";
    EXPECT_EQ(RoleArmature::create(&broken, 1.0f), nullptr);
    EXPECT_TRUE(harness().logs().containsFragment("no usable skeleton"));
}

TEST_F(RoleArmatureTest, ADestroyedCustomerIsNoLongerTheCurrentOne) {
    RoleArmature* customer = addCustomer();
    Player::getInstance()->setCurrentCustomer(customer);
    // The scene's reference is dropped here, so the local pointer must not be used afterwards. The
    // test asks only the player, which has to have forgotten the customer.
    customer->removeFromParent();
    step();
    EXPECT_EQ(Player::getInstance()->getCurrentCustomer(), nullptr);
}

}  // namespace
