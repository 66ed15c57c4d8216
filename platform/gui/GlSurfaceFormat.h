#pragma once

namespace platform {

/// What a GL surface is asked for, and what it got: the window system's
/// pixel-format record. The pixel type is always RGBA; sizes are in bits.
struct GlSurfaceFormat {
    bool doubleBuffer = true;
    int redBits = 0;
    int greenBits = 0;
    int blueBits = 0;
    int depthBits = 0;

    friend bool operator==(const GlSurfaceFormat&, const GlSurfaceFormat&) = default;
};

} // namespace platform
