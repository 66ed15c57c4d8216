#pragma once

#include "gl/KrOpenglLibrary.h"

/// One glBegin/glEnd pair: the primitive ends however the drawing between
/// ends, so that a failure there leaves GL outside Begin (where a display
/// list being recorded can still be ended and the next frame can draw).
class KrGlPrimitive {
public:
    explicit KrGlPrimitive(GLenum mode) { Opengl.begin(mode); }
    ~KrGlPrimitive() { Opengl.end(); }
    KrGlPrimitive(const KrGlPrimitive&) = delete;
    KrGlPrimitive& operator=(const KrGlPrimitive&) = delete;
};
