/*
 * Carries only a file name in both directions: forGeometry copies it out of the geometry, and
 * stbFixup looks it up when called, so a missing file shows at the fixup, not when the proxy is
 * made.
 */
#include "scenefiles/SgVertexGeometryProxy.h"

#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"

std::shared_ptr<SgVertexGeometryProxy> SgVertexGeometryProxy::forGeometry(const KrVertexGeometry& geometry)
{
    if (!geometry.filename())
        throw KrError("geometry has no file name", geometry.displayString() +
                                                       " was built in memory; a scene refers to geometry by its file");
    auto proxy = krNew<SgVertexGeometryProxy>();
    proxy->filename(*geometry.filename());
    return proxy;
}

std::shared_ptr<KrVertexGeometry> SgVertexGeometryProxy::stbFixup() const
{
    return KrVertexGeometry::geometryNamed(filename_);
}
