/*
 * Stores a projection axis only after checking it, so a refused letter leaves the earlier one.
 */
#include "textures/KrGeometryTextureMap.h"

#include "foundation/KrError.h"

void KrGeometryTextureMap::projectionAxis(char axis)
{
    if (axis != 'x' && axis != 'y' && axis != 'z')
        throw KrError("no such projection axis", std::string(1, axis) + "; the axes are x, y and z");
    projectionAxis_ = axis;
}
