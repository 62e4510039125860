// The way out of a station that was reached without a job in progress: back to the hall,
// shared by the stations that can be entered that way.
#pragma once

class StationExit {
  public:
    // Asks the running game scene to show the hall on its next frame; nothing when the
    // running scene is not the game scene. Deferred because showing the hall frees the
    // calling form, which must not happen while it is still inside its own onEnter.
    static void goBackToHall();
};
