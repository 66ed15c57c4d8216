#pragma once

#include "view/SgShapeRenderer.h"

/// Draws spheres and cylinders: the GLU quadric, with the configuration's
/// texture and colour. Quadric shapes are never culled.
class SgQuadricShapeRenderer : public SgShapeRenderer {
public:
    void renderImmediateBasic(SgShape& shape) override { renderConfigurationImmediate(shape); }
    void renderConfigurationImmediate(SgShape& shape);
};
