#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <memory>
#include <utility>
#include <vector>

class KrTransform;
class KrVertexGeometry;
class SgVertexShape;

/// A camera's view volume: the eight corners and six faces of the frustum in
/// the camera's own space (+z forward, +y up, +x to the camera's left), and
/// the six bounding planes in world space, kept current while the camera
/// moves. Every face normal points into the volume.
///
/// The frustum shares the camera's transform object, through a private shape
/// that is never added to a scene; each change that the transform announces
/// recomputes the world planes.
class KrFrustum : public KrAbstractObject {
public:
    /// A plane in world space: its unit normal, pointing inward, and a point on it.
    using Plane = std::pair<Point3D, Point3D>;

    KrFrustum();
    static std::shared_ptr<KrFrustum> create();

    double nearDistance() const { return near_; }
    void nearDistance(double value) { near_ = value; }
    double farDistance() const { return far_; }
    void farDistance(double value) { far_ = value; }
    double fieldOfView() const { return fieldOfView_; }
    void fieldOfView(double degrees) { fieldOfView_ = degrees; }
    double aspectRatio() const { return aspectRatio_; }
    void aspectRatio(double value) { aspectRatio_ = value; }

    /// Follows this transform (the camera's own object) from now on: stops
    /// listening to the previous one and listens to this one's changes.
    void transform(std::shared_ptr<KrTransform> transform);
    const std::shared_ptr<KrTransform>& transform() const;

    /// Builds the camera-space geometry, then the world planes.
    void setupClippingPlanes();
    /// The eight corners and six faces for the present distances, field of
    /// view and aspect ratio, with their face normals.
    void computeGeometryPositions();
    /// The six world planes, in face order, through the shared transform.
    void computeWorldPositions();
    /// The transform changed: the world planes follow.
    void transformChanged();

    /// False as soon as the point lies outside one plane; a point on a plane is inside.
    bool containsPoint(const Point3D& point) const;

    const std::shared_ptr<KrVertexGeometry>& geometry() const { return geometry_; }
    const std::vector<Plane>& worldPlanes() const { return worldPlanes_; }

private:
    double near_ = 1;
    double far_ = 1000;
    double fieldOfView_ = 30;
    double aspectRatio_ = 1;
    std::shared_ptr<KrVertexGeometry> geometry_;
    std::shared_ptr<SgVertexShape> volumeShape_;
    std::vector<Plane> worldPlanes_;
};
