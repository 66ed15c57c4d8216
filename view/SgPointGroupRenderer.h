#pragma once

#include "view/SgVertexShapeRenderer.h"

/// Draws point groups: each vertex a point in its own colour (or the current
/// one) and of its own size (or 1 pixel); the colour and a size of 1 are
/// current again afterwards.
class SgPointGroupRenderer : public SgVertexShapeRenderer {
public:
    void renderConfigurationImmediate(SgVertexShape& shape) override;
};
