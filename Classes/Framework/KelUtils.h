// Text forms shared by the tables and saved positions: points and sizes "{x,y}" and
// integer lists "{1,2,3}".
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace kel {

class KelUtils {
  public:
    // Longest content read between the braces of a list.
    static constexpr size_t LIST_CONTENT_MAX = 127;

    // "{%f,%f}": six decimals each.
    static std::string pointToString(const engine::Vec2& point);
    // Reads "{%g,%g}"; null, "null" or anything unreadable gives (0, 0).
    static engine::Vec2 toPoint(const char* text);
    static engine::Vec2 toPoint(const std::string& text) { return toPoint(text.c_str()); }
    // The same text form read as a size; unreadable gives the zero size.
    static engine::Size toCCSize(const char* text);
    static engine::Size toCCSize(const std::string& text) { return toCCSize(text.c_str()); }

    // The pieces between separators of the content after "{" up to the first "}",
    // empty pieces included. No leading "{" or nothing between the braces: empty list.
    static std::vector<std::string> SplitString(const std::string& text,
                                                const std::string& separator = ",");
    // SplitString with every piece read as a decimal integer (no number gives 0).
    static std::vector<int> SplitStringToInt(const std::string& text,
                                             const std::string& separator = ",");
    // One decimal integer; text that is no number gives 0.
    static int toInt(const std::string& text);
};

}  // namespace kel
