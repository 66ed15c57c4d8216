/*
 * Stores two end points and fills the caches for length and direction on demand. Either setter
 * empties both, and asking for the direction also fills the length. The const getters write these
 * caches, so threads sharing a segment must synchronise even when reading.
 */
#include "math/KrLineSegment.h"

std::shared_ptr<KrLineSegment> KrLineSegment::create(const Point3D& start, const Point3D& stop)
{
    auto segment = krNew<KrLineSegment>();
    segment->start(start).stop(stop);
    return segment;
}

KrLineSegment& KrLineSegment::start(const Point3D& value)
{
    start_ = value;
    forgetDerived();
    return *this;
}

KrLineSegment& KrLineSegment::stop(const Point3D& value)
{
    stop_ = value;
    forgetDerived();
    return *this;
}

double KrLineSegment::magnitude() const
{
    if (!magnitude_)
        magnitude_ = (stop_ - start_).r();
    return *magnitude_;
}

const Point3D& KrLineSegment::direction() const
{
    if (!direction_) {
        const double length = magnitude();
        // From (0, 0, 0) to (3, 0, 4) the length is 5 and the direction (0.6, 0, 0.8).
        direction_ = length == 0 ? Point3D::zero() : (stop_ - start_) / length;
    }
    return *direction_;
}

std::shared_ptr<KrAbstractObject> KrLineSegment::krShallowCopy() const
{
    return std::make_shared<KrLineSegment>(*this);
}

void KrLineSegment::forgetDerived()
{
    magnitude_.reset();
    direction_.reset();
}
