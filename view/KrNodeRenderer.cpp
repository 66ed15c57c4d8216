/*
 * Wraps the attribute calls in the manager's ignoreAttributes switch, which must not change
 * between applying and removing, or the pair is left unbalanced.
 */
#include "view/KrNodeRenderer.h"

#include "scene/SgSceneGraphNode.h"
#include "view/KrRenderManager.h"

void KrNodeRenderer::applyAttributes(SgSceneGraphNode& node) const
{
    if (!renderMgr().ignoreAttributes())
        node.applyAttributes();
}

void KrNodeRenderer::unApplyAttributes(SgSceneGraphNode& node) const
{
    if (!renderMgr().ignoreAttributes())
        node.unApplyAttributes();
}
