/*
 * Switches GL lighting by a stored flag and compares modes by that flag.
 */
#include "scene/KrLightingMode.h"

#include "gl/KrOpenglLibrary.h"


void KrLightingMode::apply()
{
    if (isLit_)
        Opengl.enable(GL_LIGHTING);
    else
        Opengl.disable(GL_LIGHTING);
}

void KrLightingMode::restorePrevious()
{
    // No earlier state is consulted, so lighting is on afterwards even inside an outer unlit mode.
    Opengl.enable(GL_LIGHTING);
}

bool KrLightingMode::isSameAs(const KrOpenglAttribute& other) const
{
    const auto* lighting = dynamic_cast<const KrLightingMode*>(&other);
    return lighting && lighting->isLit_ == isLit_;
}
