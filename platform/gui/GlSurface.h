#pragma once

#include "platform/gui/GlSurfaceFormat.h"

#include <memory>

namespace platform {

/// A surface a GL context draws into: the window system's stand-in for a
/// window's device context. It is either an offscreen surface that no one
/// sees, a top-level window of its own, or a window owned elsewhere (a view).
class GlSurface {
public:
    /// The window system's own part, defined by each platform's implementation.
    class Native;

    /// An offscreen surface of the given format; needs an application object.
    static std::unique_ptr<GlSurface> createOffscreen(const GlSurfaceFormat& format);
    /// A hidden top-level window of the given format and size in pixels,
    /// ready for a context; needs an application object.
    static std::unique_ptr<GlSurface> createWindow(const GlSurfaceFormat& format, int width, int height);
    /// A surface around the window system's own (a view's window, which owns
    /// what it must outlive).
    explicit GlSurface(std::unique_ptr<Native> native);
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    /// The format the window system gave the surface.
    GlSurfaceFormat format() const;
    int width() const;
    int height() const;
    bool isOffscreen() const;

    Native& native() const { return *native_; }

private:
    std::unique_ptr<Native> native_;
};

} // namespace platform
