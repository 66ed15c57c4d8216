#include "testing/GlTestEnvironment.h"

#include "gl/KrOpenglLibrary.h"
#include "gl/KrPixelFormat.h"
#include "gl/KrRenderingContext.h"
#include "platform/gui/GlSurface.h"
#include "platform/gui/GuiApplication.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define RACKMOOR_LEAK_CHECKED 1
#endif

namespace {

std::unique_ptr<platform::GuiApplication> application;

#if RACKMOOR_LEAK_CHECKED
/// Mesa's software rasteriser keeps a few blocks from the first draw of each
/// kind for the life of the process. Mesa is built without frame pointers,
/// so the stacks of those blocks end in a bogus frame that no suppression
/// can name without hiding our own leaks as well. One draw of every kind the
/// tests make (points, lines, polygons, a texture of the default context
/// drawn in a window's context) is therefore made once, before any test,
/// while the leak checker looks away; every later allocation is checked.
void drawOnceOfEachKind()
{
    const __lsan::ScopedDisabler leakCheckOff;
    KrRenderingContext::createDefaultContext();
    GLuint texture = 0;
    {
        const std::array<std::uint8_t, 12> pixels{255, 255, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255};
        texture = Opengl.genTextures(1).front();
        Opengl.bindTextureTextureName(GL_TEXTURE_2D, texture);
        Opengl.textureParamParamNameParamValuei(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        Opengl.textureImage2DHeightBytesPerPixelImageArray(2, 2, 3, pixels.data());
    }
    const auto window = platform::GlSurface::createWindow(KrPixelFormat::forView(true), 8, 8);
    const auto context = KrRenderingContext::createFor(*window);
    Opengl.viewportxYWidthHeight(0, 0, 8, 8);
    for (const GLenum mode : {GL_POINTS, GL_LINES, GL_LINE_STRIP, GL_TRIANGLES, GL_QUADS, GL_POLYGON}) {
        Opengl.begin(mode);
        for (const auto& [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
            Opengl.vertex(KrGlPoint3{x, y, 0});
        Opengl.end();
    }
    Opengl.enable(GL_TEXTURE_2D);
    Opengl.bindTextureTextureName(GL_TEXTURE_2D, texture);
    Opengl.begin(GL_QUADS);
    for (const auto& [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
        Opengl.textureCoordinate(KrGlPoint2{x + 0.5, y + 0.5});
        Opengl.vertex(KrGlPoint3{x, y, 0});
    }
    Opengl.end();
    Opengl.disable(GL_TEXTURE_2D);
    Opengl.deleteTextures(std::span(&texture, 1));
    Opengl.readPixelsAtExtent(KrGlPoint2{0, 8}, KrGlPoint2{8, 8});
    KrRenderingContext::freeContext(context);
    KrRenderingContext::destroyDefaultContext();
}
#endif

} // namespace

void GlTestEnvironment::SetUp()
{
    application = std::make_unique<platform::GuiApplication>();
#if RACKMOOR_LEAK_CHECKED
    drawOnceOfEachKind();
#endif
}

void GlTestEnvironment::TearDown()
{
    application.reset();
}

GlTest::GlTest() = default;

GlTest::~GlTest() = default;

void GlTest::SetUp()
{
    KrRenderingContext::reset();
}

void GlTest::TearDown()
{
    for (const auto& context : windowContexts_)
        KrRenderingContext::freeContext(context);
    windowContexts_.clear();
    windows_.clear();
    KrRenderingContext::destroyDefaultContext();
}

std::shared_ptr<KrRenderingContext> GlTest::openWindow(int width, int height)
{
    windows_.push_back(platform::GlSurface::createWindow(KrPixelFormat::forView(true), width, height));
    windowContexts_.push_back(KrRenderingContext::createFor(*windows_.back()));
    return windowContexts_.back();
}
