// Fuzzes the stroke recognizer: after one flag byte, every four bytes are a touch point
// (two signed 16-bit numbers in eighths of a point), matched against the built-in
// templates as the touch manager does.
#include <cmath>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "Input/GeometricRecognizer.h"

namespace {

double coordinate(const uint8_t* bytes) {
    auto raw = static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
    return raw / 8.0;
}

bool isTemplateKind(int kind) {
    using namespace FingerRecognizer;
    return kind == INPUT_LINE_DOWN || kind == INPUT_LINE_UP || kind == INPUT_CIRCLE ||
           kind == INPUT_CIRCLE_REVERSE || kind == INPUT_SWIPE_RIGHT;
}

}  // namespace

namespace fuzz {

int stroke(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    InputScope scope;
    FingerRecognizer::GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    recognizer.setRotationInvariance((data[0] & 1) != 0);
    FingerRecognizer::Path2D points;
    for (size_t i = 1; i + 4 <= size; i += 4)
        points.emplace_back(coordinate(data + i), coordinate(data + i + 2));
    if (points.empty())
        return 0;

    FingerRecognizer::Path2D resampled = recognizer.resample(points);
    if (resampled.empty() || resampled.size() > size_t(recognizer.getSampleCount()))
        fail("the resampled stroke has no points or too many");
    FingerRecognizer::GestureMatch match = recognizer.recognize(points);
    // A score may be low or negative, never undefined; the kind is always a template's.
    if (std::isnan(match.score))
        fail("the match score is not a number");
    if (!isTemplateKind(match.kind))
        fail("the match names no template");
    return 0;
}

}  // namespace fuzz

BD_FUZZ_ENTRY(fuzz::stroke)
