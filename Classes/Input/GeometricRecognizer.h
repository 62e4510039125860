// Single-stroke template matcher: a stroke is resampled to evenly spaced points, stretched
// into a square, centred on the origin and compared with each template by the mean
// distance between corresponding points; the closest template wins.
#pragma once

#include <vector>

#include "Input/FingerRecognizerTypes.h"

namespace FingerRecognizer {

class GeometricRecognizer {
  public:
    GeometricRecognizer();

    // The built-in templates, in the order kinds 2, 3, 14, 15, 33.
    void loadTemplates();
    void addTemplate(int kind, Path2D points);
    const std::vector<GestureTemplate>& getTemplates() const { return templates_; }

    // Kind 34 with score 0 without templates; otherwise the closest template's kind with
    // score 1 - distance / scoreDivisor (1 is a perfect match, it can go negative).
    GestureMatch recognize(Path2D points) const;

    void setRotationInvariance(bool on);
    bool isRotationInvariant() const { return rotationInvariant_; }

    // --- Geometry --------------------------------------------------------------------------
    static double getDistance(const Point2D& a, const Point2D& b);
    static double pathLength(const Path2D& points);
    static Point2D centroid(const Path2D& points);
    struct Box {
        double minX = 0, minY = 0, width = 0, height = 0;
    };
    static Box boundingBox(const Path2D& points);
    // Mean distance between corresponding points, over the shorter list.
    static double pathDistance(const Path2D& a, const Path2D& b);
    // sampleCount evenly spaced points; a stroke without length gives its first point only.
    Path2D resample(Path2D points) const;
    static Path2D rotateBy(Path2D points, double angle);
    static Path2D rotateToZero(Path2D points);
    Path2D scaleToSquare(Path2D points) const;
    static Path2D translateToOrigin(Path2D points);
    Path2D normalizePath(Path2D points) const;
    static double distanceAtAngle(const Path2D& points, const GestureTemplate& gestureTemplate,
                                  double angle);
    double distanceAtBestAngle(const Path2D& points, const GestureTemplate& gestureTemplate) const;

    int getSampleCount() const { return sampleCount_; }
    double getSquareSide() const { return squareSide_; }
    double getScoreDivisor() const { return scoreDivisor_; }

  private:
    int sampleCount_;
    double squareSide_;
    double scoreDivisor_;
    bool rotationInvariant_;
    double searchRange_;
    double searchPrecision_;
    double goldenRatio_;
    std::vector<GestureTemplate> templates_;
};

}  // namespace FingerRecognizer
