#pragma once

#include "geometry/KrGeometry.h"
#include "math/Point3D.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SgEdge;
class SgFace;
class SgVertex;

/// A polygon mesh: an ordered list of vertices, an ordered list of faces
/// (loops of those vertices) and the edges derived from the faces, with face,
/// vertex and edge normals.
///
/// Geometries read from files are shared through a table keyed by file name
/// (geometryNamed); a holder that must change one takes a clone.
class KrVertexGeometry : public KrGeometry {
public:
    /// The events it announces.
    static constexpr std::string_view changedEvent = "changed";
    static constexpr std::string_view componentsChangedEvent = "componentsChanged";

    /// The geometry table: file name (no folder) to the geometry read from it.
    using GeometryTable = std::map<std::string, std::shared_ptr<KrVertexGeometry>>;

    static std::shared_ptr<KrVertexGeometry> create();

    /// The shared geometry of a file, found by the file name part of `name`
    /// (folders and drive dropped) below the geometry folder and read on the
    /// first request. A failed read leaves the table as it was.
    static std::shared_ptr<KrVertexGeometry> geometryNamed(const std::string& name);
    /// The full path of the geometry file of that name, as spelled on disk.
    /// Throws "no such geometry file" when the geometry folder has none.
    static std::string pathOfGeometryNamed(const std::string& fileName);
    /// Reads one geometry file into a new geometry, leaving the table alone.
    static std::shared_ptr<KrVertexGeometry> loadFromFilename(const std::string& path);
    /// Reads the geometry file whose contents are `bytes` (the data payload's copy).
    static std::shared_ptr<KrVertexGeometry> loadFromBytes(std::span<const std::uint8_t> bytes, const std::string& fileName);
    /// The table, made empty on first use.
    static GeometryTable& cachedGeometry();
    /// Drops the table; the next request reads its file again.
    static void resetCaches();

    /// A new face for addFaceWithVertexIndices (the face class of the geometry).
    virtual std::shared_ptr<SgFace> newFace() const;

    /// The geometry file it was read from (name and extension), or nothing.
    const std::optional<std::string>& filename() const { return filename_; }
    void filename(std::optional<std::string> value) { filename_ = std::move(value); }

    const std::vector<std::shared_ptr<SgVertex>>& vertices() const { return vertices_; }
    void vertices(std::vector<std::shared_ptr<SgVertex>> value) { vertices_ = std::move(value); }
    const std::vector<std::shared_ptr<SgFace>>& faces() const { return faces_; }
    const std::vector<std::shared_ptr<SgFace>>& faces(std::vector<std::shared_ptr<SgFace>> value);
    /// Each distinct edge of the faces once, computed on first request.
    const std::vector<std::shared_ptr<SgEdge>>& edges();

    /// Appends the vertex unless that same object is already in the list.
    std::shared_ptr<SgVertex> addVertex(std::shared_ptr<SgVertex> vertex);
    /// Appends a new vertex at the position.
    std::shared_ptr<SgVertex> addVertexAt(const Point3D& position);
    /// Removes the vertex from the list; throws when it is not there.
    void removeVertex(const std::shared_ptr<SgVertex>& vertex);
    /// Records the face under each of its vertices, then appends it.
    std::shared_ptr<SgFace> addFace(std::shared_ptr<SgFace> face);
    /// A new face over the vertices at these 1-based positions, added.
    std::shared_ptr<SgFace> addFaceWithVertexIndices(const std::vector<int>& indices);
    /// Puts `replacement` (already one of the geometry's vertices) in place of
    /// `old` in every face of `old`, moves those faces over in the
    /// vertex-to-faces table and removes `old` from the list. Indices, edges and
    /// normals wait for componentsChanged.
    void replaceVertexWith(const std::shared_ptr<SgVertex>& old, const std::shared_ptr<SgVertex>& replacement);
    void associateVertexWithFace(const std::shared_ptr<SgVertex>& vertex, const std::shared_ptr<SgFace>& face);
    /// Forgets the face for the vertex; a vertex left with no face loses its entry.
    void unAssociateVertexFromFace(const std::shared_ptr<SgVertex>& vertex, const std::shared_ptr<SgFace>& face);
    /// The faces that contain the vertex, in the order they were recorded.
    std::vector<std::shared_ptr<SgFace>> facesWithVertex(const std::shared_ptr<SgVertex>& vertex) const;
    /// The faces that contain both end vertices of the edge.
    std::vector<std::shared_ptr<SgFace>> facesWithEdge(const SgEdge& edge) const;

    /// Gives each face its edges in loop order, one edge object per vertex pair.
    void computeEdges();
    void computeFaceNormals();
    /// Needs the face normals first.
    void computeVertexNormals();
    /// The unit sum of the normals of the vertex's faces; zero without faces.
    void computeVertexNormal(const std::shared_ptr<SgVertex>& vertex);
    void computeEdgeNormals();
    /// The sum of the normals of the faces on the edge, made unit length.
    void computeEdgeNormal(SgEdge& edge);
    /// The box of all vertex positions; throws for a geometry without vertices.
    std::shared_ptr<KrBoundingBox> computeBoundingBox() const override;

    void setComponentIndices();
    void setVertexIndices();
    void setFaceIndices();
    /// Vertex positions changed: announces "changed" with the geometry, then
    /// recomputes face, vertex and edge normals.
    void changed();
    /// Vertices or faces were added, removed or replaced: announces
    /// "componentsChanged" with the geometry, then renumbers, forgets the
    /// bounding box, recomputes edges and face and vertex normals, and forgets
    /// whether the faces are uniform.
    void componentsChanged();

    /// Whether there are faces and all have as many vertices as the first.
    bool hasUniformFaces();
    /// The vertex count of the first face; 0 without faces.
    std::size_t verticesPerFace() const;
    bool isAllTriangles() { return hasUniformFaces() && verticesPerFace() == 3; }
    bool isAllQuads() { return hasUniformFaces() && verticesPerFace() == 4; }
    /// Each face's vertex indices, face after face.
    std::vector<int> allVertexIndicesForFaces() const;

    /// x, y, z of each vertex position as floats, built once and then kept.
    const std::vector<float>& vertexArray();
    /// The same for the vertex normals (zero where a vertex has none).
    const std::vector<float>& normalArray();
    std::vector<Point3D> vertexPositions() const;

    /// The first face of that name; throws "No such face".
    std::shared_ptr<SgFace> faceNamed(const std::string& name) const;
    /// The first vertex of that name; throws "No such vertex".
    std::shared_ptr<SgVertex> vertexNamed(const std::string& name) const;

    /// The text dump: "<vertices>", a line per vertex, "<faces>", a line per face.
    void writeDefinitionTerseOn(std::ostream& out) const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

private:
    /// A set of faces by identity that keeps the order they joined it.
    struct FaceSet {
        std::vector<std::shared_ptr<SgFace>> faces;
        std::unordered_set<const SgFace*> members;

        void add(const std::shared_ptr<SgFace>& face);
        void remove(const std::shared_ptr<SgFace>& face);
        bool contains(const SgFace* face) const { return members.contains(face); }
    };

    std::optional<std::string> filename_;
    std::vector<std::shared_ptr<SgVertex>> vertices_;
    std::vector<std::shared_ptr<SgFace>> faces_;
    std::optional<std::vector<std::shared_ptr<SgEdge>>> edges_;
    std::unordered_map<std::shared_ptr<SgVertex>, FaceSet> vertexFaces_;
    std::optional<bool> uniformFaces_;
    std::optional<std::vector<float>> vertexArray_;
    std::optional<std::vector<float>> normalArray_;
};
