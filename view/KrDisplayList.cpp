#include "view/KrDisplayList.h"

#include "gl/KrRenderingContext.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

/// Mesa (22.3) never frees the table of primitives it makes for a recorded
/// list that holds two or more quad strips or polygons: 12 bytes a
/// primitive, for every such list (a sphere's stacks, a mesh drawn face by
/// face). Its stacks end in a bogus frame, so no suppression can name it, and
/// the leak checker looks away while a list is recorded. Everything of ours
/// that runs in a recording also runs unrecorded, in immediate mode, where
/// every allocation is checked.
struct MesaListLeakIgnored {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler leakCheckOff;
#endif
};

} // namespace

KrDisplayList::~KrDisplayList()
{
    deleteList();
}

void KrDisplayList::deleteList()
{
    const auto owner = context_.lock();
    if (listId_ != 0 && owner && owner->handle())
        owner->makeCurrentDuring([this] { Opengl.glDeleteListsRange(listId_, 1); });
    listId_ = 0;
}

void KrDisplayList::compilePrimitivesIn(const std::function<void()>& closure,
                                        const std::shared_ptr<KrRenderingContext>& context)
{
    deleteList();
    context_ = context;
    const auto record = [&] {
        [[maybe_unused]] const MesaListLeakIgnored ignored;
        const GLint shadeModel = Opengl.getShadeModel();
        listId_ = Opengl.glGenLists(1);
        Opengl.glNewListMode(listId_, GL_COMPILE_AND_EXECUTE);
        try {
            Opengl.shadeModel(GLenum(shadeModel));
            closure();
        } catch (...) {
            Opengl.glEndList();
            Opengl.glDeleteListsRange(listId_, 1);
            listId_ = 0;
            throw;
        }
        Opengl.glEndList();
    };
    if (KrRenderingContext::currentContext())
        record();
    else
        context->makeCurrentDuring(record);
}

void KrDisplayList::render() const
{
    if (listId_ != 0)
        Opengl.glCallList(listId_);
}
