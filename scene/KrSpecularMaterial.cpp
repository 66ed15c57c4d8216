/*
 * Sets the specular material together with separate specular light, then undoes both. savePrevious
 * reads the material from OpenGL and must run before apply, or restorePrevious returns without
 * doing anything.
 */
#include "scene/KrSpecularMaterial.h"

#include "gl/KrOpenglLibrary.h"

std::shared_ptr<KrSpecularMaterial> KrSpecularMaterial::polished(double strength, double shininess)
{
    return std::make_shared<KrSpecularMaterial>(KrRgb::rGB(strength, strength, strength), shininess);
}

void KrSpecularMaterial::apply()
{
    // Needs a colour: color_ is dereferenced here and in isSameAs.
    Opengl.materialSpecularShininess(*color_, float(shininess_));
    Opengl.lightModelSeparateSpecular(true);
}

void KrSpecularMaterial::savePrevious()
{
    previousValue_ = Material{Opengl.getMaterialSpecular(), Opengl.getMaterialShininess()};
}

void KrSpecularMaterial::restorePrevious()
{
    if (!previousValue_)
        return;
    Opengl.materialSpecularShininess(previousValue_->specular, previousValue_->shininess);
    Opengl.lightModelSeparateSpecular(false);
}

bool KrSpecularMaterial::isSameAs(const KrOpenglAttribute& other) const
{
    const auto* material = dynamic_cast<const KrSpecularMaterial*>(&other);
    // Colours are compared by value through KrRgb::isSameAs, so separate objects with equal
    // components match.
    return material && material->shininess_ == shininess_ && material->color_->isSameAs(*color_);
}
