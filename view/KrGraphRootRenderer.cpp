/*
 * Sets the GL state that a frame starts from, then has the manager draw the root's children under
 * it.
 */
#include "view/KrGraphRootRenderer.h"

#include "gl/KrOpenglLibrary.h"
#include "scene/SgRootNode.h"
#include "view/KrRenderManager.h"

void KrGraphRootRenderer::operateOn(SgSceneGraphNode& node)
{
    // Unchecked cast: register this renderer only for root nodes.
    auto& root = static_cast<SgRootNode&>(node);
    Opengl.setFloatingPointExceptionMask();
    applyAttributes(root);
    if (const auto& ambient = root.ambientLightColor())
        Opengl.ambientLightColor(*ambient);
    renderMgr().traverseChildrenOf(root);
    unApplyAttributes(root);
}
