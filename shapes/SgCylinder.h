#pragma once

#include "geometry/SgCylinderGeometry.h"
#include "shapes/SgQuadricShape.h"

#include <memory>

/// A cylinder, or a cone when its radii differ, along the z axis of its frame
/// from the base disc at the origin to the top disc. With equal radii the
/// shared unit cylinder is scaled to the dimension; a cone's sizes are
/// written into its geometry, so a cone needs a private geometry first
/// (makeGeometryPrivate), or it resizes the cylinder every shape shares.
/// The cue is a cone. A cone whose radii become equal again turns back into a
/// scaled unit cylinder of the stored radius and height.
class SgCylinder : public SgQuadricShape {
public:
    /// Radii 0.5, height 1 and dimension (1, 1, 1).
    explicit SgCylinder(KrNewKey key);
    static std::shared_ptr<SgCylinder> create();

    /// The geometry that new cylinders share, made on first use.
    static std::shared_ptr<SgCylinderGeometry> defaultGeometry();
    /// Forgets the shared default; the next new cylinder makes another.
    static void reset();

    std::shared_ptr<SgCylinderGeometry> cylinderGeometry() const { return geometryAs<SgCylinderGeometry>(); }

    double baseRadius() const { return baseRadius_; }
    void baseRadius(double r);
    double topRadius() const { return topRadius_; }
    void topRadius(double r);
    double height() const { return height_; }
    void height(double h);
    /// With equal radii the dimension along z; otherwise the geometry's height.
    double length() const;
    void length(double h) { height(h); }

    int slices() const { return cylinderGeometry()->slices(); }
    void slices(int n) { cylinderGeometry()->slices(n); }
    int stacks() const { return cylinderGeometry()->stacks(); }
    void stacks(int n) { cylinderGeometry()->stacks(n); }

    /// The centre of the top disc in the shape's frame.
    Point3D topCenter() const;
    /// Whether the radii are equal, so that the dimension alone sizes the cylinder.
    bool canUseDimensionForSize() const { return baseRadius_ == topRadius_; }
    /// With equal radii the scale is the dimension itself; otherwise (1, 1, 1).
    void setGeometryTransformScale() override;
    /// Writes the top radius, base radius and height into the geometry.
    void setDimensionIntoGeometry();
    /// Stores the three sizes alone, leaving the geometry, the dimension and
    /// the geometry transform as they are, as a scene file restores them all.
    void storedSizes(double base, double top, double h)
    {
        baseRadius_ = base;
        topRadius_ = top;
        height_ = h;
    }

protected:
    std::shared_ptr<SgPart> newPart() const override { return create(); }
    void takeCloneFieldsFrom(SgPart& original) override;

private:
    enum class SizeChange { radius, height };
    /// Resizes after a radius or the height was stored.
    void resize(SizeChange change, bool wasCylinder);

    double baseRadius_ = 0.5;
    double topRadius_ = 0.5;
    double height_ = 1;
};
