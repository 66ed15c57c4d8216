#pragma once

// GL's and GLU's own headers. On Windows they include <windows.h> unless the
// few macros they need are defined first, and that header's macros (min,
// max, near, far...) must not reach the layers above.
#ifdef _WIN32
#ifndef APIENTRY
#define APIENTRY __stdcall
#endif
#ifndef CALLBACK
#define CALLBACK __stdcall
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __attribute__((dllimport))
#endif
#endif

#include <GL/gl.h>
#include <GL/glu.h>
