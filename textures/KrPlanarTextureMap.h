#pragma once

#include "textures/KrGeometryTextureMap.h"

#include <memory>

class KrPlane;

/// A geometry map that projects every vertex along the projection axis onto
/// a coordinate plane, so that the geometry's bounding box, seen along the
/// axis, maps onto the unit square before the transform moves, turns or
/// scales the bitmap across it (repeating it, with repeating textures):
///
///     axis x: s along y, t along z;  axis y: s along z, t along x;  axis z: s along x, t along y.
class KrPlanarTextureMap : public KrGeometryTextureMap {
public:
    /// The coordinate plane of the projection axis (KrPlane's xPlane, yPlane,
    /// zPlane), whose in-plane axes give s and t. Fails with "map has no
    /// projection axis" before an axis is set.
    std::shared_ptr<KrPlane> projectionPlane() const;

    /// Each vertex position, transformed by the map's transform and
    /// projected, becomes ((u - sMin) / W, (v - tMin) / H), where the
    /// rectangle from (sMin, tMin) of size W x H is the projection of the
    /// untransformed geometry's bounding box. A box without extent along s or
    /// t fails with "division by zero". Needs a current rendering context.
    void setCoordinatesFor(KrVertexGeometry& geometry) override;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
};
