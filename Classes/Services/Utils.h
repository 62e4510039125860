// Number formatting (plain and grouped counters) and the online-reward countdown's
// 13-character local-time stamp (year, day of year, hour, minute, second).
#pragma once

#include <string>

class Utils {
  public:
    static std::string toStringFromInt(int n);
    // The decimal text with a "," after every group of `digits` digits counted from the
    // right: (1234567, 3) gives "1,234,567", (123, 3) "123". The sign stays in front; a
    // group size below 1 gives the plain text.
    static std::string toStringFromIntForDigits(int n, int digits);
    // Decimal value at the start of the text (sign allowed); 0 for null or no digits.
    static int toInt(const char* text);
    static int toInt(const std::string& text) { return toInt(text.c_str()); }
    // n <= 0 gives all zeros; otherwise left-padded with zeros to the width.
    static std::string toStringForTime0000Int(int n);
    static std::string toStringForTime000Int(int n);
    static std::string toStringForTime00Int(int n);
    // Now, as "YYYYDDDHHMMSS" with the 0-based day of the year.
    static std::string getSystemTimeFormatForDay();
    // Seconds from the stamp to now (a year counts 365 days) when limit is 0; otherwise
    // the time left to the limit, or 0 once it has passed.
    static int getSecondDistanceDate(const std::string& stamp, int limitSeconds);
};
