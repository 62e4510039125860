/*
 * Keeps one process-wide switch, off at start, that skeleton drawing reads before labelling its
 * placeholder figure.
 */
#include "engine/FigureDebug.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<bool> enabledFlag{false};

}  // namespace

void FigureDebug::setEnabled(bool enabled) {
    enabledFlag = enabled;
}

bool FigureDebug::isEnabled() {
    return enabledFlag;
}

}  // namespace engine
