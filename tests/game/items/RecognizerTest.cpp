// The stroke recognizer: template matches, flattened straight strokes, strokes without
// length, ties and the scores the touch manager's threshold depends on.
#include <gtest/gtest.h>

#include <cmath>

#include "Input/GeometricRecognizer.h"
#include "Input/SampleGestures.h"

using namespace FingerRecognizer;

namespace {

// Feeds made-up and sample strokes to the recognizer and checks which kind wins and with what
// score. Straight strokes come from line(), the curved ones from SampleGestures, and reversed()
// turns either kind of stroke round. Tests of the built-in templates start from loaded(); those
// that need their own templates, or none, use a bare recognizer, which knows nothing until
// templates are loaded or added. The last test sets the rotation option before it fills a
// recognizer, since templates are normalised under the option in force.
GeometricRecognizer loaded() {
    GeometricRecognizer recognizer;
    recognizer.loadTemplates();
    return recognizer;
}

// Both ends are included, so n points make n - 1 equal steps: 25 points over a length of 30 lie
// 1.25 apart. At least two points are needed, as one would divide zero by zero.
Path2D line(Point2D from, Point2D to, int points) {
    Path2D path;
    for (int i = 0; i < points; ++i) {
        double t = static_cast<double>(i) / (points - 1);
        path.emplace_back(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    return path;
}

// Takes a copy, so the caller's stroke keeps its own order.
Path2D reversed(Path2D path) {
    return Path2D(path.rbegin(), path.rend());
}

}  // namespace

TEST(GeometricRecognizer, WithoutTemplatesEveryStrokeIsUnknownWithScoreZero) {
    GeometricRecognizer recognizer;
    // An empty template list is a valid state that gives a result, not an error.
    GestureMatch match = recognizer.recognize(line({0, 0}, {0, 100}, 20));
    EXPECT_EQ(match.kind, INPUT_UNKNOWN);
    EXPECT_EQ(match.score, 0);
}

TEST(GeometricRecognizer, BuiltInTemplatesComeInTheirOrder) {
    GeometricRecognizer recognizer = loaded();
    std::vector<int> kinds;
    for (const GestureTemplate& added : recognizer.getTemplates()) {
        kinds.push_back(added.kind);
        EXPECT_EQ(added.points.size(), 128u);
    }
    // The order counts because equal distances go to the earlier template. The literal numbers
    // also pin the values of the kinds, which the touch manager's tests compare as plain integers.
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 14, 15, 33}));
}

TEST(GeometricRecognizer, RepeatingATemplateScoresOne) {
    GeometricRecognizer recognizer = loaded();
    struct Case {
        Path2D points;
        int kind;
    } cases[] = {
        {SampleGestures::getGestureUpToDownLine(), INPUT_LINE_DOWN},
        {reversed(SampleGestures::getGestureUpToDownLine()), INPUT_LINE_UP},
        {SampleGestures::getGestureCircle(), INPUT_CIRCLE},
        {reversed(SampleGestures::getGestureCircle()), INPUT_CIRCLE_REVERSE},
        {SampleGestures::getSwipeRight(), INPUT_SWIPE_RIGHT},
    };
    for (const Case& c : cases) {
        // The stroke goes through the same preparation as the template made from it, so only
        // rounding can keep the distance from zero.
        GestureMatch match = recognizer.recognize(c.points);
        EXPECT_EQ(match.kind, c.kind);
        EXPECT_NEAR(match.score, 1.0, 1e-9) << "kind " << c.kind;
    }
}

TEST(GeometricRecognizer, VerticalStrokesOfAnyLengthAreLinesDownOrUp) {
    GeometricRecognizer recognizer = loaded();
    // Neither size nor position may change the score: a stroke from y 100 to 130 must match as
    // well as one from 100 to 1000. These strokes also have no width at all.
    for (double length : {30.0, 200.0, 900.0}) {
        // Down the screen is y growing (view coordinates).
        Path2D down = line({400, 100}, {400, 100 + length}, 25);
        GestureMatch matchDown = recognizer.recognize(down);
        EXPECT_EQ(matchDown.kind, INPUT_LINE_DOWN) << length;
        EXPECT_NEAR(matchDown.score, 1.0, 1e-6) << length;

        GestureMatch matchUp = recognizer.recognize(reversed(down));
        EXPECT_EQ(matchUp.kind, INPUT_LINE_UP) << length;
        EXPECT_NEAR(matchUp.score, 1.0, 1e-6) << length;
    }
}

TEST(GeometricRecognizer, StrokesWithoutLengthMatchAsOnePointWithoutError) {
    GeometricRecognizer recognizer = loaded();
    // A single move, and a still finger reporting the same place many times.
    for (const Path2D& still : {Path2D{{300, 200}}, Path2D(40, Point2D(300, 200))}) {
        // With a path length of zero there is no interval to step along, so one point comes back
        // in place of the usual 128.
        Path2D resampled = recognizer.resample(still);
        ASSERT_EQ(resampled.size(), 1u);
        Path2D normalized = recognizer.normalizePath(still);
        ASSERT_EQ(normalized.size(), 1u);
        EXPECT_EQ(normalized[0].x, 0);
        EXPECT_EQ(normalized[0].y, 0);

        GestureMatch match = recognizer.recognize(still);
        EXPECT_FALSE(std::isnan(match.score));
        EXPECT_NEAR(match.score, 0.42, 0.015);
        // Even the top of the tolerance above, 0.435, stays under 0.5, a bound at which the touch
        // manager's test expects a weak stroke to be reported as unknown.
        EXPECT_LE(match.score, 0.5);
    }
}

TEST(GeometricRecognizer, HorizontalDiagonalAndCircleStrokes) {
    GeometricRecognizer recognizer = loaded();
    struct Case {
        const char* name;
        Path2D points;
        int kind;
        double score;
    } cases[] = {
        {"right", line({100, 300}, {600, 300}, 30), INPUT_SWIPE_RIGHT, 0.52},
        {"left", line({600, 300}, {100, 300}, 30), INPUT_SWIPE_RIGHT, 0.52},
        {"diagonal", line({100, 100}, {400, 400}, 30), INPUT_LINE_DOWN, 0.64},
    };
    // Left and right give the same kind and score, so a horizontal stroke's direction can't be
    // read from the match. At 0.52 with a tolerance of 0.01 both stay just above 0.5.
    for (const Case& c : cases) {
        GestureMatch match = recognizer.recognize(c.points);
        EXPECT_EQ(match.kind, c.kind) << c.name;
        EXPECT_NEAR(match.score, c.score, 0.01) << c.name;
    }
}

TEST(GeometricRecognizer, OnEqualDistancesTheTemplateAddedFirstWins) {
    GeometricRecognizer recognizer;
    Path2D shape = line({0, 0}, {50, 80}, 10);
    recognizer.addTemplate(7, shape);
    recognizer.addTemplate(9, shape);
    // Seventeen points against the templates' ten: resampling evens out the counts, so both
    // templates are equally far away and only their order decides.
    GestureMatch match = recognizer.recognize(line({0, 0}, {50, 80}, 17));
    EXPECT_EQ(match.kind, 7);
}

TEST(GeometricRecognizer, ResampledStrokesHaveTheSampleCountAndKeepTheirEnds) {
    GeometricRecognizer recognizer;
    Path2D stroke = SampleGestures::getGestureCircle();
    Path2D resampled = recognizer.resample(stroke);
    ASSERT_EQ(resampled.size(), 128u);
    // The first point is carried over unchanged, while the last may differ by the rounding
    // gathered along the way.
    EXPECT_EQ(resampled.front().x, stroke.front().x);
    EXPECT_NEAR(resampled.back().x, stroke.back().x, 1e-6);
    EXPECT_NEAR(resampled.back().y, stroke.back().y, 1e-6);
    // Even spacing: every step is one interval.
    double interval = GeometricRecognizer::pathLength(stroke) / 127;
    // 128 samples leave 127 gaps. The interval is measured along the curve, and the straight
    // distance between two samples can cut a bend, so it may be shorter but not longer.
    for (size_t i = 1; i < resampled.size(); ++i) {
        EXPECT_LE(GeometricRecognizer::getDistance(resampled[i - 1], resampled[i]),
                  interval + 1e-6);
    }
}

// The built-in templates are the sample strokes normalised under the recognizer's own
// rotation setting, whichever setting loaded them first and however often they are loaded.
TEST(GeometricRecognizer, BuiltInTemplatesFollowTheRotationSetting) {
    // The setting goes back and forth so that templates kept from a load under the other setting
    // would show up as a mismatch.
    for (bool invariant : {true, false, true, false}) {
        GeometricRecognizer loadedOnes;
        loadedOnes.setRotationInvariance(invariant);
        loadedOnes.loadTemplates();
        GeometricRecognizer addedOnes;
        addedOnes.setRotationInvariance(invariant);
        const Path2D down = SampleGestures::getGestureUpToDownLine();
        const Path2D circle = SampleGestures::getGestureCircle();
        // Added in the order of the built-in list, because the two lists are compared index by
        // index.
        addedOnes.addTemplate(INPUT_LINE_DOWN, down);
        addedOnes.addTemplate(INPUT_LINE_UP, reversed(down));
        addedOnes.addTemplate(INPUT_CIRCLE, circle);
        addedOnes.addTemplate(INPUT_CIRCLE_REVERSE, reversed(circle));
        addedOnes.addTemplate(INPUT_SWIPE_RIGHT, SampleGestures::getSwipeRight());
        const auto& got = loadedOnes.getTemplates();
        const auto& want = addedOnes.getTemplates();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, want[i].kind);
            ASSERT_EQ(got[i].points.size(), want[i].points.size());
            for (size_t p = 0; p < got[i].points.size(); ++p) {
                // Exact equality is right here, since both sides run the same arithmetic on the
                // same strokes.
                ASSERT_EQ(got[i].points[p].x, want[i].points[p].x) << "template " << i;
                ASSERT_EQ(got[i].points[p].y, want[i].points[p].y) << "template " << i;
            }
        }
    }
}
