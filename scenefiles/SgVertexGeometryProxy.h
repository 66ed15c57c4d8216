#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <string>

class KrVertexGeometry;

/// What a scene file holds in place of a vertex geometry: the name of the
/// geometry file it was read from. Reading the file puts the shared geometry
/// of that file back in its place, so scenes never hold mesh data and every
/// scene and shape that names one file shares one geometry.
class SgVertexGeometryProxy : public KrAbstractObject {
public:
    /// A proxy for the geometry's file; a geometry built in memory has no file
    /// name and fails with "geometry has no file name".
    static std::shared_ptr<SgVertexGeometryProxy> forGeometry(const KrVertexGeometry& geometry);

    /// The geometry file's name (name and extension, no folder).
    const std::string& filename() const { return filename_; }
    void filename(std::string value) { filename_ = std::move(value); }

    /// The shared geometry of the file (KrVertexGeometry::geometryNamed), read
    /// from the geometry folder on its first request, which the scene reader
    /// puts in place of the proxy. A file that cannot be found or read fails.
    std::shared_ptr<KrVertexGeometry> stbFixup() const;

private:
    std::string filename_;
};
