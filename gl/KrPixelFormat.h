#pragma once

#include "platform/gui/GlSurfaceFormat.h"

/// The pixel format a GL window asks the window system for. Picking encodes
/// 15-bit identifiers in colours, so every colour channel needs at least 5 bits.
class KrPixelFormat {
public:
    static constexpr int minimumChannelBits = 5;
    static constexpr int depthBits = 24;

    /// An RGBA format with a depth buffer, double-buffered when asked.
    static platform::GlSurfaceFormat forView(bool useDoubleBuffer)
    {
        return {useDoubleBuffer, minimumChannelBits, minimumChannelBits, minimumChannelBits, depthBits};
    }
};
