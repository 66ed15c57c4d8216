#include "shapes/SgPart.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "scene/KrFaceCullingMode.h"
#include "scene/KrLightingMode.h"
#include "scene/KrShadeMode.h"

#include <typeinfo>
#include <utility>

namespace {

SgPart* asPart(SgSceneGraphNode* node)
{
    return dynamic_cast<SgPart*>(node);
}

std::shared_ptr<KrBoundingBox> boxAround(std::vector<Point3D> points)
{
    auto box = KrBoundingBox::create();
    box->corners(std::move(points));
    return box;
}

} // namespace

SgPart::SgPart(KrNewKey)
{
    attributes()->isolateUsingStack();
}

std::shared_ptr<SgPart> SgPart::create()
{
    return krNew<SgPart>();
}

void SgPart::initialize()
{
    SgGroupNode::initialize();
    createSubparts();
}

bool SgPart::isSmooth()
{
    return attributes()->hasAttribute(*KrShadeMode::smooth());
}

void SgPart::isSmooth(bool flag)
{
    addAttribute(flag ? KrShadeMode::smooth() : KrShadeMode::flat());
    trigger(isSmoothChangedEvent);
}

void SgPart::makeSmooth()
{
    addAttribute(KrShadeMode::smooth());
}

bool SgPart::isLit()
{
    const auto lighting = attributeAtClass<KrLightingMode>();
    return !lighting || lighting->isLit();
}

void SgPart::isLit(bool flag)
{
    addAttribute(flag ? KrLightingMode::lit() : KrLightingMode::unlit());
    trigger(isLitChangedEvent);
}

bool SgPart::twoSidedFaces()
{
    return attributes()->hasAttribute(*KrFaceCullingMode::showFrontAndBack());
}

void SgPart::twoSidedFaces(bool flag)
{
    if (flag)
        addAttribute(KrFaceCullingMode::showFrontAndBack());
    else
        removeAttribute<KrFaceCullingMode>();
    trigger(twoSideFacesEvent);
}

// -- Bounding boxes -------------------------------------------------------------

std::shared_ptr<KrBoundingBox> SgPart::boundingBox()
{
    if (!cachedBoundingBox_)
        cachedBoundingBox_ = childrenBoundingBox();
    return cachedBoundingBox_;
}

std::vector<Point3D> SgPart::childrenCorners()
{
    std::vector<Point3D> corners;
    for (const auto& child : children()) {
        if (auto* part = asPart(child.get())) {
            const auto box = part->boundingBox();
            corners.insert(corners.end(), box->corners().begin(), box->corners().end());
        }
    }
    return corners;
}

std::shared_ptr<KrBoundingBox> SgPart::childrenBoundingBox()
{
    const auto corners = childrenCorners();
    if (corners.empty())
        throw KrError("part has no bounding box", displayString() + " has no child parts");
    return boxAround(transform()->transformPoints(corners));
}

std::shared_ptr<KrBoundingBox> SgPart::worldBoundingBox()
{
    if (!cachedWorldBoundingBox_)
        cachedWorldBoundingBox_ = computeWorldBoundingBox();
    return cachedWorldBoundingBox_;
}

// A part without a parent is placed in the world's frame directly.
std::shared_ptr<KrBoundingBox> SgPart::computeWorldBoundingBox()
{
    const auto box = boundingBox();
    return boxAround(parent() ? parent()->mapLocalPositionsToWorld(box->corners()) : box->corners());
}

void SgPart::resetBoundingBox()
{
    cachedBoundingBox_.reset();
    if (auto* above = asPart(parent()))
        above->resetBoundingBox();
}

void SgPart::resetWorldBoundingBox()
{
    cachedWorldBoundingBox_.reset();
    if (auto* above = asPart(parent()))
        above->resetWorldBoundingBox();
}

void SgPart::resetWorldBoxesBelow()
{
    for (const auto& child : children()) {
        if (auto* part = asPart(child.get())) {
            part->cachedWorldBoundingBox_.reset();
            part->resetWorldBoxesBelow();
        }
    }
}

void SgPart::moveBy(const Point3D& offset)
{
    SgGroupNode::moveBy(offset);
    // Only the part's own world box: a parent's box may lag, which the inner loop relies on for speed.
    cachedWorldBoundingBox_.reset();
}

void SgPart::onTransformChanged()
{
    resetBoundingBox();
    resetWorldBoundingBox();
    resetWorldBoxesBelow();
}

// A part that joins or leaves a part changes place in the world: its world
// boxes and those below it are of its old place.
void SgPart::forgetWorldBoxesOf(SgSceneGraphNode& node)
{
    if (auto* part = asPart(&node)) {
        part->cachedWorldBoundingBox_.reset();
        part->resetWorldBoxesBelow();
    }
}

void SgPart::onChildAdded(const std::shared_ptr<SgSceneGraphNode>& node)
{
    resetBoundingBox();
    resetWorldBoundingBox();
    forgetWorldBoxesOf(*node);
    SgGroupNode::onChildAdded(node);
}

void SgPart::onChildRemoved(const std::shared_ptr<SgSceneGraphNode>& node)
{
    resetBoundingBox();
    resetWorldBoundingBox();
    forgetWorldBoxesOf(*node);
    SgGroupNode::onChildRemoved(node);
}

// -- Cloning ----------------------------------------------------------------------

std::shared_ptr<SgPart> SgPart::clone() const
{
    // Copying reads the source only; the cloner's signature is simply not const-aware.
    auto self = std::const_pointer_cast<SgPart>(this->self<SgPart>());
    return krDeepClone(self);
}

std::shared_ptr<SgPart> SgPart::newPart() const
{
    return create();
}

std::shared_ptr<KrAbstractObject> SgPart::krShallowCopy() const
{
    auto copy = newPart();
    // A subclass that does not make its own kind of part cannot be cloned faithfully.
    if (krClassOf(*copy) != krClassOf(*this))
        throw KrError("part cannot be cloned", className() + " makes no new part of its class");
    copy->takeCloneFieldsFrom(const_cast<SgPart&>(*this));
    return copy;
}

void SgPart::takeCloneFieldsFrom(SgPart& original)
{
    transform(original.transform());
    if (original.hasAttributes())
        attributes(original.attributes());
    childrenToClone_ = original.children();
}

// The transform and attributes taken from the original are copied here (the
// fresh part's own are copied too, harmlessly); the original's children are
// copied and added in order.
void SgPart::krDeepCloneFields(KrDeepCloner& cloner)
{
    transform(cloner.clone(transform()));
    attributes(cloner.clone(attributes()));
    for (const auto& child : std::exchange(childrenToClone_, {}))
        addChild(cloner.clone(child));
}
