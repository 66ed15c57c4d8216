/*
 * Implements a mesh face as an ordered loop of shared vertices, from which centre, normal,
 * neighbours and plane coordinates are derived. The normal is stored rather than recomputed, so
 * scaling and the plane frame use whatever computeNormal or a setter left last. Edits move the
 * shared vertex objects themselves, each one once even if the loop lists it twice. Edges are only
 * held here and are not adjusted when the loop changes.
 */
#include "geometry/SgFace.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "geometry/SgEdge.h"
#include "geometry/SgVertex.h"

#include <algorithm>
#include <ostream>
#include <unordered_set>

std::shared_ptr<SgFace> SgFace::create(std::vector<std::shared_ptr<SgVertex>> vertices)
{
    auto face = krNew<SgFace>();
    face->vertices(std::move(vertices));
    return face;
}

Point3D SgFace::centerPoint() const
{
    Point3D sum;
    for (const auto& vertex : vertices_)
        sum += vertex->position();
    return sum / static_cast<double>(vertices_.size());
}

int SgFace::localVertexIndexOf(const std::shared_ptr<SgVertex>& vertex) const
{
    const auto found = std::find(vertices_.begin(), vertices_.end(), vertex);
    // Positions count from 1, which leaves 0 free to mean absent.
    return found == vertices_.end() ? 0 : static_cast<int>(found - vertices_.begin()) + 1;
}

std::shared_ptr<SgVertex> SgFace::vertexAfter(const std::shared_ptr<SgVertex>& vertex) const
{
    const int position = localVertexIndexOf(vertex);
    if (position == 0)
        throw KrError("vertex not in face", description());
    // The 1-based position is already the 0-based index of the successor: in a loop of four,
    // position 2 gives index 2, the third vertex, and position 4 wraps to index 0.
    return vertices_[static_cast<std::size_t>(position) % vertices_.size()];
}

std::vector<int> SgFace::vertexIndicies() const
{
    std::vector<int> indices;
    indices.reserve(vertices_.size());
    for (const auto& vertex : vertices_)
        indices.push_back(vertex->requireIndex());
    return indices;
}

std::shared_ptr<SgVertex> SgFace::vertexNamed(const std::string& name) const
{
    const auto found = std::find_if(vertices_.begin(), vertices_.end(),
                                    [&name](const auto& vertex) { return vertex->name() == name; });
    return found == vertices_.end() ? nullptr : *found;
}

void SgFace::computeNormal()
{
    const std::size_t k = vertices_.size();
    for (std::size_t i = 0; i < k; ++i) {
        const Point3D& p = vertices_[i]->position();
        const Point3D& q = vertices_[(i + 1) % k]->position();
        const Point3D& r = vertices_[(i + 2) % k]->position();
        // Zero when the three points are collinear or two neighbours coincide, so the loop tries
        // the next corner. For (0,0,0), (1,0,0), (1,1,0) it is (-1,0,0) x (0,-1,0) = (0,0,1).
        const Point3D n = (p - q).crossProduct(q - r);
        if (!n.isOrigin()) {
            storeNormal(n / n.r());
            return;
        }
    }
    storeNormal(Point3D::zero());
}

void SgFace::scaleBy(double factor)
{
    // Centre and normal are taken before any vertex moves; a centre computed inside the loop would
    // drift with each step.
    const Point3D center = centerPoint();
    const Point3D n = normal().value_or(Point3D::zero());
    for (const auto& vertex : distinctVertices()) {
        const Point3D d = vertex->position() - center;
        // With factor 2, d = (1, 0, 0.5) and normal (0, 0, 1), delta starts as (1, 0, 0.5) and
        // loses its 0.5 along the normal. Without a normal nothing is subtracted.
        Point3D delta = d * factor - d;
        delta -= n * delta.dotProduct(n);  // stay within the face's plane
        vertex->moveBy(delta);
    }
}

void SgFace::moveBy(const Point3D& offset)
{
    for (const auto& vertex : distinctVertices())
        vertex->moveBy(offset);
}

void SgFace::replaceVertexWith(const std::shared_ptr<SgVertex>& old, const std::shared_ptr<SgVertex>& replacement)
{
    const auto found = std::find(vertices_.begin(), vertices_.end(), old);
    if (found == vertices_.end() || old == replacement)
        return;
    // Replacing b by c turns a-b-c-d into a-c-d, so c is not listed twice. Only the first
    // occurrence of the old vertex is touched, and the stored normal stays as it was.
    if (localVertexIndexOf(replacement) == 0)
        *found = replacement;
    else
        vertices_.erase(found);
}

std::vector<Point2D> SgFace::xyPlanePositionsOf(const std::vector<Point3D>& points) const
{
    if (vertices_.size() < 2)
        throw KrError("face has fewer than two vertices", description());
    const Point3D& origin = vertices_[0]->position();
    const Point3D xAxis = (vertices_[1]->position() - origin).normalized();
    // With first vertex (1,1,0), second (3,1,0) and normal (0,0,1), the point (2,4,0) maps to
    // (1,3). If no normal is stored, this axis is zero and so is each y.
    const Point3D yAxis = normal().value_or(Point3D::zero()).crossProduct(xAxis);
    std::vector<Point2D> positions;
    positions.reserve(points.size());
    for (const Point3D& q : points)
        positions.push_back({(q - origin).dotProduct(xAxis), (q - origin).dotProduct(yAxis)});
    return positions;
}

std::shared_ptr<SgFace> SgFace::cloneMinimal() const
{
    // Vertices are cloned per loop entry, so one listed twice becomes two separate clones. Edges,
    // name and index are not carried over.
    auto copy = create(cloneVerticesMinimal());
    if (normal())
        copy->storeNormal(*normal());
    return copy;
}

std::vector<std::shared_ptr<SgVertex>> SgFace::cloneVerticesMinimal() const
{
    std::vector<std::shared_ptr<SgVertex>> clones;
    clones.reserve(vertices_.size());
    for (const auto& vertex : vertices_)
        clones.push_back(vertex->cloneMinimal());
    return clones;
}

void SgFace::writeDefinitionTerseOn(std::ostream& out) const
{
    // The indices are collected in full before the first is written, so a vertex without an index
    // throws before anything reaches the stream.
    for (const int index : vertexIndicies())
        out << index << ' ';
    out << "\r\n";
}

std::shared_ptr<KrAbstractObject> SgFace::krShallowCopy() const
{
    return std::make_shared<SgFace>(*this);
}

void SgFace::krDeepCloneFields(KrDeepCloner& cloner)
{
    for (auto& vertex : vertices_)
        vertex = cloner.clone(vertex);
    for (auto& edge : edges_)
        edge = cloner.clone(edge);
}

std::string SgFace::description() const
{
    return index() ? "face " + std::to_string(*index()) : "a face of " + std::to_string(vertices_.size()) + " vertices";
}

std::vector<std::shared_ptr<SgVertex>> SgFace::distinctVertices() const
{
    std::vector<std::shared_ptr<SgVertex>> distinct;
    // Identity counts, not position: two vertex objects at the same point both stay, in order of
    // first appearance.
    std::unordered_set<const SgVertex*> seen;
    for (const auto& vertex : vertices_) {
        if (seen.insert(vertex.get()).second)
            distinct.push_back(vertex);
    }
    return distinct;
}
