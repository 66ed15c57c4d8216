#pragma once

#include "geometry/KrQuadricGeometry.h"

#include <memory>

/// A GLU cylinder, or a cone when its radii differ: its axis is the z axis,
/// from the base disc at z = 0 to the top disc at z = height. Only the side is
/// drawn, without end discs.
class SgCylinderGeometry : public KrQuadricGeometry {
public:
    /// The sizes of a new cylinder geometry: a unit cylinder, extent 1 on every axis.
    static constexpr double unitRadius = 0.5;
    static constexpr double unitHeight = 1;

    SgCylinderGeometry() : KrQuadricGeometry(15, 5) {}
    static std::shared_ptr<SgCylinderGeometry> create();

    // A new size changes the extent, so each size setter forgets the kept box.
    double baseRadius() const { return baseRadius_; }
    void baseRadius(double value);
    double topRadius() const { return topRadius_; }
    void topRadius(double value);
    double height() const { return height_; }
    void height(double value);

    /// Draws the side of the cylinder; needs a current rendering context.
    void renderBasic() override;
    /// From (-r, -r, 0) to (r, r, height), r the larger radius.
    std::shared_ptr<KrBoundingBox> computeBoundingBox() const override;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    SgCylinderGeometry(const SgCylinderGeometry& other) = default;

private:
    double baseRadius_ = unitRadius;
    double topRadius_ = unitRadius;
    double height_ = unitHeight;
};
