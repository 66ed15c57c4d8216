#include "view/KrDisplayList.h"

#include "gl/KrRenderingContext.h"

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
