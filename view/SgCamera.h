#pragma once

#include "math/Point2D.h"
#include "math/Point3D.h"
#include "scene/KrRgb.h"
#include "scene/SgGroupNode.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class KrFrustum;
class KrOpenglView;
class KrRenderingContext;

/// A node that draws nothing itself: when a traversal reaches it, it switches
/// on the rendering state the whole scene relies on, clears the frame to its
/// background colour, and sets the viewport, the projection and the viewing
/// matrix of the view it renders into. It also maps points between that
/// view's window and the world.
///
/// A camera's placement is its own transform alone: it looks along its
/// orientation's forward vector with its up vector up, and its transform is
/// never multiplied onto the model-view matrix during a traversal. Cameras
/// live in the world's camera switch; only the selected one takes effect.
class SgCamera : public SgGroupNode {
public:
    SgCamera();

    /// The view rendered into: the last open view handed over, or null.
    std::shared_ptr<KrOpenglView> view() const { return view_.lock(); }
    /// Stores the view, unless it is null or not open.
    void view(const std::shared_ptr<KrOpenglView>& view);
    /// The view's rendering context, or null.
    std::shared_ptr<KrRenderingContext> renderingContext() const;
    /// Makes the view's rendering context current, when there is one.
    void makeContextCurrent() const;
    /// Presents the back buffer of the view's window.
    void swapBuffers() const;

    const std::shared_ptr<KrRgb>& backgroundColor() const { return backgroundColor_; }
    void backgroundColor(std::shared_ptr<KrRgb> color) { backgroundColor_ = std::move(color); }
    double nearPlane() const { return nearPlane_; }
    void nearPlane(double distance) { nearPlane_ = distance; }
    double farPlane() const { return farPlane_; }
    void farPlane(double distance) { farPlane_ = distance; }
    /// States that the box from `least` to `greatest` (world coordinates) is
    /// closed on every side by faces turned inwards, as a room is: seen from
    /// inside, the scene covers every pixel and no background can show.
    void enclosure(const Point3D& least, const Point3D& greatest) { enclosure_ = {least, greatest}; }
    /// The scene is no longer known to be closed.
    void removeEnclosure() { enclosure_.reset(); }
    /// Whether the camera stands inside its enclosure, far enough from every
    /// side (twice the near plane) that the near plane cuts none of them
    /// (fields of view up to 90 degrees).
    bool seesOnlyItsEnclosure() const;
    /// The aspect ratio of the last projection set-up, if any.
    std::optional<float> lastAspectRatio() const { return lastAspectRatio_; }
    /// The view volume, made by the first projection set-up.
    const std::shared_ptr<KrFrustum>& frustum() const { return frustum_; }

    /// setupMisc, setupProjection, setupViewpoint: what a traversal does at the camera.
    void renderBasic() override;
    /// Switches on normalising, colour material, depth test and back-face
    /// culling, then clears colour and depth to the background colour; only
    /// the depth when the camera sees nothing but its enclosure, where the
    /// background cannot show and the clear would fill every pixel for nothing.
    void setupMisc();
    /// The projection matrix becomes the identity, then the viewport and the
    /// viewing volume are set; the projection matrix stays selected.
    void setupProjection();
    /// The viewport covers the view, from (0, 0).
    void setViewport();
    void setViewingVolume() { setViewingVolumeBasic(); }
    /// The model-view matrix becomes the viewing matrix: world to eye space.
    void setupViewpoint();
    /// Nothing: the camera's transform places the eye, not geometry.
    void applyTransform() override {}

    /// A world point in window pixels, origin at the bottom left.
    Point2D mapWorldToWindow(const Point3D& point);
    /// A world point in window pixels, origin at the top left.
    Point2D mapWorldToMsWindow(const Point3D& point);
    /// The world point under a window position (x, y in pixels from the top
    /// left) at a depth z from 0 (the near plane) to 1 (the far plane).
    Point3D mapWindowToWorld(const Point3D& windowPoint);

    /// The nodes only this camera may draw, made empty when first asked for.
    std::vector<std::shared_ptr<SgSceneGraphNode>>& privateNodes();
    bool hasPrivateNodes() const { return privateNodes_.has_value(); }
    /// Whether the node is among the private nodes (false while there are none).
    bool isAllowedToRender(const SgSceneGraphNode& node) const;

    /// Keeps the frustum on the camera's transform object when another is installed.
    void onTransformChanged() override;

    /// The copy has a copy of the background colour, the same planes and the
    /// same private nodes (they live elsewhere in the scene, so they are
    /// referred to, not copied); no view and no frustum until it renders.
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    SgCamera(const SgCamera& other);

    /// The projection of the kind of camera, on the projection matrix.
    virtual void setViewingVolumeBasic() = 0;
    /// The view, or an error naming the camera when it has none.
    std::shared_ptr<KrOpenglView> requireView() const;
    /// The view's width / height; the last one (or 1) while the view has no area.
    float viewAspectRatio() const;
    void lastAspectRatio(float value) { lastAspectRatio_ = value; }
    void frustum(std::shared_ptr<KrFrustum> value) { frustum_ = std::move(value); }

private:
    /// Runs `work` with the camera's matrices set up in its view's context and
    /// both matrix stacks as they were afterwards.
    template <class Work>
    auto withCameraMatrices(Work&& work);

    std::weak_ptr<KrOpenglView> view_;
    std::shared_ptr<KrRgb> backgroundColor_ = KrRgb::black();
    double nearPlane_ = 1;
    double farPlane_ = 1000;
    std::optional<std::pair<Point3D, Point3D>> enclosure_;
    std::optional<float> lastAspectRatio_;
    std::shared_ptr<KrFrustum> frustum_;
    std::optional<std::vector<std::shared_ptr<SgSceneGraphNode>>> privateNodes_;
};
