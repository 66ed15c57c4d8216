/*
 * Keeps speed, direction and their product in step: setting either factor drops the cached
 * product, while setting the product derives both factors, so (3, 4, 0) gives 5 and (0.6, 0.8, 0).
 */
#include "math/KrVector.h"

void KrVector::magnitude(double value)
{
    magnitude_ = value;
    cachedValue_.reset();
    ++changeCount_;
}

void KrVector::direction(const Point3D& unitDirection)
{
    direction_ = unitDirection;
    cachedValue_.reset();
    ++changeCount_;
}

Point3D KrVector::value() const
{
    if (!cachedValue_)
        cachedValue_ = magnitude_ * direction_;
    return *cachedValue_;
}

void KrVector::value(const Point3D& velocity)
{
    cachedValue_ = velocity;
    ++changeCount_;
    magnitude_ = velocity.r();
    // Dividing a zero velocity by its length would give NaN coordinates.
    direction_ = magnitude_ > 0 ? velocity / magnitude_ : Point3D();
}

std::shared_ptr<KrAbstractObject> KrVector::krShallowCopy() const
{
    return std::make_shared<KrVector>(*this);
}
