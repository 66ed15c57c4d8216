/*
 * Composes position, orientation, scale and origin offset into a matrix by issuing them on the GL
 * model-view stack, and caches that matrix and its inverse separately. The setters end in
 * changed(), which drops both caches, counts the change and announces it. A matrix read that finds
 * its cache empty issues GL calls to rebuild it.
 */
#include "math/KrTransform.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrScopeExit.h"
#include "gl/KrOpenglLibrary.h"


namespace {

/// The product that `work` leaves on an identity model-view matrix.
KrFloatMatrix productOnModelViewStack(const std::function<void()>& work)
{
    // Starting from the identity keeps whatever matrix was current out of the product.
    return KrFloatMatrix::evaluatedOnModelViewStack([&] {
        Opengl.loadIdentity();
        work();
    });
}

// Divides in single precision and relies on scale() having replaced exact zeros: (2, 4, 0.5) gives
// (0.5, 0.25, 2).
Point3D reciprocal(const Point3D& factors)
{
    return {1.0f / static_cast<float>(factors.x()), 1.0f / static_cast<float>(factors.y()),
            1.0f / static_cast<float>(factors.z())};
}

} // namespace

KrTransform::KrTransform() : orientation_(KrOrientation::create({0, 0, 1}, {0, 1, 0})) {}

void KrTransform::position(KrValue<Point3D> value)
{
    position_ = std::move(value);
    changed();
}

void KrTransform::orientation(std::shared_ptr<KrOrientation> value)
{
    orientation_ = std::move(value);
    changed();
}

void KrTransform::scale(const Point3D& factors)
{
    scale_ = factors.krEnsureNonZeroValues();
    changed();
}

void KrTransform::originOffset(const Point3D& offset)
{
    originOffset_ = offset;
    changed();
}

void KrTransform::moveBy(const Point3D& offset)
{
    // The sum is stored as a plain point, so a position held as a callback would be evaluated once
    // and then replaced.
    position_ = position_.krValue() + offset;
    changed();
}

void KrTransform::rotateAboutBy(const Point3D& axis, double degrees)
{
    // The orientation, which must not be null, is altered in place, so the caches have to be
    // dropped explicitly afterwards.
    orientation_->rotateAboutBy(axis, degrees);
    changed();
}

void KrTransform::changed()
{
    // The reset comes before the announcement, so that a handler reading matrix() gets the new
    // one. The count rises even while notification is suppressed.
    resetMatrices();
    ++changeCount_;
    if (!notificationSuppressed_ && getEvents())
        triggerWith(changedEvent, self<KrTransform>());
}

void KrTransform::suppressChangeNotificationDuring(const std::function<void()>& work)
{
    // A nested call finds the flag already set, leaves it set and announces nothing. The scope
    // exit restores the flag even when work throws, but then the closing changed() is not reached.
    // Two moveBy calls inside the outermost work give one announcement and raise the count by
    // three.
    const bool alreadySuppressed = notificationSuppressed_;
    {
        notificationSuppressed_ = true;
        const KrScopeExit restore{[&] { notificationSuppressed_ = alreadySuppressed; }};
        work();
    }
    if (!alreadySuppressed)
        changed();
}

void KrTransform::resetMatrices()
{
    matrix_.reset();
    matrixInverse_.reset();
}

const KrFloatMatrix& KrTransform::matrix()
{
    // A position callback is read while the matrix is built, so a new result from it shows only
    // after the caches are reset.
    if (!matrix_)
        matrix_ = productOnModelViewStack([this] { applyImmediate(); });
    return *matrix_;
}

const KrFloatMatrix& KrTransform::matrixInverse()
{
    if (!matrixInverse_)
        matrixInverse_ = productOnModelViewStack([this] { applyImmediateInverse(); });
    return *matrixInverse_;
}

void KrTransform::apply()
{
    Opengl.multiplyByMatrix(matrix().elements());
}

void KrTransform::applyInverse()
{
    Opengl.multiplyByMatrix(matrixInverse().elements());
}

void KrTransform::unApply()
{
    Opengl.setMatrixModeModelView();
    applyInverse();
}

void KrTransform::applyImmediate() const
{
    // GL multiplies on the right, so the step issued last acts on a point first. With position
    // (10, 0, 0), no rotation, scale 2 and origin offset (1, 0, 0), the point (3, 0, 0) goes to 2,
    // then 4, then 14 in x.
    Opengl.translate(position_.krValue());
    if (orientation_)
        orientation_->apply();
    if (scale_)
        Opengl.scale(*scale_);
    if (!originOffset_.isOrigin())
        Opengl.translate(-originOffset_);
}

void KrTransform::applyImmediateInverse() const
{
    // Undoes the same steps in the opposite issuing order: x 14 goes back to 4, 2 and 3.
    if (!originOffset_.isOrigin())
        Opengl.translate(originOffset_);
    if (scale_)
        Opengl.scale(reciprocal(*scale_));
    if (orientation_)
        orientation_->applyInverse();
    Opengl.translate(-position_.krValue());
}

void KrTransform::loadIdentity() const
{
    Opengl.loadIdentity();
}

std::vector<Point3D> KrTransform::transformPointsUsing(const std::vector<Point3D>& points,
                                                       const std::vector<std::shared_ptr<KrTransform>>& transforms)
{
    // A transform without a cached matrix builds it inside this evaluation, so the nested
    // evaluation must leave the outer product as it was. With no transforms the product stays the
    // identity.
    const KrFloatMatrix product = productOnModelViewStack([&] {
        for (const auto& transform : transforms) {
            if (transform)
                transform->apply();
        }
    });
    return product.transformPoints(points);
}

std::vector<Point3D> KrTransform::inverseTransformPointsUsing(
    const std::vector<Point3D>& points, const std::vector<std::shared_ptr<KrTransform>>& transforms)
{
    // The inverse of A · B is B⁻¹ · A⁻¹, so the innermost transform, last in the list, is
    // multiplied first.
    const KrFloatMatrix product = productOnModelViewStack([&] {
        // Reverse iterators rather than views::reverse, which clang 14 cannot
        // compile against libstdc++ 12's ranges (the fuzz preset).
        for (auto transform = transforms.rbegin(); transform != transforms.rend(); ++transform) {
            if (*transform)
                (*transform)->applyInverse();
        }
    });
    return product.transformPoints(points);
}

std::shared_ptr<KrAbstractObject> KrTransform::krShallowCopy() const
{
    return std::make_shared<KrTransform>(*this);
}

void KrTransform::krDeepCloneFields(KrDeepCloner& cloner)
{
    // The shallow copy still shares the orientation object; without this, rotating the clone would
    // also turn the original.
    orientation_ = cloner.clone(orientation_);
}
