#include "gl/KrRenderingContext.h"

#include "foundation/KrError.h"
#include "gl/KrOpenglLibrary.h"
#include "gl/KrPixelFormat.h"
#include "platform/gui/GlContext.h"
#include "platform/gui/GlSurface.h"
#include "platform/gui/GuiApplication.h"

#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

/// The class side of KrRenderingContext.
struct ClassState {
    std::shared_ptr<KrRenderingContext> currentContext;
    std::shared_ptr<KrRenderingContext> defaultContext;
    /// The offscreen surface the default context draws into; it stands for
    /// the hidden window that would otherwise own the default context.
    std::unique_ptr<platform::GlSurface> defaultSurface;
    bool initializingDefaultContext = false;
    std::vector<std::function<void()>> beforeDefaultContextDestroyed;
};

ClassState& classState()
{
    static ClassState state;
    return state;
}

/// Mesa (22.3, llvmpipe) keeps two blocks from the first draw of a process
/// for its whole life, with stacks that end in a bogus frame, so no
/// suppression can name them. In sanitized builds the default context makes
/// that first draw, one triangle, with the leak checker looking away; every
/// later draw is checked.
void drawTheFirstDrawOfTheProcess()
{
#if defined(__SANITIZE_ADDRESS__)
    static bool drawn = false;
    if (drawn)
        return;
    drawn = true;
    const __lsan::ScopedDisabler leakCheckOff;
    Opengl.begin(GL_TRIANGLES);
    for (const auto& [x, y] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}})
        Opengl.vertex(KrGlPoint3{x, y, 0});
    Opengl.end();
    Opengl.readPixelsAtExtent({0, 1}, {1, 1});
#endif
}

} // namespace

KrRenderingContext::KrRenderingContext() = default;

KrRenderingContext::~KrRenderingContext() = default;

std::shared_ptr<KrRenderingContext> KrRenderingContext::createFor(platform::GlSurface& surface)
{
    auto& state = classState();
    const platform::GlContext* sharingWith = nullptr;
    if (!state.initializingDefaultContext && state.defaultContext)
        sharingWith = state.defaultContext->handle();
    auto context = krNew<KrRenderingContext>();
    context->handle(Opengl.createRenderingContext(surface, sharingWith));
    context->deviceContext(&surface);
    context->makeCurrent();
    return context;
}

void KrRenderingContext::handle(std::unique_ptr<platform::GlContext> handle)
{
    handle_ = std::move(handle);
}

void KrRenderingContext::makeCurrent()
{
    makeContextCurrent(self<KrRenderingContext>());
}

std::shared_ptr<KrDisplayList>
KrRenderingContext::getDisplayListFor(const std::shared_ptr<const KrAbstractObject>& object) const
{
    return displayLists_.at(object);
}

void KrRenderingContext::setDisplayListFor(const std::shared_ptr<const KrAbstractObject>& object,
                                           std::shared_ptr<KrDisplayList> list)
{
    displayLists_.atPut(object, std::move(list));
}

void KrRenderingContext::removeDisplayListFor(const std::shared_ptr<const KrAbstractObject>& object)
{
    displayLists_.remove(object);
}

std::shared_ptr<KrRenderingContext> KrRenderingContext::currentContext()
{
    return classState().currentContext;
}

std::shared_ptr<KrRenderingContext> KrRenderingContext::defaultContext()
{
    return classState().defaultContext;
}

bool KrRenderingContext::initializingDefaultContext()
{
    return classState().initializingDefaultContext;
}

void KrRenderingContext::makeContextCurrent(const std::shared_ptr<KrRenderingContext>& context)
{
    if (context)
        Opengl.makeCurrentRenderingContext(context->deviceContext(), context->handle());
    else
        Opengl.makeCurrentRenderingContext(nullptr, nullptr);
    classState().currentContext = context;
}

void KrRenderingContext::throwNoDefaultContext()
{
    throw KrError("no default rendering context", "it is made at start-up and after a reset");
}

// By value: the caller may pass the class-side field that this clears.
void KrRenderingContext::freeContext(std::shared_ptr<KrRenderingContext> context)
{
    if (!context)
        return;
    // The context's display lists are deleted while the context still exists.
    context->displayLists_.clear();
    auto& state = classState();
    if (state.currentContext == context) {
        Opengl.makeCurrentRenderingContext(nullptr, nullptr);
        if (state.defaultContext == context) {
            state.currentContext.reset();
            state.defaultContext.reset();
        } else {
            makeContextCurrent(state.defaultContext);
        }
    }
    Opengl.deleteRenderingContext(*context);
}

void KrRenderingContext::createDefaultContext()
{
    if (!platform::GuiApplication::exists())
        throw KrError("no application object", "the default rendering context needs one");
    destroyDefaultContext();
    auto& state = classState();
    {
        state.initializingDefaultContext = true;
        const KrScopeExit initialized{[&state] { state.initializingDefaultContext = false; }};
        auto surface = platform::GlSurface::createOffscreen(KrPixelFormat::forView(true));
        auto context = createFor(*surface);
        state.defaultSurface = std::move(surface);
        state.defaultContext = std::move(context);
        drawTheFirstDrawOfTheProcess();
    }
    // The surface cannot outlive the application object.
    platform::GuiApplication::atExit(&destroyDefaultContext);
}

void KrRenderingContext::destroyDefaultContext()
{
    auto& state = classState();
    if (!state.defaultSurface)
        return;
    if (state.defaultContext) {
        // By index: an action may register another.
        for (std::size_t i = 0; i < state.beforeDefaultContextDestroyed.size(); ++i) {
            const auto action = state.beforeDefaultContextDestroyed[i];
            state.defaultContext->makeCurrentDuring(action);
        }
        freeContext(state.defaultContext);
    }
    state.defaultSurface.reset();
    state.defaultContext.reset();
    // Nothing is current afterwards, in the window system as here.
    makeContextCurrent(nullptr);
}

void KrRenderingContext::reset()
{
    destroyDefaultContext();
    makeContextCurrent(nullptr);
    createDefaultContext();
}

void KrRenderingContext::beforeDefaultContextDestroyed(std::function<void()> action)
{
    classState().beforeDefaultContextDestroyed.push_back(std::move(action));
}
