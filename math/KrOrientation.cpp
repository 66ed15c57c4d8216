/*
 * Keeps a rotation as two vectors and derives the left axis from them whenever it is needed.
 * forwardUp makes the pair unit length and perpendicular, and rotateAboutBy turns both through a
 * KrFloatMatrix, which needs a current rendering context. apply and applyInverse share one routine
 * that multiplies the axes onto the current GL matrix.
 */
#include "math/KrOrientation.h"

#include "gl/KrOpenglLibrary.h"
#include "math/KrFloatMatrix.h"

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
    // Forward stays fixed and only up moves: forward (1, 0, 0) with up leaning to (0.71, 0.71, 0)
    // gives left (0, 0, -0.71) and then up (0, 1, 0). The two must not be parallel, or left is
    // zero.
    const Point3D left = up_.crossProduct(forward_);
    up_ = forward_.crossProduct(left).normalized();
}

std::shared_ptr<KrOrientation> KrOrientation::negated() const
{
    // Negating both vectors leaves their cross product, left, unchanged, so this is a half turn
    // about the left axis.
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

// The rotation has left, up and forward as its first three columns; its
// inverse, the transpose, has them as rows.
void KrOrientation::multiplyCurrentMatrix(bool transposed) const
{
    KrFloatMatrix rotation;
    const Point3D axes[] = {leftVector(), up_, forward_};
    for (int i = 1; i <= 3; ++i) {
        // The transpose undoes the rotation only while forward and up are perpendicular unit
        // vectors, which the single setters do not enforce.
        if (transposed)
            rotation.atRowPutPoint3D(i, axes[i - 1]);
        else
            rotation.atColumnPutPoint3D(i, axes[i - 1]);
    }
    rotation.atRowColumnPut(4, 4, 1.0);
    Opengl.multiplyByMatrix(rotation.elements());
}

void KrOrientation::apply() const
{
    multiplyCurrentMatrix(false);
}

void KrOrientation::applyInverse() const
{
    multiplyCurrentMatrix(true);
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
