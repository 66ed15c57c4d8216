#pragma once

#include "interaction/SgShapeIdRenderer.h"

class KrVertexGeometry;

/// Draws a mesh for picking, in one of two ways: the whole shape in the
/// colour of its identifier (its faces, and its vertices as points 7 pixels
/// wide, so that a shape seen edge-on is still found), or each face, edge and
/// vertex in the colour of its own identifier (faces pushed back behind the
/// edges drawn 2 pixels wide, and the vertices drawn 8 pixels wide over
/// both), which gives faces ids 1 to F, edges F + 1 to F + E and vertices
/// F + E + 1 to F + E + V.
class SgVertexShapeIdRenderer : public SgShapeIdRenderer {
public:
    /// How far faces are pushed back behind their edges and vertices, in
    /// units of the depth buffer's resolution (glPolygonOffset, with a factor of 1).
    static constexpr double faceOffsetUnits = 128;

    bool shouldRenderShapeId() const { return shouldRenderShapeId_; }
    void shouldRenderShapeId(bool flag) { shouldRenderShapeId_ = flag; }
    bool shouldTraverseChildren() const override { return shouldTraverseChildren_; }
    void shouldTraverseChildren(bool flag) { shouldTraverseChildren_ = flag; }

    void renderIds(SgShape& shape) override;
    void renderShapeId(SgShape& shape, KrVertexGeometry& geometry);
    void renderComponentIds(KrVertexGeometry& geometry);

private:
    bool shouldRenderShapeId_ = true;
    bool shouldTraverseChildren_ = true;
};
