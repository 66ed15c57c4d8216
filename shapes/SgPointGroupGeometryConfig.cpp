/*
 * Keeps a point size per vertex on top of what a vertex configuration holds. Sizes go through the
 * shared index-table helpers under the vertex's index, and removal is a store of none.
 */
#include "shapes/SgPointGroupGeometryConfig.h"

#include "geometry/SgIndexTable.h"
#include "geometry/SgVertex.h"

std::shared_ptr<SgPointGroupGeometryConfig> SgPointGroupGeometryConfig::on(std::shared_ptr<KrGeometry> geometry)
{
    auto config = krNew<SgPointGroupGeometryConfig>();
    config->geometry(std::move(geometry));
    return config;
}

std::optional<double> SgPointGroupGeometryConfig::getSizeOf(const SgVertex& vertex) const
{
    return sg_index_table::entryAt(vertexSizes_, vertex.requireIndex());
}

void SgPointGroupGeometryConfig::setSizeOfTo(const SgVertex& vertex, std::optional<double> size)
{
    // Tests whether a size is given, not its value, so a size of 0 is stored rather than removed.
    if (size)
        sg_index_table::store(vertexSizes_, vertex.requireIndex(), *size);
    else
        sg_index_table::remove(vertexSizes_, vertex.requireIndex());
}

void SgPointGroupGeometryConfig::removeSizeEntryFor(const SgVertex& vertex)
{
    setSizeOfTo(vertex, std::nullopt);
}

// Overridden so that the copy keeps its own class and the size table. The table holds plain
// numbers, so copying it already makes the two configurations independent.
std::shared_ptr<KrAbstractObject> SgPointGroupGeometryConfig::krShallowCopy() const
{
    return std::shared_ptr<SgPointGroupGeometryConfig>(new SgPointGroupGeometryConfig(*this));
}
