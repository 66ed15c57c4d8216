#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"
#include "scene/KrColor.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class KrFaceTextureMap;
class KrGeometry;
class KrRgb;
class KrTexture;
class SgFace;
class SgGeometryComponent;
class SgShape;
class SgVertexShape;

/// A vertex, edge or face together with the shape it belongs to, or a whole
/// shape (no component): what a pick finds and what the selection holds.
/// Two are equal when they are of the same class and hold the identical shape
/// and the identical component.
class SgQualifiedComponent : public KrAbstractObject {
public:
    SgQualifiedComponent() = default;
    SgQualifiedComponent(std::shared_ptr<SgShape> shape, std::shared_ptr<SgGeometryComponent> component);
    static std::shared_ptr<SgQualifiedComponent> create(std::shared_ptr<SgShape> shape,
                                                        std::shared_ptr<SgGeometryComponent> component);

    const std::shared_ptr<SgShape>& shape() const { return shape_; }
    void shape(std::shared_ptr<SgShape> value) { shape_ = std::move(value); }
    /// The component, or none when the whole shape is meant.
    const std::shared_ptr<SgGeometryComponent>& component() const { return component_; }
    void component(std::shared_ptr<SgGeometryComponent> value) { component_ = std::move(value); }

    bool isSameAs(const SgQualifiedComponent& other) const;
    friend bool operator==(const SgQualifiedComponent& a, const SgQualifiedComponent& b) { return a.isSameAs(b); }
    /// The shape's hash plus the component's hash.
    std::size_t hash() const;

    bool isVertex() const;
    bool isEdge() const;
    bool isFace() const;

    /// The component's name; none without a component or a name.
    std::optional<std::string> name() const;
    /// "QF (#top)" for a face named top; "QV" for a vertex, an edge or no
    /// component; a missing name shows as nil.
    std::string displayString() const;
    /// The shape's geometry.
    std::shared_ptr<KrGeometry> geometry() const;

    /// The component's own colour in its shape; none when there is none, or
    /// when the component (an edge, no component at all) cannot have one.
    std::shared_ptr<KrRgb> rgbColor() const;
    /// Sets the component's colour in its shape (none removes it); fails with
    /// "component cannot have a colour" for an edge or a whole shape.
    void rgbColor(std::shared_ptr<KrRgb> color);
    std::optional<KrColor> color() const;
    void color(const std::optional<KrColor>& value);

    /// The face's texture in the shape's configuration; none for other components.
    std::shared_ptr<KrTexture> texture() const;
    /// Fails with "component cannot have a texture" unless it is a face.
    void texture(std::shared_ptr<KrTexture> value);
    /// The face's texture map in the shape's configuration; none for other components.
    std::shared_ptr<KrFaceTextureMap> textureMap() const;
    /// Stores the face's map, which then gets the face's default coordinates
    /// (needs a current rendering context); none removes the map and the
    /// face's texture. Fails for other components as texture does.
    void textureMap(std::shared_ptr<KrFaceTextureMap> map);
    bool hasTextureMap() const { return textureMap() != nullptr; }

    /// The component's centre in the world, or the shape's world position
    /// without a component.
    Point3D worldPosition() const;

private:
    /// The shape as a vertex shape, or null when it is not one.
    std::shared_ptr<SgVertexShape> vertexShape() const;
    /// The face and its vertex shape, or an error naming what was asked for.
    std::pair<std::shared_ptr<SgVertexShape>, std::shared_ptr<SgFace>> requireFace(const char* what) const;

    std::shared_ptr<SgShape> shape_;
    std::shared_ptr<SgGeometryComponent> component_;
};
