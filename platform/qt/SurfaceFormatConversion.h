#pragma once

// Conversions between the window system's surface format and ours, for the
// platform layer's own sources.

#include "platform/gui/GlSurfaceFormat.h"

#include <QSurfaceFormat>

namespace platform {

inline QSurfaceFormat toQSurfaceFormat(const GlSurfaceFormat& format)
{
    QSurfaceFormat result;
    result.setRenderableType(QSurfaceFormat::OpenGL);
    // Fixed-function GL needs the compatibility profile; 2.0 is what Qt asks for by default.
    result.setProfile(QSurfaceFormat::CompatibilityProfile);
    result.setSwapBehavior(format.doubleBuffer ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
    result.setRedBufferSize(format.redBits);
    result.setGreenBufferSize(format.greenBits);
    result.setBlueBufferSize(format.blueBits);
    result.setDepthBufferSize(format.depthBits);
    return result;
}

inline GlSurfaceFormat fromQSurfaceFormat(const QSurfaceFormat& format)
{
    return {format.swapBehavior() != QSurfaceFormat::SingleBuffer, format.redBufferSize(), format.greenBufferSize(),
            format.blueBufferSize(), format.depthBufferSize()};
}

} // namespace platform
