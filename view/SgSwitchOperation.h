#pragma once

#include "view/KrNodeRenderer.h"

/// Draws a switch's selected child only (the current camera of the world's
/// camera switch); a switch without a selection draws nothing.
class SgSwitchOperation : public KrNodeRenderer {
public:
    void operateOn(SgSceneGraphNode& node) override;
};
