#include "interaction/KrMemento.h"

#include "foundation/KrError.h"

void KrMemento::undo() const
{
    restore(initialStateData_);
}

void KrMemento::redo() const
{
    restore(finalStateData_);
}

void KrMemento::restore(const std::any& state) const
{
    if (!stateRestoreBlock_)
        throw KrError("memento has no restore callback", description());
    stateRestoreBlock_(state);
}
