// The headless runner behind burgerday-sim: launches the game on the headless back end,
// plays a script of player actions and checks, and reports the running scene.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace engine {
class Node;
namespace headless {
class Harness;
}
}  // namespace engine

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
        double seconds = 0;
        std::string shotFile;
        bool tree = false;
        std::string logFile;
    };

    // Exit statuses of the program.
    static constexpr int EXIT_OK = 0;
    static constexpr int EXIT_LINE_FAILED = 1;
    static constexpr int EXIT_USAGE = 2;

    // Reads the command line; false (and a message in `error`) when it is not understood.
    static bool parseArguments(const std::vector<std::string>& arguments, Options& options,
                               std::string& error);
    static const char* usage();

    explicit SimRunner(Options options) : options_(std::move(options)) {}
    // The whole run; the exit status. Messages go to `err`, the tree to `out`.
    int run(std::ostream& out, std::ostream& err);

    // One script line on a running game: empty when it succeeded, else why it failed.
    // Blank lines and comments succeed.
    std::string runLine(engine::headless::Harness& harness, const std::string& line);

    // The scene tree: one line per node (name, kind, visible, position), indented by depth.
    static void printTree(std::ostream& out, engine::Node* node, int depth = 0);
    // The first node of that name in the running scene that is visible with all its
    // ancestors and takes touches at its centre; null when there is none.
    static engine::Node* findTappable(engine::Node* root, const std::string& name);
    // The user-default value stored under key as text ("true"/"false", a number or the
    // string), or nothing when the key holds no value.
    static std::optional<std::string> readSavedValue(const std::string& key);

  private:
    Options options_;
};
