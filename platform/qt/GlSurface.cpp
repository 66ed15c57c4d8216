/*
 * Creates the surfaces a GL context draws into and answers questions about them. Both factories
 * build a Qt object, hand its ownership to a Native and wrap that in a GlSurface. The getters go
 * through Native::surface(), so they work alike for owned and borrowed surfaces.
 */
#include "platform/gui/GlSurface.h"

#include "platform/qt/QtNatives.h"
#include "platform/qt/SurfaceFormatConversion.h"

#include <QOffscreenSurface>
#include <QWindow>

namespace platform {

std::unique_ptr<GlSurface> GlSurface::createOffscreen(const GlSurfaceFormat& format)
{
    auto offscreen = std::make_unique<QOffscreenSurface>();
    // The format goes in before create(), which chooses the native resources by it; format() reads
    // back what was really obtained.
    offscreen->setFormat(toQSurfaceFormat(format));
    offscreen->create();
    return std::make_unique<GlSurface>(std::make_unique<Native>(std::move(offscreen)));
}

std::unique_ptr<GlSurface> GlSurface::createWindow(const GlSurfaceFormat& format, int width, int height)
{
    auto window = std::make_unique<QWindow>();
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(toQSurfaceFormat(format));
    window->resize(width, height);
    // Makes the native window without showing it, so a context can use it while it stays hidden.
    window->create();
    return std::make_unique<GlSurface>(std::make_unique<Native>(std::move(window)));
}

GlSurface::GlSurface(std::unique_ptr<Native> native) : native_(std::move(native)) {}

GlSurface::~GlSurface() = default;

GlSurfaceFormat GlSurface::format() const
{
    return fromQSurfaceFormat(native_->surface().format());
}

int GlSurface::width() const
{
    return native_->surface().size().width();
}

int GlSurface::height() const
{
    return native_->surface().size().height();
}

bool GlSurface::isOffscreen() const
{
    return native_->surface().surfaceClass() == QSurface::Offscreen;
}

} // namespace platform
