#pragma once

#include "foundation/KrAbstractObject.h"
#include "gl/KrOpenglLibrary.h"

#include <functional>
#include <memory>

class KrRenderingContext;

/// A GL display list: drawing recorded once in a rendering context and
/// replayed by name in that context or any that shares with it. The list owns
/// its GL name: it is deleted once, with its context current, when the object
/// goes (its owner's entry in the context's table was removed, or the owner
/// was discarded); never after its context is gone, since the name went with
/// it.
class KrDisplayList : public KrAbstractObject {
public:
    KrDisplayList() = default;
    ~KrDisplayList() override;
    KrDisplayList(const KrDisplayList&) = delete;
    KrDisplayList& operator=(const KrDisplayList&) = delete;

    /// Records what `closure` draws into the list, in `context`, which is
    /// current meanwhile; the context that was current before is current
    /// again afterwards, also when the closure fails (the list then stays
    /// empty).
    ///
    /// The recording starts from the shade model and the colour current in
    /// the calling context, and the commands are executed in the recording
    /// context as they are recorded, so that the state queries the closure
    /// makes (the shade model, the current colour) answer what they would
    /// while the list is replayed. The recording context draws nothing anyone
    /// sees, so executing costs no picture.
    void compilePrimitivesIn(const std::function<void()>& closure, const std::shared_ptr<KrRenderingContext>& context);
    /// Replays the list in the current context.
    void render() const;

    GLuint listId() const { return listId_; }
    /// The context it was recorded in, or null once that is gone.
    std::shared_ptr<KrRenderingContext> context() const { return context_.lock(); }
    void context(const std::shared_ptr<KrRenderingContext>& value) { context_ = value; }

private:
    void deleteList();

    GLuint listId_ = 0;
    std::weak_ptr<KrRenderingContext> context_;
};
