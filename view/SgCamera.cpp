/*
 * Prepares GL for a frame seen from this camera: renderBasic sets the state and clears, loads the
 * projection and then the viewpoint, leaving the model-view matrix selected for the nodes drawn
 * next. The mappings between world and window points reuse that set-up inside pushed matrices and
 * read the resulting matrices back. Rendering and mapping need a view, given beforehand, and throw
 * without one, whereas makeContextCurrent and swapBuffers then do nothing.
 */
#include "view/SgCamera.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "foundation/KrScopeExit.h"
#include "gl/KrDOUBLEArray.h"
#include "gl/KrOpenglLibrary.h"
#include "gl/KrRenderingContext.h"
#include "math/KrOrientation.h"
#include "platform/gui/GlContext.h"
#include "view/KrFrustum.h"
#include "view/KrOpenglView.h"

#include <algorithm>

namespace {

KrDOUBLEArray doubleArrayOf(const KrGlMatrix& matrix)
{
    KrDOUBLEArray array(matrix.size());
    // KrDOUBLEArray counts from 1, the matrix from 0.
    for (std::size_t i = 0; i < matrix.size(); ++i)
        array.atPut(i + 1, matrix[i]);
    return array;
}

} // namespace

SgCamera::SgCamera() = default;

// The view, the frustum and the last aspect ratio are not taken over, so a copy has to be given a
// view of its own before it can render. The list of private nodes is copied, but it refers to the
// same nodes.
SgCamera::SgCamera(const SgCamera& other)
    : SgGroupNode(other), backgroundColor_(other.backgroundColor_), nearPlane_(other.nearPlane_),
      farPlane_(other.farPlane_), enclosure_(other.enclosure_), privateNodes_(other.privateNodes_)
{
}

void SgCamera::view(const std::shared_ptr<KrOpenglView>& view)
{
    // A null or closed view is ignored and the earlier one stays.
    if (view && view->isOpen())
        view_ = view;
}

std::shared_ptr<KrRenderingContext> SgCamera::renderingContext() const
{
    const auto open = view();
    return open ? open->renderingContext() : nullptr;
}

void SgCamera::makeContextCurrent() const
{
    if (const auto context = renderingContext())
        context->makeCurrent();
}

void SgCamera::swapBuffers() const
{
    if (const auto context = renderingContext(); context && context->handle() && context->deviceContext())
        context->handle()->swapBuffers(*context->deviceContext());
}

std::shared_ptr<KrOpenglView> SgCamera::requireView() const
{
    auto open = view();
    if (!open)
        throw KrError("camera has no view", displayString() + " renders only once a presenter hands it an open view");
    return open;
}

float SgCamera::viewAspectRatio() const
{
    const auto open = requireView();
    // A view without area (a minimised window) shows nothing; keeping the
    // last ratio spares the frustum a rebuild for it.
    if (open->width() <= 0 || open->height() <= 0)
        return lastAspectRatio_.value_or(1.0f);
    // Cast before dividing, as integers would cut 800 / 600 down to 1 instead of 1.33.
    return static_cast<float>(open->width()) / static_cast<float>(open->height());
}

void SgCamera::renderBasic()
{
    setupMisc();
    setupProjection();
    setupViewpoint();
}

void SgCamera::setupMisc()
{
    Opengl.enable(GL_NORMALIZE);
    Opengl.enable(GL_COLOR_MATERIAL);
    Opengl.colorMaterialMaterialParam(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    Opengl.enable(GL_DEPTH_TEST);
    Opengl.enable(GL_CULL_FACE);
    Opengl.cullFace(GL_BACK);
    // From well inside the enclosure the old colours may stay, so clearing the depth is enough; in
    // all other cases the background is painted.
    if (seesOnlyItsEnclosure())
        Opengl.clearDepthOnly();
    else
        Opengl.clearWithColor(*backgroundColor_);
}

bool SgCamera::seesOnlyItsEnclosure() const
{
    if (!enclosure_)
        return false;
    const Point3D p = transform()->positionValue();
    // With a near plane at 0.5 the camera must be more than 1 away from each of the six sides;
    // exactly 1 already counts as too close.
    const double margin = 2 * nearPlane_;
    const auto& [least, greatest] = *enclosure_;
    return p.x() - least.x() > margin && greatest.x() - p.x() > margin && p.y() - least.y() > margin &&
        greatest.y() - p.y() > margin && p.z() - least.z() > margin && greatest.z() - p.z() > margin;
}

void SgCamera::setupProjection()
{
    // Leaves the projection matrix selected, so setupViewpoint has to follow before anything is
    // drawn.
    Opengl.setMatrixModeProjection();
    Opengl.loadIdentity();
    setViewport();
    setViewingVolume();
}

void SgCamera::setViewport()
{
    const auto open = requireView();
    Opengl.viewportxYWidthHeight(0, 0, open->width(), open->height());
}

void SgCamera::setupViewpoint()
{
    Opengl.setMatrixModeModelView();
    Opengl.loadIdentity();
    // With forward negated the rotation's columns are right, up and backward;
    // its inverse turns the camera's forward into the eye's -z.
    if (!orientation())
        throw KrError("camera has no orientation", displayString() + " has no direction to look in");
    // A copy, so that negating and inverting leave the camera's own orientation alone.
    KrOrientation eye = *orientation();
    eye.forwardVector(-eye.forwardVector());
    eye.applyInverse();
    // GL applies the last call to a point first, so points are moved before they are rotated. For
    // an unrotated camera at (0, 0, 10) looking along -z, the world's origin lands at (0, 0, -10),
    // in front of the eye.
    Opengl.translate(-transform()->positionValue());
}

// Runs work with the matrices and viewport this camera would draw with, in its view's context, and
// answers what work returns. renderBasic overwrites both current matrices, hence the pushes; the
// pops also run if it or work throws, so a mapping made in the middle of a frame leaves that
// frame's matrices as they were.
template <class Work>
auto SgCamera::withCameraMatrices(Work&& work)
{
    auto mapping = [&] {
        Opengl.pushModelViewMatrix();
        Opengl.pushProjectionMatrix();
        // Popped in this order, the model-view matrix is left selected.
        const KrScopeExit pop{[] {
            Opengl.popProjectionMatrix();
            Opengl.popModelViewMatrix();
        }};
        renderBasic();
        return work(doubleArrayOf(Opengl.getModelViewMatrix()), doubleArrayOf(Opengl.getProjectionMatrix()),
                    Opengl.getViewportArray());
    };
    const auto context = requireView()->renderingContext();
    if (!context)
        throw KrError("camera has no view", displayString() + ": its view has no rendering context");
    return context->makeCurrentDuring(mapping);
}

Point2D SgCamera::mapWorldToWindow(const Point3D& point)
{
    return withCameraMatrices([&](const KrDOUBLEArray& modelView, const KrDOUBLEArray& projection,
                                  const std::array<GLint, 4>& viewport) -> Point2D {
        return Opengl.projectModelViewMatrixProjectionMatrixViewport(point, modelView, projection, viewport);
    });
}

Point2D SgCamera::mapWorldToMsWindow(const Point3D& point)
{
    const Point2D glPoint = mapWorldToWindow(point);
    // GL counts y from the bottom and the window system from the top: in a view 600 high, a GL y
    // of 100 becomes 500.
    return {glPoint.x, requireView()->height() - glPoint.y};
}

// Takes GL window coordinates, with y from the bottom, and z as the depth to map back from. A
// point from the window system needs its y flipped first, the reverse of mapWorldToMsWindow.
Point3D SgCamera::mapWindowToWorld(const Point3D& windowPoint)
{
    return withCameraMatrices([&](const KrDOUBLEArray& modelView, const KrDOUBLEArray& projection,
                                  const std::array<GLint, 4>& viewport) -> Point3D {
        return Opengl.unProjectModelViewMatrixProjectionMatrixViewport(windowPoint, modelView, projection, viewport);
    });
}

std::vector<std::shared_ptr<SgSceneGraphNode>>& SgCamera::privateNodes()
{
    // The list is made on first access, so callers can add to it directly.
    if (!privateNodes_)
        privateNodes_.emplace();
    return *privateNodes_;
}

bool SgCamera::isAllowedToRender(const SgSceneGraphNode& node) const
{
    // Decides for KrRenderManager::isHidden whether a node with limited contexts is drawn. The
    // node itself must be in the list; an ancestor there does not count, and without a list the
    // answer is false.
    return privateNodes_ && std::any_of(privateNodes_->begin(), privateNodes_->end(),
                                        [&](const auto& privateNode) { return privateNode.get() == &node; });
}

void SgCamera::onTransformChanged()
{
    SgGroupNode::onTransformChanged();
    // Recomputes the corner positions only if the frustum does not have this transform yet; the
    // new one must be set first, as they are derived from it.
    if (frustum_ && frustum_->transform() != transform()) {
        frustum_->transform(transform());
        frustum_->computeWorldPositions();
    }
}

void SgCamera::krDeepCloneFields(KrDeepCloner& cloner)
{
    SgGroupNode::krDeepCloneFields(cloner);
    // Gives the clone a colour of its own in place of the one the copy constructor took over.
    backgroundColor_ = cloner.clone(backgroundColor_);
}
