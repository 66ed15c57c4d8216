/*
 * Builds and maintains a polygon mesh, and shares meshes read from packed data or disk through one
 * table. A reader fills the vertex and face lists, while a vertex-to-faces table records which
 * faces meet at each vertex. Edges and normals are derived from these: face normals come first,
 * because vertex and edge normals are sums of them found through that table. After an edit the
 * caller runs changed() for moved vertices or componentsChanged() for a different set of vertices
 * or faces. Edges, uniformity and the float arrays are computed on first request and then kept.
 */
#include "geometry/KrVertexGeometry.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrDirectory.h"
#include "foundation/KrError.h"
#include "foundation/KrFile.h"
#include "foundation/KrFileNamePart.h"
#include "foundation/KrVu3d.h"
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgGeometryReader.h"
#include "geometry/SgVertex.h"
#include "platform/files/PlatformFileSystem.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <ostream>

namespace {

// Shared by the whole program. It co-owns its geometries, so one that nobody else uses stays
// loaded until resetCaches.
std::optional<KrVertexGeometry::GeometryTable> geometryTable;

/// An unordered pair of vertices, the key under which an edge is found.
using VertexPair = std::pair<const SgVertex*, const SgVertex*>;

// Puts the lower address first, so a side walked from a to b and the same side walked from b to a
// in the neighbouring face give one key. std::less is used because the plain < on unrelated
// pointers has no guaranteed order.
VertexPair vertexPair(const SgVertex* a, const SgVertex* b)
{
    return std::less<const SgVertex*>()(a, b) ? VertexPair(a, b) : VertexPair(b, a);
}

struct VertexPairHash {
    std::size_t operator()(const VertexPair& pair) const
    {
        // The mix depends on the order of the two, which is fine because vertexPair has already
        // fixed it.
        const std::hash<const SgVertex*> h;
        return h(pair.first) * 31 + h(pair.second);
    }
};

// Words a geometry for error messages.
std::string describe(const KrVertexGeometry& geometry)
{
    return geometry.filename() ? "the geometry " + *geometry.filename() : "a geometry built in memory";
}

[[noreturn]] void vertexNotFound(const SgVertex& vertex, const KrVertexGeometry& geometry)
{
    throw KrError("not found", "the vertex at " + vertex.position().printString() + " is not in " + describe(geometry));
}

} // namespace

std::shared_ptr<KrVertexGeometry> KrVertexGeometry::create()
{
    return krNew<KrVertexGeometry>();
}

// -- The geometry table -------------------------------------------------------

std::shared_ptr<KrVertexGeometry> KrVertexGeometry::geometryNamed(const std::string& name)
{
    // Only the file name is the key, so two paths that end in the same file name share one
    // geometry.
    const std::string fileName = krFileNamePart(name);
    auto& table = cachedGeometry();
    if (const auto found = table.find(fileName); found != table.end())
        return found->second;
    // Packed data wins over a file on disk; the geometry folder is searched only when the data has
    // no such file.
    const auto packed = KrVu3d::packedFile(KrVu3d::geometryFolder, fileName);
    auto geometry = packed ? loadFromBytes(*packed, fileName) : loadFromFilename(pathOfGeometryNamed(fileName));
    // Entered only after the load has returned, so an exception from it leaves no entry behind.
    table.emplace(fileName, geometry);
    return geometry;
}

std::string KrVertexGeometry::pathOfGeometryNamed(const std::string& fileName)
{
    // A missing folder and a missing file raise the same kind of error, but the text tells which
    // of the two it was.
    const auto folder = KrVu3d::geometryDirectory();
    if (!folder)
        throw KrError("no such geometry file", fileName + ": there is no geometry folder " + KrVu3d::geometryPath());
    const auto file = folder->findFile(fileName);
    if (!file)
        throw KrError("no such geometry file", fileName + " below " + folder->fullyQualifiedName());
    return file->fullyQualifiedName();
}

std::shared_ptr<KrVertexGeometry> KrVertexGeometry::loadFromFilename(const std::string& path)
{
    auto geometry = create();
    // Named before reading, so an error worded by describe in the meantime gives the file and not
    // "a geometry built in memory".
    geometry->filename(krFileNamePart(path));
    // A folder, a device or a pipe is no geometry file, and a pipe could keep the reader waiting.
    if (platform::FileSystem::kindOf(path) == platform::PathKind::other)
        throw KrError("cannot open geometry file", path + ": not a plain file");
    // Binary mode hands the reader the bytes as stored, with no line-end translation, as
    // loadFromBytes does.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw KrError("cannot open geometry file", path);
    SgGeometryReader().initializeFrom(geometry, stream, path);
    // Numbering waits until the reader has filled both lists, since an index is a place in its
    // list.
    geometry->setComponentIndices();
    return geometry;
}

std::shared_ptr<KrVertexGeometry> KrVertexGeometry::loadFromBytes(std::span<const std::uint8_t> bytes,
                                                                 const std::string& fileName)
{
    auto geometry = create();
    geometry->filename(krFileNamePart(fileName));
    // The view copies nothing, so the bytes must stay alive until the reader returns.
    SgGeometryReader().initializeFrom(
        geometry, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), fileName);
    geometry->setComponentIndices();
    return geometry;
}

KrVertexGeometry::GeometryTable& KrVertexGeometry::cachedGeometry()
{
    if (!geometryTable)
        geometryTable.emplace();
    // The reference holds only until resetCaches destroys the table.
    return *geometryTable;
}

void KrVertexGeometry::resetCaches()
{
    // Geometries held elsewhere live on, but a later geometryNamed gives a different object for
    // the same file.
    geometryTable.reset();
}

// -- Building -----------------------------------------------------------------

std::shared_ptr<SgFace> KrVertexGeometry::newFace() const
{
    return SgFace::create();
}

const std::vector<std::shared_ptr<SgFace>>& KrVertexGeometry::faces(std::vector<std::shared_ptr<SgFace>> value)
{
    // Replaces the list alone. Unlike addFace it records nothing in the vertex-to-faces table, on
    // which vertex and edge normals depend.
    faces_ = std::move(value);
    return faces_;
}

const std::vector<std::shared_ptr<SgEdge>>& KrVertexGeometry::edges()
{
    // Computing the edges also hands each face its own. The list is then kept until computeEdges
    // runs again, so adding a face does not by itself extend it.
    if (!edges_)
        computeEdges();
    return *edges_;
}

std::shared_ptr<SgVertex> KrVertexGeometry::addVertex(std::shared_ptr<SgVertex> vertex)
{
    // Compares objects, not positions: two vertices at the same point both stay. The search walks
    // the whole list, which addVertexAt avoids.
    if (std::find(vertices_.begin(), vertices_.end(), vertex) == vertices_.end())
        vertices_.push_back(vertex);
    return vertex;
}

std::shared_ptr<SgVertex> KrVertexGeometry::addVertexAt(const Point3D& position)
{
    // A new vertex cannot be in the list yet, so it is appended without a search.
    auto vertex = SgVertex::create(position);
    vertices_.push_back(vertex);
    return vertex;
}

void KrVertexGeometry::removeVertex(const std::shared_ptr<SgVertex>& vertex)
{
    const auto found = std::find(vertices_.begin(), vertices_.end(), vertex);
    if (found == vertices_.end())
        vertexNotFound(*vertex, *this);
    // Later vertices move down one place, so their indices are stale until setVertexIndices. The
    // faces and the vertex-to-faces table are not touched here.
    vertices_.erase(found);
}

std::shared_ptr<SgFace> KrVertexGeometry::addFace(std::shared_ptr<SgFace> face)
{
    // A vertex that occurs twice in the loop still records the face once, as FaceSet ignores
    // repeats. The vertices are not added to the geometry's own list.
    for (const auto& vertex : face->vertices())
        associateVertexWithFace(vertex, face);
    faces_.push_back(face);
    return face;
}

std::shared_ptr<SgFace> KrVertexGeometry::addFaceWithVertexIndices(const std::vector<int>& indices)
{
    auto face = newFace();
    for (const int index : indices) {
        // With 8 vertices, 1 to 8 are accepted and 8 picks vertices_[7]; 0 and 9 throw. The face
        // joins the geometry only after the loop, so a bad index leaves the geometry unchanged.
        if (index < 1 || static_cast<std::size_t>(index) > vertices_.size())
            throw KrError("index out of range", "vertex " + std::to_string(index) + " of "
                                                    + std::to_string(vertices_.size()) + " in " + describe(*this));
        face->addVertex(vertices_[static_cast<std::size_t>(index) - 1]);
    }
    return addFace(face);
}

void KrVertexGeometry::replaceVertexWith(const std::shared_ptr<SgVertex>& old,
                                         const std::shared_ptr<SgVertex>& replacement)
{
    // Going on would remove the vertex from the list while its faces still use it.
    if (old == replacement)
        return;
    // Checked first so that a vertex from elsewhere changes nothing.
    if (std::find(vertices_.begin(), vertices_.end(), old) == vertices_.end())
        vertexNotFound(*old, *this);
    // A copy of the set, because the second loop edits the table and erases the old vertex's entry
    // with its last face.
    const auto faces = facesWithVertex(old);
    for (const auto& face : faces)
        face->replaceVertexWith(old, replacement);
    for (const auto& face : faces) {
        unAssociateVertexFromFace(old, face);
        // A face that already had the replacement is not recorded twice: if old has F1 and F2 and
        // the replacement F2 and F3, the replacement ends with F2, F3, F1.
        associateVertexWithFace(replacement, face);
    }
    removeVertex(old);
}

void KrVertexGeometry::associateVertexWithFace(const std::shared_ptr<SgVertex>& vertex,
                                               const std::shared_ptr<SgFace>& face)
{
    // The first face of a vertex creates its entry.
    vertexFaces_[vertex].add(face);
}

void KrVertexGeometry::unAssociateVertexFromFace(const std::shared_ptr<SgVertex>& vertex,
                                                 const std::shared_ptr<SgFace>& face)
{
    const auto found = vertexFaces_.find(vertex);
    if (found == vertexFaces_.end())
        return;
    found->second.remove(face);
    // Dropping an emptied set means that each entry left in the table has at least one face.
    if (found->second.faces.empty())
        vertexFaces_.erase(found);
}

std::vector<std::shared_ptr<SgFace>> KrVertexGeometry::facesWithVertex(const std::shared_ptr<SgVertex>& vertex) const
{
    const auto found = vertexFaces_.find(vertex);
    return found == vertexFaces_.end() ? std::vector<std::shared_ptr<SgFace>>() : found->second.faces;
}

std::vector<std::shared_ptr<SgFace>> KrVertexGeometry::facesWithEdge(const SgEdge& edge) const
{
    // Intersects the two vertices' face sets: it walks the first vertex's faces, keeping their
    // order, and looks each one up in the second's. A vertex without an entry has no faces, so the
    // result is empty.
    const auto first = vertexFaces_.find(edge.vertex1());
    const auto second = vertexFaces_.find(edge.vertex2());
    std::vector<std::shared_ptr<SgFace>> faces;
    if (first == vertexFaces_.end() || second == vertexFaces_.end())
        return faces;
    for (const auto& face : first->second.faces) {
        if (second->second.contains(face.get()))
            faces.push_back(face);
    }
    return faces;
}

void KrVertexGeometry::FaceSet::add(const std::shared_ptr<SgFace>& face)
{
    // The vector and the member set always change together. The set's raw pointers stay valid
    // because the vector owns the same faces.
    if (members.insert(face.get()).second)
        faces.push_back(face);
}

void KrVertexGeometry::FaceSet::remove(const std::shared_ptr<SgFace>& face)
{
    // A face found among the members is certain to be in the vector, so the search result can be
    // erased without a check.
    if (members.erase(face.get()))
        faces.erase(std::find(faces.begin(), faces.end(), face));
}

// -- Derived data -------------------------------------------------------------

void KrVertexGeometry::computeEdges()
{
    // Lets faces share edges: loops 1-2-3 and 3-2-4 have six sides but give five edges, as 2-3 and
    // 3-2 find the same entry.
    std::unordered_map<VertexPair, std::shared_ptr<SgEdge>, VertexPairHash> table;
    std::vector<std::shared_ptr<SgEdge>> distinct;
    for (const auto& face : faces_) {
        const auto loop = face->vertices();
        std::vector<std::shared_ptr<SgEdge>> faceEdges;
        faceEdges.reserve(loop.size());
        // By position in the loop, so that a vertex repeated in a loop still
        // gives each side its own edge.
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const auto& a = loop[i];
            // The remainder closes the loop: in a triangle, side 2 runs from loop[2] to loop[0].
            const auto& b = loop[(i + 1) % loop.size()];
            // A new pair starts as a null pointer, and the reference lets the assignment below
            // fill the table entry itself. The edge runs in the direction of the first face that
            // has it.
            auto& edge = table[vertexPair(a.get(), b.get())];
            if (!edge) {
                edge = SgEdge::vertex1Vertex2(a, b);
                distinct.push_back(edge);
            }
            faceEdges.push_back(edge);
        }
        face->edges(std::move(faceEdges));
    }
    // Replaces the edge objects of any earlier run, so edges held from before no longer belong to
    // the geometry.
    edges_ = std::move(distinct);
}

void KrVertexGeometry::computeFaceNormals()
{
    for (const auto& face : faces_)
        face->computeNormal();
}

void KrVertexGeometry::computeVertexNormals()
{
    for (const auto& vertex : vertices_)
        computeVertexNormal(vertex);
}

void KrVertexGeometry::computeVertexNormal(const std::shared_ptr<SgVertex>& vertex)
{
    Point3D sum;
    if (const auto found = vertexFaces_.find(vertex); found != vertexFaces_.end()) {
        // Each face counts once; one without a normal adds nothing. Normals (1,0,0), (0,1,0) and
        // (0,0,1) sum to (1,1,1), which becomes about 0.577 on each axis.
        for (const auto& face : found->second.faces)
            sum += face->normal().value_or(Point3D::zero());
    }
    vertex->normal(sum.normalized());
}

void KrVertexGeometry::computeEdgeNormals()
{
    // Going through edges() computes them first if nobody has asked for them yet.
    for (const auto& edge : edges())
        computeEdgeNormal(*edge);
}

void KrVertexGeometry::computeEdgeNormal(SgEdge& edge)
{
    Point3D sum;
    // An edge on the rim of an open mesh has one face, so that face's normal is the whole sum.
    for (const auto& face : facesWithEdge(edge))
        sum += face->normal().value_or(Point3D::zero());
    edge.normal(sum);
}

std::shared_ptr<KrBoundingBox> KrVertexGeometry::computeBoundingBox() const
{
    // No positions means no extent to report. As this throws, boundingBox() keeps nothing and
    // tries again on the next call.
    if (vertices_.empty())
        throw KrError("geometry has no vertices", "no bounding box for " + describe(*this));
    auto box = KrBoundingBox::create();
    box->corners(vertexPositions());
    return box;
}

void KrVertexGeometry::setComponentIndices()
{
    setVertexIndices();
    setFaceIndices();
}

void KrVertexGeometry::setVertexIndices()
{
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        vertices_[i]->index(static_cast<int>(i) + 1);
}

void KrVertexGeometry::setFaceIndices()
{
    for (std::size_t i = 0; i < faces_.size(); ++i)
        faces_[i]->index(static_cast<int>(i) + 1);
}

// The vertex and normal arrays are kept as built for the geometry's life: GL may still read
// them through the pointers a renderer handed it.
void KrVertexGeometry::changed()
{
    // The geometry must be owned by a shared_ptr, or shared_from_this throws. The event goes out
    // before the normals are recomputed, so a listener called during it still finds the old ones.
    triggerWith(changedEvent, shared_from_this());
    computeFaceNormals();
    computeVertexNormals();
    computeEdgeNormals();
}

void KrVertexGeometry::componentsChanged()
{
    // Announced first, so whatever a listener causes to be cached during the event, such as the
    // box or the uniformity, is discarded by the steps below.
    triggerWith(componentsChangedEvent, shared_from_this());
    setComponentIndices();
    resetBoundingBox();
    // Recomputed outright rather than left for edges(), which would go on returning the old list.
    computeEdges();
    computeFaceNormals();
    computeVertexNormals();
    uniformFaces_.reset();
}

bool KrVertexGeometry::hasUniformFaces()
{
    // The answer is kept until componentsChanged; adding faces alone does not renew it.
    if (!uniformFaces_) {
        const std::size_t count = verticesPerFace();
        // The emptiness test is needed because all_of is true for an empty list. Faces of 3, 3 and
        // 4 vertices give false.
        uniformFaces_ = !faces_.empty() && std::all_of(faces_.begin(), faces_.end(), [count](const auto& face) {
            return face->vertexCount() == count;
        });
    }
    return *uniformFaces_;
}

std::size_t KrVertexGeometry::verticesPerFace() const
{
    return faces_.empty() ? 0 : faces_.front()->vertexCount();
}

std::vector<int> KrVertexGeometry::allVertexIndicesForFaces() const
{
    // Two triangles give six indices in a row with no separators, so the list can be split again
    // only by knowing each face's vertex count. The numbers are those of the last
    // setVertexIndices.
    std::vector<int> indices;
    for (const auto& face : faces_) {
        const auto faceIndices = face->vertexIndicies();
        indices.insert(indices.end(), faceIndices.begin(), faceIndices.end());
    }
    return indices;
}

namespace {
// Narrows each coordinate from double to float.
void appendFloats(std::vector<float>& array, const Point3D& p)
{
    array.push_back(static_cast<float>(p.x()));
    array.push_back(static_cast<float>(p.y()));
    array.push_back(static_cast<float>(p.z()));
}
}

const std::vector<float>& KrVertexGeometry::vertexArray()
{
    // Three floats per vertex in list order, so the vertex with 1-based index k starts at 3 * (k -
    // 1): index 4 takes elements 9 to 11.
    if (!vertexArray_) {
        vertexArray_.emplace();
        vertexArray_->reserve(vertices_.size() * 3);
        for (const auto& vertex : vertices_)
            appendFloats(*vertexArray_, vertex->position());
    }
    return *vertexArray_;
}

const std::vector<float>& KrVertexGeometry::normalArray()
{
    // Takes the normals as they are at the first call, so they must be computed before it. The
    // zero for a missing normal keeps each vertex at the same offset as in vertexArray.
    if (!normalArray_) {
        normalArray_.emplace();
        normalArray_->reserve(vertices_.size() * 3);
        for (const auto& vertex : vertices_)
            appendFloats(*normalArray_, vertex->normal().value_or(Point3D::zero()));
    }
    return *normalArray_;
}

std::vector<Point3D> KrVertexGeometry::vertexPositions() const
{
    std::vector<Point3D> positions;
    positions.reserve(vertices_.size());
    for (const auto& vertex : vertices_)
        positions.push_back(vertex->position());
    return positions;
}

std::shared_ptr<SgFace> KrVertexGeometry::faceNamed(const std::string& name) const
{
    // A linear search; when names repeat, the earliest face in the list wins.
    const auto found = std::find_if(faces_.begin(), faces_.end(), [&name](const auto& face) { return face->name() == name; });
    if (found == faces_.end())
        throw KrError("No such face", name + " in " + describe(*this));
    return *found;
}

std::shared_ptr<SgVertex> KrVertexGeometry::vertexNamed(const std::string& name) const
{
    const auto found = std::find_if(vertices_.begin(), vertices_.end(),
                                    [&name](const auto& vertex) { return vertex->name() == name; });
    if (found == vertices_.end())
        throw KrError("No such vertex", name + " in " + describe(*this));
    return *found;
}

void KrVertexGeometry::writeDefinitionTerseOn(std::ostream& out) const
{
    // The carriage returns are written explicitly, so the section lines end the same way on each
    // platform when the stream is binary.
    out << "<vertices>\r\n";
    for (const auto& vertex : vertices_)
        vertex->writeDefinitionTerseOn(out);
    out << "<faces>\r\n";
    for (const auto& face : faces_)
        face->writeDefinitionTerseOn(out);
}

// -- Copies -------------------------------------------------------------------

std::shared_ptr<KrAbstractObject> KrVertexGeometry::krShallowCopy() const
{
    // The copy shares its vertices, faces and edges with the original until krDeepCloneFields
    // replaces them. It is a plain KrVertexGeometry, so a derived class needs its own override.
    return std::make_shared<KrVertexGeometry>(*this);
}

void KrVertexGeometry::krDeepCloneFields(KrDeepCloner& cloner)
{
    KrGeometry::krDeepCloneFields(cloner);
    // The lists, the edges and the table below all go through the one cloner, which has to give
    // the same copy for the same object, or the table would name vertices that are not in the
    // list.
    for (auto& vertex : vertices_)
        vertex = cloner.clone(vertex);
    for (auto& face : faces_)
        face = cloner.clone(face);
    // Edges not yet computed stay that way, and the copy derives its own on request.
    if (edges_) {
        for (auto& edge : *edges_)
            edge = cloner.clone(edge);
    }
    // The table is hashed by vertex address and its keys cannot be changed in place, so it is
    // rebuilt around the copies. Adding faces one by one keeps their order and fills the member
    // sets with the new addresses.
    std::unordered_map<std::shared_ptr<SgVertex>, FaceSet> copiedTable;
    for (const auto& [vertex, set] : vertexFaces_) {
        auto& copiedSet = copiedTable[cloner.clone(vertex)];
        for (const auto& face : set.faces)
            copiedSet.add(cloner.clone(face));
    }
    vertexFaces_ = std::move(copiedTable);
}
