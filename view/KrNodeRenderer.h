#pragma once

#include "foundation/KrAbstractObject.h"

class KrRenderManager;
class SgSceneGraphNode;

/// Draws the nodes of the classes it is registered for with a render manager,
/// and asks the manager to go on with their children. One renderer serves
/// every node of its classes; the node being drawn is passed along the calls.
class KrNodeRenderer : public KrAbstractObject {
public:
    virtual void operateOn(SgSceneGraphNode& node) = 0;

    /// The manager it is registered with, which owns it.
    KrRenderManager& renderMgr() const { return *renderMgr_; }
    void renderMgr(KrRenderManager* manager) { renderMgr_ = manager; }

    /// The node's attributes, unless the manager ignores attributes.
    void applyAttributes(SgSceneGraphNode& node) const;
    void unApplyAttributes(SgSceneGraphNode& node) const;

private:
    KrRenderManager* renderMgr_ = nullptr;
};
