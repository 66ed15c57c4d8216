/*
 * Draws a shape in identifier colours under its own and its geometry's transform, then its
 * children if asked to. A disabled or unpickable shape is skipped together with its children.
 * Implementations of renderIds call setIdColorFor before drawing, which turns the number the
 * render manager gives an object into the current colour.
 */
#include "interaction/SgShapeIdRenderer.h"

#include "foundation/KrScopeExit.h"
#include "gl/KrOpenglLibrary.h"
#include "scene/KrRgb.h"
#include "shapes/SgShape.h"
#include "view/KrRenderManager.h"

void SgShapeIdRenderer::operateOn(SgSceneGraphNode& node)
{
    auto& shape = static_cast<SgShape&>(node);
    if (!shape.isPickable() || shape.isDisabled())
        return;
    Opengl.disable(GL_LIGHTING);
    Opengl.disable(GL_DITHER);
    Opengl.pushModelViewMatrix();
    const KrScopeExit popShapeTransform{[] { Opengl.popModelViewMatrix(); }};
    shape.applyTransform();
    {
        // This scope closes before the children are traversed, so they inherit the shape's
        // transform but not its geometry transform.
        Opengl.pushModelViewMatrix();
        const KrScopeExit popGeometryTransform{[] { Opengl.popModelViewMatrix(); }};
        shape.applyGeometryTransform();
        Opengl.pushAllAttributes();
        const KrScopeExit popAttributes{[] { Opengl.popAttributes(); }};
        renderIds(shape);
    }
    if (shouldTraverseChildren())
        renderMgr().traverseChildrenOf(shape);
}

void SgShapeIdRenderer::setIdColorFor(const std::shared_ptr<KrAbstractObject>& object)
{
    KrByteRgb color;
    color.setFromIntegerSafe(renderMgr().generateIdFor(object));
    Opengl.color3ub(color);
}
