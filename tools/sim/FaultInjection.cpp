// The injected faults of the replay tests.
#include "FaultInjection.h"

#include <cstdio>
#include <cstdlib>

#include "Services/SaveManage.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "strategies/Strategy.h"

bool FaultInjection::fromEnvironment(std::optional<FaultInjection>& fault, std::string& error) {
    const char* text = std::getenv(ENVIRONMENT_NAME);
    // Cleared before parsing, so a caller's earlier fault does not outlive an unset variable or a
    // text that parse refuses.
    fault.reset();
    if (!text || !*text)
        return true;
    return parse(text, fault, error);
}

bool FaultInjection::parse(const std::string& text, std::optional<FaultInjection>& fault,
                           std::string& error) {
    size_t first = text.find(':');
    // In "coins:Menu:30" the colons are at 5 and 10, so the name is the 4 characters from 6. With
    // no colon both stay npos, and testing second alone catches it.
    size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    FaultInjection made;
    std::string kind = text.substr(0, first);
    if (second == std::string::npos || (kind != "coins" && kind != "crash")) {
        error = std::string(ENVIRONMENT_NAME) + " wants coins:SCREEN:FRAMES or crash:SCREEN:FRAMES";
        return false;
    }
    made.kind_ = kind == "coins" ? Kind::COINS : Kind::CRASH;
    std::string name = text.substr(first + 1, second - first - 1);
    made.screen_ = StrategyRegistry::byName(name);
    if (!made.screen_) {
        error = std::string(ENVIRONMENT_NAME) + ": no screen named " + name;
        return false;
    }
    char* end = nullptr;
    std::string frames = text.substr(second + 1);
    made.frames_ = std::strtol(frames.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "30x" or a further colon is refused;
    // empty text needs its own test, as end then already points at the terminator.
    if (frames.empty() || *end != '\0' || made.frames_ < 0) {
        error = std::string(ENVIRONMENT_NAME) + " wants a number of frames, not " + frames;
        return false;
    }
    fault = made;
    return true;
}

void FaultInjection::afterFrame(uint64_t frame) {
    // Needs a fault made by parse, as screen_ is null by default. Frames without the screen are
    // not counted, but do not reset the count either.
    if (done_ || !screen_->find(engine::Director::getInstance()->getRunningScene()))
        return;
    // With 3 the fault comes on the third counted frame; 0 and 1 both mean the first.
    if (++seen_ < frames_)
        return;
    done_ = true;
    if (kind_ == Kind::COINS) {
        // Straight into the store: the game's own writes keep coins within their bounds.
        engine::UserDefault::getInstance()->setInteger64ForKey(
            SaveMapping::getSaveKey(SAVE_ID_INT_COIN), -1);
        return;
    }
    std::fprintf(stderr, "burgerday-sim: injected crash on %s at frame %llu\n",
                 screen_->name().c_str(), static_cast<unsigned long long>(frame));
    std::fflush(stderr);
    std::abort();
}
