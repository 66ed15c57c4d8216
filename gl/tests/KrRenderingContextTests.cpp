/*
 * Checks how KrRenderingContext keeps its own record of the current context in step with the
 * window system's, through start-up, nesting, exceptions and freeing. Each test starts from the
 * default context that the fixture fetches after the base set-up, and most then open windows,
 * whose contexts become current as they open. The fixture's shared pointer keeps the default
 * context object alive after it is freed, so a test can still ask it for its handle and find null.
 */
#include "gl/KrRenderingContext.h"

#include "foundation/KrError.h"
#include "gl/KrOpenglLibrary.h"
#include "gl/KrPixelFormat.h"
#include "platform/gui/GlContext.h"
#include "platform/gui/GlSurface.h"
#include "testing/GlPixels.h"
#include "testing/GlTestEnvironment.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Context = std::shared_ptr<KrRenderingContext>;

class KrRenderingContextTest : public GlTest {
protected:
    /// Whether `context` is current, here and in the window system.
    static ::testing::AssertionResult isCurrent(const Context& context)
    {
        if (KrRenderingContext::currentContext() != context)
            return ::testing::AssertionFailure() << "another context is the current context";
        // With a context given, its own handle must be the current one; with null, the window
        // system must have none current at all.
        if (context ? !context->handle()->isCurrent() : !platform::GlContext::noneIsCurrent())
            return ::testing::AssertionFailure() << "the window system has another context current";
        return ::testing::AssertionSuccess();
    }

    Context defaultContext = nullptr;

    void SetUp() override
    {
        GlTest::SetUp();
        defaultContext = KrRenderingContext::defaultContext();
    }
};

TEST_F(KrRenderingContextTest, StartUpLeavesTheDefaultContextCurrentOnAnOffscreenSurface)
{
    ASSERT_NE(defaultContext, nullptr);
    ASSERT_NE(defaultContext->handle(), nullptr);
    EXPECT_TRUE(isCurrent(defaultContext));
    EXPECT_TRUE(defaultContext->deviceContext()->isOffscreen());
    EXPECT_FALSE(KrRenderingContext::initializingDefaultContext());
    EXPECT_EQ(Opengl.defaultRenderingContext(), defaultContext);
    EXPECT_EQ(Opengl.currentRenderingContext(), defaultContext);

    // The fixture still holds the old context, so the new one cannot be allocated at the same
    // address and the comparison below is reliable.
    KrRenderingContext::reset();
    EXPECT_NE(KrRenderingContext::defaultContext(), defaultContext);
    EXPECT_TRUE(isCurrent(KrRenderingContext::defaultContext()));
}

TEST_F(KrRenderingContextTest, AWindowGetsTheViewPixelFormatAndSharesWithTheDefaultContext)
{
    const Context window = openWindow(32, 32);
    EXPECT_TRUE(isCurrent(window));
    EXPECT_FALSE(window->deviceContext()->isOffscreen());
    EXPECT_TRUE(window->handle()->sharesWith(*defaultContext->handle()));

    const auto format = window->handle()->format();
    EXPECT_TRUE(format.doubleBuffer);
    for (const int bits : {format.redBits, format.greenBits, format.blueBits})
        EXPECT_GE(bits, KrPixelFormat::minimumChannelBits);
    EXPECT_GT(format.depthBits, 0);
}

TEST_F(KrRenderingContextTest, ADisplayListAndATextureOfTheDefaultContextServeAWindow)
{
    // Compiled before any window exists: a square over the whole viewport.
    const GLuint list = Opengl.glGenLists(1);
    // GL_COMPILE only records the commands, so nothing is drawn until the list is called in the
    // window.
    Opengl.glNewListMode(list, GL_COMPILE);
    fillPixels(-1, -1, 1, 1, green);
    Opengl.glEndList();
    const GLuint texture = Opengl.genTextures(1).at(0);
    Opengl.bindTextureTextureName(GL_TEXTURE_2D, texture);

    openWindow(32, 32);
    drawInPixels(32, 32);
    // The recorded square runs from -1 to 1, which spans the viewport only when the projection is
    // the identity.
    Opengl.setMatrixModeProjection();
    Opengl.loadIdentity();
    Opengl.glCallList(list);
    EXPECT_EQ(glPixelAt(16, 16), green);
    EXPECT_EQ(glIsTexture(texture), GL_TRUE);

    // The names are deleted through the default context, and the window's context, current again
    // afterwards, must no longer know the list.
    KrRenderingContext::makeDefaultCurrentDuring([&] {
        Opengl.glDeleteListsRange(list, 1);
        Opengl.deleteTextures(std::vector<GLuint>{texture});
    });
    EXPECT_EQ(glIsList(list), GL_FALSE);
}

TEST_F(KrRenderingContextTest, MakeCurrentDuringNestsAndRestoresThePreviousContext)
{
    const Context first = openWindow(16, 16), second = openWindow(16, 16);
    // Starting from a context that is neither window's makes the final restore distinguishable
    // from a leftover of the nested calls.
    KrRenderingContext::makeContextCurrent(defaultContext);

    const int answer = first->makeCurrentDuring([&] {
        EXPECT_TRUE(isCurrent(first));
        second->makeCurrentDuring([&] { EXPECT_TRUE(isCurrent(second)); });
        EXPECT_TRUE(isCurrent(first));
        KrRenderingContext::makeDefaultCurrentDuring([&] { EXPECT_TRUE(isCurrent(defaultContext)); });
        EXPECT_TRUE(isCurrent(first));
        return 42;
    });
    EXPECT_EQ(answer, 42);
    EXPECT_TRUE(isCurrent(defaultContext));

    // The previous context must come back while the exception unwinds too, and the exception
    // itself must reach the caller.
    EXPECT_THROW(first->makeCurrentDuring([] { throw std::runtime_error("failed while drawing"); }),
                 std::runtime_error);
    EXPECT_TRUE(isCurrent(defaultContext));
}

TEST_F(KrRenderingContextTest, MakeCurrentDuringWithNoContextCurrentLeavesTheReceiverCurrent)
{
    KrRenderingContext::makeContextCurrent(nullptr);
    EXPECT_TRUE(isCurrent(nullptr));
    defaultContext->makeCurrentDuring([] {});
    EXPECT_TRUE(isCurrent(defaultContext));
}

TEST_F(KrRenderingContextTest, FreeingTheCurrentWindowContextMakesTheDefaultContextCurrent)
{
    const Context window = openWindow(16, 16);
    // The window's context is current here, since opening it made it so; no explicit switch is
    // needed.
    KrRenderingContext::freeContext(window);
    EXPECT_EQ(window->handle(), nullptr);
    EXPECT_TRUE(isCurrent(defaultContext));
}

TEST_F(KrRenderingContextTest, FreeingTheCurrentDefaultContextLeavesNoContext)
{
    KrRenderingContext::freeContext(defaultContext);
    EXPECT_EQ(defaultContext->handle(), nullptr);
    EXPECT_TRUE(isCurrent(nullptr));
    EXPECT_EQ(KrRenderingContext::defaultContext(), nullptr);
    // Caught by hand because the text of the error is checked, not only its type.
    try {
        KrRenderingContext::makeDefaultCurrentDuring([] {});
        FAIL() << "ran without a default context";
    } catch (const KrError& error) {
        EXPECT_EQ(error.text(), "no default rendering context");
    }
}

TEST_F(KrRenderingContextTest, FreeingAContextThatIsNotCurrentOnlyDeletesIt)
{
    const Context window = openWindow(16, 16);
    KrRenderingContext::makeContextCurrent(defaultContext);
    KrRenderingContext::freeContext(window);
    EXPECT_EQ(window->handle(), nullptr);
    EXPECT_TRUE(isCurrent(defaultContext));
    EXPECT_EQ(KrRenderingContext::defaultContext(), defaultContext);

    // Freed once, it is not deleted again, neither by a second free nor when discarded.
    KrRenderingContext::freeContext(window);
    EXPECT_TRUE(isCurrent(defaultContext));
}

TEST_F(KrRenderingContextTest, DestroyingTheDefaultContextFirstLetsItsObjectsGo)
{
    // Static variables need no capture, so the callback refers to nothing that ends with this
    // test's scope.
    static int runs = 0;
    static bool defaultWasCurrent = false;
    KrRenderingContext::beforeDefaultContextDestroyed([] {
        ++runs;
        defaultWasCurrent = KrRenderingContext::currentContext() == KrRenderingContext::defaultContext()
            && KrRenderingContext::defaultContext()->handle()->isCurrent();
    });
    // The count is compared with its value before the call, because a static keeps its total if
    // the test runs again in the same process.
    const int runsBefore = runs;
    // Opening a window takes currency away from the default context, so the callback can find the
    // default current only if the destruction switched back to it first.
    openWindow(16, 16);

    KrRenderingContext::destroyDefaultContext();
    EXPECT_EQ(runs, runsBefore + 1);
    EXPECT_TRUE(defaultWasCurrent);
    EXPECT_EQ(defaultContext->handle(), nullptr);
    EXPECT_EQ(KrRenderingContext::defaultContext(), nullptr);
    EXPECT_TRUE(isCurrent(nullptr));

    // With no default context left, a second call must not run the callback again.
    KrRenderingContext::destroyDefaultContext();
    EXPECT_EQ(runs, runsBefore + 1);
}

} // namespace
