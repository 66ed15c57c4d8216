#include "platform/qt/GlContext.h"

#include "platform/qt/GlSurface.h"
#include "platform/qt/SurfaceFormatConversion.h"

#include <QOpenGLContext>
#include <QSurface>

namespace platform {

std::unique_ptr<GlContext> GlContext::create(const GlSurface& surface, const GlContext* sharingWith)
{
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(surface.surface().format());
    if (sharingWith)
        context->setShareContext(sharingWith->context_.get());
    if (!context->create())
        return nullptr;
    return std::unique_ptr<GlContext>(new GlContext(std::move(context)));
}

GlContext::GlContext(std::unique_ptr<QOpenGLContext> context) : context_(std::move(context)) {}

GlContext::~GlContext() = default;

bool GlContext::makeCurrent(GlSurface& surface)
{
    if (context_->makeCurrent(&surface.surface()))
        return true;
    // Whatever was current before must not receive the calls meant for this surface.
    releaseCurrent();
    return false;
}

void GlContext::releaseCurrent()
{
    if (auto* current = QOpenGLContext::currentContext())
        current->doneCurrent();
}

bool GlContext::isCurrent() const
{
    return QOpenGLContext::currentContext() == context_.get();
}

bool GlContext::noneIsCurrent()
{
    return QOpenGLContext::currentContext() == nullptr;
}

void GlContext::swapBuffers(GlSurface& surface)
{
    context_->swapBuffers(&surface.surface());
}

bool GlContext::sharesWith(const GlContext& other) const
{
    return QOpenGLContext::areSharing(context_.get(), other.context_.get());
}

GlSurfaceFormat GlContext::format() const
{
    return fromQSurfaceFormat(context_->format());
}

} // namespace platform
