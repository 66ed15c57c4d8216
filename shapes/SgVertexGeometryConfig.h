#pragma once

#include "shapes/SgGeometryConfig.h"
#include "textures/KrFaceTextureMap.h"
#include "textures/KrGeometryTextureMap.h"
#include "textures/KrTexture.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

class SgFace;
class SgGeometryComponent;

/// The configuration of a vertex shape: besides the shape's colour and
/// texture, colours per vertex and per face, textures and texture maps per
/// face, and a texture map for the whole geometry.
///
/// Entries are keyed by the component's 1-based index, not by the component,
/// so they stay valid for a private copy of the geometry, and follow the new
/// occupant of an index when components are renumbered. Each table exists
/// only while it has an entry. Colours and textures in the tables are shared
/// with whoever stored them.
class SgVertexGeometryConfig : public SgGeometryConfig {
public:
    template <class Entry>
    using Table = std::optional<std::map<int, std::shared_ptr<Entry>>>;

    SgVertexGeometryConfig() = default;
    static std::shared_ptr<SgVertexGeometryConfig> on(std::shared_ptr<KrGeometry> geometry);

    // The texture map of the whole geometry.
    const std::shared_ptr<KrGeometryTextureMap>& textureMap() const { return textureMap_; }
    /// Drops every texture map, then stores the map; none also drops the texture.
    void textureMap(std::shared_ptr<KrGeometryTextureMap> map);
    bool hasTextureMap() const override { return textureMap_ != nullptr; }
    /// A whole-geometry texture map is present and has coordinates.
    bool hasValidTextureMap() const { return textureMap_ && textureMap_->hasCoordinates(); }
    /// The map's coordinates packed as floats, for drawing from vertex arrays;
    /// fails with "configuration has no texture map" without one.
    const std::vector<float>& textureCoordinateArray();
    /// Drops the whole-geometry texture map and every face texture map.
    void resetTextureMaps();

    // Colours per vertex (for a vertex) or per face (for any other component).
    std::shared_ptr<KrRgb> getRgbColorOf(const SgGeometryComponent& component) const;
    /// Stores the colour under the component's index; none removes the entry.
    void setRgbColorOfTo(const SgGeometryComponent& component, std::shared_ptr<KrRgb> color);
    void removeColorEntryFor(const SgGeometryComponent& component);
    bool hasComponentColors() const { return vertexColors_ || faceColors_; }
    bool hasVertexColors() const { return vertexColors_.has_value(); }

    // Textures and texture maps per face.
    std::shared_ptr<KrTexture> getTextureFor(const SgFace& face) const;
    /// Stores the texture under the face's index (none removes it); answers it.
    std::shared_ptr<KrTexture> setTextureForTo(const SgFace& face, std::shared_ptr<KrTexture> texture);
    void removeTextureEntryFor(const SgFace& face);
    std::shared_ptr<KrFaceTextureMap> getTextureMapFor(const SgFace& face) const;
    /// Stores the map under the face's index (none removes it); answers it.
    std::shared_ptr<KrFaceTextureMap> setTextureMapForTo(const SgFace& face, std::shared_ptr<KrFaceTextureMap> map);
    void removeTextureMapEntryFor(const SgFace& face);
    bool hasFaceTextureMaps() const { return faceTextureMaps_.has_value(); }

    // Whole tables, by index.
    const Table<KrRgb>& vertexColors() const { return vertexColors_; }
    void vertexColors(Table<KrRgb> table) { vertexColors_ = std::move(table); }
    const Table<KrRgb>& faceColors() const { return faceColors_; }
    void faceColors(Table<KrRgb> table) { faceColors_ = std::move(table); }
    const Table<KrTexture>& faceTextures() const { return faceTextures_; }
    void faceTextures(Table<KrTexture> table) { faceTextures_ = std::move(table); }
    const Table<KrFaceTextureMap>& faceTextureMaps() const { return faceTextureMaps_; }
    void faceTextureMaps(Table<KrFaceTextureMap> table) { faceTextureMaps_ = std::move(table); }

    /// A texture or colour, component colours or a face texture map. Face
    /// textures alone and a whole-geometry map alone draw the plain geometry.
    bool notEmpty() const override;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    /// The copy has its own texture maps and tables, with copies of what the
    /// tables hold (textures copy as themselves: they are shared).
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    SgVertexGeometryConfig(const SgVertexGeometryConfig& other) = default;

private:
    std::shared_ptr<KrGeometryTextureMap> textureMap_;
    Table<KrRgb> vertexColors_;
    Table<KrRgb> faceColors_;
    Table<KrTexture> faceTextures_;
    Table<KrFaceTextureMap> faceTextureMaps_;
};
