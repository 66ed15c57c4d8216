/*
 * Decodes a geometry file by moving one cursor, position_, forward through vertices, faces, face
 * names and vertex names. That order matters, since faces refer to vertices by number and names
 * refer to both. Each getNext method returns nothing at the end of the data or at a delimiter,
 * which it consumes, and this ends the loop of its section. The stream overload only gathers the
 * bytes and hands them to the overload that parses. Errors are thrown at once, and components
 * added by then stay in the geometry.
 */
#include "geometry/SgGeometryReader.h"

#include "foundation/KrError.h"
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"

#include <bit>
#include <istream>

void SgGeometryReader::initializeFrom(const std::shared_ptr<KrVertexGeometry>& geometry, std::istream& stream,
                                      std::string sourceName)
{
    // A fail state left by earlier reading would make seekg fail, so it is cleared first.
    stream.clear();
    stream.seekg(0);
    if (stream.fail())
        stream.clear();  // a stream that cannot rewind is read from where it stands
    std::string contents;
    char chunk[65536];
    // The last, partial chunk sets the fail state but still has a count, so it is appended too:
    // 70000 bytes arrive as 65536 and then 4464.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        contents.append(chunk, static_cast<std::size_t>(stream.gcount()));
        // Checking per chunk stops an endless stream soon after the limit instead of filling
        // memory.
        if (contents.size() > maxFileSize)
            throw KrError("geometry file too large",
                          sourceName + ": more than " + std::to_string(maxFileSize) + " bytes");
    }
    // Reaching the end sets only eof and fail; bad means a real read error.
    if (stream.bad())
        throw KrError("cannot read geometry file", sourceName);
    initializeFrom(geometry, std::string_view(contents), std::move(sourceName));
}

void SgGeometryReader::initializeFrom(const std::shared_ptr<KrVertexGeometry>& geometry, std::string_view bytes,
                                      std::string sourceName)
{
    if (bytes.size() > maxFileSize)
        throw KrError("geometry file too large", sourceName + ": more than " + std::to_string(maxFileSize) + " bytes");
    // All parsing state is reset, so one reader can read several files in turn. The bytes are only
    // viewed and must stay alive until parsing ends.
    geometry_ = geometry;
    bytes_ = bytes;
    position_ = 0;
    sourceName_ = std::move(sourceName);
    facesRead_.clear();
    faceVertexReferences_ = 0;

    initializeVertices();
    initializeFaces();
    setComponentNames();
    geometry_->componentsChanged();
}

void SgGeometryReader::initializeVertices()
{
    while (const auto position = getNextVertex())
        geometry_->addVertexAt(*position);
}

void SgGeometryReader::initializeFaces()
{
    while (auto face = getNextFace()) {
        geometry_->addFace(face);
        facesRead_.push_back(std::move(face));
    }
}

void SgGeometryReader::setComponentNames()
{
    nameComponents(facesRead_, "face");
    nameComponents(geometry_->vertices(), "vertex");
}

template <class Component>
void SgGeometryReader::nameComponents(const std::vector<std::shared_ptr<Component>>& components, const char* kind)
{
    // getNextName has already checked the number against 1 to size, so subtracting 1 gives a valid
    // index. If a number occurs twice, the later name wins.
    while (const auto record = getNextName(components.size(), kind))
        components[static_cast<std::size_t>(record->first) - 1]->name(record->second);
}

std::optional<Point3D> SgGeometryReader::getNextVertex()
{
    // The delimiter test comes before the coordinates, so an x whose first two bytes are FF FF
    // would end the section; the writer refuses such a value.
    if (atEnd() || positionedAtDelimiter())
        return std::nullopt;
    if (geometry_->vertices().size() == maxVertices)
        fail("geometry file too large", position_, "more than " + std::to_string(maxVertices) + " vertices");
    // Asking for the whole record at once makes the error point to its start rather than to a
    // coordinate inside it.
    need(24, "a vertex record");
    const double x = nextFloat();
    const double y = nextFloat();
    const double z = nextFloat();
    return Point3D(x, y, z);
}

std::shared_ptr<SgFace> SgGeometryReader::getNextFace()
{
    // The delimiter closing the previous face was consumed by getIntegerGroup, so one found here
    // is an empty record and ends the faces.
    if (atEnd() || positionedAtDelimiter())
        return nullptr;
    if (facesRead_.size() == maxFaces)
        fail("geometry file too large", position_, "more than " + std::to_string(maxFaces) + " faces");
    auto face = geometry_->newFace();
    for (const int number : getIntegerGroup())
        face->addVertex(geometry_->vertices()[static_cast<std::size_t>(number) - 1]);
    return face;
}

std::vector<int> SgGeometryReader::getIntegerGroup()
{
    std::vector<int> numbers;
    const std::size_t vertexCount = geometry_->vertices().size();
    while (!atEnd() && !positionedAtDelimiter()) {
        // Kept because nextInteger moves the cursor, while errors should give the byte where the
        // number starts.
        const std::size_t offset = position_;
        const int number = nextInteger();
        if (number < 1 || static_cast<std::size_t>(number) > vertexCount)
            fail("index out of range", offset,
                 "face " + std::to_string(facesRead_.size() + 1) + " refers to vertex " + std::to_string(number)
                     + " of " + std::to_string(vertexCount));
        // The count runs over all faces of the file, not just this one.
        if (++faceVertexReferences_ > maxFaceVertexReferences)
            fail("geometry file too large", offset,
                 "more than " + std::to_string(maxFaceVertexReferences) + " vertex numbers in faces");
        numbers.push_back(number);
    }
    return numbers;
}

std::optional<std::pair<int, std::string>> SgGeometryReader::getNextName(std::size_t count, const char* kind)
{
    if (atEnd() || positionedAtDelimiter())
        return std::nullopt;
    const std::size_t offset = position_;
    const int number = nextInteger();
    if (number < 1 || static_cast<std::size_t>(number) > count)
        fail("index out of range", offset,
             std::string("a name for ") + kind + " " + std::to_string(number) + " of " + std::to_string(count));
    std::string name = nextString();
    return std::make_pair(number, std::move(name));
}

double SgGeometryReader::nextFloat()
{
    need(8, "a coordinate");
    std::uint64_t bits = 0;
    // Going from the last byte to the first puts byte 0 in the lowest bits, whatever the host's
    // byte order. Six 00 bytes followed by F0 3F give 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | static_cast<std::uint8_t>(bytes_[position_ + static_cast<std::size_t>(i)]);
    position_ += 8;
    return std::bit_cast<double>(bits);
}

int SgGeometryReader::nextInteger()
{
    need(2, "a number");
    // The unsigned cast keeps bytes above 7F from turning negative where char is signed. Bytes 2C
    // 01 give 44 + 256 = 300.
    const int low = static_cast<std::uint8_t>(bytes_[position_]);
    const int high = static_cast<std::uint8_t>(bytes_[position_ + 1]);
    position_ += 2;
    return low | (high << 8);
}

std::string SgGeometryReader::nextString()
{
    // Bytes between the number and the opening apostrophe are skipped.
    const std::size_t opening = bytes_.find(nameQuote, position_);
    if (opening == std::string_view::npos)
        fail("geometry file cut inside a record", position_, "a name has no opening apostrophe");
    const std::size_t closing = bytes_.find(nameQuote, opening + 1);
    if (closing == std::string_view::npos)
        fail("geometry file cut inside a record", opening, "a name has no closing apostrophe");
    position_ = closing + 1;
    // Apostrophes at 10 and 14 enclose the 3 characters from 11; adjacent ones give an empty name.
    return std::string(bytes_.substr(opening + 1, closing - opening - 1));
}

bool SgGeometryReader::positionedAtDelimiter()
{
    // The subtraction cannot wrap, because each advance of position_ is checked against the size
    // first. A single FF as the last byte is no delimiter.
    if (bytes_.size() - position_ < 2 || static_cast<std::uint8_t>(bytes_[position_]) != delimiterByte
        || static_cast<std::uint8_t>(bytes_[position_ + 1]) != delimiterByte)
        return false;
    position_ += 2;
    return true;
}

void SgGeometryReader::need(std::size_t count, const char* item) const
{
    const std::size_t remaining = bytes_.size() - position_;
    if (remaining < count)
        fail("geometry file cut inside a record", position_,
             std::string(item) + " needs " + std::to_string(count) + " bytes, " + std::to_string(remaining)
                 + (remaining == 1 ? " remains" : " remain"));
}

void SgGeometryReader::fail(const char* text, std::size_t offset, const std::string& what) const
{
    throw KrError(text, sourceName_ + " at byte " + std::to_string(offset) + ": " + what);
}
