// Broken engine invariants: builds with assertions (the dev preset) stop at them with the
// reason; optimised builds log the reason and take the safe path.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ActionInstant.h"
#include "engine/ActionManager.h"
#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

int destroyed = 0;

// Gives up, while being destroyed, a reference it no longer holds.
class ReleasesInDestructor : public Ref {
  public:
    ReleasesInDestructor() = default;
    ~ReleasesInDestructor() override {
        ++destroyed;
        release();
    }
};

// Hands itself to an owning pointer while being destroyed.
class RetainsInDestructor : public Ref {
  public:
    RetainsInDestructor() = default;
    ~RetainsInDestructor() override {
        ++destroyed;
        RefPtr<RetainsInDestructor> keep(this);
    }
};

struct InvariantCase {
    const char* name;
    // The reason the assertion gives.
    const char* reason;
    // Breaks the invariant; in an optimised build, checks that the engine carried on safely.
    std::function<void()> breakIt;
};

void releaseInDestructor() {
    destroyed = 0;
    (new ReleasesInDestructor())->release();
    EXPECT_EQ(destroyed, 1);
}

void retainInDestructor() {
    destroyed = 0;
    (new RetainsInDestructor())->release();
    // Refused, the object is not deleted a second time when the pointer lets go.
    EXPECT_EQ(destroyed, 1);
}

void endPoolsOutOfOrder() {
    auto* outer = new AutoreleasePool();
    auto* inner = new AutoreleasePool();
    delete outer;
    // The ended pool is gone from the stack; the one still alive stays current.
    EXPECT_EQ(PoolManager::getInstance()->getCurrentPool(), inner);
    delete inner;
    EXPECT_NE(PoolManager::getInstance()->getCurrentPool(), inner);
    EXPECT_NE(PoolManager::getInstance()->getCurrentPool(), outer);
}

void stepActionsFromAnAction() {
    ActionManager manager;
    RefPtr<Node> node(Node::create());
    int called = 0;
    manager.addAction(CallFunc::create([&] {
                          ++called;
                          manager.update(0.5f);
                      }),
                      node.get(), false);
    manager.update(1.0f / 60);
    EXPECT_EQ(called, 1) << "the inner step is refused, the action runs once";
    manager.removeAllActions();
}

const InvariantCase CASES[] = {
    {"release from a destructor", "release of an object that is already gone", releaseInDestructor},
    {"retain from a destructor", "retain of an object that is being destroyed", retainInDestructor},
    {"pools ended out of order", "an autorelease pool ended before a pool made after it",
     endPoolsOutOfOrder},
    {"actions stepped from inside a step", "update called from inside an update",
     stepActionsFromAnAction},
};

}  // namespace

TEST(InvariantTest, AssertionIsAnExpressionThatHoldsSilently) {
    LogCapture logs;
    int evaluated = 0;
    EXPECT_TRUE(ENGINE_ASSERT(++evaluated == 1, "never shown"));
    EXPECT_EQ(evaluated, 1) << "the condition is evaluated once";
    EXPECT_TRUE(logs.lines().empty());
}

#ifndef NDEBUG

TEST(InvariantDeathTest, EachBrokenInvariantStopsWithItsReason) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const InvariantCase& invariant : CASES) {
        SCOPED_TRACE(invariant.name);
        EXPECT_DEATH(invariant.breakIt(), invariant.reason);
    }
}

#else

TEST(InvariantTest, EachBrokenInvariantIsLoggedAndTheEngineCarriesOn) {
    for (const InvariantCase& invariant : CASES) {
        SCOPED_TRACE(invariant.name);
        LogCapture logs;
        invariant.breakIt();
        EXPECT_TRUE(logs.containsFragment(invariant.reason));
        EXPECT_TRUE(logs.containsFragment("engine invariant broken at "));
    }
}

#endif
