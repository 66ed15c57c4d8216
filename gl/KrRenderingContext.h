#pragma once

#include "foundation/KrAbstractObject.h"
#include "foundation/KrScopeExit.h"
#include "gl/KrWeakKeyTable.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {
class GlContext;
class GlSurface;
}

class KrDisplayList;

/// A GL rendering context together with the surface it draws into, and on the
/// class side the context that is current and the hidden default context.
///
/// The default context lives on an offscreen surface. It is made at start-up
/// and left current, so that matrix work and texture creation can run before
/// any window exists; every other context shares display lists and texture
/// objects with it. Every change of the current context goes through this
/// class, so that `currentContext()` mirrors the window system's.
class KrRenderingContext : public KrAbstractObject {
public:
    /// A context without a handle; GL calls made while it is current have no effect.
    KrRenderingContext();
    /// Deletes the handle unless the context was freed already.
    ~KrRenderingContext() override;

    /// Creates the context of a surface: shares with the default context
    /// (unless the default context itself is being made) and makes it current.
    /// When the window system refuses, the context has no handle.
    static std::shared_ptr<KrRenderingContext> createFor(platform::GlSurface& surface);

    platform::GlContext* handle() const { return handle_.get(); }
    void handle(std::unique_ptr<platform::GlContext> handle);
    /// The surface drawn into, owned by its window (or by this class for the default context).
    platform::GlSurface* deviceContext() const { return deviceContext_; }
    void deviceContext(platform::GlSurface* surface) { deviceContext_ = surface; }

    void makeCurrent();

    /// Runs `closure` with this context current, then makes the context that
    /// was current before current again (also when the closure fails); when
    /// none was, this one stays current.
    template <class Closure>
    decltype(auto) makeCurrentDuring(Closure&& closure)
    {
        const KrScopeExit restore{[previous = currentContext()] {
            if (previous)
                makeContextCurrent(previous);
        }};
        makeCurrent();
        return std::forward<Closure>(closure)();
    }

    /// The display list compiled in this context for a scene object, or null.
    std::shared_ptr<KrDisplayList> getDisplayListFor(const std::shared_ptr<const KrAbstractObject>& object) const;
    void setDisplayListFor(const std::shared_ptr<const KrAbstractObject>& object, std::shared_ptr<KrDisplayList> list);
    /// Forgets the object's display list; nothing happens when it has none.
    void removeDisplayListFor(const std::shared_ptr<const KrAbstractObject>& object);

    static std::shared_ptr<KrRenderingContext> currentContext();
    static std::shared_ptr<KrRenderingContext> defaultContext();
    /// True only while the default context is being created.
    static bool initializingDefaultContext();
    /// Makes `context` current (none releases the current context).
    static void makeContextCurrent(const std::shared_ptr<KrRenderingContext>& context);
    template <class Closure>
    static decltype(auto) makeDefaultCurrentDuring(Closure&& closure)
    {
        const auto context = defaultContext();
        if (!context)
            throwNoDefaultContext();
        return context->makeCurrentDuring(std::forward<Closure>(closure));
    }
    /// Frees the context of a surface that goes away: when it is current, the
    /// default context becomes current instead (none when it is the default
    /// context itself, which is then forgotten); then its handle is deleted.
    static void freeContext(std::shared_ptr<KrRenderingContext> context);
    /// Creates the default context on a new offscreen surface and leaves it
    /// current. Needs the application object.
    static void createDefaultContext();
    /// Runs the actions registered to run before, deletes the default context
    /// and its surface, and leaves no context current; nothing when there is none.
    static void destroyDefaultContext();
    /// Replaces the default context by a fresh one, left current.
    static void reset();
    /// Registers an action to run, with the default context current, each time
    /// the default context is destroyed: the owners of GL objects that live in
    /// it (the texture caches) forget them there.
    static void beforeDefaultContextDestroyed(std::function<void()> action);

private:
    [[noreturn]] static void throwNoDefaultContext();

    std::unique_ptr<platform::GlContext> handle_;
    platform::GlSurface* deviceContext_ = nullptr;
    KrWeakKeyTable<const KrAbstractObject, std::shared_ptr<KrDisplayList>> displayLists_;
};
