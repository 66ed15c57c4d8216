#include "view/SgPointGroupRenderer.h"

#include "geometry/SgVertex.h"
#include "gl/KrOpenglLibrary.h"
#include "shapes/SgPointGroup.h"

void SgPointGroupRenderer::renderConfigurationImmediate(SgVertexShape& shape)
{
    if (!shape.geometry())
        return;
    const auto config = static_cast<SgPointGroup&>(shape).pointGroupGeometryConfig();
    const KrGlColor savedColor = Opengl.getColor();
    for (const auto& vertex : shape.vertexGeometry()->vertices()) {
        if (const auto color = config->getRgbColorOf(*vertex))
            color->apply();
        else
            Opengl.color(savedColor);
        Opengl.pointSize(config->getSizeOf(*vertex).value_or(1.0));
        Opengl.begin(GL_POINTS);
        Opengl.vertex(vertex->position());
        Opengl.end();
    }
    Opengl.color(savedColor);
    Opengl.pointSize(1.0);
}
