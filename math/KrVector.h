#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point3D.h"

#include <cstdint>
#include <optional>

/// A velocity kept as a speed and a unit direction, with their product cached.
class KrVector : public KrAbstractObject {
public:
    double magnitude() const { return magnitude_; }
    /// Sets the speed; the value is recomputed on the next read.
    void magnitude(double value);
    const Point3D& direction() const { return direction_; }
    /// Sets the direction (a unit vector); the value is recomputed on the next read.
    void direction(const Point3D& unitDirection);

    /// magnitude × direction.
    Point3D value() const;
    /// Takes `velocity` as the value: its length becomes the magnitude and, when
    /// that is positive, velocity / length the direction (else the zero point).
    void value(const Point3D& velocity);
    /// How many times it was set: a cache of its values can tell by it whether
    /// they may have changed.
    std::uint64_t changeCount() const { return changeCount_; }

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

private:
    double magnitude_ = 0;
    Point3D direction_;
    mutable std::optional<Point3D> cachedValue_ = Point3D();
    std::uint64_t changeCount_ = 0;
};
