#include "view/SgPerspectiveCamera.h"

#include "gl/KrOpenglLibrary.h"
#include "math/KrOrientation.h"
#include "view/KrFrustum.h"

SgPerspectiveCamera::SgPerspectiveCamera()
{
    orientation(KrOrientation::create({0, 0, -1}, {0, 1, 0}));
    position({0, 5, 20});
    lookAtUp({0, 0, 0}, {0, 1, 0});
}

std::shared_ptr<SgPerspectiveCamera> SgPerspectiveCamera::create()
{
    return std::make_shared<SgPerspectiveCamera>();
}

void SgPerspectiveCamera::setViewingVolumeBasic()
{
    const float aspect = viewAspectRatio();
    Opengl.perspectiveAspectRatioNearPlaneFarPlane(fieldOfView_, aspect, nearPlane(), farPlane());
    if (!frustum() || lastAspectRatio() != aspect) {
        auto volume = KrFrustum::create();
        volume->fieldOfView(fieldOfView_);
        volume->aspectRatio(aspect);
        volume->nearDistance(nearPlane());
        volume->farDistance(farPlane());
        volume->transform(transform());
        volume->setupClippingPlanes();
        frustum(std::move(volume));
        // The frustum's world mapping worked on the model-view matrix.
        Opengl.setMatrixModeProjection();
    }
    lastAspectRatio(aspect);
}

std::shared_ptr<KrAbstractObject> SgPerspectiveCamera::krShallowCopy() const
{
    return std::shared_ptr<SgPerspectiveCamera>(new SgPerspectiveCamera(*this));
}
