#pragma once

#include "view/SgCamera.h"

#include <memory>

/// A camera with a perspective projection of a vertical field of view. A new
/// one stands at (0, 5, 20) and looks at the origin with +y up, with a field
/// of view of 30 degrees.
class SgPerspectiveCamera : public SgCamera {
public:
    SgPerspectiveCamera();
    static std::shared_ptr<SgPerspectiveCamera> create();

    /// The vertical field of view in degrees.
    double fieldOfView() const { return fieldOfView_; }
    void fieldOfView(double degrees) { fieldOfView_ = degrees; }

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    SgPerspectiveCamera(const SgPerspectiveCamera& other) = default;

    /// gluPerspective for the view's aspect ratio. The first set-up, and
    /// each one for another aspect ratio, makes a new frustum; a change of
    /// the field of view or the planes alone waits for the next such one.
    void setViewingVolumeBasic() override;

private:
    double fieldOfView_ = 30;
};
