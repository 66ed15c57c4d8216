/*
 * Builds a view volume in camera space, carries its faces into world space as planes, and tests
 * points against them. The path runs one way: distances and angles give the geometry, and the
 * geometry with the shared transform gives the planes. A transform change repeats only the second
 * step. The setters for distances, field of view and aspect ratio recompute nothing, so
 * setupClippingPlanes must be called after them.
 */
#include "view/KrFrustum.h"

#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "math/KrTransform.h"
#include "shapes/SgVertexShape.h"

#include <cmath>
#include <numbers>

namespace {

// The corners' vertex numbers of each face, in face order: near, far, the +x
// side, the -x side, top, bottom. Seen from inside, each loop turns clockwise,
// so every face normal points into the volume.
const std::vector<std::vector<int>> faceLoops{{4, 3, 2, 1}, {5, 6, 7, 8}, {1, 5, 8, 4},
                                              {2, 3, 7, 6}, {3, 4, 8, 7}, {1, 2, 6, 5}};

} // namespace

KrFrustum::KrFrustum() : volumeShape_(SgVertexShape::create()) {}

std::shared_ptr<KrFrustum> KrFrustum::create()
{
    return krNew<KrFrustum>();
}

void KrFrustum::transform(std::shared_ptr<KrTransform> transform)
{
    const auto self = this->self<KrFrustum>();
    // Unsubscribing comes first, while the shape still holds the old transform; setting the same
    // transform again then leaves one subscription. The planes stay as they were until the new
    // transform announces a change or setupClippingPlanes runs.
    if (const auto& previous = volumeShape_->transform())
        previous->removeEventsTriggeredFor(self);
    volumeShape_->transform(transform);
    transform->whenSendTo(KrTransform::changedEvent, &KrFrustum::transformChanged, self);
}

const std::shared_ptr<KrTransform>& KrFrustum::transform() const
{
    return volumeShape_->transform();
}

void KrFrustum::setupClippingPlanes()
{
    computeGeometryPositions();
    computeWorldPositions();
}

void KrFrustum::computeGeometryPositions()
{
    // Half the angle gives half the height: with 30 degrees, near 1 and aspect 1, tan 15 is about
    // 0.268, so the near face spans -0.268 to 0.268 both ways.
    const double tangent = std::tan(fieldOfView_ / 2 * std::numbers::pi / 180);
    const double hn = near_ * tangent, wn = hn * aspectRatio_;
    const double hf = far_ * tangent, wf = hf * aspectRatio_;
    auto geometry = KrVertexGeometry::create();
    // The order fixes the numbers 1 to 8 that faceLoops refers to: near corners first, then far
    // ones in the same order.
    for (const Point3D& corner : {Point3D(wn, -hn, near_), Point3D(-wn, -hn, near_), Point3D(-wn, hn, near_),
                                  Point3D(wn, hn, near_), Point3D(wf, -hf, far_), Point3D(-wf, -hf, far_),
                                  Point3D(-wf, hf, far_), Point3D(wf, hf, far_)})
        geometry->addVertexAt(corner);
    for (const auto& loop : faceLoops)
        geometry->addFaceWithVertexIndices(loop);
    geometry->componentsChanged();
    geometry_ = geometry;
    volumeShape_->geometry(geometry);
}

void KrFrustum::computeWorldPositions()
{
    // Cleared before the check, so a transform change that arrives before any geometry exists
    // leaves no planes.
    worldPlanes_.clear();
    if (!geometry_)
        return;
    // Normals map as vectors: each mapped like a point, less the mapped origin.
    std::vector<Point3D> points{Point3D()};
    for (const auto& face : geometry_->faces()) {
        points.push_back(face->normal().value_or(Point3D()));
        points.push_back(face->vertices().front()->position());
    }
    const auto mapped = volumeShape_->mapLocalPositionsToWorld(points);
    // Index 0 is the mapped origin, then each face adds a normal and a point: six faces give 13
    // entries, with normals at 1, 3, ... 11.
    for (std::size_t i = 1; i < mapped.size(); i += 2)
        worldPlanes_.emplace_back((mapped[i] - mapped[0]).normalized(), mapped[i + 1]);
}

void KrFrustum::transformChanged()
{
    computeWorldPositions();
}

bool KrFrustum::containsPoint(const Point3D& point) const
{
    // With no planes computed yet, every point counts as inside.
    for (const auto& [normal, onPlane] : worldPlanes_) {
        if ((point - onPlane).dotProduct(normal) < 0)
            return false;
    }
    return true;
}
