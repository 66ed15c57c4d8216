/*
 * Decides whether a node is drawn through a display list, and hands the manager the node's
 * immediate drawing as the thing to record.
 */
#include "view/KrDualModeRenderer.h"

#include "scene/SgSceneGraphNode.h"
#include "view/KrDisplayList.h"
#include "view/KrRenderManager.h"

bool KrDualModeRenderer::useDisplayListForNode(SgSceneGraphNode& node) const
{
    if (!renderMgr().useDisplayLists() || !node.isDisplayListEnabled())
        return false;
    // An existing list may be called during a recording, but GL does not allow glNewList inside
    // another.
    return nodeHasDisplayList(node) || !renderMgr().compileInProgress();
}

bool KrDualModeRenderer::nodeHasDisplayList(SgSceneGraphNode& node) const
{
    return node.displayList() != nullptr;
}

void KrDualModeRenderer::renderDisplayList(SgSceneGraphNode& node)
{
    renderMgr().renderDisplayListOf(node, [this, &node] { renderImmediate(node); });
}
