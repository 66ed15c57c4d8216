/*
 * Creates the mipmapped object first, because createFromBitmap asks it which upload to use.
 */
#include "textures/KrMipmapTexture.h"

std::shared_ptr<KrMipmapTexture> KrMipmapTexture::fromBitmapFilename(const std::string& name)
{
    auto texture = krNew<KrMipmapTexture>();
    createFromBitmap(*texture, name);
    return texture;
}
