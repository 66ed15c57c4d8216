#pragma once

#include "view/KrNodeRenderer.h"

/// Draws the root of a tree: sets the floating-point mask, applies the root's
/// attributes (the world's flat shading: the starting state of every frame)
/// and its ambient light colour, draws the children, removes the attributes.
class KrGraphRootRenderer : public KrNodeRenderer {
public:
    void operateOn(SgSceneGraphNode& node) override;
};
