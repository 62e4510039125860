// One launched game of the runner: its save directory and store, the headless harness,
// the host, the launch with a known seed, and the input path.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "HostLauncher.h"
#include "engine/Geometry.h"

namespace engine::headless {
class Harness;
}
class SimInput;

class SimSession {
  public:
    struct Settings {
        engine::Size frameSize{1280, 720};
        // Nothing: a seed is drawn from the system, so the run can still be recorded.
        std::optional<long> seed;
        // Empty: a fresh temporary directory, removed at the end.
        std::string saveDir;
        // Empty: ./res when present, else the repository's res/.
        std::string resDir;
        // NONE: no Java VM; otherwise the game is loaded and started through the launcher.
        HostLauncher::Kind host = HostLauncher::Kind::NONE;
        std::string hostAnswers;
    };

    // Launches at once; check launched() before use. Messages go to `err`.
    SimSession(const Settings& settings, std::ostream& err);
    ~SimSession();
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    bool launched() const { return launched_; }
    long seed() const { return seed_; }
    const engine::Size& frameSize() const { return settings_.frameSize; }
    // The content pack the game was launched on.
    const std::string& resDir() const { return resDir_; }
    engine::headless::Harness& harness() { return *harness_; }
    SimInput& input() { return *input_; }

  private:
    Settings settings_;
    std::string saveDir_;
    std::string resDir_;
    bool temporarySaves_ = false;
    bool launched_ = false;
    long seed_ = 0;
    std::unique_ptr<engine::headless::Harness> harness_;
    std::unique_ptr<SimInput> input_;
};
