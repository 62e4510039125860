// The stroke matcher: normalisation steps, golden-section angle search and scoring.
#include "Input/GeometricRecognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Input/SampleGestures.h"

namespace FingerRecognizer {

namespace {
// Brings strokes and templates into one normal form and picks the template whose points lie
// nearest on average. recognize() and addTemplate() both go through normalizePath(), so the two
// sides compare only while they share the same settings. recognize() then gets one distance per
// template from distanceAtBestAngle() and turns the smallest into a score. Choose the rotation
// setting before loading templates: stored ones are not normalised again when it changes.
constexpr double ROTATION_SEARCH_RANGE = 45;
}

// These values hang together: scoreDivisor_ is half the diagonal of the 250 square, about 176.8,
// so it must change with squareSide_. sampleCount_ must be above 1, because resample() divides by
// sampleCount_ - 1.
GeometricRecognizer::GeometricRecognizer()
    : sampleCount_(128),
      squareSide_(250),
      scoreDivisor_(0.5 * std::sqrt(250.0 * 250.0 + 250.0 * 250.0)),
      rotationInvariant_(false),
      searchRange_(0),
      searchPrecision_(2.0),
      goldenRatio_(0.5 * (-1.0 + std::sqrt(5.0))) {
    setRotationInvariance(false);
}

void GeometricRecognizer::loadTemplates() {
    // Every item of a station has a recognizer of its own, and the built-in strokes
    // normalise to the same points for each with the same settings: they are worked out
    // once per setting of the rotation invariance (the only one normalising depends on).
    static std::vector<GestureTemplate> builtIn[2];
    std::vector<GestureTemplate>& kept = builtIn[rotationInvariant_ ? 1 : 0];
    if (kept.empty()) {
        // A separate maker keeps templates that were added to this recognizer earlier out of the
        // shared list.
        GeometricRecognizer maker;
        maker.setRotationInvariance(rotationInvariant_);
        Path2D line = SampleGestures::getGestureUpToDownLine();
        maker.addTemplate(INPUT_LINE_DOWN, line);
        std::reverse(line.begin(), line.end());
        maker.addTemplate(INPUT_LINE_UP, line);
        Path2D circle = SampleGestures::getGestureCircle();
        maker.addTemplate(INPUT_CIRCLE, circle);
        std::reverse(circle.begin(), circle.end());
        maker.addTemplate(INPUT_CIRCLE_REVERSE, circle);
        maker.addTemplate(INPUT_SWIPE_RIGHT, SampleGestures::getSwipeRight());
        kept = maker.templates_;
    }
    // Appends rather than replaces: templates added before stay in front, and a second call stores
    // the strokes twice.
    templates_.insert(templates_.end(), kept.begin(), kept.end());
}

void GeometricRecognizer::addTemplate(int kind, Path2D points) {
    GestureTemplate added;
    added.kind = kind;
    added.points = normalizePath(std::move(points));
    templates_.push_back(std::move(added));
}

GestureMatch GeometricRecognizer::recognize(Path2D points) const {
    GestureMatch match;
    if (templates_.empty()) {
        match.kind = INPUT_UNKNOWN;
        match.score = 0;
        return match;
    }
    Path2D normalized = normalizePath(std::move(points));
    double best = std::numeric_limits<double>::max();
    const GestureTemplate* kept = nullptr;
    for (const GestureTemplate& candidate : templates_) {
        double distance = distanceAtBestAngle(normalized, candidate);
        // Strictly closer only: on a tie the template added first stays.
        if (distance < best) {
            best = distance;
            kept = &candidate;
        }
    }
    // Reached when no distance was below the maximum, as with an empty stroke, for which
    // pathDistance() returns that maximum. The score of 1 is then no perfect match, so look at the
    // kind first.
    if (kept == nullptr) {
        match.kind = INPUT_UNKNOWN;
        match.score = 1;
        return match;
    }
    match.kind = kept->kind;
    // With rotation invariance off, a straight downward line is about 126 away from the upward
    // template on average and scores 1 - 126 / 176.8, about 0.29, against it; against the downward
    // one it scores about 1.
    match.score = 1.0 - best / scoreDivisor_;
    return match;
}

void GeometricRecognizer::setRotationInvariance(bool on) {
    rotationInvariant_ = on;
    searchRange_ = on ? ROTATION_SEARCH_RANGE : 0;
}

double GeometricRecognizer::getDistance(const Point2D& a, const Point2D& b) {
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double GeometricRecognizer::pathLength(const Path2D& points) {
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += getDistance(points[i - 1], points[i]);
    }
    return length;
}

Point2D GeometricRecognizer::centroid(const Path2D& points) {
    Point2D sum;
    if (points.empty()) {
        return sum;
    }
    for (const Point2D& point : points) {
        sum.x += point.x;
        sum.y += point.y;
    }
    double count = static_cast<double>(points.size());
    return Point2D(sum.x / count, sum.y / count);
}

GeometricRecognizer::Box GeometricRecognizer::boundingBox(const Path2D& points) {
    Box box;
    if (points.empty()) {
        return box;
    }
    double minX = points[0].x, maxX = points[0].x;
    double minY = points[0].y, maxY = points[0].y;
    for (const Point2D& point : points) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    box.minX = minX;
    box.minY = minY;
    box.width = maxX - minX;
    box.height = maxY - minY;
    return box;
}

double GeometricRecognizer::pathDistance(const Path2D& a, const Path2D& b) {
    // A stroke without length has a single point: compare over what both lists hold.
    size_t count = std::min(a.size(), b.size());
    if (count == 0) {
        return std::numeric_limits<double>::max();
    }
    double sum = 0;
    for (size_t i = 0; i < count; ++i) {
        sum += getDistance(a[i], b[i]);
    }
    return sum / static_cast<double>(count);
}

Path2D GeometricRecognizer::resample(Path2D points) const {
    Path2D output;
    if (points.empty()) {
        return output;
    }
    output.push_back(points[0]);
    double length = pathLength(points);
    // A still finger: every step would be 0 / 0, and a guarded step would insert points at
    // the same place for ever. The stroke is its first point.
    if (!(length > 0)) {
        return output;
    }
    // 128 points have 127 gaps. The vertical template of length 14 gives a step of 14 / 127, about
    // 0.11, so its first segment of length 1 yields nine new points.
    double interval = length / (sampleCount_ - 1);
    double accumulated = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        double d = getDistance(points[i - 1], points[i]);
        // accumulated stays below interval, so a repeated point with d = 0 goes to the else branch
        // and never causes a division by zero.
        if (accumulated + d >= interval) {
            double t = (interval - accumulated) / d;
            Point2D q(points[i - 1].x + t * (points[i].x - points[i - 1].x),
                      points[i - 1].y + t * (points[i].y - points[i - 1].y));
            output.push_back(q);
            // The next step measures from q.
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(i), q);
            accumulated = 0;
        } else {
            accumulated += d;
        }
    }
    // Rounding can leave the sum just short of the last step; the stroke's end then fills the
    // missing 128th point.
    if (output.size() == static_cast<size_t>(sampleCount_ - 1)) {
        output.push_back(points.back());
    }
    return output;
}

Path2D GeometricRecognizer::rotateBy(Path2D points, double angle) {
    Point2D c = centroid(points);
    double cosine = std::cos(angle);
    double sine = std::sin(angle);
    for (Point2D& point : points) {
        double dx = point.x - c.x;
        double dy = point.y - c.y;
        point = Point2D(c.x + dx * cosine - dy * sine, c.y + dx * sine + dy * cosine);
    }
    return points;
}

// Turns the stroke about its centroid until the line from its first point to the centroid runs
// along +x. For a downward line from (0, 0) to (0, 14) the angle is pi / 2, and the first point
// lands at (-7, 7), level with the centroid (0, 7). The direction of drawing is lost by this.
Path2D GeometricRecognizer::rotateToZero(Path2D points) {
    if (points.empty()) {
        return points;
    }
    Point2D c = centroid(points);
    double angle = std::atan2(c.y - points[0].y, c.x - points[0].x);
    return rotateBy(std::move(points), -angle);
}

Path2D GeometricRecognizer::scaleToSquare(Path2D points) const {
    Box box = boundingBox(points);
    // A straight vertical or horizontal stroke is flattened onto the axis.
    for (Point2D& point : points) {
        // Each axis gets its own factor, so proportions are lost; positions are not moved to 0,
        // which is why translateToOrigin() has to follow.
        point.x = box.width != 0 ? point.x * squareSide_ / box.width : 0;
        point.y = box.height != 0 ? point.y * squareSide_ / box.height : 0;
    }
    return points;
}

Path2D GeometricRecognizer::translateToOrigin(Path2D points) {
    Point2D c = centroid(points);
    for (Point2D& point : points) {
        point.x -= c.x;
        point.y -= c.y;
    }
    return points;
}

// The order matters: even spacing keeps the centroid independent of the finger's speed, turning
// must come before the box is measured, and centring comes last because scaling moves the
// centroid.
Path2D GeometricRecognizer::normalizePath(Path2D points) const {
    points = resample(std::move(points));
    if (rotationInvariant_) {
        points = rotateToZero(std::move(points));
    }
    points = scaleToSquare(std::move(points));
    return translateToOrigin(std::move(points));
}

double GeometricRecognizer::distanceAtAngle(const Path2D& points,
                                            const GestureTemplate& gestureTemplate, double angle) {
    return pathDistance(rotateBy(points, angle), gestureTemplate.points);
}

double GeometricRecognizer::distanceAtBestAngle(const Path2D& points,
                                                const GestureTemplate& gestureTemplate) const {
    const double phi = goldenRatio_;
    double start = -searchRange_;
    double end = searchRange_;
    // With a search range of 0 both probes sit at angle 0, the loop is skipped and the plain
    // distance is returned.
    double x1 = phi * start + (1 - phi) * end;
    double f1 = distanceAtAngle(points, gestureTemplate, x1);
    double x2 = (1 - phi) * start + phi * end;
    double f2 = distanceAtAngle(points, gestureTemplate, x2);
    // Each pass keeps about 0.618 of the interval. As phi * phi = 1 - phi, the surviving probe
    // falls where the next pass needs one, so just one new distance is worked out. A width of 90
    // takes eight passes to drop below 2.
    while (std::fabs(end - start) > searchPrecision_) {
        if (f1 < f2) {
            end = x2;
            x2 = x1;
            f2 = f1;
            x1 = phi * start + (1 - phi) * end;
            f1 = distanceAtAngle(points, gestureTemplate, x1);
        } else {
            start = x1;
            x1 = x2;
            f1 = f2;
            x2 = (1 - phi) * start + phi * end;
            f2 = distanceAtAngle(points, gestureTemplate, x2);
        }
    }
    return std::min(f1, f2);
}

}  // namespace FingerRecognizer
