/*
 * Holds what a vertex shape adds to its geometry: a texture map for the whole of it and four
 * optional tables of colours, textures and texture maps for single components. Getters and setters
 * pick a table and leave the work to entryOf and storeOrRemove, which key it by the component's
 * index. Removing an entry is the same as storing null. Copying takes two steps: krShallowCopy
 * shares the entries, and krDeepCloneFields then replaces them with clones.
 */
#include "shapes/SgVertexGeometryConfig.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "geometry/SgFace.h"
#include "geometry/SgIndexTable.h"

namespace {

// A missing table, a missing entry and a null entry all come back as null.
template <class Entry>
std::shared_ptr<Entry> entryOf(const SgVertexGeometryConfig::Table<Entry>& table, const SgGeometryComponent& component)
{
    return sg_index_table::entryAt(table, component.requireIndex()).value_or(nullptr);
}

/// Stores the entry under the component's index; none removes it.
template <class Entry>
void storeOrRemove(SgVertexGeometryConfig::Table<Entry>& table, const SgGeometryComponent& component,
                   std::shared_ptr<Entry> entry)
{
    // Null is never stored through here, so an entry set this way always holds an object.
    if (entry)
        sg_index_table::store(table, component.requireIndex(), std::move(entry));
    else
        sg_index_table::remove(table, component.requireIndex());
}

} // namespace

std::shared_ptr<SgVertexGeometryConfig> SgVertexGeometryConfig::on(std::shared_ptr<KrGeometry> geometry)
{
    auto config = krNew<SgVertexGeometryConfig>();
    config->geometry(std::move(geometry));
    return config;
}

void SgVertexGeometryConfig::textureMap(std::shared_ptr<KrGeometryTextureMap> map)
{
    // Clears first, since the reset also drops textureMap_ and would otherwise discard the new
    // map. The face texture maps go as well, even when a map is given.
    resetTextureMaps();
    textureMap_ = std::move(map);
    if (!textureMap_)
        texture(nullptr);
}

const std::vector<float>& SgVertexGeometryConfig::textureCoordinateArray()
{
    if (!textureMap_)
        throw KrError("configuration has no texture map", displayString());
    return textureMap_->coordinateArray();
}

void SgVertexGeometryConfig::resetTextureMaps()
{
    faceTextureMaps_.reset();
    textureMap_.reset();
}

std::shared_ptr<KrRgb> SgVertexGeometryConfig::getRgbColorOf(const SgGeometryComponent& component) const
{
    // Vertices and faces are numbered separately, so vertex 3 and face 3 have to use different
    // tables.
    return entryOf(component.isVertex() ? vertexColors_ : faceColors_, component);
}

void SgVertexGeometryConfig::setRgbColorOfTo(const SgGeometryComponent& component, std::shared_ptr<KrRgb> color)
{
    storeOrRemove(component.isVertex() ? vertexColors_ : faceColors_, component, std::move(color));
}

void SgVertexGeometryConfig::removeColorEntryFor(const SgGeometryComponent& component)
{
    setRgbColorOfTo(component, nullptr);
}

std::shared_ptr<KrTexture> SgVertexGeometryConfig::getTextureFor(const SgFace& face) const
{
    return entryOf(faceTextures_, face);
}

std::shared_ptr<KrTexture> SgVertexGeometryConfig::setTextureForTo(const SgFace& face,
                                                                   std::shared_ptr<KrTexture> texture)
{
    // Passed as a copy, not moved, because the caller gets the same texture back.
    storeOrRemove(faceTextures_, face, texture);
    return texture;
}

void SgVertexGeometryConfig::removeTextureEntryFor(const SgFace& face)
{
    setTextureForTo(face, nullptr);
}

std::shared_ptr<KrFaceTextureMap> SgVertexGeometryConfig::getTextureMapFor(const SgFace& face) const
{
    return entryOf(faceTextureMaps_, face);
}

std::shared_ptr<KrFaceTextureMap> SgVertexGeometryConfig::setTextureMapForTo(const SgFace& face,
                                                                             std::shared_ptr<KrFaceTextureMap> map)
{
    storeOrRemove(faceTextureMaps_, face, map);
    return map;
}

void SgVertexGeometryConfig::removeTextureMapEntryFor(const SgFace& face)
{
    setTextureMapForTo(face, nullptr);
}

bool SgVertexGeometryConfig::notEmpty() const
{
    return SgGeometryConfig::notEmpty() || hasComponentColors() || hasFaceTextureMaps();
}

// The copy has its own tables, but their pointers still lead to the same colours, textures and
// maps.
std::shared_ptr<KrAbstractObject> SgVertexGeometryConfig::krShallowCopy() const
{
    return std::shared_ptr<SgVertexGeometryConfig>(new SgVertexGeometryConfig(*this));
}

namespace {

template <class Entry>
void cloneEntries(SgVertexGeometryConfig::Table<Entry>& table, KrDeepCloner& cloner)
{
    if (!table)
        return;
    // Binds by reference so that the clone replaces the entry in place; the indices do not change.
    for (auto& [index, entry] : *table)
        entry = cloner.clone(entry);
}

} // namespace

// Each pointer this class adds is replaced here. A new shared field or table needs a line too, or
// copies would go on sharing its objects.
void SgVertexGeometryConfig::krDeepCloneFields(KrDeepCloner& cloner)
{
    SgGeometryConfig::krDeepCloneFields(cloner);
    textureMap_ = cloner.clone(textureMap_);
    cloneEntries(vertexColors_, cloner);
    cloneEntries(faceColors_, cloner);
    cloneEntries(faceTextures_, cloner);
    cloneEntries(faceTextureMaps_, cloner);
}
