// The headless runner behind burgerday-sim: launches the game on the headless back end,
// plays a script, the autoplayer, the monkey or a recording, checks content, and reports
// the running scene.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "HostLauncher.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
}
class SimInput;

class SimRunner {
  public:
    struct Options {
        engine::Size frameSize{1280, 720};
        std::optional<long> seed;
        // Empty: a fresh temporary directory, removed at the end.
        std::string saveDir;
        // Empty: ./res when present, else the repository's res/.
        std::string resDir;
        std::string scriptFile;
        // After the script; with --autoplay the length of the play (default 600).
        std::optional<double> seconds;
        std::string shotFile;
        // Draws every frame through one frame renderer that draws only what changed, as
        // the desktop window does (for measuring a drawing run).
        bool draw = false;
        bool tree = false;
        std::string logFile;
        // Every notification posted, one line each: game time (frames / 60) and name.
        std::string notificationsFile;
        bool autoplay = false;
        // Events of the monkey; 0: no monkey.
        long monkeyEvents = 0;
        std::string recordFile;
        std::string replayFile;
        bool hash = false;
        bool checkContent = false;
        bool allowLookAlike = false;
        bool checkLayers = false;
        // A screen to open first by its strategy's way in (see --list-screens).
        std::string screen;
        bool listScreens = false;
        // Who answers the game's host calls; NONE starts no Java VM.
        HostLauncher::Kind host = HostLauncher::Kind::NONE;
        std::string hostAnswers;
    };

    // Exit statuses of the program.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_LINE_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;
    static constexpr double DEFAULT_AUTOPLAY_SECONDS = 600;

    explicit SimRunner(Options options) : options_(std::move(options)) {}
    // The whole run; the exit status. Messages go to `err`, reports to `out`.
    int run(std::ostream& out, std::ostream& err);

    // One script line on a running game: empty when it succeeded, else why it failed.
    // Blank lines and comments succeed.
    std::string runLine(SimInput& input, const std::string& line);

    // The scene tree: one line per node (name, kind, visible, position), indented by depth.
    static void printTree(std::ostream& out, engine::Node* node, int depth = 0);
    // The user-default value stored under key as text ("true"/"false", a number or the
    // string), or nothing when the key holds no value.
    static std::optional<std::string> readSavedValue(const std::string& key);

  private:
    Options options_;
};
