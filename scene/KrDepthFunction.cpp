/*
 * Sends the stored depth comparison to OpenGL and afterwards puts GL_LESS back without reading
 * what was set before.
 */
#include "scene/KrDepthFunction.h"

#include "gl/KrOpenglLibrary.h"


std::shared_ptr<KrDepthFunction> KrDepthFunction::lessThan() { return std::make_shared<KrDepthFunction>(GL_LESS); }
std::shared_ptr<KrDepthFunction> KrDepthFunction::always() { return std::make_shared<KrDepthFunction>(GL_ALWAYS); }

void KrDepthFunction::apply()
{
    Opengl.depthFunc(function_);
}

void KrDepthFunction::restorePrevious()
{
    Opengl.depthFunc(GL_LESS);
}
