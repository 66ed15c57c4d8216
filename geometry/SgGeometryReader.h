#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class KrVertexGeometry;
class SgFace;

/// Reads one geometry file into a vertex geometry. The format is binary and
/// little-endian, with no header: vertex records (three 8-byte doubles) up to
/// a delimiter FF FF; face records (2-byte vertex numbers, each record closed
/// by a delimiter) up to an empty record; face names and then vertex names
/// (a 2-byte number, then a name between apostrophes), each list closed by a
/// delimiter. Any section may also end at the end of the file.
///
/// Bad input is refused with a KrError that names the source and the byte
/// offset: a number that refers to no vertex or face read, a record cut inside
/// an item, or more than the limits below.
class SgGeometryReader : public KrAbstractObject {
public:
    /// The largest file read, in bytes.
    static constexpr std::size_t maxFileSize = 16 * 1024 * 1024;
    static constexpr std::size_t maxVertices = 262144;
    static constexpr std::size_t maxFaces = 262144;
    /// The most vertex numbers over all face records.
    static constexpr std::size_t maxFaceVertexReferences = 1048576;
    /// The greatest number a record can hold: FF FF reads as a delimiter.
    static constexpr int maxNumber = 65534;
    static constexpr std::uint8_t delimiterByte = 0xFF;
    static constexpr char nameQuote = '\'';

    /// Reads the whole stream, from its start, into the (empty) geometry and
    /// makes it consistent (componentsChanged). `sourceName` names the input
    /// in errors.
    void initializeFrom(const std::shared_ptr<KrVertexGeometry>& geometry, std::istream& stream,
                        std::string sourceName);
    /// The same over bytes already in memory.
    void initializeFrom(const std::shared_ptr<KrVertexGeometry>& geometry, std::string_view bytes,
                        std::string sourceName);

    /// The faces made from the file, in file order; face numbers in the face
    /// names refer to positions in this list.
    const std::vector<std::shared_ptr<SgFace>>& facesRead() const { return facesRead_; }

private:
    void initializeVertices();
    void initializeFaces();
    void setComponentNames();

    std::optional<Point3D> getNextVertex();
    std::shared_ptr<SgFace> getNextFace();
    std::vector<int> getIntegerGroup();
    /// The next name record (number, name), or nothing at a delimiter or the
    /// end; the number must count one of `count` components of that kind.
    std::optional<std::pair<int, std::string>> getNextName(std::size_t count, const char* kind);
    template <class Component>
    void nameComponents(const std::vector<std::shared_ptr<Component>>& components, const char* kind);

    double nextFloat();
    int nextInteger();
    std::string nextString();
    /// Consumes a delimiter when the next two bytes are one; otherwise moves nothing.
    bool positionedAtDelimiter();
    bool atEnd() const { return position_ >= bytes_.size(); }

    void need(std::size_t count, const char* item) const;
    [[noreturn]] void fail(const char* text, std::size_t offset, const std::string& what) const;

    std::shared_ptr<KrVertexGeometry> geometry_;
    std::string_view bytes_;
    std::size_t position_ = 0;
    std::string sourceName_;
    std::vector<std::shared_ptr<SgFace>> facesRead_;
    std::size_t faceVertexReferences_ = 0;
};
