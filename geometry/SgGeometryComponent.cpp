/*
 * Holds behaviour shared by vertices, edges and faces; requireIndex turns a component that was
 * never numbered into an error instead of letting a wrong number through.
 */
#include "geometry/SgGeometryComponent.h"

#include "foundation/KrError.h"
#include "geometry/SgVertex.h"

void SgGeometryComponent::normal(const Point3D& value)
{
    normal_ = value.normalized();
}

int SgGeometryComponent::requireIndex() const
{
    if (!index_)
        throw KrError("component has no index", description());
    return *index_;
}

std::vector<Point3D> SgGeometryComponent::vertexPositions() const
{
    std::vector<Point3D> positions;
    for (const auto& vertex : vertices())
        positions.push_back(vertex->position());
    return positions;
}
