#include "view/SgLight.h"

#include "gl/KrOpenglLibrary.h"

std::shared_ptr<SgLight> SgLight::create()
{
    return std::make_shared<SgLight>();
}

void SgLight::renderBasic()
{
    const auto color = rgbColor();
    Opengl.pushModelViewMatrix();
    transform()->apply();
    Opengl.enable(GL_LIGHTING);
    Opengl.enable(Opengl.lightConstantAt(lightNumber_));
    if (directional_)
        Opengl.lightDirection(lightNumber_, {0, 0, -1});
    else
        Opengl.lightPosition(lightNumber_, {0, 0, 0});
    Opengl.lightColorTypeColor(lightNumber_, GL_DIFFUSE, color ? KrGlColor(*color) : KrGlColor(1, 1, 1));
    Opengl.popModelViewMatrix();
}

std::shared_ptr<KrAbstractObject> SgLight::krShallowCopy() const
{
    return std::shared_ptr<SgLight>(new SgLight(*this));
}
