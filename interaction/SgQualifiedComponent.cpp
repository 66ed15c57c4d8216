/*
 * Pairs a shape with one of its components and forwards questions about colour, texture and
 * position to them. Colours, textures and texture maps are not stored here but reached through the
 * vertex shape or its configuration. Where the component cannot carry such a property, the getters
 * answer none, while the setters throw before changing anything. The kind tests are false without
 * a component, so code behind a passed test may dereference it.
 */
#include "interaction/SgQualifiedComponent.h"

#include "foundation/KrError.h"
#include "geometry/SgFace.h"
#include "geometry/SgGeometryComponent.h"
#include "scene/KrRgb.h"
#include "shapes/SgVertexShape.h"
#include "textures/KrFaceTextureMap.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {

bool isIdentifier(const std::string& name)
{
    // Taking `unsigned char` keeps bytes above 127 from reaching std::isalpha as negative values,
    // which would be undefined. With this test "top:2" is an identifier, while "2top" is not.
    const auto letter = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
    return !name.empty() && letter(name.front()) && std::all_of(name.begin() + 1, name.end(), [&](unsigned char c) {
        return letter(c) || std::isdigit(c) || c == ':';
    });
}

bool isOperator(const std::string& name)
{
    static const std::string operatorCharacters = "!%&*+,-/<=>?@\\~|";
    // A single character outside the set disqualifies the name: "<=" prints as #<=, but "<a" ends
    // up in quotes.
    return !name.empty() && name.find_first_not_of(operatorCharacters) == std::string::npos;
}

/// A name as a literal symbol: #top, #+, #'two words', nil for none.
std::string printedName(const std::optional<std::string>& name)
{
    if (!name)
        return "nil";
    if (isIdentifier(*name) || isOperator(*name))
        return "#" + *name;
    std::string quoted = "#'";
    // A quote inside the name is doubled so that it does not end the symbol: it's becomes
    // #'it''s', and an empty name becomes #''.
    for (char c : *name) {
        quoted += c;
        if (c == '\'')
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

SgQualifiedComponent::SgQualifiedComponent(std::shared_ptr<SgShape> shape,
                                           std::shared_ptr<SgGeometryComponent> component)
    : shape_(std::move(shape)), component_(std::move(component))
{
}

std::shared_ptr<SgQualifiedComponent> SgQualifiedComponent::create(std::shared_ptr<SgShape> shape,
                                                                   std::shared_ptr<SgGeometryComponent> component)
{
    return krNew<SgQualifiedComponent>(std::move(shape), std::move(component));
}

bool SgQualifiedComponent::isSameAs(const SgQualifiedComponent& other) const
{
    return krClassOf(*this) == krClassOf(other) && shape_ == other.shape_ && component_ == other.component_;
}

// Agrees with isSameAs because both go by the two pointers; the class is left out, which can only
// add collisions. Replacing the shape or the component changes the hash, so an object must stay
// unaltered while it is a key in a hashed container.
std::size_t SgQualifiedComponent::hash() const
{
    return std::hash<const void*>()(shape_.get()) + std::hash<const void*>()(component_.get());
}

bool SgQualifiedComponent::isVertex() const
{
    return component_ && component_->isVertex();
}

bool SgQualifiedComponent::isEdge() const
{
    return component_ && component_->isEdge();
}

bool SgQualifiedComponent::isFace() const
{
    return component_ && component_->isFace();
}

std::optional<std::string> SgQualifiedComponent::name() const
{
    return component_ ? component_->name() : std::nullopt;
}

std::string SgQualifiedComponent::displayString() const
{
    return std::string("Q") + (isFace() ? "F" : "V") + " (" + printedName(name()) + ")";
}

std::shared_ptr<KrGeometry> SgQualifiedComponent::geometry() const
{
    return shape_ ? shape_->geometry() : nullptr;
}

std::shared_ptr<SgVertexShape> SgQualifiedComponent::vertexShape() const
{
    return std::dynamic_pointer_cast<SgVertexShape>(shape_);
}

std::shared_ptr<KrRgb> SgQualifiedComponent::rgbColor() const
{
    const auto shape = vertexShape();
    if (!shape || !(isVertex() || isFace()))
        return nullptr;
    return shape->getRgbColorOf(*component_);
}

void SgQualifiedComponent::rgbColor(std::shared_ptr<KrRgb> color)
{
    const auto shape = vertexShape();
    if (!shape || !(isVertex() || isFace()))
        throw KrError("component cannot have a colour", displayString());
    shape->setRgbColorOfTo(*component_, std::move(color));
}

std::optional<KrColor> SgQualifiedComponent::color() const
{
    const auto rgb = rgbColor();
    return rgb ? std::optional<KrColor>(rgb->asColor()) : std::nullopt;
}

void SgQualifiedComponent::color(const std::optional<KrColor>& value)
{
    rgbColor(KrRgb::fromColor(value));
}

std::pair<std::shared_ptr<SgVertexShape>, std::shared_ptr<SgFace>>
SgQualifiedComponent::requireFace(const char* what) const
{
    auto shape = vertexShape();
    auto face = std::dynamic_pointer_cast<SgFace>(component_);
    if (!shape || !face)
        throw KrError(std::string("component cannot have a ") + what, displayString());
    return {std::move(shape), std::move(face)};
}

std::shared_ptr<KrTexture> SgQualifiedComponent::texture() const
{
    const auto shape = vertexShape();
    // The cast is unchecked: it relies on isFace being true only for SgFace objects.
    return shape && isFace() ? shape->vertexGeometryConfig()->getTextureFor(static_cast<const SgFace&>(*component_))
                             : nullptr;
}

void SgQualifiedComponent::texture(std::shared_ptr<KrTexture> value)
{
    const auto [shape, face] = requireFace("texture");
    shape->vertexGeometryConfig()->setTextureForTo(*face, std::move(value));
}

std::shared_ptr<KrFaceTextureMap> SgQualifiedComponent::textureMap() const
{
    const auto shape = vertexShape();
    return shape && isFace() ? shape->getTextureMapFor(static_cast<const SgFace&>(*component_)) : nullptr;
}

void SgQualifiedComponent::textureMap(std::shared_ptr<KrFaceTextureMap> map)
{
    const auto [shape, face] = requireFace("texture map");
    // `map` is copied rather than moved because it is still tested and used below. With none, the
    // face's texture entry has to be removed separately.
    shape->setTextureMapForTo(*face, map);
    if (map)
        map->setDefaultCoordinatesFor(*face);
    else
        shape->vertexGeometryConfig()->removeTextureEntryFor(*face);
}

Point3D SgQualifiedComponent::worldPosition() const
{
    if (!shape_)
        throw KrError("qualified component has no shape", displayString());
    // The centre is a position within the geometry, so the shape must map it to the world; a whole
    // shape already knows its world position.
    return component_ ? shape_->mapGeometryPositionToWorld(component_->centerPoint()) : shape_->worldPosition();
}
