// The debug log: formats a line, hands it to the active captures and standard error.
#include "engine/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
// Formats each message before taking the mutex, then passes the finished line along the chain of
// captures, from innermostCapture outward through outer_. A capture links itself in when
// constructed and unlinks when destroyed, under the same mutex. Each keeps a window of recent
// lines and, when that window is limited, a table of counts per text, which the queries consult
// together.
std::mutex& logMutex() {
    static std::mutex mutex;
    return mutex;
}
LogCapture* innermostCapture = nullptr;
}  // namespace

void log(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string line;
    // vsnprintf returns the length the whole text needs without its terminator: 1023 still fits
    // the buffer, 1024 has already lost a character.
    if (length >= static_cast<int>(sizeof buffer)) {
        // Long lines are formatted a second time into a buffer of the right size.
        line.resize(static_cast<size_t>(length) + 1);
        // The first pass used up args, so the list has to be started again.
        va_start(args, format);
        std::vsnprintf(&line[0], line.size(), format, args);
        va_end(args);
        line.resize(static_cast<size_t>(length));
    } else if (length > 0) {
        line.assign(buffer, static_cast<size_t>(length));
    }
    // The printing below adds its own newline, and captures compare whole lines without one.
    while (!line.empty() && line.back() == '\n')
        line.pop_back();

    std::lock_guard<std::mutex> lock(logMutex());
    bool print = true;
    // Only the innermost capture decides about printing; a quiet one further out has no say while
    // a louder one is nested in it.
    if (innermostCapture)
        print = !innermostCapture->quiet_;
    for (LogCapture* capture = innermostCapture; capture; capture = capture->outer_) {
        capture->keep(line);
    }
    if (print)
        std::fprintf(stderr, "%s\n", line.c_str());
}

LogCapture::LogCapture(bool quiet, size_t keepLines) : keepLines_(keepLines), quiet_(quiet) {
    std::lock_guard<std::mutex> lock(logMutex());
    outer_ = innermostCapture;
    innermostCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    // Captures normally end innermost first; unlink from anywhere in the chain anyway.
    LogCapture** link = &innermostCapture;
    // Walking the links rather than the captures lets the head and a middle entry be unlinked by
    // the same assignment.
    while (*link && *link != this)
        link = &(*link)->outer_;
    if (*link)
        *link = outer_;
}

void LogCapture::keep(const std::string& line) {
    // The sink runs while log() holds the mutex, which is not recursive, so it must not log or
    // create or destroy a capture.
    if (sink_)
        sink_(line);
    // The window is trimmed by half at a time, so a line costs amortised O(1).
    if (keepLines_ != KEEP_ALL_LINES && lines_.size() >= 2 * keepLines_) {
        // With keepLines_ at 100, the 201st line finds 200 stored, drops the oldest 100 and leaves
        // 101.
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(keepLines_));
        dropped_ += keepLines_;
    }
    lines_.push_back(line);
    if (keepLines_ == KEEP_ALL_LINES)
        return;
    // Once the table is full, new texts are no longer counted, but those already in it still are.
    auto found = counts_.find(line);
    if (found != counts_.end())
        ++found->second;
    else if (counts_.size() < DISTINCT_LINES)
        counts_.emplace(line, 1);
}

bool LogCapture::contains(const std::string& text) const {
    return counts_.count(text) > 0 || std::find(lines_.begin(), lines_.end(), text) != lines_.end();
}

bool LogCapture::containsFragment(const std::string& fragment) const {
    auto has = [&](const std::string& line) { return line.find(fragment) != std::string::npos; };
    return std::any_of(lines_.begin(), lines_.end(), has) ||
           std::any_of(counts_.begin(), counts_.end(),
                       [&](const auto& entry) { return has(entry.first); });
}

size_t LogCapture::count(const std::string& text) const {
    auto found = counts_.find(text);
    if (found != counts_.end())
        return found->second;
    // Reached when everything is kept, or when the table had no room for this text; then only the
    // lines still in the window count.
    return size_t(std::count(lines_.begin(), lines_.end(), text));
}

void LogCapture::clear() {
    lines_.clear();
    counts_.clear();
}

}  // namespace engine
