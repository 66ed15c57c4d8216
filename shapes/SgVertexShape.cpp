/*
 * Puts a vertex geometry and its per-component configuration behind one shape. Lookups by name go
 * to the geometry, while colours and texture maps go to the configuration, so shapes that share a
 * geometry can still differ in them. The constructors chain to the one that takes both, and the
 * face-normal flag is kept among the part's properties.
 */
#include "shapes/SgVertexShape.h"

#include <any>

namespace {
constexpr std::string_view forceFaceNormalUseKey = "forceFaceNormalUse";
}

SgVertexShape::SgVertexShape(KrNewKey key) : SgVertexShape(key, nullptr) {}

// The geometry is copied, not moved, because the configuration is built from it too.
SgVertexShape::SgVertexShape(KrNewKey key, std::shared_ptr<KrVertexGeometry> geometry)
    : SgVertexShape(key, geometry, SgVertexGeometryConfig::on(geometry))
{
}

// Lets the caller supply a configuration of a derived class.
SgVertexShape::SgVertexShape(KrNewKey key, std::shared_ptr<KrVertexGeometry> geometry,
                             std::shared_ptr<SgVertexGeometryConfig> config)
    : SgShape(key, std::move(geometry), std::move(config))
{
}

std::shared_ptr<SgVertexShape> SgVertexShape::create()
{
    return krNew<SgVertexShape>();
}

// Used by geometryConfig() when there is no configuration. A subclass with a richer one overrides
// this, as SgPointGroup does.
std::shared_ptr<SgGeometryConfig> SgVertexShape::newGeometryConfig() const
{
    return SgVertexGeometryConfig::on(geometry());
}

std::shared_ptr<SgFace> SgVertexShape::faceNamed(const std::string& name) const
{
    return vertexGeometry()->faceNamed(name);
}

std::shared_ptr<SgVertex> SgVertexShape::vertexNamed(const std::string& name) const
{
    return vertexGeometry()->vertexNamed(name);
}

bool SgVertexShape::forceFaceNormalUse() const
{
    const std::any flag = propertyAt(forceFaceNormalUseKey);
    // The pointer form of any_cast gives null instead of throwing, so an absent property, or one
    // that is not a bool, reads as false.
    const bool* set = std::any_cast<bool>(&flag);
    return set && *set;
}

void SgVertexShape::forceFaceNormalUse(bool flag)
{
    // Has to be stored as a bool: the getter matches the exact type, and an int 1 would read as
    // false.
    propertyAtPut(forceFaceNormalUseKey, flag);
}

std::shared_ptr<KrRgb> SgVertexShape::getRgbColorOf(const SgGeometryComponent& component)
{
    return vertexGeometryConfig()->getRgbColorOf(component);
}

void SgVertexShape::setRgbColorOfTo(const SgGeometryComponent& component, std::shared_ptr<KrRgb> color)
{
    vertexGeometryConfig()->setRgbColorOfTo(component, std::move(color));
}

void SgVertexShape::removeColorEntryFor(const SgGeometryComponent& component)
{
    vertexGeometryConfig()->removeColorEntryFor(component);
}

std::shared_ptr<KrFaceTextureMap> SgVertexShape::getTextureMapFor(const SgFace& face)
{
    return vertexGeometryConfig()->getTextureMapFor(face);
}

void SgVertexShape::setTextureMapForTo(const SgFace& face, std::shared_ptr<KrFaceTextureMap> map)
{
    vertexGeometryConfig()->setTextureMapForTo(face, std::move(map));
}

void SgVertexShape::removeTextureMapEntryFor(const SgFace& face)
{
    vertexGeometryConfig()->removeTextureMapEntryFor(face);
}

bool SgVertexShape::hasComponentColors()
{
    return vertexGeometryConfig()->hasComponentColors();
}

bool SgVertexShape::hasFaceTextureMaps()
{
    return vertexGeometryConfig()->hasFaceTextureMaps();
}

std::shared_ptr<KrGeometryTextureMap> SgVertexShape::textureMap()
{
    return vertexGeometryConfig()->textureMap();
}

void SgVertexShape::textureMap(std::shared_ptr<KrGeometryTextureMap> map)
{
    // Passed as a copy because the map is used again below. Null clears the texture along with the
    // maps.
    vertexGeometryConfig()->textureMap(map);
    if (map)
        map->setCoordinatesFor(*vertexGeometry());
}
