#pragma once

#include "textures/KrTexture.h"

/// A texture with a full mipmap chain built by GLU, minified with
/// GL_LINEAR_MIPMAP_LINEAR.
class KrMipmapTexture : public KrTexture {
public:
    /// A new, uncached mipmapped texture from the bitmap `name`.
    static std::shared_ptr<KrMipmapTexture> fromBitmapFilename(const std::string& name);

    bool isMipmap() const override { return true; }
};
