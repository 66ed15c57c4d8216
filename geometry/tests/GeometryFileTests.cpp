/*
 * Tests the geometry file format by reading hand-built bytes, by writing geometries and reading
 * them back, and by finding files through the geometry table. Bytes assembles files without the
 * writer, so the reader is checked against an independent source, and the writer's output can be
 * compared with it. Most reader tests extend triangleFile() with name records and pass the result
 * to read(), whose source name "test.geo" reappears in the expected messages. The table tests use
 * static state of KrVertexGeometry, so their fixture resets it before and after each test.
 */
#include "geometry/KrVertexGeometry.h"
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgGeometryReader.h"
#include "geometry/SgGeometryWriter.h"
#include "geometry/SgVertex.h"

#include "foundation/KrError.h"
#include "foundation/KrVu3d.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace {

/// Builds the bytes of a geometry file item by item.
class Bytes {
public:
    // Shifts the bits out lowest byte first, so the result does not depend on the byte order of
    // the machine. 1.0 has the bits 3FF0000000000000 and becomes six zero bytes, then F0 3F.
    Bytes& coordinate(double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8)
            bytes_ += static_cast<char>((bits >> shift) & 0xFF);
        return *this;
    }
    Bytes& vertex(double x, double y, double z) { return coordinate(x).coordinate(y).coordinate(z); }
    // Each value takes two bytes, low byte first: 258 becomes 02 01. Values have to lie between 0
    // and 65535, because higher bits are lost.
    Bytes& numbers(std::initializer_list<int> values)
    {
        for (const int value : values) {
            bytes_ += static_cast<char>(value & 0xFF);
            bytes_ += static_cast<char>(value >> 8);
        }
        return *this;
    }
    // The same two bytes as the number 65535, which is why numbers in a file end at 65534.
    Bytes& delimiter() { return raw("\xFF\xFF"); }
    // A literal passed here ends at its first zero byte, so zero bytes have to come from numbers()
    // or coordinate().
    Bytes& raw(const std::string& text)
    {
        bytes_ += text;
        return *this;
    }
    Bytes& name(int number, const std::string& text) { return numbers({number}).raw("'" + text + "'"); }
    const std::string& str() const { return bytes_; }

private:
    std::string bytes_;
};

/// Three vertices and the triangle 1 2 3, with the sections up to the face names.
Bytes triangleFile()
{
    // 72 bytes of vertices, a delimiter, 6 bytes of numbers, the delimiter of the face and the one
    // ending the face section make 84 bytes. Appended name records start at that offset, which the
    // refusal tests count on. The chain yields a reference to the temporary, and std::move lets
    // the result take over its buffer instead of copying it.
    return std::move(Bytes().vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0).delimiter()
                         .numbers({1, 2, 3}).delimiter().delimiter());
}

// Each call fills a new geometry. A KrError from the reader passes through to the caller, where
// the refusal tests catch it.
std::shared_ptr<KrVertexGeometry> read(const std::string& bytes)
{
    auto geometry = KrVertexGeometry::create();
    std::istringstream stream(bytes);
    SgGeometryReader().initializeFrom(geometry, stream, "test.geo");
    return geometry;
}

// Reduces the faces to their vertex numbers, counted from 1 and in face order, so that one
// comparison covers the number of faces, their order and each loop.
std::vector<std::vector<int>> loops(const KrVertexGeometry& geometry)
{
    std::vector<std::vector<int>> result;
    for (const auto& face : geometry.faces())
        result.push_back(face->vertexIndicies());
    return result;
}

TEST(GeometryReader, ReadsATriangle)
{
    const auto geometry = read(triangleFile().str());
    // An assertion, not an expectation: the lines below index into the list and must not run when
    // it is too short.
    ASSERT_EQ(geometry->vertices().size(), 3u);
    EXPECT_EQ(geometry->vertices()[1]->position(), Point3D(1, 0, 0));
    EXPECT_EQ(loops(*geometry), (std::vector<std::vector<int>>{{1, 2, 3}}));
    EXPECT_EQ(geometry->edges().size(), 3u);
    // The loop runs anticlockwise seen from +z, so (1, 0, 0) x (0, 1, 0) gives (0, 0, 1). Vertex 3
    // lies in this face alone and is expected to have the same normal.
    EXPECT_EQ(geometry->faces()[0]->normal(), Point3D(0, 0, 1));
    EXPECT_EQ(geometry->vertices()[2]->normal(), Point3D(0, 0, 1));
    EXPECT_FALSE(geometry->faces()[0]->name());
}

TEST(GeometryReader, ReadsFaceAndVertexNames)
{
    // The delimiter between the records ends the face names, so the 2 after it counts vertices.
    // The vertex names run to the end of the file without a delimiter of their own.
    const auto geometry = read(triangleFile().name(1, "surface").delimiter().name(2, "vertexFront1").str());
    EXPECT_EQ(geometry->faces()[0]->name(), "surface");
    EXPECT_EQ(geometry->vertices()[1]->name(), "vertexFront1");
    EXPECT_FALSE(geometry->vertices()[0]->name());
    EXPECT_EQ(geometry->faceNamed("surface"), geometry->faces()[0]);
}

TEST(GeometryReader, SkipsWhateverPrecedesTheOpeningApostrophe)
{
    // The bytes "#pad", 01 and a blank lie between the number and the apostrophe and must not end
    // up in the name.
    const auto geometry = read(triangleFile().numbers({1}).raw("#pad\x01 'top'").delimiter().str());
    EXPECT_EQ(geometry->faces()[0]->name(), "top");
}

TEST(GeometryReader, NamesKeepTheirEightBitCharacters)
{
    // The FF stands directly before the closing apostrophe: inside a name it is an ordinary
    // character, not the first half of a delimiter.
    const auto geometry = read(triangleFile().delimiter().name(3, "Ecke \xE9\xFF").str());
    EXPECT_EQ(geometry->vertices()[2]->name(), "Ecke \xE9\xFF");
}

TEST(GeometryReader, EverySectionMayEndAtTheEndOfTheFile)
{
    // Each row stops at a point where a record is complete, so a missing delimiter has to count as
    // the end of its section. The fifth row also shows that a face with a single vertex is
    // accepted.
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t vertices, faces;
    } cases[] = {
        {"an empty file", "", 0, 0},
        {"vertices only", Bytes().vertex(1, 2, 3).str(), 1, 0},
        {"vertices and their delimiter", Bytes().vertex(1, 2, 3).delimiter().str(), 1, 0},
        {"a face record cut after its numbers", Bytes().vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0).delimiter()
                                                     .numbers({1, 2, 3}).str(), 3, 1},
        {"a face record and its delimiter", Bytes().vertex(0, 0, 0).delimiter().numbers({1}).delimiter().str(), 1, 1},
        {"all four sections", triangleFile().delimiter().delimiter().str(), 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto geometry = read(c.bytes);
        EXPECT_EQ(geometry->vertices().size(), c.vertices);
        EXPECT_EQ(geometry->faces().size(), c.faces);
    }
}

TEST(GeometryReader, FacesMayShareVerticesAndRepeatThem)
{
    const auto geometry = read(Bytes().vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0).vertex(1, 1, 0).delimiter()
                                   .numbers({1, 2, 3}).delimiter().numbers({2, 4, 3}).delimiter()
                                   .numbers({4, 4}).delimiter().delimiter().str());
    EXPECT_EQ(loops(*geometry), (std::vector<std::vector<int>>{{1, 2, 3}, {2, 4, 3}, {4, 4}}));
    // Neighbouring faces share edges. Face 1 brings 1-2, 2-3 and 3-1, face 2 adds 2-4 and 4-3 but
    // reuses 2-3, and face 3 adds 4-4 once: 3 + 2 + 1 = 6.
    EXPECT_EQ(geometry->edges().size(), 6u);
    // Both corners of face 3 are the same point, so it spans no plane; the normal has to be zero
    // rather than NaN.
    EXPECT_EQ(geometry->faces()[2]->normal(), Point3D(0, 0, 0));
}

TEST(GeometryReader, RefusesBadInputNamingTheSourceAndTheOffset)
{
    const std::string vertices = Bytes().vertex(0, 0, 0).vertex(1, 0, 0).vertex(0, 1, 0).delimiter().str();  // 74 bytes
    // Each offset is that of the item at fault, not of its section. In the second row the numbers
    // 1 and 2 stand at 74 and 76, a delimiter at 78, 3 at 80 and the refused 4 at 82. In the cut
    // vertex record, 8 bytes of x and the 2 of "ab" make the 10 that remain after byte 24.
    struct Case {
        const char* what;
        std::string bytes;
        const char* text;
        const char* detail;
    } cases[] = {
        {"vertex number 0", Bytes().raw(vertices).numbers({1, 0, 2}).str(), "index out of range",
         "test.geo at byte 76: face 1 refers to vertex 0 of 3"},
        {"a vertex number beyond the vertices", Bytes().raw(vertices).numbers({1, 2}).delimiter().numbers({3, 4}).str(),
         "index out of range", "test.geo at byte 82: face 2 refers to vertex 4 of 3"},
        {"a face name beyond the faces", triangleFile().name(2, "x").str(), "index out of range",
         "test.geo at byte 84: a name for face 2 of 1"},
        {"a vertex name numbered 0", triangleFile().delimiter().name(0, "x").str(), "index out of range",
         "test.geo at byte 86: a name for vertex 0 of 3"},
        {"a vertex record cut", Bytes().vertex(1, 2, 3).coordinate(4).raw("ab").str(),
         "geometry file cut inside a record", "test.geo at byte 24: a vertex record needs 24 bytes, 10 remain"},
        {"a lone byte after the vertices", Bytes().vertex(1, 2, 3).raw("\xFF").str(),
         "geometry file cut inside a record", "test.geo at byte 24: a vertex record needs 24 bytes, 1 remains"},
        {"a face number cut", Bytes().raw(vertices).numbers({1, 2}).raw("\x03").str(),
         "geometry file cut inside a record", "test.geo at byte 78: a number needs 2 bytes, 1 remains"},
        {"a name number cut", triangleFile().raw("\x01").str(), "geometry file cut inside a record",
         "test.geo at byte 84: a number needs 2 bytes, 1 remains"},
        {"a name record without a name", triangleFile().numbers({1}).str(), "geometry file cut inside a record",
         "test.geo at byte 86: a name has no opening apostrophe"},
        {"a name without its closing apostrophe", triangleFile().numbers({1}).raw("'surf").str(),
         "geometry file cut inside a record", "test.geo at byte 86: a name has no closing apostrophe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read(c.bytes);
            // Records the failure and goes on, so one accepted row does not hide the results of
            // the others.
            ADD_FAILURE() << "accepted";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), c.text);
            EXPECT_EQ(error.detail(), c.detail);
        }
    }
}

TEST(GeometryReader, RefusesMoreThanItsLimits)
{
    // The first three rows go one past their own limit while staying below the file size limit:
    // 262145 vertices take 6291480 of the 16777216 bytes allowed. The last row would also hold too
    // many vertices, so its message requires the size to be checked before the vertices are
    // counted.
    struct Case {
        const char* what;
        std::string bytes;
        const char* detail;
    } cases[] = {
        {"vertices", std::string((SgGeometryReader::maxVertices + 1) * 24, '\0'), "more than 262144 vertices"},
        {"faces", [] {
             // Every face is the number 1 with its delimiter, 4 bytes in all, and the <= in the
             // loop adds the one face too many.
             Bytes bytes;
             bytes.vertex(0, 0, 0).delimiter();
             for (std::size_t i = 0; i <= SgGeometryReader::maxFaces; ++i)
                 bytes.numbers({1}).delimiter();
             return bytes.str();
         }(), "more than 262144 faces"},
        {"vertex numbers", [] {
             // No delimiter comes between the numbers, so they all belong to one face and the
             // limit on faces stays out of play.
             Bytes bytes;
             bytes.vertex(0, 0, 0).delimiter();
             for (std::size_t i = 0; i <= SgGeometryReader::maxFaceVertexReferences; ++i)
                 bytes.numbers({1});
             return bytes.str();
         }(), "more than 1048576 vertex numbers in faces"},
        {"bytes", std::string(SgGeometryReader::maxFileSize + 1, '\0'), "more than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            read(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "geometry file too large");
            EXPECT_NE(error.detail().find(c.detail), std::string::npos) << error.detail();
            // rfind with position 0 can match only at the start, so this requires the detail to
            // begin with the source name.
            EXPECT_EQ(error.detail().rfind("test.geo", 0), 0u) << error.detail();
        }
    }
}

TEST(GeometryReader, TheStreamIsReadFromItsStart)
{
    auto geometry = KrVertexGeometry::create();
    std::istringstream stream(triangleFile().str());
    // Byte 30 lies inside vertex 2, which covers bytes 24 to 47. A reader that went on from there
    // would see 54 bytes cut at the wrong places.
    stream.seekg(30);
    SgGeometryReader reader;
    reader.initializeFrom(geometry, stream, "test.geo");
    EXPECT_EQ(geometry->vertices().size(), 3u);
    // The lists hold shared pointers, so equality means the very same face objects in the same
    // order.
    EXPECT_EQ(reader.facesRead(), geometry->faces());
}

// -- Writing -------------------------------------------------------------------

/// The cube of the data files, with named faces and vertices.
std::shared_ptr<KrVertexGeometry> namedCube()
{
    auto cube = KrVertexGeometry::create();
    for (const Point3D& p : std::vector<Point3D>{{-0.5, -0.5, 0.5}, {0.5, -0.5, 0.5}, {0.5, 0.5, 0.5}, {-0.5, 0.5, 0.5},
                                                 {-0.5, -0.5, -0.5}, {0.5, -0.5, -0.5}, {0.5, 0.5, -0.5}, {-0.5, 0.5, -0.5}})
        cube->addVertexAt(p);
    // All six loops run anticlockwise seen from outside, so the normals point outwards. For
    // example, 1, 2, 3, 4 lies at z = 0.5 and faces +z.
    for (const auto& loop : std::vector<std::vector<int>>{{1, 2, 3, 4}, {6, 5, 8, 7}, {4, 3, 7, 8}, {1, 5, 6, 2},
                                                          {1, 4, 8, 5}, {2, 6, 7, 3}})
        cube->addFaceWithVertexIndices(loop);
    cube->componentsChanged();
    cube->faces()[0]->name("top");
    cube->faces()[5]->name("side with blanks");
    cube->vertices()[6]->name("corner");
    // An edge case for the round trip: however an empty name is stored, it has to compare equal
    // after reading back.
    cube->vertices()[7]->name("");
    return cube;
}

// Coordinates are compared as bit patterns, because == would take -0.0 for 0.0 and would find a
// NaN unequal to itself. A failed size assertion leaves only this function, before a loop can
// index past the shorter list; the calling test goes on.
void expectSameGeometry(const KrVertexGeometry& actual, const KrVertexGeometry& expected)
{
    ASSERT_EQ(actual.vertices().size(), expected.vertices().size());
    for (std::size_t i = 0; i < expected.vertices().size(); ++i) {
        const Point3D& a = actual.vertices()[i]->position();
        const Point3D& e = expected.vertices()[i]->position();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.x()), std::bit_cast<std::uint64_t>(e.x())) << "vertex " << i + 1;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.y()), std::bit_cast<std::uint64_t>(e.y())) << "vertex " << i + 1;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.z()), std::bit_cast<std::uint64_t>(e.z())) << "vertex " << i + 1;
        EXPECT_EQ(actual.vertices()[i]->name(), expected.vertices()[i]->name());
    }
    EXPECT_EQ(loops(actual), loops(expected));
    ASSERT_EQ(actual.faces().size(), expected.faces().size());
    for (std::size_t i = 0; i < expected.faces().size(); ++i)
        EXPECT_EQ(actual.faces()[i]->name(), expected.faces()[i]->name());
}

TEST(GeometryWriter, WhatItWritesReadsBackTheSame)
{
    auto oddNumbers = KrVertexGeometry::create();
    for (const double value : {-0.0, std::numeric_limits<double>::denorm_min(), 1e300, -1.0 / 3,
                               std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        oddNumbers->addVertexAt({value, -value, 0.25});
    // Vertex 6 is the NaN one, so the face also takes a coordinate without a usable value through
    // everything that is derived from faces.
    oddNumbers->addFaceWithVertexIndices({6, 1, 2});
    oddNumbers->componentsChanged();

    auto pointsOnly = KrVertexGeometry::create();
    pointsOnly->addVertexAt({1, 2, 3})->name("only");

    struct Case {
        const char* what;
        std::shared_ptr<KrVertexGeometry> geometry;
    } cases[] = {
        {"a named cube", namedCube()},
        {"odd coordinates", oddNumbers},
        {"vertices without faces", pointsOnly},
        {"an empty geometry", KrVertexGeometry::create()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = SgGeometryWriter::bytesFor(*c.geometry);
        const auto back = read(bytes);
        expectSameGeometry(*back, *c.geometry);
        // Writing the geometry read back must give the same bytes, which also covers whatever
        // expectSameGeometry does not compare.
        EXPECT_EQ(SgGeometryWriter::bytesFor(*back), bytes);
    }
}

TEST(GeometryWriter, WritesTheFormatByteForByte)
{
    // This input stops after the delimiter that ends the face names. The expected bytes have one
    // delimiter more, since the writer also closes the empty section of vertex names.
    auto geometry = read(triangleFile().name(1, "s").delimiter().str());
    EXPECT_EQ(SgGeometryWriter::bytesFor(*geometry), triangleFile().name(1, "s").delimiter().delimiter().str());
}

TEST(GeometryWriter, RefusesWhatTheFormatCannotCarry)
{
    auto strangerInAFace = namedCube();
    // The new vertex joins the face but not the cube's vertex list, so there is no number to write
    // for it. Index 2 is face 3 in the message.
    strangerInAFace->faces()[2]->addVertex(SgVertex::create());

    auto emptyFace = namedCube();
    emptyFace->addFace(SgFace::create());

    auto apostrophe = namedCube();
    apostrophe->vertices()[0]->name("it's");

    auto delimiterLike = namedCube();
    // The two lowest bytes of this value, slightly above 1, are FF FF, and they come first in the
    // file. At the start of a vertex record they would read as the end of the vertices.
    delimiterLike->vertices()[3]->position({std::bit_cast<double>(std::uint64_t{0x3FF000000000FFFF}), 0, 0});

    auto beyondNumbers = KrVertexGeometry::create();
    // The <= gives one vertex more than maxNumber, so the last one is number 65535.
    for (int i = 0; i <= SgGeometryReader::maxNumber; ++i)
        beyondNumbers->addVertexAt({static_cast<double>(i), 0, 0});
    // Both variants work on clones, so beyondNumbers itself keeps no face and no name for the
    // check at the end of the test.
    auto farVertex = beyondNumbers->clone();
    std::dynamic_pointer_cast<KrVertexGeometry>(farVertex)->addFaceWithVertexIndices({1, 2, 65535});
    auto farName = std::dynamic_pointer_cast<KrVertexGeometry>(beyondNumbers->clone());
    farName->vertices().back()->name("far");

    struct Case {
        const char* what;
        std::shared_ptr<KrGeometry> geometry;
        const char* detail;
    } cases[] = {
        {"a vertex from elsewhere", strangerInAFace, "face 3 uses a vertex that is not in the geometry"},
        {"a face without vertices", emptyFace, "face 7 has no vertices"},
        {"an apostrophe in a name", apostrophe, "the name of vertex 1 contains an apostrophe"},
        {"an x that reads as a delimiter", delimiterLike, "vertex 4 has an x coordinate"},
        {"vertex number 65535 in a face", farVertex, "face 1 uses vertex 65535, beyond 65534"},
        {"a named vertex numbered 65535", farName, "named vertex 65535, beyond 65534"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SgGeometryWriter::bytesFor(dynamic_cast<const KrVertexGeometry&>(*c.geometry));
            ADD_FAILURE() << "written";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "geometry cannot be written");
            EXPECT_NE(error.detail().find(c.detail), std::string::npos) << error.detail();
        }
    }
    // Vertices are stored by position in the file and need no number until a face or a name refers
    // to them.
    EXPECT_NO_THROW(SgGeometryWriter::bytesFor(*beyondNumbers)) << "an unnamed vertex beyond 65534 in no face";
}

// -- Files and the geometry table ---------------------------------------------

class GeometryTable : public ::testing::Test {
protected:
    // The reset keeps geometries loaded from an earlier data folder from answering for names in
    // this one.
    void SetUp() override
    {
        KrVu3d::setDataFolder(tree.path().string());
        KrVertexGeometry::resetCaches();
    }
    // Entries left in the table would outlast this test and its folder.
    void TearDown() override { KrVertexGeometry::resetCaches(); }

    /// Writes the geometry under GEOMETRY/<relativePath>.
    std::filesystem::path store(const KrVertexGeometry& geometry, const std::string& relativePath) const
    {
        return tree.write("GEOMETRY/" + relativePath, SgGeometryWriter::bytesFor(geometry));
    }

    // The framework builds a new fixture for every test, so each one starts with a folder of its
    // own.
    TemporaryFolder tree;
};

TEST_F(GeometryTable, LoadsAFileOnceWhateverFolderTheNameCarries)
{
    store(*namedCube(), "room/box.geo");
    // The file lies in the subfolder "room", but the bare name has to find it.
    const auto box = KrVertexGeometry::geometryNamed("box.geo");
    EXPECT_EQ(box->filename(), "box.geo");
    EXPECT_EQ(box->faces().size(), 6u);
    EXPECT_EQ(box->faceNamed("top")->index(), 1);
    EXPECT_EQ(box->vertexNamed("corner")->index(), 7);

    store(*read(triangleFile().str()), "room/box.geo");  // the file changes, the table does not
    // Only the last part of a name counts, whether slashes or backslashes separate it. All these
    // spellings therefore lead to the one entry, and the changed file is not read.
    EXPECT_EQ(KrVertexGeometry::geometryNamed("/elsewhere/box.geo"), box);
    EXPECT_EQ(KrVertexGeometry::geometryNamed("C:\\Pool\\VU3D\\GEOMETRY\\box.geo"), box);
    EXPECT_EQ(KrVertexGeometry::cachedGeometry().size(), 1u);

    KrVertexGeometry::resetCaches();
    const auto again = KrVertexGeometry::geometryNamed("box.geo");
    // box still holds the old object, so the new one cannot have the same address by chance; its
    // single face shows that the changed file was read.
    EXPECT_NE(again, box);
    EXPECT_EQ(again->faces().size(), 1u);
}

TEST_F(GeometryTable, FindsTheFileAsSpelledOnDiskButKeysByTheNameAsked)
{
    store(*namedCube(), "Box.geo");
    EXPECT_EQ(KrVertexGeometry::pathOfGeometryNamed("box.geo"), (tree.path() / "GEOMETRY" / "Box.geo").string());
    const auto lower = KrVertexGeometry::geometryNamed("box.geo");
    // filename() follows the spelling on disk, while the table key follows the request. Asking for
    // "BOX.geo" therefore loads the same file again, as a second object.
    EXPECT_EQ(lower->filename(), "Box.geo");
    EXPECT_NE(KrVertexGeometry::geometryNamed("BOX.geo"), lower) << "keys compare as exact text";
}

TEST_F(GeometryTable, FailuresLeaveTheTableAsItWas)
{
    store(*namedCube(), "box.geo");
    // Puts one good entry into the table, which both failures below have to leave alone.
    KrVertexGeometry::geometryNamed("box.geo");
    // No name follows the 7, yet the expected error is about the number: it is checked before the
    // apostrophe is looked for.
    tree.write("GEOMETRY/broken.geo", triangleFile().numbers({7}).str());

    try {
        KrVertexGeometry::geometryNamed("broken.geo");
        FAIL() << "accepted";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "index out of range");
        EXPECT_EQ(error.detail(), (tree.path() / "GEOMETRY" / "broken.geo").string()
                                      + " at byte 84: a name for face 7 of 1");
    }
    try {
        KrVertexGeometry::geometryNamed("missing.geo");
        FAIL() << "found";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "no such geometry file");
        EXPECT_NE(error.detail().find("missing.geo"), std::string::npos);
    }
    // Neither failed name may leave an entry behind, not even an empty one.
    EXPECT_EQ(KrVertexGeometry::cachedGeometry().size(), 1u);
    EXPECT_TRUE(KrVertexGeometry::cachedGeometry().contains("box.geo"));
}

TEST_F(GeometryTable, LoadingByPathBypassesTheTable)
{
    const auto path = store(*namedCube(), "box.geo");
    const auto geometry = KrVertexGeometry::loadFromFilename(path.string());
    EXPECT_EQ(geometry->filename(), "box.geo");
    // Loading also numbers the components from 1, so index 7 holds vertex 8.
    EXPECT_EQ(geometry->vertices()[7]->index(), 8);
    EXPECT_TRUE(KrVertexGeometry::cachedGeometry().empty());

    // A folder can have the right path and still hold no bytes to read, and /dev/zero never ends.
    // Both have to be refused for their kind of file, before any reading.
    for (const std::string& notAFile : {(tree.path() / "GEOMETRY").string(), std::string("/dev/zero")}) {
        try {
            KrVertexGeometry::loadFromFilename(notAFile);
            ADD_FAILURE() << notAFile << " accepted";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), "cannot open geometry file");
            EXPECT_EQ(error.detail(), notAFile + ": not a plain file");
        }
    }
    EXPECT_THROW(KrVertexGeometry::loadFromFilename((tree.path() / "none.geo").string()), KrError);
}

TEST_F(GeometryTable, WritesFiles)
{
    const auto path = tree.path() / "written.geo";
    SgGeometryWriter::writeToFilename(*namedCube(), path.string());
    // namedCube() builds an equal cube on each call, so the loaded file can be compared with a new
    // one.
    expectSameGeometry(*KrVertexGeometry::loadFromFilename(path.string()), *namedCube());
    // The writer does not create missing folders; it reports them with a KrError.
    EXPECT_THROW(SgGeometryWriter::writeToFilename(*namedCube(), (tree.path() / "no/such/folder.geo").string()),
                 KrError);
}

} // namespace
