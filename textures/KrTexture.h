#pragma once

#include "foundation/KrAbstractObject.h"
#include "gl/KrOpenglLibrary.h"

#include <memory>
#include <string>

class KrRenderingContext;
class KrTextureImage;

/// A GL texture object made from one bitmap file, with linear filtering (the
/// magnification can be changed) and repeating coordinates, created in the default rendering context so that
/// every window context (which shares with it) can bind it.
///
/// Textures are cached class-side by the name they were asked for, plain and
/// mipmapped apart, and share the cached image of the bitmap. The caches
/// forget every texture, deleting its GL texture, on resetCaches, which also
/// runs whenever the default context is destroyed. A texture holds the only
/// reference to its GL name: it deletes it once, with the context it was made
/// in current, on deleteTexture or when the object goes, and never after that
/// context is gone.
class KrTexture : public KrAbstractObject {
public:
    KrTexture();
    ~KrTexture() override;
    KrTexture(const KrTexture&) = delete;
    KrTexture& operator=(const KrTexture&) = delete;

    /// The cached plain texture for `name`, created on the first request.
    static std::shared_ptr<KrTexture> textureNamed(const std::string& name);
    /// The cached mipmapped texture for `name`, created on the first request.
    static std::shared_ptr<KrTexture> mipmapNamed(const std::string& name);
    static std::shared_ptr<KrTexture> textureNamedMipmap(const std::string& name, bool mipmap);
    /// A new, uncached plain texture from the bitmap `name` (KrTextureImage::imageNamed).
    static std::shared_ptr<KrTexture> fromBitmapFilename(const std::string& name);
    /// Deletes the GL texture of every cached texture, then forgets both caches.
    static void resetCaches();

    /// Enables 2D texturing and binds the texture.
    void apply() const;
    /// Binds the texture to GL_TEXTURE_2D; a deleted texture binds none (0).
    void bind() const;
    /// Disables 2D texturing.
    void unApply() const;
    /// glDeleteTextures of the texture's name, once; the texture then binds none.
    void deleteTexture();
    virtual bool isMipmap() const { return false; }

    /// How the texture is sampled where one texel covers more than a pixel:
    /// blending the four texels nearest (linear, as made) or taking the one
    /// nearest. Where a texel covers a pixel or two the two read the same,
    /// and the nearest texel is the cheaper for a software rasteriser.
    enum class Magnification { linear, nearest };
    Magnification magnification() const { return magnification_; }
    /// Sets the filter on the GL texture, in the default context.
    void magnification(Magnification filter);

    /// The GL texture name, 0 once deleted.
    GLuint textureName() const { return textureName_; }
    /// The bitmap name the texture was asked for.
    const std::string& filename() const { return filename_; }
    void filename(std::string value) { filename_ = std::move(value); }

    /// Textures are shared, never copied: a deep copy of a graph keeps the same texture.
    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    /// Makes a new texture object of any class from the bitmap `name`, with
    /// the default rendering context current throughout: generates the GL
    /// name, sets the parameters and uploads the image (mipmapped or not, as
    /// the texture's class says).
    static void createFromBitmap(KrTexture& texture, const std::string& name);

private:
    GLuint textureName_ = 0;
    std::string filename_;
    Magnification magnification_ = Magnification::linear;
    /// The context the name belongs to (the default context when it was made).
    std::weak_ptr<KrRenderingContext> context_;
};
