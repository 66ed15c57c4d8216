#pragma once

#include "geometry/KrQuadricGeometry.h"
#include "shapes/SgShape.h"

#include <memory>

/// A shape drawn by a GLU quadric geometry. Every new shape of a class shows
/// the class's one default geometry until it takes a private copy.
class SgQuadricShape : public SgShape {
public:
    bool isQuadricShape() const override { return true; }

    std::shared_ptr<KrQuadricGeometry> quadricGeometry() const { return geometryAs<KrQuadricGeometry>(); }
    /// Those of the geometry: on a shared default they turn every shape that shows it.
    void makeInsideVisible() { quadricGeometry()->makeInsideVisible(); }
    void makeOutsideVisible() { quadricGeometry()->makeOutsideVisible(); }

protected:
    SgQuadricShape(KrNewKey key, std::shared_ptr<KrQuadricGeometry> geometry);

    std::shared_ptr<SgGeometryConfig> newGeometryConfig() const override { return SgGeometryConfig::on(geometry()); }
};
