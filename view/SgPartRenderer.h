#pragma once

#include "view/KrDualModeRenderer.h"

/// Draws parts (and lines, which draw themselves): in the part's transform,
/// its attributes, its own drawing and its subtree. In the first pass a
/// translucent part is set aside for the deferred pass.
class SgPartRenderer : public KrDualModeRenderer {
public:
    void operateOn(SgSceneGraphNode& node) override;
    void renderImmediate(SgSceneGraphNode& node) override;
};
