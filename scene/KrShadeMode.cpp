/*
 * Sets the GL shading model and puts the earlier one back. savePrevious reads the current model
 * into previousValue_, so it must run before apply, as saveAndApply does.
 */
#include "scene/KrShadeMode.h"

#include "gl/KrOpenglLibrary.h"


std::shared_ptr<KrShadeMode> KrShadeMode::flat() { return std::make_shared<KrShadeMode>(GL_FLAT); }
std::shared_ptr<KrShadeMode> KrShadeMode::smooth() { return std::make_shared<KrShadeMode>(GL_SMOOTH); }

bool KrShadeMode::isSmooth()
{
    return Opengl.getShadeModel() == GL_SMOOTH;
}

void KrShadeMode::apply()
{
    Opengl.shadeModel(shadeModel_);
}

void KrShadeMode::savePrevious()
{
    previousValue_ = Opengl.getShadeModel();
}

void KrShadeMode::restorePrevious()
{
    // Without a saved model GL is left as it is.
    if (previousValue_)
        Opengl.shadeModel(*previousValue_);
}

bool KrShadeMode::isSameAs(const KrOpenglAttribute& other) const
{
    const auto* shade = dynamic_cast<const KrShadeMode*>(&other);
    return shade && shade->shadeModel_ == shadeModel_;
}
