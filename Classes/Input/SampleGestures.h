// The raw point lists of the built-in stroke templates, in view coordinates (y down).
#pragma once

#include "Input/FingerRecognizerTypes.h"

namespace FingerRecognizer {

class SampleGestures {
  public:
    // (0, 0) .. (0, 14): a straight line drawn downward.
    static Path2D getGestureUpToDownLine();
    // 44 points starting at the top, down the left side, along the bottom, up the right.
    static Path2D getGestureCircle();
    // Right from x = 80 to 280 along y = 0 (200 given twice), then back to 80.
    static Path2D getSwipeRight();
};

}  // namespace FingerRecognizer
