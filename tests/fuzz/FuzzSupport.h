// What every fuzz target does around one input: logs captured quietly, strict-content
// reports forgotten and the objects the input made released before the next one.
#pragma once

#include <cstdlib>

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"

namespace fuzz {

class InputScope {
  public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

  private:
    // BD_FUZZ_LOG=1 prints the log lines, to see what a saved input makes the readers say.
    engine::LogCapture log_{std::getenv("BD_FUZZ_LOG") == nullptr};
    engine::AutoreleasePool pool_;
};

}  // namespace fuzz
