/*
 * Turns an optional GL face into culling state and compares such settings by value.
 */
#include "scene/KrFaceCullingMode.h"

#include "gl/KrOpenglLibrary.h"


void KrFaceCullingMode::apply()
{
    if (!mode_) {
        // With culling off the chosen face has no effect, so it is left alone.
        Opengl.disable(GL_CULL_FACE);
        return;
    }
    Opengl.enable(GL_CULL_FACE);
    Opengl.cullFace(*mode_);
}

bool KrFaceCullingMode::isSameAs(const KrOpenglAttribute& other) const
{
    const auto* culling = dynamic_cast<const KrFaceCullingMode*>(&other);
    return culling && culling->mode_ == mode_;
}
