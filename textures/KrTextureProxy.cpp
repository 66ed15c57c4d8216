/*
 * Reduces a texture to its bitmap name and mipmap flag, and looks the texture up again from those
 * two values.
 */
#include "textures/KrTextureProxy.h"

#include "textures/KrTexture.h"

std::shared_ptr<KrTextureProxy> KrTextureProxy::forTexture(const KrTexture& texture)
{
    auto proxy = krNew<KrTextureProxy>();
    proxy->filename(texture.filename());
    proxy->isMipmap(texture.isMipmap());
    return proxy;
}

std::shared_ptr<KrTexture> KrTextureProxy::stbFixup() const
{
    return KrTexture::textureNamedMipmap(filename_, isMipmap_);
}
