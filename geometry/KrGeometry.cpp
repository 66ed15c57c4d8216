#include "geometry/KrGeometry.h"

#include "foundation/KrDeepCloner.h"

const std::shared_ptr<KrBoundingBox>& KrGeometry::boundingBox()
{
    if (!boundingBox_)
        boundingBox_ = computeBoundingBox();
    return boundingBox_;
}

std::shared_ptr<KrGeometry> KrGeometry::clone() const
{
    // Copying reads the source only; the cloner's signature is simply not const-aware.
    auto self = std::const_pointer_cast<KrGeometry>(this->self<KrGeometry>());
    return krDeepClone(self);
}

void KrGeometry::krDeepCloneFields(KrDeepCloner& cloner)
{
    boundingBox_ = cloner.clone(boundingBox_);
}
