#pragma once

#include "math/KrValue.h"
#include "math/Point3D.h"
#include "shapes/SgPart.h"

#include <memory>

/// A part that draws one line segment between two points, each a point or a
/// callback that answers one. A callback is asked each time the line is
/// drawn, so a line can follow moving objects without being updated. The
/// colour comes from the node's colour attribute. A line has no children and
/// so no bounding box.
class SgLine : public SgPart {
public:
    explicit SgLine(KrNewKey key) : SgPart(key) {}
    static std::shared_ptr<SgLine> create();

    const KrValue<Point3D>& startPoint() const { return startPoint_; }
    void startPoint(KrValue<Point3D> pointOrCallback) { startPoint_ = std::move(pointOrCallback); }
    const KrValue<Point3D>& stopPoint() const { return stopPoint_; }
    void stopPoint(KrValue<Point3D> pointOrCallback) { stopPoint_ = std::move(pointOrCallback); }

    /// Draws the segment from the start point to the stop point, as they are now.
    void renderBasic() override { renderLine(); }
    void renderLine();

protected:
    std::shared_ptr<SgPart> newPart() const override { return create(); }
    void takeCloneFieldsFrom(SgPart& original) override;

private:
    KrValue<Point3D> startPoint_;
    KrValue<Point3D> stopPoint_;
};
