#include "shapes/SgPointGroup.h"

SgPointGroup::SgPointGroup(KrNewKey key) : SgVertexShape(key, nullptr, SgPointGroupGeometryConfig::on(nullptr)) {}

std::shared_ptr<SgPointGroup> SgPointGroup::create()
{
    return krNew<SgPointGroup>();
}

std::shared_ptr<SgGeometryConfig> SgPointGroup::newGeometryConfig() const
{
    return SgPointGroupGeometryConfig::on(geometry());
}

std::optional<double> SgPointGroup::getSizeOf(const SgVertex& vertex)
{
    return pointGroupGeometryConfig()->getSizeOf(vertex);
}

void SgPointGroup::setSizeOfTo(const SgVertex& vertex, std::optional<double> size)
{
    pointGroupGeometryConfig()->setSizeOfTo(vertex, size);
}
