/*
 * Sets the shape's identifier colour, then draws its geometry, if any, in it.
 */
#include "interaction/SgQuadricShapeIdRenderer.h"

#include "shapes/SgShape.h"

void SgQuadricShapeIdRenderer::renderShapeId(SgShape& shape)
{
    setIdColorFor(shape.shared_from_this());
    if (const auto& geometry = shape.geometry())
        geometry->renderBasic();
}
