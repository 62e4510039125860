// Shared set-up of the character tests: the sample content pack behind a small overlay
// (the path anchors at known places and a few extra test paths), and the game fixture's
// plain running scene with a clean job state and the test's own clock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/headless/Harness.h"
#include "support/GameFixture.h"

namespace characters_test {

// Extra paths of the overlay's path table (besides every path of the sample pack).
constexpr int PATH_WALK_WALK_CLOSE = 901;  // walk Dot_1, walk Dot_2, close the door
constexpr int PATH_ENDS_WITH_WALK = 902;   // jump Dot_0, walk Dot_1, walk Dot_2
constexpr int PATH_PLAIN_WAY_OUT = 903;    // walk Dot_4 (not a way back), jump Dot_30
constexpr int PATH_SINGLE_POINT = 904;     // jump Dot_5
constexpr int PATH_EMPTY = 999;

// Where the overlay's path layout puts anchor Dot_<index>.
engine::Vec2 anchorPosition(int index);

// Records the notifications of the given names with the virtual time they were posted at.
class NotificationLog {
  public:
    struct Entry {
        std::string name;
        double seconds;
        engine::Vec2 position;  // of the watched node at that moment
    };
    NotificationLog(const std::vector<std::string>& names, const engine::Node* watched,
                    const double* clockSeconds);
    ~NotificationLog();
    const std::vector<Entry>& entries() const { return entries_; }
    int count(const std::string& name) const;

  private:
    engine::RefPtr<engine::Node> target_;
    std::vector<std::string> names_;
    std::vector<Entry> entries_;
};

class CharacterTest : public bdtest::GameFixture {
  protected:
    bdtest::GameOptions gameOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Frames of 1/60 s, keeping the test's own clock.
    void advance(double seconds);
    void step();
    double now() const { return seconds_; }

    double seconds_ = 0;
};

}  // namespace characters_test
