#pragma once

#include "textures/KrTextureMap.h"

class SgFace;

/// The texture coordinates of one face, one per face vertex in loop order:
/// the face laid flat into its own plane (first vertex at the origin, first
/// edge along s), then transformed by the map's transform.
class KrFaceTextureMap : public KrTextureMap {
public:
    /// Each of the face's plane positions (x, y) becomes the (x, y) of the
    /// transform applied to (x, y, 0). Needs a current rendering context.
    void setCoordinatesFor(const SgFace& face);
    /// Scales the transform by the reciprocal width and height of the
    /// smallest rectangle around the face's plane positions, so that the face
    /// spans one repeat of the bitmap, then sets the coordinates. A face
    /// without width or height fails with "division by zero".
    void setDefaultCoordinatesFor(const SgFace& face);

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
};
