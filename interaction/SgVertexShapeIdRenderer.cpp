#include "interaction/SgVertexShapeIdRenderer.h"

#include "geometry/KrVertexGeometry.h"
#include "geometry/SgEdge.h"
#include "geometry/SgFace.h"
#include "geometry/SgVertex.h"
#include "gl/KrOpenglLibrary.h"
#include "shapes/SgVertexShape.h"

namespace {

void vertices(const SgGeometryComponent& component)
{
    for (const auto& vertex : component.vertices())
        Opengl.vertex(vertex->position());
}

} // namespace

void SgVertexShapeIdRenderer::renderIds(SgShape& shape)
{
    // A shape without a mesh has nothing to be found by.
    if (!shape.geometry())
        return;
    const auto geometry = static_cast<SgVertexShape&>(shape).vertexGeometry();
    if (shouldRenderShapeId_)
        renderShapeId(shape, *geometry);
    else
        renderComponentIds(*geometry);
}

void SgVertexShapeIdRenderer::renderShapeId(SgShape& shape, KrVertexGeometry& geometry)
{
    setIdColorFor(shape.shared_from_this());
    if (geometry.isAllTriangles()) {
        Opengl.begin(GL_TRIANGLES);
        for (const auto& face : geometry.faces())
            vertices(*face);
        Opengl.end();
    } else {
        for (const auto& face : geometry.faces()) {
            Opengl.begin(GL_POLYGON);
            vertices(*face);
            Opengl.end();
        }
    }
    Opengl.pointSize(7);
    Opengl.begin(GL_POINTS);
    for (const auto& vertex : geometry.vertices())
        Opengl.vertex(vertex->position());
    Opengl.end();
}

void SgVertexShapeIdRenderer::renderComponentIds(KrVertexGeometry& geometry)
{
    // Faces lie behind their own edges and vertices at the same depth: far
    // enough behind that the rounding of a software rasteriser's depths (as
    // much as 64 units with llvmpipe) cannot bring a face in front.
    Opengl.enable(GL_POLYGON_OFFSET_FILL);
    Opengl.polygonOffsetUnits(1.0, faceOffsetUnits);
    for (const auto& face : geometry.faces()) {
        setIdColorFor(face);
        Opengl.begin(GL_POLYGON);
        vertices(*face);
        Opengl.end();
    }
    Opengl.disable(GL_POLYGON_OFFSET_FILL);

    // What is drawn later wins at the same depth: a vertex over its edges.
    Opengl.depthFunc(GL_LEQUAL);
    Opengl.lineWidth(2);
    Opengl.begin(GL_LINES);
    for (const auto& edge : geometry.edges()) {
        setIdColorFor(edge);
        vertices(*edge);
    }
    Opengl.end();

    Opengl.pointSize(8);
    Opengl.begin(GL_POINTS);
    for (const auto& vertex : geometry.vertices()) {
        setIdColorFor(vertex);
        Opengl.vertex(vertex->position());
    }
    Opengl.end();
}
