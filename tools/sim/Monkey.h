// The monkey: random input (taps on widgets and anywhere, drags, long presses, the back
// key, waits, host callbacks, background and foreground) with the invariants checked
// after every frame, and at the end the player's way home. Given a screen, it keeps its
// events there: it opens the screen first and again whenever the screen was left.
#pragma once

#include <map>
#include <ostream>
#include <random>
#include <string>

class SimInput;
class Strategy;

class Monkey {
  public:
    Monkey(SimInput& input, unsigned seed) : input_(input), random_(seed) {}

    // Keeps the events on this screen (opened by the caller or by run()).
    void focusOn(Strategy* screen) { focus_ = screen; }
    // Sends `events` random events, then takes the way home; empty when every invariant
    // held and the home screen was reached, else what failed. The caller installs the
    // invariants as the input path's frame check.
    std::string run(long events);
    // The invariants of one frame: coins and day within their bounds, every registry slot
    // holding a live form of its id, at most one stage form. Empty when they hold.
    static std::string checkInvariants();
    // The way home as a recorded step; empty when it reached the home screen.
    std::string wayHome();

    // Events by the screen id that received them (window ids, or SCREEN_* for screens
    // that are no forms; -1 when no screen was up).
    const std::map<int, long>& eventsPerScreen() const { return eventsPerScreen_; }
    // Times the focus screen was opened again after it was left.
    long returns() const { return returns_; }
    // One line per screen that received events, the most first, then the returns.
    void printDepth(std::ostream& out) const;

  private:
    void sendOne();
    // Opens the focus screen again from wherever the game is; false when it failed.
    bool returnToFocus();
    unsigned nextSeed();
    int randomInt(int low, int high);
    float randomFloat(float low, float high);

    SimInput& input_;
    std::mt19937 random_;
    Strategy* focus_ = nullptr;
    std::map<int, long> eventsPerScreen_;
    long returns_ = 0;
    long reopenFailures_ = 0;
    // Events left before another try when the focus screen could not be opened.
    long unfocusedEvents_ = 0;
};
