// Grouped counter texts: a "," after every group of digits counted from the right.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Services/Utils.h"

TEST(UtilsTest, GroupsDigitsFromTheRight) {
    struct Case {
        int value;
        int digits;
        const char* text;
    };
    for (Case c : {Case{1234567, 3, "1,234,567"}, Case{123456, 3, "123,456"}, Case{123, 3, "123"},
                   Case{1000, 3, "1,000"}, Case{999, 3, "999"}, Case{0, 3, "0"},
                   Case{12345, 2, "1,23,45"}, Case{12, 1, "1,2"},
                   // The sign is no digit: it stays in front of the first group.
                   Case{-1234, 3, "-1,234"}, Case{-123, 3, "-123"},
                   Case{INT_MIN, 3, "-2,147,483,648"}, Case{INT_MAX, 3, "2,147,483,647"},
                   // No group size: the plain text.
                   Case{1234, 0, "1234"}, Case{1234, -2, "1234"}}) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.digits));
        EXPECT_EQ(Utils::toStringFromIntForDigits(c.value, c.digits), c.text);
    }
}
