#pragma once

#include <iosfwd>
#include <string>

class KrVertexGeometry;

/// Writes a vertex geometry in the geometry file format, so that
/// SgGeometryReader reads back the same vertex positions (to the bit), face
/// loops and face and vertex names. It always writes all four sections with
/// their closing delimiters.
///
/// A geometry that the format cannot carry is refused with a KrError before
/// anything is written: a face without vertices or with a vertex not in the
/// vertex list, a vertex number or named face beyond 65534, a vertex whose x
/// coordinate begins with the bytes FF FF (it would read as a delimiter), a name
/// with an apostrophe, or more than the reader's limits.
class SgGeometryWriter {
public:
    /// The bytes of the geometry's file.
    static std::string bytesFor(const KrVertexGeometry& geometry);
    static void writeOn(const KrVertexGeometry& geometry, std::ostream& out);
    static void writeToFilename(const KrVertexGeometry& geometry, const std::string& path);
};
