#pragma once

#include "geometry/SgSphereGeometry.h"
#include "shapes/SgQuadricShape.h"

#include <memory>

/// A sphere centred on its position, sized by its radius. The pool balls are spheres.
class SgSphere : public SgQuadricShape {
public:
    explicit SgSphere(KrNewKey key);
    static std::shared_ptr<SgSphere> create();

    /// The geometry that new spheres share, made on first use.
    static std::shared_ptr<SgSphereGeometry> defaultGeometry();
    /// Forgets the shared default; the next new sphere makes another.
    static void reset();

    std::shared_ptr<SgSphereGeometry> sphereGeometry() const { return geometryAs<SgSphereGeometry>(); }

    /// Half the dimension along x.
    double radius() const { return dimension().x() / 2; }
    /// Sizes the sphere to a dimension of 2r on every axis.
    void radius(double r);

    // Those of the geometry: a sphere that still shares the default changes every such sphere.
    int slices() const { return sphereGeometry()->slices(); }
    void slices(int n) { sphereGeometry()->slices(n); }
    int stacks() const { return sphereGeometry()->stacks(); }
    void stacks(int n) { sphereGeometry()->stacks(n); }

protected:
    std::shared_ptr<SgPart> newPart() const override { return create(); }
};
