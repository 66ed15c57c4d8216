#include "textures/KrTexture.h"

#include "gl/KrRenderingContext.h"
#include "textures/KrMipmapTexture.h"
#include "textures/KrTextureImage.h"

#include <map>
#include <optional>

namespace {

using TextureCache = std::map<std::string, std::shared_ptr<KrTexture>>;

/// The class side of KrTexture: the two caches, each made empty on first use.
struct TextureCaches {
    std::optional<TextureCache> textures;
    std::optional<TextureCache> mipmaps;

    TextureCaches()
    {
        // The textures live in the default context: they go with it. Registering
        // here also makes the context class's state before this one, so that it
        // outlives the caches when the program ends.
        KrRenderingContext::beforeDefaultContextDestroyed(&KrTexture::resetCaches);
    }
};

TextureCaches& caches()
{
    static TextureCaches state;
    return state;
}

template <class Create>
std::shared_ptr<KrTexture> cached(std::optional<TextureCache>& cache, const std::string& name, Create create)
{
    if (!cache)
        cache.emplace();
    if (const auto found = cache->find(name); found != cache->end())
        return found->second;
    std::shared_ptr<KrTexture> texture = create(name);
    cache->emplace(name, texture);
    return texture;
}

} // namespace

KrTexture::KrTexture() = default;

KrTexture::~KrTexture()
{
    deleteTexture();
}

std::shared_ptr<KrTexture> KrTexture::textureNamed(const std::string& name)
{
    return cached(caches().textures, name, &KrTexture::fromBitmapFilename);
}

std::shared_ptr<KrTexture> KrTexture::mipmapNamed(const std::string& name)
{
    return cached(caches().mipmaps, name, &KrMipmapTexture::fromBitmapFilename);
}

std::shared_ptr<KrTexture> KrTexture::textureNamedMipmap(const std::string& name, bool mipmap)
{
    return mipmap ? mipmapNamed(name) : textureNamed(name);
}

std::shared_ptr<KrTexture> KrTexture::fromBitmapFilename(const std::string& name)
{
    auto texture = krNew<KrTexture>();
    createFromBitmap(*texture, name);
    return texture;
}

void KrTexture::resetCaches()
{
    auto& state = caches();
    for (auto* cache : {&state.textures, &state.mipmaps}) {
        if (!*cache)
            continue;
        for (const auto& [name, texture] : **cache)
            texture->deleteTexture();
        cache->reset();
    }
}

void KrTexture::createFromBitmap(KrTexture& texture, const std::string& name)
{
    KrRenderingContext::makeDefaultCurrentDuring([&] {
        texture.filename_ = name;
        texture.context_ = KrRenderingContext::defaultContext();
        texture.textureName_ = Opengl.genTextures(1).front();
        texture.bind();
        Opengl.textureEnvParamParamNameParamValuef(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        Opengl.textureParamParamNameParamValuei(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        Opengl.textureParamParamNameParamValuei(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        Opengl.textureParamParamNameParamValuei(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        Opengl.textureParamParamNameParamValuei(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                                                texture.isMipmap() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        // The image rows carry no padding.
        Opengl.pixelStoreParamValuei(GL_UNPACK_ALIGNMENT, 1);
        // A missing or unreadable bitmap fails here; the texture object then
        // goes, and deletes its name.
        const auto image = KrTextureImage::imageNamed(name);
        if (texture.isMipmap())
            image->buildMipmaps();
        else
            image->renderImmediate();
    });
}

void KrTexture::magnification(Magnification filter)
{
    magnification_ = filter;
    if (textureName_ == 0)
        return;
    KrRenderingContext::makeDefaultCurrentDuring([this] {
        bind();
        Opengl.textureParamParamNameParamValuei(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                                                magnification_ == Magnification::nearest ? GL_NEAREST : GL_LINEAR);
    });
}

void KrTexture::apply() const
{
    Opengl.enable(GL_TEXTURE_2D);
    bind();
}

void KrTexture::bind() const
{
    Opengl.bindTextureTextureName(GL_TEXTURE_2D, textureName_);
}

void KrTexture::unApply() const
{
    Opengl.disable(GL_TEXTURE_2D);
}

void KrTexture::deleteTexture()
{
    if (textureName_ == 0)
        return;
    const GLuint name = textureName_;
    textureName_ = 0;
    // Once its context is gone, so is the name; deleting it elsewhere could
    // delete another texture that now has the same number.
    const auto context = context_.lock();
    context_.reset();
    if (context && context->handle())
        context->makeCurrentDuring([name] { Opengl.deleteTextures({&name, 1}); });
}

std::shared_ptr<KrAbstractObject> KrTexture::krShallowCopy() const
{
    return std::const_pointer_cast<KrAbstractObject>(shared_from_this());
}
