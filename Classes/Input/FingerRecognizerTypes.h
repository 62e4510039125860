// The plain data of the stroke recognizer: points, the input kinds reported to items,
// the stored templates and the result of a match.
#pragma once

#include <vector>

namespace FingerRecognizer {

struct Point2D {
    double x = 0;
    double y = 0;
    Point2D() = default;
    Point2D(double xValue, double yValue) : x(xValue), y(yValue) {}
};

using Path2D = std::vector<Point2D>;

// Input kinds as they travel through the item callbacks (plain ints): the touch manager
// makes the clicks, the recognizer the strokes.
enum E_INPUT_KIND {
    INPUT_CLICK = 0,
    INPUT_DOUBLE_CLICK = 1,
    INPUT_LINE_DOWN = 2,
    INPUT_LINE_UP = 3,
    INPUT_CIRCLE = 14,
    INPUT_CIRCLE_REVERSE = 15,
    INPUT_SWIPE_RIGHT = 33,
    INPUT_UNKNOWN = 34,
};

// A template after normalisation.
struct GestureTemplate {
    int kind = INPUT_UNKNOWN;
    Path2D points;
};

struct GestureMatch {
    int kind = INPUT_UNKNOWN;
    double score = 0;
};

}  // namespace FingerRecognizer
