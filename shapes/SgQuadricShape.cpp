#include "shapes/SgQuadricShape.h"

SgQuadricShape::SgQuadricShape(std::shared_ptr<KrQuadricGeometry> geometry)
    : SgShape(geometry, SgGeometryConfig::on(geometry))
{
}
