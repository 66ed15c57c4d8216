/*
 * Builds planes through chained setters, intersects them with the line through a segment, and
 * projects points by dot products with the two axes. Intersection reads only the normal and
 * offset, projection only the axes, so a coordinate plane can project at once but cannot intersect
 * until it is given an offset.
 */
#include "math/KrPlane.h"

#include "foundation/KrError.h"
#include "math/KrLineSegment.h"

std::shared_ptr<KrPlane> KrPlane::create()
{
    return krNew<KrPlane>();
}

// The axes follow cyclically, so that xAxis × yAxis = normal in each plane. The y plane therefore
// projects (1, 2, 3) to (3, 1), not (1, 3).
std::shared_ptr<KrPlane> KrPlane::xPlane() { return coordinatePlane({1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }
std::shared_ptr<KrPlane> KrPlane::yPlane() { return coordinatePlane({0, 1, 0}, {0, 0, 1}, {1, 0, 0}); }
std::shared_ptr<KrPlane> KrPlane::zPlane() { return coordinatePlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}); }

std::shared_ptr<KrPlane> KrPlane::coordinatePlane(const Point3D& normal, const Point3D& xAxis, const Point3D& yAxis)
{
    auto plane = create();
    plane->normal(normal).xAxis(xAxis).yAxis(yAxis);
    return plane;
}

double KrPlane::offset() const
{
    if (!offset_)
        throw KrError("plane has no offset", "the plane with normal " + normal_.printString());
    return *offset_;
}

KrPlane& KrPlane::normal(const Point3D& value)
{
    normal_ = value;
    return *this;
}

KrPlane& KrPlane::offset(double value)
{
    offset_ = value;
    return *this;
}

KrPlane& KrPlane::xAxis(const Point3D& value)
{
    xAxis_ = value;
    return *this;
}

KrPlane& KrPlane::yAxis(const Point3D& value)
{
    yAxis_ = value;
    return *this;
}

std::optional<Point3D> KrPlane::pointOfIntersectionWith(const KrLineSegment& segment) const
{
    const Point3D& s = segment.start();
    const Point3D& u = segment.direction();
    // Putting s + u·t into normal . p = offset gives t = a / b. With normal (0, 0, 1), offset 0
    // and a line from (0, 0, 10) towards (1, 0, 9), a is 10 and b about 0.707, so t is about 14.14
    // and the hit is (10, 0, 0).
    const double a = s.dotProduct(normal_) - offset();
    const double b = -u.dotProduct(normal_);
    if (a == 0 || b == 0)
        return std::nullopt;
    // u is a unit vector, so t is the signed distance from the start.
    const double t = a / b;
    return s + u * t;
}

std::vector<Point2D> KrPlane::projectPointsIntoPlane(const std::vector<Point3D>& points) const
{
    std::vector<Point2D> projected;
    projected.reserve(points.size());
    for (const Point3D& p : points)
        projected.push_back({p.dotProduct(xAxis_), p.dotProduct(yAxis_)});
    return projected;
}

std::shared_ptr<KrAbstractObject> KrPlane::krShallowCopy() const
{
    return std::make_shared<KrPlane>(*this);
}
