/*
 * Turns a vertex geometry into the byte layout that SgGeometryReader parses, and refuses with a
 * KrError what that layout cannot carry. An Encoder checks the limits, then appends vertices,
 * faces, face names and vertex names, numbering the vertices on the way so that faces can refer to
 * them. The bytes are complete before any output starts, so a refused geometry leaves the stream
 * or target file untouched.
 */
#include "geometry/SgGeometryWriter.h"

#include "foundation/KrError.h"
#include "foundation/KrFileWriter.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgGeometryReader.h"
#include "geometry/SgVertex.h"

#include <bit>
#include <cstdint>
#include <ostream>
#include <unordered_map>

namespace {

[[noreturn]] void refuse(const KrVertexGeometry& geometry, const std::string& why)
{
    throw KrError("geometry cannot be written", geometry.filename().value_or("a geometry") + ": " + why);
}

/// Builds the file's bytes, checking each value the format must carry.
class Encoder {
public:
    explicit Encoder(const KrVertexGeometry& geometry) : geometry_(geometry) {}

    std::string encode()
    {
        checkSizes();
        const auto& vertices = geometry_.vertices();
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // Numbers follow the position in the list, from 1, and not the component's own index,
            // which may be unset. They must all exist before the first face is written.
            numbers_.emplace(vertices[i].get(), static_cast<int>(i) + 1);
            writeVertex(*vertices[i], i + 1);
        }
        delimiter();
        for (std::size_t i = 0; i < geometry_.faces().size(); ++i)
            writeFace(*geometry_.faces()[i], i + 1);
        // Coming right after the last face's own delimiter, this one forms the empty record that
        // ends the faces: a single face 1, 2, 3 is 01 00 02 00 03 00 FF FF, then FF FF.
        delimiter();
        writeNames(geometry_.faces(), "face");
        writeNames(vertices, "vertex");
        // Checked last because names have no length limit of their own. Vertices and faces at
        // their limits take about 8.9 million bytes, so long names are what can exceed the
        // maximum.
        if (bytes_.size() > SgGeometryReader::maxFileSize)
            refuse(geometry_, "more than " + std::to_string(SgGeometryReader::maxFileSize) + " bytes");
        // Moves the buffer out, so an encoder serves for one encode call.
        return std::move(bytes_);
    }

private:
    void checkSizes() const
    {
        if (geometry_.vertices().size() > SgGeometryReader::maxVertices)
            refuse(geometry_, "more than " + std::to_string(SgGeometryReader::maxVertices) + " vertices");
        if (geometry_.faces().size() > SgGeometryReader::maxFaces)
            refuse(geometry_, "more than " + std::to_string(SgGeometryReader::maxFaces) + " faces");
        std::size_t references = 0;
        for (const auto& face : geometry_.faces())
            references += face->vertexCount();
        if (references > SgGeometryReader::maxFaceVertexReferences)
            refuse(geometry_, "more than " + std::to_string(SgGeometryReader::maxFaceVertexReferences)
                                  + " vertex numbers in faces");
    }

    void writeVertex(const SgVertex& vertex, std::size_t number)
    {
        const auto x = std::bit_cast<std::uint64_t>(vertex.position().x());
        // The low 16 bits are the first two bytes written. Only x is checked, because the reader
        // looks for a delimiter at the start of a vertex record and not before y or z.
        if ((x & 0xFFFF) == 0xFFFF)
            refuse(geometry_, "vertex " + std::to_string(number)
                                  + " has an x coordinate whose first two bytes would read as a delimiter");
        coordinate(vertex.position().x());
        coordinate(vertex.position().y());
        coordinate(vertex.position().z());
    }

    void writeFace(const SgFace& face, std::size_t faceNumber)
    {
        const auto vertices = face.vertices();
        // An empty face would be a bare delimiter, which the reader takes as the end of the faces,
        // reading any later faces as names.
        if (vertices.empty())
            refuse(geometry_, "face " + std::to_string(faceNumber) + " has no vertices");
        for (const auto& vertex : vertices) {
            const auto found = numbers_.find(vertex.get());
            if (found == numbers_.end())
                refuse(geometry_, "face " + std::to_string(faceNumber) + " uses a vertex that is not in the geometry");
            // A geometry may hold more vertices than a 2-byte number can reach; it is refused only
            // if a face or a name needs a number above 65534.
            number(found->second, "face " + std::to_string(faceNumber) + " uses vertex");
        }
        delimiter();
    }

    template <class Component>
    void writeNames(const std::vector<std::shared_ptr<Component>>& components, const char* kind)
    {
        for (std::size_t i = 0; i < components.size(); ++i) {
            const auto& name = components[i]->name();
            if (!name)
                continue;
            const std::string what = std::string(kind) + " " + std::to_string(i + 1);
            // The format has no escape, so the reader would end the name at its first inner
            // apostrophe.
            if (name->find(SgGeometryReader::nameQuote) != std::string::npos)
                refuse(geometry_, "the name of " + what + " contains an apostrophe");
            number(static_cast<int>(i) + 1, std::string("named ") + kind);
            bytes_ += SgGeometryReader::nameQuote;
            bytes_ += *name;
            bytes_ += SgGeometryReader::nameQuote;
        }
        // Written even when nothing is named; without it the reader would take the vertex names
        // for face names.
        delimiter();
    }

    void number(int value, const std::string& what)
    {
        // 65535 would be written as FF FF, the delimiter itself. A value such as 300 becomes 2C
        // 01, low byte first.
        if (value > SgGeometryReader::maxNumber)
            refuse(geometry_, what + " " + std::to_string(value) + ", beyond "
                                  + std::to_string(SgGeometryReader::maxNumber));
        bytes_ += static_cast<char>(value & 0xFF);
        bytes_ += static_cast<char>((value >> 8) & 0xFF);
    }

    void coordinate(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // Shifting by 0 first writes the lowest byte first, the order nextFloat reassembles.
        for (int shift = 0; shift < 64; shift += 8)
            bytes_ += static_cast<char>((bits >> shift) & 0xFF);
    }

    void delimiter()
    {
        bytes_ += static_cast<char>(SgGeometryReader::delimiterByte);
        bytes_ += static_cast<char>(SgGeometryReader::delimiterByte);
    }

    const KrVertexGeometry& geometry_;
    // Maps each vertex object to its 1-based number in the file; a face vertex missing here does
    // not belong to the geometry.
    std::unordered_map<const SgVertex*, int> numbers_;
    std::string bytes_;
};

} // namespace

std::string SgGeometryWriter::bytesFor(const KrVertexGeometry& geometry)
{
    return Encoder(geometry).encode();
}

void SgGeometryWriter::writeOn(const KrVertexGeometry& geometry, std::ostream& out)
{
    const std::string bytes = bytesFor(geometry);
    // The stream should be in binary mode: in text mode on Windows each 0A byte would go out as 0D
    // 0A and shift all that follows.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SgGeometryWriter::writeToFilename(const KrVertexGeometry& geometry, const std::string& path)
{
    KrFileWriter::replaceContents(path, bytesFor(geometry), "cannot write geometry file");
}
