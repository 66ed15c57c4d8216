#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/KrFloatMatrix.h"
#include "math/KrOrientation.h"
#include "math/KrValue.h"
#include "math/Point3D.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

/// A node's placement in its parent's space: position, orientation, optional
/// per-axis scale and an origin offset, giving the matrix
/// M = T(position) · R · S(scale) · T(−originOffset). The matrix and its inverse
/// are built lazily on the GL model-view stack and cached until the next change.
///
/// Announces "changed" (with itself) after every change unless notifications
/// are suppressed.
class KrTransform : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view changedEvent = "changed";

    KrTransform();

    const KrValue<Point3D>& position() const { return position_; }
    /// The position, calling the callback when the position is one.
    Point3D positionValue() const { return position_.krValue(); }
    void position(KrValue<Point3D> value);
    const std::shared_ptr<KrOrientation>& orientation() const { return orientation_; }
    void orientation(std::shared_ptr<KrOrientation> value);
    /// The scale factors, (1, 1, 1) when none are set.
    Point3D scale() const { return scale_.value_or(Point3D(1, 1, 1)); }
    bool hasScale() const { return scale_.has_value(); }
    /// Stores the factors with exact zeros replaced by 0.0001, so the inverse stays finite.
    void scale(const Point3D& factors);
    const Point3D& originOffset() const { return originOffset_; }
    void originOffset(const Point3D& offset);

    /// Moves a point-valued position by `offset`.
    void moveBy(const Point3D& offset);
    void rotateAboutBy(const Point3D& axis, double degrees);

    /// Drops the cached matrices, counts the change and, unless suppressed,
    /// announces "changed".
    void changed();
    /// How many changes there have been: a cache of the transform's values can
    /// tell by it, without an announcement, whether they may have changed.
    std::uint64_t changeCount() const { return changeCount_; }
    /// Runs `work` announcing nothing, then announces one change at the end of
    /// the outermost such call.
    void suppressChangeNotificationDuring(const std::function<void()>& work);
    bool notificationSuppressed() const { return notificationSuppressed_; }
    void resetMatrices();

    const KrFloatMatrix& matrix();
    const KrFloatMatrix& matrixInverse();
    void matrix(const KrFloatMatrix& value) { matrix_ = value; }
    void matrixInverse(const KrFloatMatrix& value) { matrixInverse_ = value; }
    bool isIdentity() { return matrix().isIdentity(); }
    Point3D transformPoint(const Point3D& p) { return matrix().transformPoint(p); }
    std::vector<Point3D> transformPoints(const std::vector<Point3D>& points) { return matrix().transformPoints(points); }

    /// Multiplies the current GL matrix by the transform (glMultMatrixf).
    void apply();
    void applyInverse();
    /// Selects the model-view matrix, then multiplies it by the inverse.
    void unApply();
    /// Issues translation, orientation, scale and origin offset on the current
    /// GL matrix, each skipped when absent.
    void applyImmediate() const;
    void applyImmediateInverse() const;
    void loadIdentity() const;

    /// Maps points by the product of the transforms, ordered from the
    /// outermost to the innermost; null entries are skipped.
    static std::vector<Point3D> transformPointsUsing(const std::vector<Point3D>& points,
                                                     const std::vector<std::shared_ptr<KrTransform>>& transforms);
    /// Maps points from the outermost space back into the innermost.
    static std::vector<Point3D> inverseTransformPointsUsing(
        const std::vector<Point3D>& points, const std::vector<std::shared_ptr<KrTransform>>& transforms);

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

private:
    KrValue<Point3D> position_;
    std::shared_ptr<KrOrientation> orientation_;
    std::optional<Point3D> scale_;
    Point3D originOffset_;
    std::optional<KrFloatMatrix> matrix_;
    std::optional<KrFloatMatrix> matrixInverse_;
    bool notificationSuppressed_ = false;
    std::uint64_t changeCount_ = 0;
};
