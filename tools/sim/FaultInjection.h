// A fault put into a run on purpose, so that tests can show a failure found by the
// monkey replays: BURGERDAY_SIM_FAULT=KIND:SCREEN:FRAMES makes KIND happen once SCREEN
// has been up for FRAMES frames. "coins" sets the coins to -1 (an invariant fails);
// "crash" aborts the process as a crash would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class Strategy;

class FaultInjection {
  public:
    enum class Kind { COINS, CRASH };
    static constexpr const char* ENVIRONMENT_NAME = "BURGERDAY_SIM_FAULT";

    // The fault the environment asks for: nothing when it asks for none, false (and why)
    // when it cannot be read.
    static bool fromEnvironment(std::optional<FaultInjection>& fault, std::string& error);
    static bool parse(const std::string& text, std::optional<FaultInjection>& fault,
                      std::string& error);
    // Counts the frame and lets the fault happen when its time has come.
    void afterFrame(uint64_t frame);

  private:
    Kind kind_ = Kind::COINS;
    Strategy* screen_ = nullptr;
    long frames_ = 0;
    long seen_ = 0;
    bool done_ = false;
};
