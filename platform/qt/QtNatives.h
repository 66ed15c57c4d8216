#pragma once

#include "platform/gui/GlSurface.h"
#include "platform/gui/GlWindow.h"

#include <QOffscreenSurface>
#include <QWindow>

#include <memory>

namespace platform {

/// The Qt surface behind a GlSurface: an offscreen surface or a hidden
/// window of its own, or a view's window owned by the view.
class GlSurface::Native {
public:
    explicit Native(std::unique_ptr<QOffscreenSurface> offscreen)
        : ownedOffscreen_(std::move(offscreen)), surface_(ownedOffscreen_.get())
    {
    }
    explicit Native(std::unique_ptr<QWindow> window) : ownedWindow_(std::move(window)), surface_(ownedWindow_.get()) {}
    /// A surface owned elsewhere, which must outlive this object.
    explicit Native(QSurface& borrowed) : surface_(&borrowed) {}

    QSurface& surface() const { return *surface_; }

private:
    std::unique_ptr<QOffscreenSurface> ownedOffscreen_;
    std::unique_ptr<QWindow> ownedWindow_;
    QSurface* surface_;
};

/// The Qt window of a GL window, for embedding it in a widget and for
/// sending it events; the GL window must still have it.
QWindow& qWindowOf(const GlWindow& window);

} // namespace platform
