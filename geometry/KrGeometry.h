#pragma once

#include "math/KrBoundingBox.h"
#include "scene/SgAbstractNode.h"

#include <memory>

/// Anything a shape can draw, in its own frame; keeps its bounding box once
/// computed until told to forget it. As a node it carries a name, properties
/// and a display-list usage of its own.
class KrGeometry : public SgAbstractNode {
public:
    /// The kept box, computed first when there is none.
    const std::shared_ptr<KrBoundingBox>& boundingBox();
    void resetBoundingBox() { boundingBox_.reset(); }
    /// A new box around the geometry; each kind of geometry knows its own.
    virtual std::shared_ptr<KrBoundingBox> computeBoundingBox() const = 0;

    /// An independent deep copy.
    std::shared_ptr<KrGeometry> clone() const;

    void krDeepCloneFields(KrDeepCloner& cloner) override;

private:
    std::shared_ptr<KrBoundingBox> boundingBox_;
};
