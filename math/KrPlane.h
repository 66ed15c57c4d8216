#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point2D.h"
#include "math/Point3D.h"

#include <memory>
#include <optional>
#include <vector>

class KrLineSegment;

/// An infinite plane: the points p with normal . p = offset, with two in-plane
/// axes that give projected points their x and y.
class KrPlane : public KrAbstractObject {
public:
    /// A plane with no normal, axes or offset yet.
    static std::shared_ptr<KrPlane> create();
    /// The coordinate planes, for projection (they carry no offset).
    static std::shared_ptr<KrPlane> xPlane();
    static std::shared_ptr<KrPlane> yPlane();
    static std::shared_ptr<KrPlane> zPlane();

    const Point3D& normal() const { return normal_; }
    /// The offset d of normal . p = d. Throws when it was never set.
    double offset() const;
    const Point3D& xAxis() const { return xAxis_; }
    const Point3D& yAxis() const { return yAxis_; }
    KrPlane& normal(const Point3D& value);
    KrPlane& offset(double value);
    KrPlane& xAxis(const Point3D& value);
    KrPlane& yAxis(const Point3D& value);

    /// Where the line through the segment meets the plane, which may lie before
    /// its start or beyond its stop; nothing when the start lies on the plane or
    /// the line runs parallel to it.
    std::optional<Point3D> pointOfIntersectionWith(const KrLineSegment& segment) const;
    /// Each point as (p . xAxis, p . yAxis), in the same order.
    std::vector<Point2D> projectPointsIntoPlane(const std::vector<Point3D>& points) const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

private:
    static std::shared_ptr<KrPlane> coordinatePlane(const Point3D& normal, const Point3D& xAxis, const Point3D& yAxis);

    Point3D normal_;
    std::optional<double> offset_;
    Point3D xAxis_;
    Point3D yAxis_;
};
