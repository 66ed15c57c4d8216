#pragma once

#include <functional>
#include <memory>

class KrTexture;
class KrTextureProxy;
class KrVertexGeometry;
class SgVertexGeometryProxy;

/// What the reader puts in place of the proxies of a scene file: the shared
/// geometry of a geometry proxy's file, the shared texture of a texture proxy.
struct SgProxyResolution {
    std::function<std::shared_ptr<KrVertexGeometry>(const SgVertexGeometryProxy&)> geometry;
    std::function<std::shared_ptr<KrTexture>(const KrTextureProxy&)> texture;

    /// As the game reads scenes: the proxies' own fix-ups, so that geometries
    /// come from the geometry table (KrVertexGeometry::geometryNamed) and
    /// textures from the texture caches (KrTexture::textureNamedMipmap), which
    /// make GL textures in the default rendering context.
    static SgProxyResolution cached();

    /// For programs without a rendering context (rackmoor-tool, the fuzz
    /// target): geometries as the game gets them; each texture's bitmap read
    /// as the texture would read it (KrTextureImage::imageNamed), with a
    /// texture object that has no GL texture standing for it, one per bitmap
    /// name and mipmap flag of this resolution.
    static SgProxyResolution withoutRenderingContext();
};
