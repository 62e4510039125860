// The monkey: random input from launch (taps on widgets and anywhere, drags, long
// presses, the back key, waits, host callbacks, background and foreground), invariants
// checked after every frame, and at the end a player's way back to the home screen.
#pragma once

#include <random>
#include <string>

class SimInput;

class Monkey {
  public:
    Monkey(SimInput& input, unsigned seed) : input_(input), random_(seed) {}

    // Sends `events` random events; empty when every invariant held and the way home
    // reached the home screen, else what failed. The invariants are installed as the
    // input path's frame check for the whole run.
    std::string run(long events);
    // The invariants of one frame: empty when they hold.
    static std::string checkInvariants();
    // Back key and the answers a player would give until the home screen is up; false
    // when it is not reached within two minutes of game time.
    bool wayHome();

  private:
    void sendOne();
    int randomInt(int low, int high);
    float randomFloat(float low, float high);

    SimInput& input_;
    std::mt19937 random_;
};
