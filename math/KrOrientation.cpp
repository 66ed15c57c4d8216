#include "math/KrOrientation.h"

#include "math/KrFloatMatrix.h"
#include "render/KrOpenglLibrary.h"

#include <ostream>

KrOrientation& KrOrientation::forwardUp(const Point3D& forward, const Point3D& up)
{
    up_ = up.normalized();
    forward_ = forward.normalized();
    makeUpVectorOrthogonal();
    return *this;
}

void KrOrientation::makeUpVectorOrthogonal()
{
    const Point3D left = up_.crossProduct(forward_);
    up_ = forward_.crossProduct(left).normalized();
}

std::shared_ptr<KrOrientation> KrOrientation::negated() const
{
    return create(-forward_, -up_);
}

KrOrientation& KrOrientation::rotateAboutBy(const Point3D& axis, double degrees)
{
    const KrFloatMatrix rotation = KrFloatMatrix::rotateAboutBy(axis, degrees);
    const auto mapped = rotation.transformPoints({forward_, up_});
    forward_ = mapped[0];
    up_ = mapped[1];
    return *this;
}

void KrOrientation::apply() const
{
    KrFloatMatrix rotation;
    rotation.atColumnPutPoint3D(1, leftVector());
    rotation.atColumnPutPoint3D(2, up_);
    rotation.atColumnPutPoint3D(3, forward_);
    rotation.atRowColumnPut(4, 4, 1.0);
    Opengl.multiplyByMatrix(rotation.elements());
}

void KrOrientation::applyInverse() const
{
    KrFloatMatrix rotation;
    rotation.atRowPutPoint3D(1, leftVector());
    rotation.atRowPutPoint3D(2, up_);
    rotation.atRowPutPoint3D(3, forward_);
    rotation.atRowColumnPut(4, 4, 1.0);
    Opengl.multiplyByMatrix(rotation.elements());
}

std::string KrOrientation::shortPrintString(int digits) const
{
    return forward_.shortPrintString(digits) + " up: " + up_.shortPrintString(digits);
}

std::shared_ptr<KrAbstractObject> KrOrientation::krShallowCopy() const
{
    return std::make_shared<KrOrientation>(*this);
}

std::ostream& operator<<(std::ostream& out, const KrOrientation& orientation)
{
    return out << "(" << orientation.forwardVector() << " up: " << orientation.upVector() << ")";
}
