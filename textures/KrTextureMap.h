#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point2D.h"
#include "math/Point3D.h"

#include <memory>
#include <optional>
#include <vector>

class KrOrientation;
class KrTransform;

/// Texture coordinates (s, t) for the vertices of a shape, with the transform
/// that positions, turns and scales the bitmap on the shape before they are
/// computed. Subclasses compute the coordinates; the renderers emit them one
/// by one or as one packed array.
class KrTextureMap : public KrAbstractObject {
public:
    /// A map without coordinates and with the identity transform.
    KrTextureMap();

    /// The coordinates, or nothing before any are set.
    const std::optional<std::vector<Point2D>>& coordinates() const { return coordinates_; }
    /// Replaces the coordinates and drops the packed array.
    void coordinates(std::optional<std::vector<Point2D>> value);
    /// s then t of each coordinate as floats, packed on first use and kept
    /// until the coordinates change; empty without coordinates.
    const std::vector<float>& coordinateArray();
    /// There are coordinates and they are not an empty list.
    bool hasCoordinates() const { return coordinates_ && !coordinates_->empty(); }
    /// glTexCoord2f of the `index`-th coordinate, counting from 1; an index
    /// outside the coordinates fails with "index out of range".
    void renderTextureCoordinate(int index) const;
    /// Disables 2D texturing.
    void unApply() const;

    const std::shared_ptr<KrTransform>& transform() const { return transform_; }
    void transform(std::shared_ptr<KrTransform> value) { transform_ = std::move(value); }
    /// Those of the transform.
    Point3D position() const;
    void position(const Point3D& value);
    const std::shared_ptr<KrOrientation>& orientation() const;
    void orientation(std::shared_ptr<KrOrientation> value);
    Point3D scale() const;
    void scale(const Point3D& value);

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    /// The copy gets its own transform; the coordinates are values and copy with it.
    void krDeepCloneFields(KrDeepCloner& cloner) override;

private:
    std::optional<std::vector<Point2D>> coordinates_;
    std::shared_ptr<KrTransform> transform_;
    std::optional<std::vector<float>> coordinateArray_;
};
