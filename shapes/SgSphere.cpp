/*
 * Builds spheres on a default geometry kept under the class's type, and turns a radius into a
 * dimension.
 */
#include "shapes/SgSphere.h"

SgSphere::SgSphere(KrNewKey key) : SgQuadricShape(key, defaultGeometry()) {}

std::shared_ptr<SgSphere> SgSphere::create()
{
    return krNew<SgSphere>();
}

std::shared_ptr<SgSphereGeometry> SgSphere::defaultGeometry()
{
    return std::static_pointer_cast<SgSphereGeometry>(
        classDefaultGeometry(typeid(SgSphere), [] { return SgSphereGeometry::create(); }));
}

void SgSphere::reset()
{
    resetClassDefaultGeometry(typeid(SgSphere));
}

// A radius of 3 gives a dimension of 6 on each axis, and radius() reads back 3.
void SgSphere::radius(double r)
{
    dimension(Point3D::coerce(2 * r));
}
