#pragma once

#include "geometry/KrQuadricGeometry.h"

#include <memory>

/// A GLU sphere of radius 0.5 centred on the origin, so its extent is 1 on
/// every axis; slices and stacks set its polygon count.
class SgSphereGeometry : public KrQuadricGeometry {
public:
    static constexpr double radius = 0.5;

    SgSphereGeometry() = default;
    static std::shared_ptr<SgSphereGeometry> create();

    int slices() const { return slices_; }
    /// Takes effect at the next draw.
    void slices(int value) { slices_ = value; }
    int stacks() const { return stacks_; }
    void stacks(int value) { stacks_ = value; }

    /// Draws the sphere; needs a current rendering context.
    void renderBasic() override;
    /// From (-0.5, -0.5, -0.5) to (0.5, 0.5, 0.5), whatever the slices and stacks.
    std::shared_ptr<KrBoundingBox> computeBoundingBox() const override;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    SgSphereGeometry(const SgSphereGeometry& other) = default;

private:
    int slices_ = 9;
    int stacks_ = 9;
};
