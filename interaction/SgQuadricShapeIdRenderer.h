#pragma once

#include "interaction/SgShapeIdRenderer.h"

/// Draws a sphere or a cylinder for picking: its quadric in the colour of
/// the shape's identifier.
class SgQuadricShapeIdRenderer : public SgShapeIdRenderer {
public:
    void renderIds(SgShape& shape) override { renderShapeId(shape); }
    void renderShapeId(SgShape& shape);
};
