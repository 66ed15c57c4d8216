#pragma once

#include "view/KrNodeRenderer.h"

#include <memory>

class KrDisplayList;

/// A renderer that draws a node either immediately or through the node's
/// display list, which records the node's immediate drawing once and replays
/// it afterwards. The node's own transform stays outside the list, so moving
/// the node needs no new list; a change inside it shows once the list is reset.
class KrDualModeRenderer : public KrNodeRenderer {
public:
    /// Through a list when the manager uses lists, the node has a
    /// display-list usage, and it has a list already or none is being
    /// recorded (no list is started inside another).
    bool useDisplayListForNode(SgSceneGraphNode& node) const;
    bool nodeHasDisplayList(SgSceneGraphNode& node) const;
    /// Replays the node's list, recording it first when it has none.
    void renderDisplayList(SgSceneGraphNode& node);
    /// Draws the node, its attributes and its subtree without a list.
    virtual void renderImmediate(SgSceneGraphNode& node) = 0;
};
