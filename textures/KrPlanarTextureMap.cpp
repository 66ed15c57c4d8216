/*
 * Projects a geometry's vertices onto a coordinate plane and measures them against its projected
 * bounding box. The axis must be set first, since the plane, and with it the rectangle and the
 * coordinates, follows from it.
 */
#include "textures/KrPlanarTextureMap.h"

#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "math/KrBoundingBox.h"
#include "math/KrPlane.h"
#include "math/KrTransform.h"

#include <algorithm>
#include <cmath>

std::shared_ptr<KrPlane> KrPlanarTextureMap::projectionPlane() const
{
    // An unset axis becomes a null character, which matches no case and ends in the failure.
    switch (projectionAxis().value_or('\0')) {
    case 'x':
        return KrPlane::xPlane();
    case 'y':
        return KrPlane::yPlane();
    case 'z':
        return KrPlane::zPlane();
    default:
        throw KrError("map has no projection axis", "a planar texture map projects along x, y or z");
    }
}

void KrPlanarTextureMap::setCoordinatesFor(KrVertexGeometry& geometry)
{
    const auto plane = projectionPlane();
    const auto& box = geometry.boundingBox();
    // Either corner may come out lower on the plane, hence the minimum and the absolute
    // differences below.
    const auto corners = plane->projectPointsIntoPlane({*box->origin(), *box->corner()});
    const Point2D origin{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y)};
    const double width = std::abs(corners[1].x - corners[0].x);
    const double height = std::abs(corners[1].y - corners[0].y);
    if (width == 0 || height == 0)
        throw KrError("division by zero",
                      std::string(geometry.filename() ? "the geometry " + *geometry.filename() : "a geometry") +
                          " has no extent along " + (width == 0 ? "s" : "t") + " seen along " +
                          *projectionAxis());

    std::vector<Point2D> result;
    // With a box from 2 to 6 along s, a vertex at 3 gets (3 - 2) / 4 = 0.25; if the transform
    // moves it to 7, it gets 1.25, in the next repeat.
    for (const Point2D& uv : plane->projectPointsIntoPlane(transform()->transformPoints(geometry.vertexPositions())))
        result.push_back({(uv.x - origin.x) / width, (uv.y - origin.y) / height});
    coordinates(std::move(result));
}

std::shared_ptr<KrAbstractObject> KrPlanarTextureMap::krShallowCopy() const
{
    return std::make_shared<KrPlanarTextureMap>(*this);
}
