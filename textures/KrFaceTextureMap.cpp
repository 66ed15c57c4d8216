/*
 * Gives a face its texture coordinates by sending its flattened vertices through the map's
 * transform. The default variant only changes that transform and then hands over to
 * setCoordinatesFor, so the scale stays in the map for later calls.
 */
#include "textures/KrFaceTextureMap.h"

#include "foundation/KrError.h"
#include "geometry/SgFace.h"
#include "math/KrTransform.h"

#include <algorithm>

namespace {

std::string describe(const SgFace& face)
{
    if (face.name())
        return "face " + *face.name();
    return face.index() ? "face " + std::to_string(*face.index()) : std::string("a face");
}

} // namespace

void KrFaceTextureMap::setCoordinatesFor(const SgFace& face)
{
    std::vector<Point3D> inPlane;
    for (const Point2D& p : face.xyPlanePositionsOfVertices())
        inPlane.emplace_back(p.x, p.y, 0.0);
    std::vector<Point2D> result;
    for (const Point3D& p : transform()->transformPoints(inPlane))
        result.push_back({p.x(), p.y()});
    coordinates(std::move(result));
}

void KrFaceTextureMap::setDefaultCoordinatesFor(const SgFace& face)
{
    const auto positions = face.xyPlanePositionsOfVertices();
    // The iterators found here are dereferenced below, so the face needs at least one vertex.
    const auto [left, right] = std::minmax_element(positions.begin(), positions.end(),
                                                   [](const Point2D& a, const Point2D& b) { return a.x < b.x; });
    const auto [bottom, top] = std::minmax_element(positions.begin(), positions.end(),
                                                   [](const Point2D& a, const Point2D& b) { return a.y < b.y; });
    const double width = right->x - left->x;
    const double height = top->y - bottom->y;
    // Guards the two divisions below; when both extents are zero, the message names the width.
    if (width == 0 || height == 0)
        throw KrError("division by zero", describe(face) + " has no " + (width == 0 ? "width" : "height") +
                                              " in its own plane to spread the bitmap over");
    // A face 4 wide and 2 high gets the factors 0.25 and 0.5. The positions have z = 0, so the
    // third factor can stay 1.
    transform()->scale({1 / width, 1 / height, 1});
    setCoordinatesFor(face);
}

std::shared_ptr<KrAbstractObject> KrFaceTextureMap::krShallowCopy() const
{
    return std::make_shared<KrFaceTextureMap>(*this);
}
