// The engine's debug log: printf-style lines to standard error, which tests can capture.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Writes one formatted line (no trailing newline needed) to the debug log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Collects the log lines written while it lives (lines still go to standard error
// unless `quiet` is set). Captures nest; the innermost one sees every line too. A capture
// with a line limit keeps a window of at least the last `keepLines` lines, so a long run
// holds bounded memory; it also counts each distinct line (the first DISTINCT_LINES of
// them), so a line that left the window is still found and counted.
class LogCapture {
  public:
    static constexpr size_t KEEP_ALL_LINES = 0;
    static constexpr size_t DISTINCT_LINES = 1024;

    explicit LogCapture(bool quiet = true, size_t keepLines = KEEP_ALL_LINES);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines of the window, oldest first.
    const std::vector<std::string>& lines() const { return lines_; }
    // True when some line equals `text` exactly.
    bool contains(const std::string& text) const;
    // True when some line contains `fragment`.
    bool containsFragment(const std::string& fragment) const;
    // How many lines equal `text`: exact for lines among the first DISTINCT_LINES distinct
    // ones, else those still in the window.
    size_t count(const std::string& text) const;
    void clear();
    // Lines written while the capture lived that fell out of its window.
    size_t droppedLines() const { return dropped_; }
    // Hands every line kept from now on to `sink` as well (a log file written as the run
    // goes, so a long run keeps its whole log on disk and only the window in memory).
    void setLineSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  private:
    friend void log(const char* format, ...);
    void keep(const std::string& line);

    std::vector<std::string> lines_;
    // Only a capture with a window counts: a capture of every line can count its own.
    std::map<std::string, size_t> counts_;
    size_t keepLines_;
    size_t dropped_ = 0;
    std::function<void(const std::string&)> sink_;
    bool quiet_;
    LogCapture* outer_;
};

}  // namespace engine
