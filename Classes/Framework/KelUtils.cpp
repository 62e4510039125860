// Parsing and printing of the point and brace-list text forms.
#include "Framework/KelUtils.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"

namespace kel {

// Converts points, sizes and integer lists to and from their brace text. Sizes are read through
// toPoint, while integer lists go through SplitString and then toInt piece by piece. Unreadable
// text ends in zeros or an empty list, not in an error the caller has to handle.
std::string KelUtils::pointToString(const engine::Vec2& point) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "{%f,%f}", point.x, point.y);
    return buffer;
}

engine::Vec2 KelUtils::toPoint(const char* text) {
    float x = 0;
    float y = 0;
    // Both numbers must convert. The closing brace is not part of the count, so "{3,4" still reads
    // as (3, 4).
    if (text == nullptr || std::sscanf(text, "{%g,%g}", &x, &y) != 2) {
        return engine::Vec2::ZERO;
    }
    return engine::Vec2(x, y);
}

engine::Size KelUtils::toCCSize(const char* text) {
    engine::Vec2 point = toPoint(text);
    return engine::Size(point.x, point.y);
}

std::vector<std::string> KelUtils::SplitString(const std::string& text,
                                               const std::string& separator) {
    std::vector<std::string> pieces;
    if (text.empty() || text[0] != '{') {
        return pieces;
    }
    // Without a closing brace the whole rest of the text is the content.
    size_t close = text.find('}', 1);
    std::string content =
        text.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (content.size() > LIST_CONTENT_MAX) {
        engine::log("KelUtils: list \"%s\" is longer than %zu characters; the rest is dropped",
                    text.c_str(), LIST_CONTENT_MAX);
        content.resize(LIST_CONTENT_MAX);
    }
    // Has to come before the separator is appended, or "{}" would yield one empty piece.
    if (content.empty()) {
        return pieces;
    }
    if (separator.empty()) {
        pieces.push_back(content);
        return pieces;
    }
    // The separator appended to the content closes the last piece like the others.
    content += separator;
    size_t start = 0;
    size_t at;
    // With "," the content "1,,2" has become "1,,2," here and gives "1", "" and "2".
    while ((at = content.find(separator, start)) != std::string::npos) {
        pieces.push_back(content.substr(start, at - start));
        start = at + separator.size();
    }
    return pieces;
}

std::vector<int> KelUtils::SplitStringToInt(const std::string& text, const std::string& separator) {
    std::vector<int> values;
    for (const std::string& piece : SplitString(text, separator)) {
        values.push_back(toInt(piece));
    }
    return values;
}

int KelUtils::toInt(const std::string& text) {
    long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, 2147483648 is caught here and gives 0 instead of being narrowed by
    // the cast.
    if (value > 2147483647L || value < -2147483647L - 1) {
        return 0;
    }
    return static_cast<int>(value);
}

}  // namespace kel
