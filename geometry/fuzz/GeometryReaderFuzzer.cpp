// Fuzz target for the geometry file reader: any input is either refused with
// a KrError or read into a consistent geometry, which the writer then writes
// and the reader reads back to the same bytes.

#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgGeometryReader.h"
#include "geometry/SgGeometryWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

std::shared_ptr<KrVertexGeometry> read(std::string_view bytes, const char* name)
{
    auto geometry = KrVertexGeometry::create();
    SgGeometryReader().initializeFrom(geometry, bytes, name);
    geometry->setComponentIndices();
    return geometry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::shared_ptr<KrVertexGeometry> geometry;
    try {
        geometry = read(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.geo");
    } catch (const KrError&) {
        return 0;
    }

    // Everything derived from an accepted file must be computable.
    geometry->changed();
    std::ostringstream dump;
    geometry->writeDefinitionTerseOn(dump);
    geometry->vertexArray();
    geometry->normalArray();
    geometry->hasUniformFaces();
    geometry->allVertexIndicesForFaces();
    if (!geometry->vertices().empty())
        geometry->boundingBox();
    geometry->clone();

    std::string written;
    try {
        written = SgGeometryWriter::bytesFor(*geometry);
    } catch (const KrError&) {
        // Only near the size limit: the writer closes every section, so its
        // file can be a few bytes longer than one that stops early.
        if (size + 16 < SgGeometryReader::maxFileSize)
            throw;
        return 0;
    }
    // Whatever the writer writes, the reader must read back unchanged.
    if (SgGeometryWriter::bytesFor(*read(written, "rewritten.geo")) != written)
        std::abort();
    return 0;
}
