// The built-in stroke templates.
#include "Input/SampleGestures.h"

namespace FingerRecognizer {

// Lists the raw points that loadTemplates() turns into the built-in strokes. Their order is the
// direction of drawing, and reversing the line and the circle gives the opposite strokes; spacing
// and size do not matter, since resampling and scaling even them out.
Path2D SampleGestures::getGestureUpToDownLine() {
    Path2D path;
    for (int y = 0; y <= 14; ++y) {
        path.emplace_back(0, y);
    }
    return path;
}

Path2D SampleGestures::getGestureCircle() {
    static const int POINTS[][2] = {
        {127, 141}, {124, 140}, {120, 139}, {118, 139}, {116, 139}, {111, 140}, {109, 141},
        {104, 144}, {100, 147}, {96, 152},  {93, 157},  {90, 163},  {87, 169},  {85, 175},
        {83, 181},  {82, 190},  {82, 195},  {83, 200},  {84, 205},  {88, 213},  {91, 216},
        {96, 219},  {103, 222}, {108, 224}, {111, 224}, {120, 224}, {133, 223}, {142, 222},
        {152, 218}, {160, 214}, {167, 210}, {173, 204}, {178, 198}, {179, 196}, {182, 188},
        {182, 177}, {178, 167}, {170, 150}, {163, 138}, {152, 130}, {143, 129}, {140, 131},
        {129, 136}, {126, 139}};
    Path2D path;
    for (const auto& point : POINTS) {
        path.emplace_back(point[0], point[1]);
    }
    return path;
}

Path2D SampleGestures::getSwipeRight() {
    Path2D path;
    // 80 .. 200, then 200 again and on to 280.
    for (int x = 80; x <= 200; x += 10) {
        path.emplace_back(x, 0);
    }
    // The second 200 makes a segment of length 0, which adds nothing to the path length of 400 and
    // so leaves the resampled points as they are.
    for (int x = 200; x <= 280; x += 10) {
        path.emplace_back(x, 0);
    }
    // Back to the left.
    for (int x = 270; x >= 80; x -= 10) {
        path.emplace_back(x, 0);
    }
    return path;
}

}  // namespace FingerRecognizer
