#include "geometry/SgSphereGeometry.h"

#include "gl/KrOpenglLibrary.h"

std::shared_ptr<SgSphereGeometry> SgSphereGeometry::create()
{
    return krNew<SgSphereGeometry>();
}

void SgSphereGeometry::renderBasic()
{
    Opengl.sphereRadiusSlicesStacks(quadric(), radius, slices(), stacks());
}

std::shared_ptr<KrBoundingBox> SgSphereGeometry::computeBoundingBox() const
{
    return KrBoundingBox::create(Point3D::coerce(-radius), Point3D::coerce(radius));
}

std::shared_ptr<KrAbstractObject> SgSphereGeometry::krShallowCopy() const
{
    return std::shared_ptr<SgSphereGeometry>(new SgSphereGeometry(*this));
}
