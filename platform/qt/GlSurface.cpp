#include "platform/qt/GlSurface.h"

#include "platform/qt/SurfaceFormatConversion.h"

#include <QOffscreenSurface>
#include <QWindow>

namespace platform {

std::unique_ptr<GlSurface> GlSurface::createOffscreen(const GlSurfaceFormat& format)
{
    auto offscreen = std::make_unique<QOffscreenSurface>();
    offscreen->setFormat(toQSurfaceFormat(format));
    offscreen->create();
    return std::unique_ptr<GlSurface>(new GlSurface(std::move(offscreen), nullptr));
}

std::unique_ptr<GlSurface> GlSurface::createWindow(const GlSurfaceFormat& format, int width, int height)
{
    auto window = std::make_unique<QWindow>();
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFormat(toQSurfaceFormat(format));
    window->resize(width, height);
    window->create();
    return std::unique_ptr<GlSurface>(new GlSurface(nullptr, std::move(window)));
}

GlSurface::GlSurface(QSurface& surface) : surface_(&surface) {}

GlSurface::GlSurface(std::unique_ptr<QOffscreenSurface> offscreen, std::unique_ptr<QWindow> window)
    : ownedOffscreen_(std::move(offscreen)), ownedWindow_(std::move(window))
{
    surface_ = ownedOffscreen_ ? static_cast<QSurface*>(ownedOffscreen_.get()) : ownedWindow_.get();
}

GlSurface::~GlSurface() = default;

GlSurfaceFormat GlSurface::format() const
{
    return fromQSurfaceFormat(surface_->format());
}

int GlSurface::width() const
{
    return surface_->size().width();
}

int GlSurface::height() const
{
    return surface_->size().height();
}

bool GlSurface::isOffscreen() const
{
    return surface_->surfaceClass() == QSurface::Offscreen;
}

} // namespace platform
