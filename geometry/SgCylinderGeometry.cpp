/*
 * Supplies a cylinder's drawing, bounding box and size setters, each of which drops the kept box
 * so that a later request works from the current radii and height.
 */
#include "geometry/SgCylinderGeometry.h"

#include "gl/KrOpenglLibrary.h"

#include <algorithm>

std::shared_ptr<SgCylinderGeometry> SgCylinderGeometry::create()
{
    return krNew<SgCylinderGeometry>();
}

void SgCylinderGeometry::baseRadius(double value)
{
    baseRadius_ = value;
    resetBoundingBox();
}

void SgCylinderGeometry::topRadius(double value)
{
    topRadius_ = value;
    resetBoundingBox();
}

void SgCylinderGeometry::height(double value)
{
    height_ = value;
    resetBoundingBox();
}

void SgCylinderGeometry::renderBasic()
{
    Opengl.cylinderBaseRadiusTopRadiusHeightSlicesStacks(quadric(), baseRadius_, topRadius_, height_, slices(), stacks());
}

std::shared_ptr<KrBoundingBox> SgCylinderGeometry::computeBoundingBox() const
{
    // The wider end decides: radii 0.5 and 2 with height 3 give (-2, -2, 0) to (2, 2, 3).
    const double r = std::max(baseRadius_, topRadius_);
    return KrBoundingBox::create({-r, -r, 0}, {r, r, height_});
}

std::shared_ptr<KrAbstractObject> SgCylinderGeometry::krShallowCopy() const
{
    return std::shared_ptr<SgCylinderGeometry>(new SgCylinderGeometry(*this));
}
