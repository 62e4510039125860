// Skeletal tracks driven by virtual time: queued take-overs, dropped queues, keyed events,
// listener order and removal from inside a listener.
#include "engine/SkeletonAnimation.h"

#include "AnimTestSupport.h"

using engine::SkeletonAnimation;
using engine::SkeletonData;
using engine::StrictContent;
using engine::TrackEntry;

namespace {

constexpr const char* NIGHT_JSON = "skeleton/night.json";
constexpr const char* NIGHT_ATLAS = "skeleton/night.atlas";

// One listener call: what happened, the animation of the entry it happened to, and the virtual
// time. Keyed events are stored as "event:" plus their name, so an event called "start" cannot be
// mistaken for the start of an animation.
struct Happening {
    std::string what;
    std::string animation;
    double atSeconds;
};

// Fixture that logs what a skeleton reports. A test makes the skeleton, calls record(), sets or
// queues animations and advances virtual time; log_ then holds the happenings in firing order,
// read as text through sequence() or one at a time through find().
class SkeletonAnimationTest : public animtest::AnimTest {
  protected:
    // The skeleton has to be in the scene to be updated as time advances. No animation is set yet,
    // so listeners can still be attached before the first start.
    SkeletonAnimation* makeSkeleton() {
        SkeletonAnimation* skeleton =
            SkeletonAnimation::createWithJsonFile(NIGHT_JSON, NIGHT_ATLAS, 1);
        EXPECT_NE(skeleton, nullptr);
        scene_->addChild(skeleton);
        return skeleton;
    }

    // Records every node-wide happening with the virtual time it was seen at.
    void record(SkeletonAnimation* skeleton) {
        // Builds a listener for one label. The returned lambda outlives this call, so it copies
        // the pointer to the label, which is a string literal and stays valid.
        auto note = [this](const char* what) {
            return [this, what](TrackEntry* entry) {
                log_.push_back({what, entry->getAnimationName(), now()});
            };
        };
        // Call record() before setAnimation(): the start listener runs inside that call, so a
        // later one would miss it.
        skeleton->setStartListener(note("start"));
        skeleton->setCompleteListener(note("complete"));
        skeleton->setEndListener(note("end"));
        skeleton->setEventListener([this](TrackEntry* entry, const SkeletonData::Event& event) {
            log_.push_back({"event:" + event.name, entry->getAnimationName(), now()});
        });
    }

    // Leaves the times out, so that order can be compared exactly while times are checked
    // separately with a tolerance.
    std::vector<std::string> sequence() const {
        std::vector<std::string> out;
        for (const Happening& h : log_)
            out.push_back(h.what + " " + h.animation);
        return out;
    }

    // First match, or null if it never happened. The result points into log_, so it must not be
    // kept across further advancing, which may append and move the entries.
    const Happening* find(const std::string& what, const std::string& animation) const {
        for (const Happening& h : log_) {
            if (h.what == what && h.animation == animation)
                return &h;
        }
        return nullptr;
    }

    std::vector<Happening> log_;
};

TEST_F(SkeletonAnimationTest, QueuedAnimationStartsWhenThePreviousEndsAndItsEndFiresOnce) {
    SkeletonAnimation* skeleton = makeSkeleton();
    record(skeleton);
    skeleton->setAnimation(0, "heizhuanbai", false);
    TrackEntry* queued = skeleton->addAnimation(0, "baizhuanhei", false);
    ASSERT_NE(queued, nullptr);
    int queuedEnds = 0;
    double queuedEndAt = -1;
    // A listener on this one entry, in addition to the node-wide ones from record(). It shows that
    // the end reaches the entry's own listener once, at 1.5 s: the first animation takes 1 s and
    // the queued one 0.5 s.
    skeleton->setTrackEndListener(queued, [&](TrackEntry*) {
        ++queuedEnds;
        queuedEndAt = now();
    });

    advanceTo(3.0);

    // The order at a hand-over is fixed: the old entry completes, then ends, and only then does
    // the queued one start.
    EXPECT_EQ(sequence(), (std::vector<std::string>{"start heizhuanbai", "complete heizhuanbai",
                                                    "end heizhuanbai", "start baizhuanhei",
                                                    "complete baizhuanhei", "end baizhuanhei"}));
    ASSERT_NE(find("start", "baizhuanhei"), nullptr);
    EXPECT_NEAR(find("start", "baizhuanhei")->atSeconds, 1.0, animtest::FRAME_TOLERANCE);
    EXPECT_EQ(queuedEnds, 1);
    EXPECT_NEAR(queuedEndAt, 1.5, animtest::FRAME_TOLERANCE);
    // When the last entry has ended the track is empty, yet the skeleton still names the animation
    // it showed last.
    EXPECT_EQ(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getShownAnimationName(), "baizhuanhei");
}

TEST_F(SkeletonAnimationTest, SettingAnAnimationDropsTheQueue) {
    SkeletonAnimation* skeleton = makeSkeleton();
    record(skeleton);
    skeleton->setAnimation(0, "liwuhe_stand", true);
    TrackEntry* dropped = skeleton->addAnimation(0, "baizhuanhei", false);
    bool droppedHeardOf = false;
    // Both listeners belong to the queued entry alone. Neither may run, because an entry that is
    // dropped before its turn neither starts nor ends.
    skeleton->setTrackStartListener(dropped, [&](TrackEntry*) { droppedHeardOf = true; });
    skeleton->setTrackEndListener(dropped, [&](TrackEntry*) { droppedHeardOf = true; });
    advanceTo(0.3);

    skeleton->setAnimation(0, "heizhuanbai", false);
    // The replaced entry ends at once; the new one starts at once.
    EXPECT_EQ(sequence(), (std::vector<std::string>{"start liwuhe_stand", "end liwuhe_stand",
                                                    "start heizhuanbai"}));
    // Long enough for the new 1 s animation, begun at 0.3 s, to end, which is when a surviving
    // queue would have taken over.
    advanceTo(2.5);
    EXPECT_FALSE(droppedHeardOf);
    EXPECT_EQ(find("start", "baizhuanhei"), nullptr);
    EXPECT_NE(find("end", "heizhuanbai"), nullptr);
}

TEST_F(SkeletonAnimationTest, EventsFireAtTheirTimesOnEveryPass) {
    SkeletonAnimation* skeleton = makeSkeleton();
    record(skeleton);
    int beatValue = 0;
    TrackEntry* entry = skeleton->setAnimation(0, "tick", true);
    // Reads the value keyed with the event; the node-wide listener hears the same events and
    // supplies the times.
    skeleton->setTrackEventListener(entry, [&](TrackEntry*, const SkeletonData::Event& event) {
        if (event.name == "beat")
            beatValue = event.intValue;
    });
    // 0.4 s passes: "start" at 0 (fires on the first frame), "beat" at 0.1.
    advanceTo(1.0);

    std::vector<double> beats, starts, completes;
    for (const Happening& h : log_) {
        if (h.what == "event:beat")
            beats.push_back(h.atSeconds);
        if (h.what == "event:start")
            starts.push_back(h.atSeconds);
        if (h.what == "complete")
            completes.push_back(h.atSeconds);
    }
    // Passes begin at 0, 0.4 and 0.8 s, so beats fall at 0.1, 0.5 and 0.9 s. By 1.0 s only two
    // passes are complete, since the third would end at 1.2 s.
    ASSERT_EQ(beats.size(), 3u);
    for (size_t i = 0; i < beats.size(); ++i) {
        EXPECT_NEAR(beats[i], 0.1 + 0.4 * static_cast<double>(i), animtest::FRAME_TOLERANCE);
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_NEAR(starts[1], 0.4, animtest::FRAME_TOLERANCE);
    ASSERT_EQ(completes.size(), 2u);
    EXPECT_NEAR(completes[0], 0.4, animtest::FRAME_TOLERANCE);
    EXPECT_NEAR(completes[1], 0.8, animtest::FRAME_TOLERANCE);
    EXPECT_EQ(beatValue, 7);
    // A looping entry with nothing queued never ends.
    EXPECT_EQ(find("end", "tick"), nullptr);
    // The entry may still be used here because it loops and has not been replaced, so it is still
    // the current one.
    EXPECT_EQ(entry->getCompleteCount(), 2);
}

TEST_F(SkeletonAnimationTest, OneShotThenLoopFiresTheGiftEventOnceAndKeepsLooping) {
    SkeletonAnimation* skeleton = makeSkeleton();
    record(skeleton);
    skeleton->setAnimation(0, "liwuhe_chuxian", false);
    skeleton->addAnimation(0, "liwuhe_stand", true);
    advanceTo(3.0);
    int gifts = 0;
    // Counts the event over all entries, so a repeat during the looping animation would show up as
    // well.
    for (const Happening& h : log_)
        gifts += h.what == "event:event" ? 1 : 0;
    EXPECT_EQ(gifts, 1);
    EXPECT_NEAR(find("event:event", "liwuhe_chuxian")->atSeconds, 0.5, animtest::FRAME_TOLERANCE);
    ASSERT_NE(skeleton->getCurrent(0), nullptr);
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "liwuhe_stand");
}

TEST_F(SkeletonAnimationTest, MissingNamesAreReportedOnceAndChangeNothing) {
    SkeletonAnimation* skeleton = makeSkeleton();
    skeleton->setAnimation(0, "liwuhe_stand", true);
    // Drops the lines logged so far, so that the checks below see only what this test provokes.
    harness_->logs().clear();

    EXPECT_EQ(skeleton->setAnimation(0, "nope", false), nullptr);
    EXPECT_EQ(skeleton->addAnimation(0, "nope", false), nullptr);
    EXPECT_FALSE(skeleton->setSkin("neon"));
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration("nope"), 0);

    // Four failed requests but two missing things: "nope" is asked for by setting, by adding and
    // by duration and counts once, and the skin "neon" is the other.
    EXPECT_EQ(StrictContent::missingCount(), 2u);
    EXPECT_TRUE(harness_->logs().contains("missing animation \"nope\" in \"skeleton/night.json\""));
    EXPECT_TRUE(harness_->logs().contains("missing skin \"neon\" in \"skeleton/night.json\""));
    // The failed calls left the running animation and the skin as they were.
    EXPECT_EQ(skeleton->getCurrent(0)->getAnimationName(), "liwuhe_stand");
    EXPECT_EQ(skeleton->getSkin(), "default");
    EXPECT_TRUE(skeleton->setSkin("dark"));
    EXPECT_FLOAT_EQ(skeleton->getAnimationDuration("baizhuanhei"), 0.5f);

    EXPECT_EQ(
        SkeletonAnimation::createWithJsonFile("skeleton/absent.json", "skeleton/absent.atlas"),
        nullptr);
    EXPECT_TRUE(harness_->logs().contains("missing file \"skeleton/absent.json\""));
}

TEST_F(SkeletonAnimationTest, TimeScaleAndReEnteringAfterCleanup) {
    SkeletonAnimation* skeleton = makeSkeleton();
    record(skeleton);
    skeleton->setTimeScale(2);
    skeleton->setAnimation(0, "heizhuanbai", false);
    // At double speed 0.25 s of virtual time plays 0.5 s of the 1 s animation, so half of it is
    // left when the node is taken out.
    advanceTo(0.25);
    // Removal with cleanup stops the self-update; it resumes once the node enters again.
    engine::RefPtr<SkeletonAnimation> keep(skeleton);
    // The reference held by keep is what lets the node outlive its removal, so that it can be
    // added again below.
    skeleton->removeFromParentAndCleanup(true);
    advanceTo(2.0);
    EXPECT_EQ(find("complete", "heizhuanbai"), nullptr);
    scene_->addChild(skeleton);
    advanceTo(2.3);
    ASSERT_NE(find("complete", "heizhuanbai"), nullptr);
    // The time spent outside the scene does not count: the remaining 0.5 s at double speed takes
    // 0.25 s from re-entry at 2.0 s, hence 2.25.
    EXPECT_NEAR(find("complete", "heizhuanbai")->atSeconds, 2.25, animtest::FRAME_TOLERANCE);
}

TEST_F(SkeletonAnimationTest, ListenerMayRemoveTheNodeAndStartAnother) {
    SkeletonAnimation* skeleton = makeSkeleton();
    int ends = 0;
    skeleton->setAnimation(0, "baizhuanhei", false);
    // Captures locals by reference, which works because the listener runs only inside advanceTo()
    // below, while they are alive.
    skeleton->setEndListener([&](TrackEntry*) {
        ++ends;
        // The node goes while its own listener runs, after starting another animation.
        skeleton->setAnimation(0, "tick", false);
        // Takes away the scene's hold on the node in the middle of its own update. The update has
        // to cope with that, and the test does not touch the pointer afterwards.
        skeleton->removeFromParent();
    });
    advanceTo(1.5);
    // The end of baizhuanhei, then the end of nothing else: tick never ran a frame.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST(SkeletonDataTest, DamagedOrIncompleteFilesAreRefused) {
    std::string error;
    // Three ways to be refused as a whole: text cut off in the middle, a root that is a list
    // instead of an object, and an object without "animations".
    EXPECT_EQ(SkeletonData::parse("{ \"animations\": [ ", "x.json", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SkeletonData::parse("[1, 2]", "x.json", &error), nullptr);
    EXPECT_EQ(SkeletonData::parse("{ \"bones\": [] }", "x.json", &error), nullptr);

    // Bad entries inside a readable file are skipped one by one: the number 5, the animation
    // without a name and the event given as 3. The duration of -2 becomes 0.
    auto data = SkeletonData::parse(
        R"({ "animations": [ 5, { "name": "a", "duration": -2,
             "events": [ { "name": "late", "time": 9 }, 3 ] }, { "duration": 1 } ] })",
        "x.json", &error);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->getAnimations().size(), 1u);
    EXPECT_FLOAT_EQ(data->findAnimation("a")->durationSeconds, 0);
    // Event times are kept inside the animation.
    ASSERT_EQ(data->findAnimation("a")->events.size(), 1u);
    // The event asked for time 9, but the animation is 0 s long, so its time is pulled back to 0.
    EXPECT_FLOAT_EQ(data->findAnimation("a")->events[0].timeSeconds, 0);
    EXPECT_EQ(data->getDefaultSkinName(), "");
}

}  // namespace
