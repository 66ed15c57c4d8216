/*
 * Holds a box as a least and a greatest point and derives extent, radius and eight corners from
 * them. Two given points are sorted axis by axis; a collection is first reduced to its least and
 * greatest coordinates. Both routes then compute the extent before rebuilding the corners. Moving
 * and scaling leave the receiver alone and build a new box through create, while addBoundingBox
 * changes it in place.
 */
#include "math/KrBoundingBox.h"

#include "foundation/KrError.h"

#include <utility>

std::shared_ptr<KrBoundingBox> KrBoundingBox::create()
{
    return krNew<KrBoundingBox>();
}

std::shared_ptr<KrBoundingBox> KrBoundingBox::create(const Point3D& a, const Point3D& b)
{
    auto box = create();
    box->vertexVertex(a, b);
    return box;
}

KrBoundingBox& KrBoundingBox::vertexVertex(const Point3D& a, const Point3D& b)
{
    origin_ = a.minimum(b);
    corner_ = a.maximum(b);
    computeExtent();
    computeCornersFromMinMax();
    return *this;
}

KrBoundingBox& KrBoundingBox::corners(std::vector<Point3D> points)
{
    if (points.empty())
        throw KrError("no points to box", "an empty collection of corners");
    corners_ = std::move(points);
    computeMinMaxFromCorners();
    return *this;
}

void KrBoundingBox::computeMinMaxFromCorners()
{
    if (corners_.empty())
        throw KrError("no points to box", "an empty collection of corners");
    // Starting from a real point matters: with zeros, the points (2, 2, 2) and (4, 3, 5) would
    // give an origin of (0, 0, 0).
    Point3D least = corners_.front();
    Point3D greatest = corners_.front();
    for (const Point3D& p : corners_) {
        least = least.minimum(p);
        greatest = greatest.maximum(p);
    }
    origin_ = least;
    corner_ = greatest;
    computeExtent();
    // Overwrites the points the loop has just read, so it has to come last.
    computeCornersFromMinMax();
}

void KrBoundingBox::computeCornersFromMinMax()
{
    const Point3D& o = requireOrigin();
    const Point3D& c = requireCorner();
    corners_ = {
        {o.x(), o.y(), c.z()}, {c.x(), o.y(), c.z()}, {c.x(), c.y(), c.z()}, {o.x(), c.y(), c.z()},
        {o.x(), o.y(), o.z()}, {c.x(), o.y(), o.z()}, {c.x(), c.y(), o.z()}, {o.x(), c.y(), o.z()},
    };
}

KrBoundingBox& KrBoundingBox::addBoundingBox(const KrBoundingBox& other)
{
    // An empty receiver takes over the other box's points; if both are empty, nothing changes.
    if (isEmpty()) {
        if (!other.isEmpty())
            vertexVertex(other.requireOrigin(), other.requireCorner());
        return *this;
    }
    if (other.isEmpty())
        return vertexVertex(requireOrigin(), requireCorner());
    return vertexVertex(requireOrigin().minimum(other.requireOrigin()), requireCorner().maximum(other.requireCorner()));
}

Point3D KrBoundingBox::center() const
{
    return (requireOrigin() + requireCorner()) / 2.0;
}

std::shared_ptr<KrAbstractObject> KrBoundingBox::krShallowCopy() const
{
    return std::make_shared<KrBoundingBox>(*this);
}

std::shared_ptr<KrBoundingBox> KrBoundingBox::translatedBy(const Point3D& v) const
{
    return create(requireOrigin() + v, requireCorner() + v);
}

std::shared_ptr<KrBoundingBox> KrBoundingBox::scaledBy(const Point3D& f) const
{
    // With a factor of -1, an x range of 1 to 2 becomes -1 and -2, which create sorts into -2 to
    // -1.
    return create(requireOrigin() * f, requireCorner() * f);
}

const Point3D& KrBoundingBox::requireOrigin() const
{
    if (!origin_)
        throw KrError("empty bounding box", "the box has no origin");
    return *origin_;
}

const Point3D& KrBoundingBox::requireCorner() const
{
    if (!corner_)
        throw KrError("empty bounding box", "the box has no corner");
    return *corner_;
}

void KrBoundingBox::computeExtent()
{
    // Both points must be set, or this throws. An extent of (2, 3, 6) has length 7 and so radius
    // 3.5.
    extent_ = requireCorner() - requireOrigin();
    radius_ = extent_.r() / 2.0;
}
