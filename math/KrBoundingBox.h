#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <memory>
#include <optional>
#include <vector>

/// An axis-aligned box from a minimum corner (origin) to a maximum corner,
/// with its eight corners kept in a fixed order: corners 1-4 are the face at
/// the greatest z and 5-8 the face at the least z, each turning from least x
/// and y through greatest x, greatest x and y, to greatest y.
///
/// A box without an origin is the empty box; it is the neutral element of
/// addBoundingBox.
class KrBoundingBox : public KrAbstractObject {
public:
    /// An empty box.
    static std::shared_ptr<KrBoundingBox> create();
    /// The box spanned by two opposite points (vertexVertex).
    static std::shared_ptr<KrBoundingBox> create(const Point3D& a, const Point3D& b);

    /// Origin := component-wise minimum, corner := component-wise maximum of
    /// two points; extent, radius and corners follow.
    KrBoundingBox& vertexVertex(const Point3D& a, const Point3D& b);
    /// Boxes a collection of one or more points: they become the corners, then
    /// the box is recomputed from them (computeMinMaxFromCorners).
    KrBoundingBox& corners(std::vector<Point3D> points);
    /// Origin and corner from the least and greatest coordinates of the
    /// stored points, which are then replaced by the box's eight corners.
    void computeMinMaxFromCorners();
    /// The eight corners from origin and corner, in the order of the class.
    void computeCornersFromMinMax();

    /// Union with another box, in place; either may be empty.
    KrBoundingBox& addBoundingBox(const KrBoundingBox& other);

    /// A new box moved by v (a point, a 2D point or a number, widened).
    template <class V> requires point3d_detail::Operand<V>
    std::shared_ptr<KrBoundingBox> operator+(const V& v) const { return translatedBy(point3d_detail::widen(v)); }
    /// A new box scaled by f about the coordinate origin; a negative factor
    /// still gives a valid box because the two points are sorted again.
    template <class F> requires point3d_detail::Operand<F>
    std::shared_ptr<KrBoundingBox> operator*(const F& f) const { return scaledBy(point3d_detail::widen(f)); }

    bool isEmpty() const { return !origin_; }
    const std::optional<Point3D>& origin() const { return origin_; }
    const std::optional<Point3D>& corner() const { return corner_; }
    /// Store the point only: extent, radius and corners are left as they are.
    void origin(const Point3D& value) { origin_ = value; }
    void corner(const Point3D& value) { corner_ = value; }

    /// corner - origin, as last computed; zero for a box never computed.
    const Point3D& extent() const { return extent_; }
    /// The eight corners, as last computed; empty for a box never computed.
    const std::vector<Point3D>& corners() const { return corners_; }
    /// Half the length of the diagonal.
    double radius() const { return radius_; }
    double width() const { return extent_.x(); }
    double height() const { return extent_.y(); }
    double depth() const { return extent_.z(); }
    /// The extent with each zero coordinate made 0.0001, for callers that divide by it.
    Point3D adjustedExtent() const { return extent_.krEnsureNonZeroValues(); }
    /// The midpoint of origin and corner. Throws for the empty box.
    Point3D center() const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

private:
    std::shared_ptr<KrBoundingBox> translatedBy(const Point3D& v) const;
    std::shared_ptr<KrBoundingBox> scaledBy(const Point3D& f) const;
    const Point3D& requireOrigin() const;
    const Point3D& requireCorner() const;
    void computeExtent();

    std::optional<Point3D> origin_;
    std::optional<Point3D> corner_;
    Point3D extent_;
    std::vector<Point3D> corners_;
    double radius_ = 0;
};
