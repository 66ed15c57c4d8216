/*
 * Starts a quadric shape on the given geometry with a new configuration of its own.
 */
#include "shapes/SgQuadricShape.h"

SgQuadricShape::SgQuadricShape(KrNewKey key, std::shared_ptr<KrQuadricGeometry> geometry)
    : SgShape(key, geometry, SgGeometryConfig::on(geometry))
{
}
