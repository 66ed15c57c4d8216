#pragma once

#include "geometry/KrVertexGeometry.h"
#include "shapes/SgShape.h"
#include "shapes/SgVertexGeometryConfig.h"

#include <memory>
#include <string>

class SgFace;
class SgGeometryComponent;
class SgVertex;

/// A shape that draws a vertex geometry, with colours per vertex and face and
/// texture maps kept in its vertex configuration. A new vertex shape has no
/// geometry; a subclass that shows a geometry file passes the file's shared
/// geometry (KrVertexGeometry::geometryNamed) to the protected constructor.
class SgVertexShape : public SgShape {
public:
    explicit SgVertexShape(KrNewKey key);
    static std::shared_ptr<SgVertexShape> create();

    bool isVertexShape() const override { return true; }
    std::shared_ptr<KrVertexGeometry> vertexGeometry() const { return geometryAs<KrVertexGeometry>(); }
    /// The configuration as the vertex configuration it is.
    std::shared_ptr<SgVertexGeometryConfig> vertexGeometryConfig() { return geometryConfigAs<SgVertexGeometryConfig>(); }

    /// Those of the geometry: they fail with "No such face" and "No such vertex".
    std::shared_ptr<SgFace> faceNamed(const std::string& name) const;
    std::shared_ptr<SgVertex> vertexNamed(const std::string& name) const;

    /// Whether faces are lit with their face normals even under smooth shading.
    bool forceFaceNormalUse() const;
    void forceFaceNormalUse(bool flag);

    // Those of the configuration.
    std::shared_ptr<KrRgb> getRgbColorOf(const SgGeometryComponent& component);
    void setRgbColorOfTo(const SgGeometryComponent& component, std::shared_ptr<KrRgb> color);
    void removeColorEntryFor(const SgGeometryComponent& component);
    std::shared_ptr<KrFaceTextureMap> getTextureMapFor(const SgFace& face);
    void setTextureMapForTo(const SgFace& face, std::shared_ptr<KrFaceTextureMap> map);
    void removeTextureMapEntryFor(const SgFace& face);
    bool hasComponentColors();
    bool hasFaceTextureMaps();
    std::shared_ptr<KrGeometryTextureMap> textureMap();
    /// Gives the map to the configuration, then has it compute the texture
    /// coordinates of the geometry (which needs a current rendering context).
    void textureMap(std::shared_ptr<KrGeometryTextureMap> map);

protected:
    SgVertexShape(KrNewKey key, std::shared_ptr<KrVertexGeometry> geometry,
                  std::shared_ptr<SgVertexGeometryConfig> config);
    SgVertexShape(KrNewKey key, std::shared_ptr<KrVertexGeometry> geometry);

    std::shared_ptr<SgGeometryConfig> newGeometryConfig() const override;
    std::shared_ptr<SgPart> newPart() const override { return create(); }
};
