#include "view/SgPartRenderer.h"

#include "foundation/KrScopeExit.h"
#include "gl/KrOpenglLibrary.h"
#include "scene/KrRgb.h"
#include "shapes/SgPart.h"
#include "view/KrRenderManager.h"

namespace {

/// Set aside for the deferred pass: marked so, or coloured translucently.
bool isDeferred(SgSceneGraphNode& node)
{
    if (node.deferRender())
        return true;
    const auto color = node.hasAttributes() ? node.rgbColor() : nullptr;
    return color && color->alpha() < 1.0f;
}

} // namespace

void SgPartRenderer::operateOn(SgSceneGraphNode& node)
{
    if (renderMgr().inInitialPass() && isDeferred(node)) {
        renderMgr().addDeferredNode(node);
        return;
    }
    Opengl.pushModelViewMatrix();
    const KrScopeExit pop{[] { Opengl.popModelViewMatrix(); }};
    node.applyTransform();
    if (useDisplayListForNode(node))
        renderDisplayList(node);
    else
        renderImmediate(node);
}

void SgPartRenderer::renderImmediate(SgSceneGraphNode& node)
{
    applyAttributes(node);
    const KrScopeExit unApply{[&] { unApplyAttributes(node); }};
    node.renderBasic();
    renderMgr().traverseChildrenOf(node);
}
