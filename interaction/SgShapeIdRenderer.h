#pragma once

#include "view/KrNodeRenderer.h"

class SgShape;

/// Draws shapes for picking: each pickable, enabled shape in flat colours
/// that encode picking identifiers (given by the render manager's id map),
/// without lighting or dithering, in its transform and within it its
/// geometry transform; then its children, in the shape's frame. A shape that
/// is not pickable or is disabled is skipped with its children.
class SgShapeIdRenderer : public KrNodeRenderer {
public:
    void operateOn(SgSceneGraphNode& node) override;

    /// Whether the children are drawn after the shape; true unless a kind of renderer says otherwise.
    virtual bool shouldTraverseChildren() const { return true; }
    /// Draws the shape's geometry in identifier colours, in the geometry's frame.
    virtual void renderIds(SgShape& shape) = 0;

    /// The identifier of the object, from the manager's id map, made the
    /// current colour (glColor3ub).
    void setIdColorFor(const std::shared_ptr<KrAbstractObject>& object);
};
