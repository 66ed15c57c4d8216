/*
 * Builds the two ways of turning a file's proxies into shared objects. Both leave geometries to
 * the proxy's own fix-up and differ only in textures, where the second way keeps its own table.
 */
#include "scenefiles/SgProxyResolution.h"

#include "scenefiles/SgVertexGeometryProxy.h"
#include "textures/KrMipmapTexture.h"
#include "textures/KrTexture.h"
#include "textures/KrTextureImage.h"
#include "textures/KrTextureProxy.h"

#include <map>
#include <string>
#include <utility>

SgProxyResolution SgProxyResolution::cached()
{
    return {[](const SgVertexGeometryProxy& proxy) { return proxy.stbFixup(); },
            [](const KrTextureProxy& proxy) { return proxy.stbFixup(); }};
}

SgProxyResolution SgProxyResolution::withoutRenderingContext()
{
    using Textures = std::map<std::pair<std::string, bool>, std::shared_ptr<KrTexture>>;
    // The callback holds the map by shared pointer, so copies of the resolution fill and search
    // the same one.
    auto textures = std::make_shared<Textures>();
    return {[](const SgVertexGeometryProxy& proxy) { return proxy.stbFixup(); },
            [textures](const KrTextureProxy& proxy) {
                // The flag is part of the key because it picks the class: one bitmap used both
                // ways gives two textures.
                const auto key = std::make_pair(proxy.filename(), proxy.isMipmap());
                if (const auto found = textures->find(key); found != textures->end())
                    return found->second;
                // A missing or bad bitmap fails here, as it would when the texture is made.
                KrTextureImage::imageNamed(proxy.filename());
                std::shared_ptr<KrTexture> texture;
                if (proxy.isMipmap())
                    texture = krNew<KrMipmapTexture>();
                else
                    texture = krNew<KrTexture>();
                texture->filename(proxy.filename());
                textures->emplace(key, texture);
                return texture;
            }};
}
