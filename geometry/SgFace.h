#pragma once

#include "geometry/SgGeometryComponent.h"
#include "math/Point2D.h"

#include <iosfwd>

class SgEdge;

/// A polygon of a mesh: an ordered loop of shared vertices, closed from the
/// last back to the first. Seen from the side its normal points to, the loop
/// runs counter-clockwise.
class SgFace : public SgGeometryComponent {
public:
    static std::shared_ptr<SgFace> create(std::vector<std::shared_ptr<SgVertex>> vertices = {});

    std::vector<std::shared_ptr<SgVertex>> vertices() const override { return vertices_; }
    void vertices(std::vector<std::shared_ptr<SgVertex>> value) { vertices_ = std::move(value); }
    void addVertex(std::shared_ptr<SgVertex> vertex) { vertices_.push_back(std::move(vertex)); }
    std::size_t vertexCount() const { return vertices_.size(); }
    /// The face's edges in loop order (edge i joins vertex i and the one after
    /// it), as the geometry's edge computation set them.
    const std::vector<std::shared_ptr<SgEdge>>& edges() const { return edges_; }
    void edges(std::vector<std::shared_ptr<SgEdge>> value) { edges_ = std::move(value); }

    bool isFace() const override { return true; }
    /// The mean of the vertex positions.
    Point3D centerPoint() const override;
    /// The vertex's 1-based position in the loop, or 0 when it is not in it.
    int localVertexIndexOf(const std::shared_ptr<SgVertex>& vertex) const;
    /// The next vertex of the loop; the first follows the last. Throws for a
    /// vertex that is not in the loop.
    std::shared_ptr<SgVertex> vertexAfter(const std::shared_ptr<SgVertex>& vertex) const;
    /// The indices of the loop's vertices, in loop order.
    std::vector<int> vertexIndicies() const;
    /// The first vertex of the loop with that name, or null.
    std::shared_ptr<SgVertex> vertexNamed(const std::string& name) const;

    /// The unit normal by the right-hand rule, from the first corner of the
    /// loop that is not degenerate; the zero vector when every corner is
    /// (collinear points, fewer than three vertices).
    void computeNormal();
    /// Grows (factor above 1) or shrinks the face about its centre within its
    /// own plane; shared vertices move for their other faces too.
    void scaleBy(double factor);
    /// Moves every vertex of the face by the offset, each once.
    void moveBy(const Point3D& offset);
    /// Puts `replacement` where `old` is in the loop, or simply drops `old`
    /// when `replacement` is already there (merging two corners). Nothing
    /// happens when `old` is not in the loop or is the replacement itself.
    void replaceVertexWith(const std::shared_ptr<SgVertex>& old, const std::shared_ptr<SgVertex>& replacement);

    /// Points in the face's own plane frame: the first vertex at (0, 0), x
    /// along the first edge, y along normal x (x axis). Needs two vertices.
    std::vector<Point2D> xyPlanePositionsOf(const std::vector<Point3D>& points) const;
    std::vector<Point2D> xyPlanePositionsOfVertices() const { return xyPlanePositionsOf(vertexPositions()); }

    /// A new face over minimal clones of the vertices, with the same normal.
    std::shared_ptr<SgFace> cloneMinimal() const;
    std::vector<std::shared_ptr<SgVertex>> cloneVerticesMinimal() const;

    /// One line of the terse dump: each vertex index followed by a blank.
    void writeDefinitionTerseOn(std::ostream& out) const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    std::string description() const override;

private:
    std::vector<std::shared_ptr<SgVertex>> distinctVertices() const;

    std::vector<std::shared_ptr<SgVertex>> vertices_;
    std::vector<std::shared_ptr<SgEdge>> edges_;
};
