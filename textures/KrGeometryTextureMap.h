#pragma once

#include "textures/KrTextureMap.h"

#include <optional>

class KrVertexGeometry;

/// The texture coordinates of a whole geometry, one per vertex in vertex
/// order (the renderers look them up by the vertex's index), computed along a
/// projection axis: 'x', 'y' or 'z'.
class KrGeometryTextureMap : public KrTextureMap {
public:
    /// The axis, or nothing before one is set.
    std::optional<char> projectionAxis() const { return projectionAxis_; }
    /// Takes 'x', 'y' or 'z'; any other fails with "no such projection axis".
    void projectionAxis(char axis);

    /// Computes the coordinates of the geometry's vertices. A shape passes its
    /// geometry when it is given the map.
    virtual void setCoordinatesFor(KrVertexGeometry& geometry) = 0;

private:
    std::optional<char> projectionAxis_;
};
