#include "view/SgQuadricShapeRenderer.h"

#include "gl/KrOpenglLibrary.h"
#include "shapes/SgShape.h"
#include "textures/KrTexture.h"

void SgQuadricShapeRenderer::renderConfigurationImmediate(SgShape& shape)
{
    const auto& config = shape.geometryConfig();
    if (config->hasTexture())
        config->texture()->apply();
    if (config->hasColor()) {
        Opengl.pushAttributeGroups(KrRgb::group);
        config->rgbColor()->apply();
    }
    if (const auto& geometry = shape.geometry())
        geometry->renderBasic();
    if (config->hasColor())
        Opengl.popColorAttributes();
    if (config->hasTexture())
        config->texture()->unApply();
}
