// Number formatting and the online-reward countdown's time stamps.
#include "Services/Utils.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/Clock.h"

namespace {

std::string padded(int n, int width) {
    if (n <= 0)
        return std::string(static_cast<size_t>(width), '0');
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", width, n);
    return text;
}

// The field of the stamp, or "" when the stamp is too short (reads as 0).
std::string field(const std::string& stamp, size_t position, size_t length) {
    return position < stamp.size() ? stamp.substr(position, length) : std::string();
}

}  // namespace

std::string Utils::toStringFromInt(int n) {
    return std::to_string(n);
}

std::string Utils::toStringFromIntForDigits(int n, int digits) {
    std::string text = toStringFromInt(n);
    if (digits < 1)
        return text;
    // Only the digits are grouped: "-1234" reads "-1,234", never "-,1234".
    size_t first = text[0] == '-' ? 1 : 0;
    size_t count = text.size() - first;
    std::string grouped = text.substr(0, first);
    const size_t group = static_cast<size_t>(digits);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % group == 0)
            grouped += ',';
        grouped += text[first + i];
    }
    return grouped;
}

int Utils::toInt(const char* text) {
    if (!text)
        return 0;
    // Read as a long and clamped, so a long run of digits cannot overflow.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

std::string Utils::toStringForTime0000Int(int n) {
    return padded(n, 4);
}
std::string Utils::toStringForTime000Int(int n) {
    return padded(n, 3);
}
std::string Utils::toStringForTime00Int(int n) {
    return padded(n, 2);
}

std::string Utils::getSystemTimeFormatForDay() {
    std::tm now = engine::Clock::localTime();
    return toStringForTime0000Int(now.tm_year + 1900) + toStringForTime000Int(now.tm_yday) +
           toStringForTime00Int(now.tm_hour) + toStringForTime00Int(now.tm_min) +
           toStringForTime00Int(now.tm_sec);
}

int Utils::getSecondDistanceDate(const std::string& stamp, int limitSeconds) {
    std::tm now = engine::Clock::localTime();
    long long year = toInt(field(stamp, 0, 4));
    long long yday = toInt(field(stamp, 4, 3));
    long long hour = toInt(field(stamp, 7, 2));
    long long minute = toInt(field(stamp, 9, 2));
    long long second = toInt(field(stamp, 11, 2));
    // Kept as designed: a year always counts 365 days, as the stamp has no calendar.
    // Computed wide: a damaged stamp (year 0) must not overflow.
    long long elapsed = (now.tm_year + 1900 - year) * 31536000LL + (now.tm_yday - yday) * 86400LL +
                        (now.tm_hour - hour) * 3600LL + (now.tm_min - minute) * 60LL +
                        (now.tm_sec - second);
    if (elapsed > INT_MAX)
        elapsed = INT_MAX;
    if (elapsed < INT_MIN)
        elapsed = INT_MIN;
    if (limitSeconds == 0)
        return static_cast<int>(elapsed);
    long long left = elapsed < limitSeconds ? limitSeconds - elapsed : 0;
    return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}
