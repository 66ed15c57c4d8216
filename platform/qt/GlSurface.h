#pragma once

#include "platform/qt/GlSurfaceFormat.h"

#include <memory>

class QOffscreenSurface;
class QSurface;
class QWindow;

namespace platform {

/// A surface a GL context draws into: the window system's stand-in for a
/// window's device context. It is either an offscreen surface that no one
/// sees, a top-level window of its own, or a window owned elsewhere (a view).
class GlSurface {
public:
    /// An offscreen surface of the given format; needs an application object.
    static std::unique_ptr<GlSurface> createOffscreen(const GlSurfaceFormat& format);
    /// A hidden top-level window of the given format and size in pixels,
    /// ready for a context; needs an application object.
    static std::unique_ptr<GlSurface> createWindow(const GlSurfaceFormat& format, int width, int height);
    /// A surface owned elsewhere, which must outlive this object.
    explicit GlSurface(QSurface& surface);
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    /// The format the window system gave the surface.
    GlSurfaceFormat format() const;
    int width() const;
    int height() const;
    bool isOffscreen() const;

    QSurface& surface() const { return *surface_; }

private:
    GlSurface(std::unique_ptr<QOffscreenSurface> offscreen, std::unique_ptr<QWindow> window);

    std::unique_ptr<QOffscreenSurface> ownedOffscreen_;
    std::unique_ptr<QWindow> ownedWindow_;
    QSurface* surface_;
};

} // namespace platform
