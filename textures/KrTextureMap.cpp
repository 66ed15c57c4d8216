/*
 * Keeps texture coordinates in two forms, the list that is set and a float array packed from it on
 * demand. Setting a list drops the array, so the next request packs it afresh. Position,
 * orientation and scale are not stored here but passed on to the transform.
 */
#include "textures/KrTextureMap.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "gl/KrOpenglLibrary.h"
#include "math/KrTransform.h"

KrTextureMap::KrTextureMap() : transform_(std::make_shared<KrTransform>()) {}

void KrTextureMap::coordinates(std::optional<std::vector<Point2D>> value)
{
    coordinates_ = std::move(value);
    coordinateArray_.reset();
}

const std::vector<float>& KrTextureMap::coordinateArray()
{
    // An unset optional means not packed yet; (1, 2) and (3, 4) become 1, 2, 3, 4. Without
    // coordinates an empty array is kept, so there is something to refer to.
    if (!coordinateArray_) {
        coordinateArray_.emplace();
        if (coordinates_) {
            coordinateArray_->reserve(coordinates_->size() * 2);
            for (const Point2D& st : *coordinates_) {
                coordinateArray_->push_back(float(st.x));
                coordinateArray_->push_back(float(st.y));
            }
        }
    }
    return *coordinateArray_;
}

void KrTextureMap::renderTextureCoordinate(int index) const
{
    const std::size_t count = coordinates_ ? coordinates_->size() : 0;
    // Index 0 has to stop here, because the subtraction below would wrap around.
    if (index < 1 || std::size_t(index) > count)
        throw KrError("index out of range",
                      "texture coordinate " + std::to_string(index) + " of " + std::to_string(count));
    Opengl.textureCoordinate((*coordinates_)[std::size_t(index) - 1]);
}

void KrTextureMap::unApply() const
{
    Opengl.disable(GL_TEXTURE_2D);
}

Point3D KrTextureMap::position() const
{
    return transform_->positionValue();
}

void KrTextureMap::position(const Point3D& value)
{
    transform_->position(value);
}

const std::shared_ptr<KrOrientation>& KrTextureMap::orientation() const
{
    return transform_->orientation();
}

void KrTextureMap::orientation(std::shared_ptr<KrOrientation> value)
{
    transform_->orientation(std::move(value));
}

Point3D KrTextureMap::scale() const
{
    return transform_->scale();
}

void KrTextureMap::scale(const Point3D& value)
{
    transform_->scale(value);
}

std::shared_ptr<KrAbstractObject> KrTextureMap::krShallowCopy() const
{
    // The copy shares the transform until krDeepCloneFields replaces it.
    return std::make_shared<KrTextureMap>(*this);
}

void KrTextureMap::krDeepCloneFields(KrDeepCloner& cloner)
{
    transform_ = cloner.clone(transform_);
}
