#include "testing/GlTestEnvironment.h"

#include "gl/KrPixelFormat.h"
#include "gl/KrRenderingContext.h"
#include "platform/qt/GlSurface.h"
#include "platform/qt/GuiApplication.h"

#include <memory>

namespace {
std::unique_ptr<platform::GuiApplication> application;
}

void GlTestEnvironment::SetUp()
{
    application = std::make_unique<platform::GuiApplication>();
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
