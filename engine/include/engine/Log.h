// The engine's debug log: printf-style lines to standard error, which tests can capture.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Writes one formatted line (no trailing newline needed) to the debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects every log line written while it lives (lines still go to standard error
// unless `quiet` is set). Captures nest; the innermost one sees every line too.
class LogCapture {
  public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line equals `text` exactly.
    bool contains(const std::string& text) const;
    // True when some line contains `fragment`.
    bool containsFragment(const std::string& fragment) const;
    void clear() { lines_.clear(); }

  private:
    friend void log(const char* format, ...);
    std::vector<std::string> lines_;
    bool quiet_;
    LogCapture* outer_;
};

}  // namespace engine
