#include "shapes/SgCylinder.h"

SgCylinder::SgCylinder(KrNewKey key) : SgQuadricShape(key, defaultGeometry())
{
    dimension({1, 1, 1});
}

std::shared_ptr<SgCylinder> SgCylinder::create()
{
    return krNew<SgCylinder>();
}

std::shared_ptr<SgCylinderGeometry> SgCylinder::defaultGeometry()
{
    return std::static_pointer_cast<SgCylinderGeometry>(
        classDefaultGeometry(typeid(SgCylinder), [] { return SgCylinderGeometry::create(); }));
}

void SgCylinder::reset()
{
    resetClassDefaultGeometry(typeid(SgCylinder));
}

void SgCylinder::baseRadius(double r)
{
    const bool wasCylinder = canUseDimensionForSize();
    baseRadius_ = r;
    resize(SizeChange::radius, wasCylinder);
}

void SgCylinder::topRadius(double r)
{
    const bool wasCylinder = canUseDimensionForSize();
    topRadius_ = r;
    resize(SizeChange::radius, wasCylinder);
}

void SgCylinder::height(double h)
{
    const bool wasCylinder = canUseDimensionForSize();
    height_ = h;
    resize(SizeChange::height, wasCylinder);
}

void SgCylinder::resize(SizeChange change, bool wasCylinder)
{
    if (canUseDimensionForSize() && !wasCylinder) {
        // Back from a cone: the dimension scales a unit cylinder again, so the
        // geometry gets the unit sizes back, and the dimension the stored sizes.
        const auto geometry = cylinderGeometry();
        geometry->baseRadius(SgCylinderGeometry::unitRadius);
        geometry->topRadius(SgCylinderGeometry::unitRadius);
        geometry->height(SgCylinderGeometry::unitHeight);
        dimension({2 * baseRadius_, 2 * baseRadius_, height_});
    } else if (canUseDimensionForSize()) {
        const Point3D present = dimension();
        dimension(change == SizeChange::radius ? Point3D(2 * baseRadius_, 2 * baseRadius_, present.z())
                                               : Point3D(present.x(), present.y(), height_));
    } else {
        setDimensionIntoGeometry();
    }
    setGeometryTransformScale();
    // The geometry's size may have changed under the kept boxes.
    geometryChanged();
}

double SgCylinder::length() const
{
    return canUseDimensionForSize() ? dimension().z() : cylinderGeometry()->height();
}

Point3D SgCylinder::topCenter() const
{
    return mapGeometryPositionToLocal({0, 0, cylinderGeometry()->height()});
}

void SgCylinder::setGeometryTransformScale()
{
    geometryTransform()->scale(canUseDimensionForSize() ? dimension() : Point3D(1, 1, 1));
}

void SgCylinder::setDimensionIntoGeometry()
{
    const auto geometry = cylinderGeometry();
    geometry->topRadius(topRadius_);
    geometry->baseRadius(baseRadius_);
    geometry->height(height_);
}

// Unlike a new cylinder, the clone keeps the sizes, so that a cloned cone
// answers the same length and is resized as a cone.
void SgCylinder::takeCloneFieldsFrom(SgPart& original)
{
    SgQuadricShape::takeCloneFieldsFrom(original);
    const auto& cylinder = static_cast<const SgCylinder&>(original);
    baseRadius_ = cylinder.baseRadius_;
    topRadius_ = cylinder.topRadius_;
    height_ = cylinder.height_;
}
