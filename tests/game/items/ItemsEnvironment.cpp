// Search paths for the item fixtures and the stage helpers of the item tests.
#include "ItemsEnvironment.h"

#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/StrictContent.h"
#include "engine/UserDefault.h"

namespace {

// Set up once by GoogleTest before the first test runs, so every fixture finds the search paths
// and the save store ready.
class ItemsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        const std::string source(BD_SOURCE_DIR);
        // The paths are searched in order: a fixture file hides one of the same name in res/, and
        // whatever the fixtures lack comes from there.
        engine::FileUtils::getInstance()->setSearchPaths(
            {source + "/tests/fixtures/items/", source + "/res/"});
        // The sound switch is read from the save store.
        engine::UserDefault::getInstance()->openAt(":memory:");
    }
};

// The variable exists for its initializer, which registers the environment before main() starts
// the tests. GoogleTest takes ownership of the object and deletes it.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ItemsEnvironment());

}  // namespace

int ItemEvents::count(const std::string& name) const {
    int total = 0;
    for (const std::string& seen : names) {
        total += seen == name ? 1 : 0;
    }
    return total;
}

// The callbacks keep a pointer to this ItemEvents, so it has to outlive the item's use of them.
// They also keep the bare name pointer, which works because the names are string literals.
void ItemEvents::attach(ItemWidget* item) {
    auto record = [this](const char* name) {
        return [this, name](ItemWidget*) { names.emplace_back(name); };
    };
    item->touchCallback = record("touch");
    item->triggerCallback = record("trigger");
    item->finishCallback = record("finish");
    item->releaseCallback = record("release");
    item->hitCallback = record("hit");
    item->hitBeganCallback = record("hitBegan");
    item->hitEndCallback = record("hitEnd");
    item->itemClickCallback = record("click");
}

bdtest::GameOptions ItemStageTest::gameOptions() const {
    return bdtest::GameOptions()
        .from(bdtest::Start::NOTHING)
        .onFrame(WINDOW_WIDTH, WINDOW_HEIGHT)
        .named("items")
        .withOwnSearchPaths();
}

// The base class goes first, since harness_ is used at the end. A stage that fails to load ends
// the set-up, and GoogleTest then skips the test body.
void ItemStageTest::SetUp() {
    bdtest::GameFixture::SetUp();
    plainScene_ = engine::Scene::create();
    stage_ = engine::LayoutLoader::createNode("ui/ItemStage.csb");
    ASSERT_NE(stage_, nullptr);
    plainScene_->addChild(stage_);
    harness_->run(plainScene_);
}

engine::Node* ItemStageTest::node(const std::string& name) const {
    return harness_->find(name);
}

// Null both for an unknown name and for a node that is not a widget.
engine::ui::Widget* ItemStageTest::widget(const std::string& name) const {
    return dynamic_cast<engine::ui::Widget*>(harness_->find(name));
}

ItemWidget* ItemStageTest::makeItem(const std::string& placeholder, int kind, int itemId,
                                    const std::string& idle, const std::string& held) {
    ItemWidget* item =
        ItemFactory::getInstance()->create(widget(placeholder), kind, itemId, idle, held);
    // The factory may refuse and return null. That is passed on to the test, which decides whether
    // it was expected.
    if (item != nullptr) {
        events_.attach(item);
    }
    // Let the new nodes enter the running scene.
    harness_->step();
    return item;
}

engine::Vec2 ItemStageTest::centreOf(const ItemWidget* item) const {
    // Taken from the world rectangle, so it holds for any anchor point and while the item is moved
    // or scaled.
    engine::Rect rect = engine::headless::Harness::worldRectOf(item->getPlaceholder());
    return {rect.getMidX(), rect.getMidY()};
}

// Leaves the finger down; the test goes on with a move or a release.
void ItemStageTest::pickUp(ItemWidget* item) {
    harness_->press(centreOf(item));
}

void ItemStageTest::landOn(ItemWidget* item, engine::Node* target) {
    // The target is known before the pick-up, so the moves that follow are already tested against
    // it.
    item->setTargetWidget(target);
    engine::Rect area = engine::headless::Harness::worldRectOf(target);
    pickUp(item);
    // Held long enough for the pick-up scale to finish before the landing scales it.
    harness_->advance(0.4);
    // Moves onto the target's middle before releasing, as a drag would, instead of lifting the
    // finger somewhere the item has not been.
    harness_->move({area.getMidX(), area.getMidY()});
    harness_->release({area.getMidX(), area.getMidY()});
    // The flight (well under a second at 1000 points per second) and "aniTrigger".
    harness_->advance(1.5);
}

void ItemStageTest::tapAndWait(const engine::Vec2& point) {
    harness_->tap(point);
    // Long enough for the tap to be taken and a hit to begin, short enough for that hit to be
    // still playing.
    harness_->advance(0.25);
}

void ItemStageTest::stroke(const engine::Vec2& from, const engine::Vec2& to) {
    harness_->press(from);
    for (int i = 1; i <= 18; ++i) {
        // Even steps along the line: i = 9 is halfway and i = 18 is the end itself, so the release
        // adds no jump. The cast keeps the fraction from being cut to zero.
        harness_->move(from + (to - from) * (static_cast<float>(i) / 18));
    }
    harness_->release(to);
}

void ItemStageTest::waitForHitEnd() {
    // "aniHit" is 30 frames and "aniTriggerStand" 10 in the fixture animation.
    harness_->advance(1.0);
}

std::vector<engine::ParticleSystem*> ItemStageTest::particlesIn(engine::Node* parent,
                                                                const std::string& file) const {
    std::vector<engine::ParticleSystem*> found;
    // Looks at direct children only and keeps their order. Hidden particles are included, so tests
    // can count effects that have ended.
    for (engine::Node* child : parent->getChildren()) {
        auto* particle = dynamic_cast<engine::ParticleSystem*>(child);
        // A substring match, so the tests can give the short path even when the source file
        // carries a search path in front.
        if (particle != nullptr && particle->getSourceFile().find(file) != std::string::npos) {
            found.push_back(particle);
        }
    }
    return found;
}
