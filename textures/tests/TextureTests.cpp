/*
 * Checks how bitmaps become GL textures, how requests for them are cached and how they draw. A
 * request by name goes through two caches, one of images read from files and one of textures made
 * from them, so a test can delete the file or drop the textures and see what the next request
 * still finds. The fixture gives each test its own data folder and empties the caches around it.
 * Textures live in the default rendering context; some tests draw them in a window that shares it
 * and read the pixels back.
 */
#include "textures/KrMipmapTexture.h"
#include "textures/KrTexture.h"
#include "textures/KrTextureImage.h"
#include "textures/KrTextureProxy.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "foundation/KrVu3d.h"
#include "gl/KrRenderingContext.h"
#include "testing/BitmapFileBytes.h"
#include "testing/BitmapFiles.h"
#include "testing/GlPixels.h"
#include "testing/GlTestEnvironment.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

/// Each test starts with an empty bitmap folder of its own and empty caches.
class TextureTest : public GlTest {
protected:
    // As a member it lasts until the fixture object is destroyed, which is after TearDown.
    TemporaryFolder data;

    void SetUp() override
    {
        GlTest::SetUp();
        KrVu3d::setDataFolder(data.path().string());
        // Names such as 3.bmp recur between tests, and an image left from another test would be
        // answered instead of the file in this folder.
        KrTextureImage::resetCaches();
    }

    void TearDown() override
    {
        GlTest::TearDown();
        KrTextureImage::resetCaches();
    }

    /// Writes a 24-bit bitmap of one colour at a path below the bitmap folder.
    std::filesystem::path writeBitmap(const std::string& relativePath, int width, int height, const Rgb& colour)
    {
        const auto path = data.path() / "BITMAPS" / relativePath;
        writeBitmapOfOneColour(path, width, height, colour);
        return path;
    }

    // Reads from the texture bound in the current context, so the caller must first bind the one
    // it means.
    static GLint boundParameter(GLenum parameter)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }

    // A level that was never defined has width 0, which tells a texture without mipmaps from one
    // with them.
    static GLint levelParameter(GLint level, GLenum parameter)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, parameter, &value);
        return value;
    }

    static GLint integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    /// Draws the whole texture, white-lit, over a square of size x size
    /// pixels of the current context, which it clears first.
    static void drawTexturedSquare(const KrTexture& texture, int size)
    {
        drawInPixels(size, size);
        texture.apply();
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_TRUE);
        // Texels are multiplied by the current colour under GL_MODULATE, so white leaves them
        // unchanged.
        Opengl.color(glColorOf({255, 255, 255}));
        Opengl.begin(GL_QUADS);
        for (const auto& [s, t] : std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
            // GL attaches the current texture coordinate to a vertex when the vertex is given, so
            // the coordinate must come first.
            Opengl.textureCoordinate({s, t});
            Opengl.vertex({s * size, t * size, 0});
        }
        Opengl.end();
        texture.unApply();
    }
};

constexpr Rgb ochre{200, 120, 40};

TEST_F(TextureTest, AskingTwiceAnswersTheSameTextureAndPlainAndMipmapShareTheImage)
{
    const auto file = writeBitmap("Pool/3.bmp", 4, 2, ochre);
    const auto plain = KrTexture::textureNamed("3.bmp");
    EXPECT_EQ(KrTexture::textureNamed("3.bmp"), plain);
    EXPECT_FALSE(plain->isMipmap());
    EXPECT_EQ(plain->filename(), "3.bmp");

    // The image was read once: the mipmap is made without the file.
    std::filesystem::remove(file);
    const auto mipmap = KrTexture::mipmapNamed("3.bmp");
    EXPECT_NE(mipmap, plain);
    EXPECT_TRUE(mipmap->isMipmap());
    EXPECT_NE(std::dynamic_pointer_cast<KrMipmapTexture>(mipmap), nullptr);
    EXPECT_NE(mipmap->textureName(), plain->textureName());
    EXPECT_EQ(KrTexture::textureNamedMipmap("3.bmp", true), mipmap);
    EXPECT_EQ(KrTexture::textureNamedMipmap("3.bmp", false), plain);
}

TEST_F(TextureTest, APathFindsTheCachedImageOfItsFileNameButCachesTheTextureUnderThePath)
{
    writeBitmap("Pool/3.bmp", 4, 2, ochre);
    const auto image = KrTextureImage::imageNamed("3.bmp");
    EXPECT_EQ(image->filename(), (data.path() / "BITMAPS" / "Pool" / "3.bmp").string());
    // Neither this path nor the next exists; the image is found by the last part alone, after
    // either kind of separator.
    EXPECT_EQ(KrTextureImage::imageNamed("C:\\Rackmoor\\BITMAPS\\3.bmp"), image);
    EXPECT_EQ(KrTextureImage::imageNamed("elsewhere/3.bmp"), image);

    const auto plain = KrTexture::textureNamed("3.bmp");
    const auto byPath = KrTexture::textureNamed("elsewhere/3.bmp");
    EXPECT_NE(byPath, plain);
    EXPECT_EQ(byPath->filename(), "elsewhere/3.bmp");
    EXPECT_EQ(KrTexture::textureNamed("elsewhere/3.bmp"), byPath);
}

TEST_F(TextureTest, ATextureIsMadeFromItsImageWithRepeatingLinearFiltering)
{
    writeBitmap("wall.bmp", 4, 2, ochre);
    for (const bool mipmap : {false, true}) {
        SCOPED_TRACE(mipmap ? "mipmap" : "plain");
        const auto texture = KrTexture::textureNamedMipmap("wall.bmp", mipmap);
        texture->bind();
        EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(texture->textureName()));
        EXPECT_EQ(boundParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(boundParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(boundParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(boundParameter(GL_TEXTURE_MIN_FILTER), mipmap ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 4);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 2);
        // The 4 x 2 image halves to 2 x 1 and then 1 x 1, so level 2 is 1 wide in a mipmap and
        // undefined in a plain texture.
        EXPECT_EQ(levelParameter(2, GL_TEXTURE_WIDTH), mipmap ? 1 : 0) << "the mipmap chain";
        EXPECT_GT(levelParameter(0, GL_TEXTURE_RED_SIZE), 0);
    }
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    // With alignment 1 GL reads rows without padding. At its default of 4, the 6-byte rows of a
    // 24-bit image 2 pixels wide would be read as if they were 8 bytes long.
    EXPECT_EQ(integer(GL_UNPACK_ALIGNMENT), 1);
}

TEST_F(TextureTest, AnEightBitBitmapBecomesALuminanceTexture)
{
    // Two palette indices a row and no palette: the indices are the luminance.
    data.write("BITMAPS/grey.bmp", bitmap_bytes::file({.width = 2, .height = 2, .bitCount = 8}, "",
                                                      bitmap_bytes::row8({5, 6}) + bitmap_bytes::row8({7, 8})));
    for (const bool mipmap : {false, true}) {
        const auto texture = KrTexture::textureNamedMipmap("grey.bmp", mipmap);
        texture->bind();
        // A luminance format stores no red component, so the two sizes together tell it from an
        // RGB one.
        EXPECT_GT(levelParameter(0, GL_TEXTURE_LUMINANCE_SIZE), 0);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_RED_SIZE), 0);
    }
}

TEST_F(TextureTest, ResettingTheCachesDeletesTheTexturesAndTheNextRequestMakesThemAnew)
{
    const auto file = writeBitmap("3.bmp", 2, 2, ochre);
    const auto plain = KrTexture::textureNamed("3.bmp");
    const auto mipmap = KrTexture::mipmapNamed("3.bmp");
    // Kept as numbers because the textures answer 0 once they are deleted.
    const GLuint plainName = plain->textureName(), mipmapName = mipmap->textureName();
    ASSERT_EQ(glIsTexture(plainName), GL_TRUE);

    // Drops the textures but leaves the images cached, which the end of the test relies on.
    KrTexture::resetCaches();
    EXPECT_EQ(glIsTexture(plainName), GL_FALSE);
    EXPECT_EQ(glIsTexture(mipmapName), GL_FALSE);
    // A deleted texture binds none rather than a name GL may give to another texture.
    EXPECT_EQ(plain->textureName(), 0u);
    plain->bind();
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), 0);

    // Made again from the cached image: the file is no longer needed.
    std::filesystem::remove(file);
    const auto again = KrTexture::textureNamed("3.bmp");
    EXPECT_NE(again, plain);
    EXPECT_EQ(glIsTexture(again->textureName()), GL_TRUE);
}

TEST_F(TextureTest, DestroyingTheDefaultContextForgetsTheCachedTextures)
{
    writeBitmap("3.bmp", 2, 2, ochre);
    const auto before = KrTexture::textureNamed("3.bmp");
    KrRenderingContext::reset();
    EXPECT_EQ(before->textureName(), 0u);
    const auto after = KrTexture::textureNamed("3.bmp");
    EXPECT_NE(after, before);
    EXPECT_EQ(glIsTexture(after->textureName()), GL_TRUE);
}

TEST_F(TextureTest, AnUncachedTextureDeletesItsNameWhenItGoes)
{
    writeBitmap("3.bmp", 2, 2, ochre);
    auto texture = KrTexture::fromBitmapFilename("3.bmp");
    const GLuint name = texture->textureName();
    ASSERT_EQ(glIsTexture(name), GL_TRUE);
    // Gives up the test's pointer. No cache holds this texture, so it is destroyed here and
    // deletes its GL name.
    texture.reset();
    EXPECT_EQ(glIsTexture(name), GL_FALSE);
}

TEST_F(TextureTest, TexturesOfTheDefaultContextDrawInASharingWindow)
{
    writeBitmap("Pool/cue.bmp", 4, 4, ochre);
    const auto window = openWindow(8, 8);
    for (const bool mipmap : {false, true}) {
        SCOPED_TRACE(mipmap ? "mipmap" : "plain");
        // Made in the default context while the window's context is current.
        const auto texture = KrTexture::textureNamedMipmap("cue.bmp", mipmap);
        // The caller's context must be current again after the texture is made, or its drawing
        // would go to the default context.
        EXPECT_EQ(KrRenderingContext::currentContext(), window);

        drawTexturedSquare(*texture, 8);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_2D), GL_FALSE);
        EXPECT_EQ(glPixelAt(4, 4), ochre);
    }
}

TEST_F(TextureTest, NearestMagnificationTakesOneTexelWhereLinearBlendsTwo)
{
    // Two texels, black and white, drawn 4 pixels wide each: pixel 3's centre
    // lies 3/8 of the way from the black texel's centre to the white one's.
    data.write("BITMAPS/halves.bmp",
               bitmap_bytes::file({.width = 2, .height = 1}, "", bitmap_bytes::row24({black, {255, 255, 255}})));
    const auto window = openWindow(8, 8);
    const auto texture = KrTexture::textureNamed("halves.bmp");
    EXPECT_EQ(texture->magnification(), KrTexture::Magnification::linear);
    // The last two fields are red values on either side of the border between the texels. Linear
    // gives 255 * 3/8 = 95.6, so 96, and 255 * 5/8 = 159.4, so 159. For nearest, the pixel centres
    // lie at 0.875 and 1.125 texels, inside the black texel and the white one.
    struct Case {
        KrTexture::Magnification filter;
        GLint parameter;
        std::uint8_t pixel3, pixel4;
    };
    for (const auto& [filter, parameter, pixel3, pixel4] :
         {Case{KrTexture::Magnification::nearest, GL_NEAREST, 0, 255},
          Case{KrTexture::Magnification::linear, GL_LINEAR, 96, 159}}) {
        SCOPED_TRACE(parameter == GL_NEAREST ? "nearest" : "linear");
        // Set while the window's context is current: the texture lives in the default context.
        texture->magnification(filter);
        EXPECT_EQ(texture->magnification(), filter);
        EXPECT_EQ(KrRenderingContext::currentContext(), window);
        drawTexturedSquare(*texture, 8);
        EXPECT_NEAR(glPixelAt(3, 4)[0], pixel3, 2);
        EXPECT_NEAR(glPixelAt(4, 4)[0], pixel4, 2);
        // The drawing ended with unApply, so the texture is bound again before its parameters are
        // read.
        texture->bind();
        EXPECT_EQ(boundParameter(GL_TEXTURE_MAG_FILTER), parameter);
        EXPECT_EQ(boundParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR) << "minification stays";
    }
}

TEST_F(TextureTest, ABitmapThatCannotBeReadFailsTheRequestAndCachesNothing)
{
    // Requires the request to throw. The text is compared in full but the detail only at its
    // start, since rfind from position 0 can match nowhere else; what follows may hold the
    // temporary folder's path, which differs between runs.
    const auto expectError = [](const std::string& name, const std::string& text, const std::string& detailStart) {
        try {
            KrTexture::mipmapNamed(name);
            ADD_FAILURE() << name << " made a texture";
        } catch (const KrError& error) {
            EXPECT_EQ(error.text(), text);
            EXPECT_EQ(error.detail().rfind(detailStart, 0), 0u) << error.detail();
        }
    };
    // Nothing has been written yet, so even the bitmap folder is missing. Writing 5.bmp next
    // creates it, which moves the failure on to the file itself.
    expectError("4.bmp", "no such bitmap file", "4.bmp: there is no bitmap folder");
    writeBitmap("Pool/5.bmp", 2, 2, ochre);
    expectError("4.bmp", "no such bitmap file", "4.bmp below ");
    data.write("BITMAPS/4.bmp", "not a bitmap");
    expectError("4.bmp", "not a bitmap file", (data.path() / "BITMAPS" / "4.bmp").string());

    // The same name now succeeds, which it could not if one of the failures above had been cached.
    writeBitmap("4.bmp", 2, 2, ochre);
    EXPECT_EQ(KrTexture::mipmapNamed("4.bmp")->filename(), "4.bmp");
}

TEST_F(TextureTest, AProxyStandsForTheCachedTextureAndACopyKeepsIt)
{
    writeBitmap("15.bmp", 2, 2, ochre);
    const auto mipmap = KrTexture::mipmapNamed("15.bmp");
    const auto proxy = KrTextureProxy::forTexture(*mipmap);
    EXPECT_EQ(proxy->filename(), "15.bmp");
    EXPECT_TRUE(proxy->isMipmap());
    EXPECT_EQ(proxy->stbFixup(), mipmap);
    // This compares pointers: a deep copy shares the texture instead of making a second GL name.
    EXPECT_EQ(krDeepClone(mipmap), mipmap);
}

} // namespace
