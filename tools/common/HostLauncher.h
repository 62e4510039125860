// The Java side of the desktop game and the runner: on request, a Java VM started in this
// process, the game library loaded through the Java launcher (as a phone's host activity
// loads it), the chosen host installed, and the lifecycle calls, the host clock and
// scripted callbacks routed through Java. Nothing here runs until a host is asked for.
#pragma once

#include <string>
#include <vector>

#include "AppDelegate.h"

class HostLauncher {
  public:
    enum class Kind { NONE, DEMO, SCRIPT };

    // "none", "demo" or "script"; false for any other name.
    static bool parseKind(const std::string& name, Kind& kind);
    static const char* kindName(Kind kind);

    // Starts the VM (once per process), loads the library and installs the host; for
    // SCRIPT, `answersFile` holds its answers (empty: every question answered no). Empty
    // when ready, else why not. Kind NONE starts nothing and is always ready.
    static std::string open(Kind kind, const std::string& answersFile);
    // Whether a Java host answers the game (open succeeded with DEMO or SCRIPT).
    static bool active();
    static Kind kind();
    // Seconds the VM took to start and load the library (0 before).
    static double startupSeconds();

    // The launcher's lifecycle calls; the engine thread only. start launches the game
    // with `options` through the library's start entry and drives the host clock from
    // the frame loop. Without an active host they act directly on the game.
    static bool start(const AppDelegate::LaunchOptions& options);
    static void background();
    static void foreground();
    static void backKey();
    static void stop();

    // Fires a native callback from the host's Java thread; empty when it was fired, else
    // why not (also when no Java host is active).
    static std::string fire(const std::string& name, int argument);
    // The native callbacks a host can fire; empty without an active host.
    static std::vector<std::string> callbackNames();
};
