/*
 * Places a geometry in the scene through two transforms: points pass first through the geometry
 * transform, which carries the dimension's scale and the origin offset, then through the node's
 * own. The geometry is held both here and in the configuration, and the constructor and the
 * setters of either keep the two the same. The geometry and transform setters end in
 * geometryChanged() or onTransformChanged(). A table keyed by class holds default geometries for
 * new shapes to share. Cloning takes over the original's fields and replaces the transform and
 * configuration with clones.
 */
#include "shapes/SgShape.h"

#include "foundation/KrDeepCloner.h"

#include <map>

namespace {

// The points need not be the corners of one box: boundingBox() passes those of the geometry and of
// the children together.
std::shared_ptr<KrBoundingBox> boxAround(std::vector<Point3D> points)
{
    auto box = KrBoundingBox::create();
    box->corners(std::move(points));
    return box;
}

// A local static is built on its first use, so shapes created during static initialisation find
// the table ready.
std::map<std::type_index, std::shared_ptr<KrGeometry>>& classDefaultGeometries()
{
    static std::map<std::type_index, std::shared_ptr<KrGeometry>> geometries;
    return geometries;
}

} // namespace

SgShape::SgShape(KrNewKey key, std::shared_ptr<KrGeometry> geometry, std::shared_ptr<SgGeometryConfig> config)
    : SgPart(key), geometryConfig_(std::move(config)), geometry_(std::move(geometry)),
      geometryTransform_(std::make_shared<KrTransform>())
{
    // A configuration is required here, while the geometry may be null, as it is for a vertex
    // shape made from a key alone.
    geometryConfig_->geometry(geometry_);
}

// -- Geometry and configuration --------------------------------------------------

void SgShape::geometry(std::shared_ptr<KrGeometry> value)
{
    // The geometry transform is left alone: a scale worked out for the former geometry stays until
    // it is set again.
    geometry_ = std::move(value);
    if (geometryConfig_)
        geometryConfig_->geometry(geometry_);
    geometryChanged();
}

const std::shared_ptr<SgGeometryConfig>& SgShape::geometryConfig()
{
    if (!geometryConfig_)
        geometryConfig_ = newGeometryConfig();
    return geometryConfig_;
}

void SgShape::geometryConfig(std::shared_ptr<SgGeometryConfig> config)
{
    geometryConfig_ = std::move(config);
    // A null configuration takes the geometry away too; the next call of the getter then makes a
    // configuration for no geometry.
    geometry_ = geometryConfig_ ? geometryConfig_->geometry() : nullptr;
    geometryChanged();
}

void SgShape::makeGeometryPrivate()
{
    // Goes through the setter so that the configuration refers to the clone as well.
    geometry(requireGeometry()->clone());
}

const std::shared_ptr<KrGeometry>& SgShape::requireGeometry() const
{
    if (!geometry_)
        throw KrError("shape has no geometry", displayString());
    return geometry_;
}

void SgShape::geometryChanged()
{
    resetBoundingBox();
    resetWorldBoundingBox();
}

// -- The geometry transform and the dimension ---------------------------------------

void SgShape::geometryTransform(std::shared_ptr<KrTransform> value)
{
    geometryTransform_ = std::move(value);
    onTransformChanged();
}

void SgShape::applyGeometryTransform()
{
    if (geometryTransform_)
        geometryTransform_->apply();
}

Point3D SgShape::dimension() const
{
    return dimension_ ? *dimension_ : requireGeometry()->boundingBox()->extent();
}

void SgShape::dimension(const Point3D& size)
{
    // Stored first, because setGeometryTransformScale() reads it.
    dimension_ = size;
    setGeometryTransformScale();
    onTransformChanged();
}

void SgShape::setGeometryTransformScale()
{
    const Point3D wanted = dimension_.value_or(Point3D(1, 1, 1));
    // A dimension of (6, 6, 6) on a geometry with an extent of 2 along each axis gives a scale of
    // 3. The adjusted extent has no zeros, so a flat geometry can be divided by too.
    geometryTransform_->scale(wanted / requireGeometry()->boundingBox()->adjustedExtent());
}

void SgShape::originOffset(const Point3D& offset)
{
    geometryTransform_->originOffset(offset);
    onTransformChanged();
}

bool SgShape::isTransformed() const
{
    return SgPart::isTransformed() || !geometryTransform_->isIdentity();
}

void SgShape::resetTransforms()
{
    SgPart::resetTransforms();
    // Installs a new object instead of clearing the old one, so another holder of the former
    // transform sees no change.
    geometryTransform(std::make_shared<KrTransform>());
}

std::vector<Point3D> SgShape::mapGeometryPositionsToLocal(const std::vector<Point3D>& points) const
{
    return geometryTransform_->transformPoints(points);
}

Point3D SgShape::mapGeometryPositionToLocal(const Point3D& p) const
{
    return geometryTransform_->transformPoint(p);
}

std::vector<Point3D> SgShape::mapGeometryPositionsToWorld(const std::vector<Point3D>& points)
{
    return mapLocalPositionsToWorld(mapGeometryPositionsToLocal(points));
}

Point3D SgShape::mapGeometryPositionToWorld(const Point3D& p)
{
    return mapGeometryPositionsToWorld({p}).front();
}

// -- Bounding boxes ------------------------------------------------------------------

std::shared_ptr<KrBoundingBox> SgShape::boundingBox()
{
    auto corners = transform()->transformPoints(mapGeometryPositionsToLocal(requireGeometry()->boundingBox()->corners()));
    // The geometry transform does not apply to children, so their corners get the node's transform
    // alone.
    const auto childCorners = transform()->transformPoints(childrenCorners());
    corners.insert(corners.end(), childCorners.begin(), childCorners.end());
    return boxAround(std::move(corners));
}

std::shared_ptr<KrBoundingBox> SgShape::computeWorldBoundingBox()
{
    auto box = boxAround(mapGeometryPositionsToWorld(requireGeometry()->boundingBox()->corners()));
    for (const auto& child : children()) {
        // A child part's box is in world coordinates already and is merged as it stands; children
        // that are not parts are skipped.
        if (auto* part = dynamic_cast<SgPart*>(child.get()))
            box->addBoundingBox(*part->worldBoundingBox());
    }
    return box;
}

// -- Colour and transparency -----------------------------------------------------------

void SgShape::shapeRgbColor(std::shared_ptr<KrRgb> color)
{
    geometryConfig()->rgbColor(color);
    if (color)
        deferRender(color->alpha() < 1.0f);
}

void SgShape::shapeColor(const std::optional<KrColor>& color)
{
    shapeRgbColor(KrRgb::fromColor(color));
    trigger(shapeColorChangedEvent);
}

int SgShape::shapeTransparency()
{
    const auto color = shapeRgbColor();
    if (!color)
        return 100;
    // The alpha is a float: 0.29 is kept as 0.2899999..., which still reads as 29.
    return static_cast<int>(color->alpha() * 100.0 + 1e-4);
}

void SgShape::shapeTransparency(int percent)
{
    // The alpha lives on a colour, so there must be one to set it on.
    if (!shapeRgbColor())
        shapeRgbColor(KrRgb::white());
    auto color = shapeRgbColor();
    color->alpha(percent / 100.0);
    // Passing the colour through the setter again brings the deferred flag into line: 99 gives an
    // alpha of 0.99 and defers, 100 gives 1.0 and does not.
    shapeRgbColor(color);
}

// -- Class-wide default geometries -------------------------------------------------

std::shared_ptr<KrGeometry> SgShape::classDefaultGeometry(std::type_index shapeClass,
                                                          const std::function<std::shared_ptr<KrGeometry>()>& make)
{
    // A class not yet in the table gets a null entry, which is then filled. The reference stays
    // valid even if make() adds entries for other classes, as std::map does not move its elements.
    auto& geometry = classDefaultGeometries()[shapeClass];
    if (!geometry)
        geometry = make();
    return geometry;
}

void SgShape::resetClassDefaultGeometry(std::type_index shapeClass)
{
    // Drops only the table's reference: shapes already showing the geometry keep it alive.
    classDefaultGeometries().erase(shapeClass);
}

void SgShape::resetAll()
{
    classDefaultGeometries().clear();
}

// -- Cloning ---------------------------------------------------------------------------

void SgShape::takeCloneFieldsFrom(SgPart& original)
{
    SgPart::takeCloneFieldsFrom(original);
    // The cast is unchecked, so the original has to be a SgShape.
    auto& shape = static_cast<SgShape&>(original);
    geometry(shape.geometry_);
    geometryTransform_ = shape.geometryTransform_;
    geometryConfig_ = shape.geometryConfig_;
    // With neither a geometry nor a dimension, dimension() would throw. An original without a
    // stored dimension passes on its geometry's extent, so the clone does store one.
    if (shape.geometry_ || shape.dimension_)
        dimension_ = shape.dimension();
}

void SgShape::krDeepCloneFields(KrDeepCloner& cloner)
{
    SgPart::krDeepCloneFields(cloner);
    geometryTransform_ = cloner.clone(geometryTransform_);
    geometryConfig_ = cloner.clone(geometryConfig_);
    // Has to follow the cloning of the transform, since it writes a scale into geometryTransform_,
    // which until then may be the original's object.
    if (dimension_)
        dimension(*dimension_);
}
