#include "platform/qt/GlDriverSetUp.h"

#if defined(__SANITIZE_ADDRESS__)
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void setUpGlDriverOutsideTheLeakCheck()
{
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's driver keeps blocks from its one-time set-up (on some processors
    // a table of their caches) while it is loaded, and is unloaded with the
    // application's display connection, so their stacks name no module that
    // a suppression could match; it is loaded afresh, and sets up again, for
    // each application. Every allocation after this set-up is checked.
    const __lsan::ScopedDisabler leakCheckOff;
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (context.create() && context.makeCurrent(&surface))
        context.doneCurrent();
#endif
}

} // namespace platform
