#pragma once

#include "foundation/KrAbstractObject.h"

/// One piece of OpenGL state that a node sets before it is drawn: colour,
/// shading model, lighting, depth function or face culling. An attribute set
/// holds at most one attribute of each class.
class KrOpenglAttribute : public KrAbstractObject {
public:
    /// Sets the state.
    virtual void apply() = 0;
    /// Remembers the state that apply is about to change, where the class can.
    virtual void savePrevious() {}
    /// Puts back what savePrevious remembered (or the class's fixed default).
    virtual void restorePrevious() {}
    /// Whether `other` sets the same state; by default only the same object does.
    virtual bool isSameAs(const KrOpenglAttribute& other) const { return this == &other; }

    void saveAndApply()
    {
        savePrevious();
        apply();
    }
};
