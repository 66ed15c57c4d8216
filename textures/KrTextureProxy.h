#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <string>

class KrTexture;

/// What a scene file holds in place of a texture: the bitmap name and
/// whether the texture is mipmapped. Reading the file puts the shared texture
/// of that name back in its place, so textures in scenes share the caches.
class KrTextureProxy : public KrAbstractObject {
public:
    static std::shared_ptr<KrTextureProxy> forTexture(const KrTexture& texture);

    const std::string& filename() const { return filename_; }
    void filename(std::string value) { filename_ = std::move(value); }
    bool isMipmap() const { return isMipmap_; }
    void isMipmap(bool value) { isMipmap_ = value; }

    /// The cached texture the proxy stands for (KrTexture::textureNamedMipmap),
    /// which the scene reader puts in place of the proxy.
    std::shared_ptr<KrTexture> stbFixup() const;

private:
    std::string filename_;
    bool isMipmap_ = false;
};
