#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <memory>
#include <optional>

/// A straight segment from a start to a stop point; its length and unit
/// direction are computed when first asked and kept until an end point changes.
class KrLineSegment : public KrAbstractObject {
public:
    static std::shared_ptr<KrLineSegment> create(const Point3D& start, const Point3D& stop);

    const Point3D& start() const { return start_; }
    const Point3D& stop() const { return stop_; }
    KrLineSegment& start(const Point3D& value);
    KrLineSegment& stop(const Point3D& value);

    /// |stop - start|.
    double magnitude() const;
    /// (stop - start) / magnitude; the zero vector for a segment of no length,
    /// which then meets no plane.
    const Point3D& direction() const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

private:
    void forgetDerived();

    Point3D start_;
    Point3D stop_;
    mutable std::optional<double> magnitude_;
    mutable std::optional<Point3D> direction_;
};
