#pragma once

#include "foundation/KrError.h"
#include "geometry/KrGeometry.h"
#include "math/KrTransform.h"
#include "shapes/SgGeometryConfig.h"
#include "shapes/SgPart.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

class KrTexture;

/// A part that draws a geometry. The geometry is shared, not owned: several
/// shapes may show one geometry until a shape takes a private copy
/// (makeGeometryPrivate). The configuration (colour, texture and, for vertex
/// shapes, per-component entries) is the shape's own.
///
/// A geometry transform sits between the shape's frame and the geometry: it
/// sizes the geometry to the shape's dimension and can shift its origin; it
/// applies to the geometry only, not to the children.
class SgShape : public SgPart {
public:
    /// The events it announces.
    static constexpr std::string_view shapeColorChangedEvent = "shapeColorChanged";

    bool isShape() const override { return true; }
    virtual bool isVertexShape() const { return false; }
    virtual bool isQuadricShape() const { return false; }

    // Geometry and configuration.
    const std::shared_ptr<KrGeometry>& geometry() const { return geometry_; }
    /// Shows another geometry, which the configuration is then for too.
    void geometry(std::shared_ptr<KrGeometry> value);
    /// The configuration, made for the present geometry when there is none.
    const std::shared_ptr<SgGeometryConfig>& geometryConfig();
    /// Takes the configuration and its geometry.
    void geometryConfig(std::shared_ptr<SgGeometryConfig> config);
    /// Shows a clone of the present geometry, so that changes to it affect
    /// this shape only.
    void makeGeometryPrivate();

    // The geometry transform and the dimension.
    const std::shared_ptr<KrTransform>& geometryTransform() const { return geometryTransform_; }
    void geometryTransform(std::shared_ptr<KrTransform> value);
    /// Multiplies the current GL matrix by the geometry transform.
    void applyGeometryTransform();
    /// The wanted size along x, y and z, or else the geometry's own extent.
    Point3D dimension() const;
    bool hasDimension() const { return dimension_.has_value(); }
    /// The dimension as stored: none when the geometry's extent serves.
    const std::optional<Point3D>& storedDimension() const { return dimension_; }
    /// Stores the dimension alone, leaving the geometry transform as it is,
    /// as a scene file restores both.
    void storedDimension(std::optional<Point3D> size) { dimension_ = size; }
    /// Stores the size and scales the geometry to it.
    void dimension(const Point3D& size);
    /// The scale becomes the dimension (or (1, 1, 1) without one) divided by
    /// the geometry's extent, each zero of the extent taken as 0.0001.
    virtual void setGeometryTransformScale();
    /// The geometry transform's scale.
    Point3D dimensionScaleFactor() const { return geometryTransform_->scale(); }
    /// The geometry is drawn shifted by minus the offset.
    Point3D originOffset() const { return geometryTransform_->originOffset(); }
    void originOffset(const Point3D& offset);
    /// The node's transform or the geometry transform is not the identity.
    bool isTransformed() const override;
    /// A fresh node transform and a fresh geometry transform.
    void resetTransforms() override;

    // Geometry positions in the shape's frame and in the world.
    std::vector<Point3D> mapGeometryPositionsToLocal(const std::vector<Point3D>& points) const;
    Point3D mapGeometryPositionToLocal(const Point3D& p) const;
    std::vector<Point3D> mapGeometryPositionsToWorld(const std::vector<Point3D>& points);
    Point3D mapGeometryPositionToWorld(const Point3D& p);

    /// The geometry's box in the parent's frame, computed on each request and
    /// widened by the children's box.
    std::shared_ptr<KrBoundingBox> boundingBox() override;

    // Colour, transparency and texture, kept in the configuration.
    std::shared_ptr<KrRgb> shapeRgbColor() { return geometryConfig()->rgbColor(); }
    /// Sets the colour (a replaced colour's alpha stays); a translucent colour
    /// is drawn in the deferred pass. Null removes the colour and leaves the
    /// deferred flag as it was.
    void shapeRgbColor(std::shared_ptr<KrRgb> color);
    std::optional<KrColor> shapeColor() { return geometryConfig()->color(); }
    /// Sets the colour from an 8-bit colour (none removes it), then announces
    /// "shapeColorChanged".
    void shapeColor(const std::optional<KrColor>& color);
    /// 100 (opaque) without a colour; otherwise the alpha in percent, truncated.
    int shapeTransparency();
    /// Sets the alpha to percent / 100, giving the shape white first if it has
    /// no colour.
    void shapeTransparency(int percent);
    std::shared_ptr<KrTexture> texture() { return geometryConfig()->texture(); }
    void texture(std::shared_ptr<KrTexture> value) { geometryConfig()->texture(std::move(value)); }
    bool hasTextureMap() const override { return geometryConfig_ && geometryConfig_->hasTextureMap(); }

    /// Forgets the default geometry of every shape class; each is made again
    /// on its next use.
    static void resetAll();

protected:
    SgShape(KrNewKey key, std::shared_ptr<KrGeometry> geometry, std::shared_ptr<SgGeometryConfig> config);

    /// A new configuration of the class's configuration class for the present geometry.
    virtual std::shared_ptr<SgGeometryConfig> newGeometryConfig() const = 0;

    /// The geometry, or an error naming the shape when it has none.
    const std::shared_ptr<KrGeometry>& requireGeometry() const;
    /// The geometry as the kind a subclass draws, or an error naming the shape.
    template <class Geometry>
    std::shared_ptr<Geometry> geometryAs() const
    {
        auto typed = std::dynamic_pointer_cast<Geometry>(requireGeometry());
        if (!typed)
            throw KrError("shape has the wrong kind of geometry", displayString() + " shows a " + geometry_->className());
        return typed;
    }

    /// The configuration as the kind a subclass keeps, or an error naming the shape.
    template <class Config>
    std::shared_ptr<Config> geometryConfigAs()
    {
        auto typed = std::dynamic_pointer_cast<Config>(geometryConfig());
        if (!typed)
            throw KrError("shape has the wrong kind of configuration",
                          displayString() + " has a " + geometryConfig_->className());
        return typed;
    }

    /// The default geometry kept for a shape class, made by `make` on first use.
    static std::shared_ptr<KrGeometry> classDefaultGeometry(std::type_index shapeClass,
                                                            const std::function<std::shared_ptr<KrGeometry>()>& make);
    /// Forgets the default geometry of one shape class.
    static void resetClassDefaultGeometry(std::type_index shapeClass);

    void takeCloneFieldsFrom(SgPart& original) override;
    /// Shares the geometry, copies the geometry transform, sets the dimension
    /// and clones the configuration.
    void krDeepCloneFields(KrDeepCloner& cloner) override;
    std::shared_ptr<KrBoundingBox> computeWorldBoundingBox() override;
    /// Forgets the boxes that the geometry's size enters.
    void geometryChanged();

private:
    std::shared_ptr<SgGeometryConfig> geometryConfig_;
    std::shared_ptr<KrGeometry> geometry_;
    std::shared_ptr<KrTransform> geometryTransform_;
    std::optional<Point3D> dimension_;
};
