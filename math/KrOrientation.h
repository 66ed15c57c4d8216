#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <iosfwd>
#include <memory>
#include <string>

/// A rotation held as a forward and an up vector: it maps the local x axis to
/// the left vector (up × forward), y to up and z to forward.
class KrOrientation : public KrAbstractObject {
public:
    /// Forward (1, 0, 0), up (0, 1, 0).
    KrOrientation() = default;
    /// Built with forward:up:, so both come out unit length and perpendicular.
    KrOrientation(const Point3D& forward, const Point3D& up) { forwardUp(forward, up); }

    static std::shared_ptr<KrOrientation> create(const Point3D& forward, const Point3D& up)
    {
        return std::make_shared<KrOrientation>(forward, up);
    }

    /// Normalises both vectors, then turns up until it is perpendicular to forward.
    KrOrientation& forwardUp(const Point3D& forward, const Point3D& up);
    void makeUpVectorOrthogonal();

    const Point3D& forwardVector() const { return forward_; }
    /// Replaces the forward vector as given, without normalising.
    void forwardVector(const Point3D& forward) { forward_ = forward; }
    const Point3D& upVector() const { return up_; }
    /// Replaces the up vector as given, without normalising (as a scene file restores it).
    void upVector(const Point3D& up) { up_ = up; }
    Point3D leftVector() const { return up_.crossProduct(forward_); }
    Point3D rightVector() const { return -leftVector(); }
    Point3D backwardVector() const { return -forward_; }
    Point3D downVector() const { return -up_; }
    std::shared_ptr<KrOrientation> negated() const;

    /// Turns forward and up about `axis` by `degrees` (without renormalising).
    KrOrientation& rotateAboutBy(const Point3D& axis, double degrees);

    /// Multiplies the current GL matrix by the rotation (columns left, up, forward).
    void apply() const;
    /// Multiplies the current GL matrix by the transposed rotation.
    void applyInverse() const;

    bool operator==(const KrOrientation& other) const
    {
        return forward_ == other.forward_ && up_ == other.up_;
    }
    /// "forward up: up", each with `digits` decimals.
    std::string shortPrintString(int digits) const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

private:
    void multiplyCurrentMatrix(bool transposed) const;

    Point3D forward_{1, 0, 0};
    Point3D up_{0, 1, 0};
};

/// Writes "(forward up: up)".
std::ostream& operator<<(std::ostream& out, const KrOrientation& orientation);
