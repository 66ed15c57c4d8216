/*
 * Places a node in a tree through a transform relative to its parent, and answers questions about
 * the tree by following parent links upward. Mapping to and from world coordinates gathers the
 * transforms on the path from the root and hands them to KrTransform. Changes of placement report
 * through onTransformChanged, except moveBy. Setting a colour also decides whether the node is
 * marked for deferred drawing.
 */
#include "scene/SgSceneGraphNode.h"

#include "foundation/KrDeepCloner.h"
#include "gl/KrOpenglLibrary.h"
#include "scene/SgGroupNode.h"
#include "scene/SgRootNode.h"

#include <algorithm>
#include <any>

namespace {
constexpr std::string_view deferRenderKey = "deferRender";
}

SgSceneGraphNode::SgSceneGraphNode()
    : transform_(std::make_shared<KrTransform>()), attributes_(std::make_shared<SgNodeAttributes>())
{
}

// A copy is detached; the deep copy of a group re-attaches copied children.
SgSceneGraphNode::SgSceneGraphNode(const SgSceneGraphNode& other)
    : SgAbstractNode(other), transform_(other.transform_), cachedVelocity_(other.cachedVelocity_),
      attributes_(other.attributes_), limitContexts_(other.limitContexts_), isEnabled_(other.isEnabled_),
      isPickable_(other.isPickable_)
{
}

SgSceneGraphNode::~SgSceneGraphNode() = default;

SgRootNode* SgSceneGraphNode::root() const
{
    // The recursion ends at a root, which overrides this to answer itself; a tree with any other
    // node on top gives null.
    return parent_ ? parent_->root() : nullptr;
}

bool SgSceneGraphNode::isPartOf(std::type_index ancestorClass) const
{
    // Compares runtime classes exactly, so an ancestor of a derived class does not match. A root
    // answers false for itself, which ends the climb there.
    return parent_ && (std::type_index(typeid(*parent_)) == ancestorClass || parent_->isPartOf(ancestorClass));
}

std::vector<SgSceneGraphNode*> SgSceneGraphNode::pathFromTo(SgSceneGraphNode* top, SgSceneGraphNode* node)
{
    if (!top)
        return {node};
    std::vector<SgSceneGraphNode*> path;
    SgSceneGraphNode* walk = node;
    while (walk && walk != top) {
        path.push_back(walk);
        walk = walk->parent_;
    }
    // Here walk is top, or null if the climb ran off the tree. Entries were gathered from the
    // bottom up, so C, B, A is reversed to A, B, C.
    path.push_back(walk);
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<SgSceneGraphNode*> SgSceneGraphNode::pathFromRoot()
{
    // Without a root above, the path is this node alone, so its ancestors' transforms take no part
    // in mappings or chains.
    return pathFromTo(root(), this);
}

std::vector<SgSceneGraphNode*> SgSceneGraphNode::pathFromRootToParent()
{
    // A node without a parent, the root included, gets a path of one null entry, which callers
    // must skip.
    return pathFromTo(root(), parent_);
}

bool SgSceneGraphNode::isDescendentOf(const SgSceneGraphNode* node)
{
    const auto path = pathFromRoot();
    return std::find(path.begin(), path.end(), node) != path.end();
}

void SgSceneGraphNode::deleteFromParent()
{
    if (parent_)
        parent_->removeChild(self<SgSceneGraphNode>());
}

void SgSceneGraphNode::sceneChanged()
{
    if (auto* top = root())
        top->sceneChanged();
}

void SgSceneGraphNode::transform(std::shared_ptr<KrTransform> value)
{
    // The other placement methods dereference the transform without a check, so the value must not
    // be null.
    transform_ = std::move(value);
    onTransformChanged();
}

void SgSceneGraphNode::resetTransforms()
{
    transform(std::make_shared<KrTransform>());
}

void SgSceneGraphNode::position(const Point3D& value)
{
    // Changes the transform object in place, so a node sharing that object moves too, though only
    // this node's onTransformChanged runs.
    transform_->position(value);
    onTransformChanged();
}

void SgSceneGraphNode::orientation(std::shared_ptr<KrOrientation> value)
{
    transform_->orientation(std::move(value));
    onTransformChanged();
}

void SgSceneGraphNode::scale(double uniformFactor)
{
    transform_->scale(Point3D::coerce(uniformFactor));
    onTransformChanged();
}

void SgSceneGraphNode::moveBy(const Point3D& offset)
{
    // Kept without the node's transform-change handling: the physics moves balls this way in its inner loop.
    transform_->moveBy(offset);
}

// These four go through the position setter, so onTransformChanged runs for them, unlike for
// moveBy.
void SgSceneGraphNode::moveForward(double distance) { position(position() + distance * orientation()->forwardVector()); }
void SgSceneGraphNode::moveBackward(double distance) { position(position() + distance * orientation()->backwardVector()); }
void SgSceneGraphNode::moveUp(double distance) { position(position() + distance * orientation()->upVector()); }
void SgSceneGraphNode::moveDown(double distance) { position(position() + distance * orientation()->downVector()); }

void SgSceneGraphNode::rotateAboutBy(const Point3D& axis, double degrees)
{
    transform_->rotateAboutBy(axis, degrees);
    onTransformChanged();
}

void SgSceneGraphNode::rotateAboutByCenterPoint(const Point3D& axis, double degrees, const Point3D& center)
{
    const Point3D offset = position() - center;
    auto pivot = std::make_shared<KrTransform>();
    // The pivot looks from the centre towards the node, so the node lies at (0, 0, r) in the
    // pivot's frame. Turning the pivot and mapping that point back gives the new offset: with
    // centre (1, 0, 0) and position (1, 0, 5), 180 degrees about y leads to (1, 0, -5).
    pivot->orientation(KrOrientation::create(offset.normalized(), axis));
    pivot->rotateAboutBy(axis, degrees);
    position(center + pivot->transformPoint(Point3D(0, 0, offset.r())));
}

void SgSceneGraphNode::lookAtUp(const Point3D& target, const Point3D& upHint)
{
    const Point3D forward = (target - position()).normalized();
    // The second cross product makes up perpendicular to forward: forward (0, 0, 1) with hint (0,
    // 1, 1) gives side (1, 0, 0) and up (0, 1, 0). A hint parallel to forward has a zero cross
    // product and yields no side.
    const Point3D side = upHint.crossProduct(forward).normalized();
    const Point3D up = forward.crossProduct(side).normalized();
    orientation(KrOrientation::create(forward, up));
}

// A node without a parent is placed in the world's frame directly.
Point3D SgSceneGraphNode::worldPosition() const
{
    return parent_ ? parent_->mapLocalPositionToWorld(position()) : position();
}

void SgSceneGraphNode::worldPosition(const Point3D& value)
{
    // The stored position is relative to the parent, so the value is mapped into the parent's
    // frame, not this node's.
    position(parent_ ? parent_->mapWorldPositionToLocal(value) : value);
}

void SgSceneGraphNode::applyTransform()
{
    transform_->apply();
}

void SgSceneGraphNode::applyTransformChain()
{
    // Runs from the root down, because each GL matrix multiplies onto those of its ancestors.
    for (auto* node : pathFromRoot()) {
        if (node)
            node->applyTransform();
    }
}

void SgSceneGraphNode::applyTransformChainToParent()
{
    for (auto* node : pathFromRootToParent()) {
        if (node)
            node->applyTransform();
    }
}

std::vector<std::shared_ptr<KrTransform>> SgSceneGraphNode::transformsOf(const std::vector<SgSceneGraphNode*>& path)
{
    std::vector<std::shared_ptr<KrTransform>> transforms;
    transforms.reserve(path.size());
    // A null node keeps its slot as a null transform, so the list matches the path entry by entry.
    for (auto* node : path)
        transforms.push_back(node ? node->transform_ : nullptr);
    return transforms;
}

std::vector<Point3D> SgSceneGraphNode::mapLocalPositionsToWorld(const std::vector<Point3D>& points)
{
    return KrTransform::transformPointsUsing(points, transformsOf(pathFromRoot()));
}

Point3D SgSceneGraphNode::mapLocalPositionToWorld(const Point3D& p)
{
    return mapLocalPositionsToWorld({p}).front();
}

std::vector<Point3D> SgSceneGraphNode::mapWorldPositionsToLocal(const std::vector<Point3D>& points)
{
    return KrTransform::inverseTransformPointsUsing(points, transformsOf(pathFromRoot()));
}

Point3D SgSceneGraphNode::mapWorldPositionToLocal(const Point3D& p)
{
    return mapWorldPositionsToLocal({p}).front();
}

std::vector<Point3D> SgSceneGraphNode::mapLocalVectorsToWorld(const std::vector<Point3D>& vectors)
{
    std::vector<Point3D> points = vectors;
    // The origin is mapped along with the vectors and then subtracted, which cancels translation.
    // With a scale of 2 and a shift of (10, 0, 0), vector (1, 0, 0) maps to (12, 0, 0), the origin
    // to (10, 0, 0), and the result is (2, 0, 0).
    points.push_back(Point3D());
    auto mapped = mapLocalPositionsToWorld(points);
    const Point3D origin = mapped.back();
    mapped.pop_back();
    for (auto& vector : mapped)
        vector = vector - origin;
    return mapped;
}

const std::shared_ptr<SgNodeAttributes>& SgSceneGraphNode::attributes()
{
    // The setter accepts null, so a missing set is made again here and callers can rely on getting
    // one.
    if (!attributes_)
        attributes_ = std::make_shared<SgNodeAttributes>();
    return attributes_;
}

void SgSceneGraphNode::applyAttributes()
{
    // An empty set is skipped here and in unApplyAttributes, so it must not become empty or stop
    // being empty between the two calls, or stack pushes and pops no longer match.
    if (hasAttributes())
        attributes_->apply();
}

void SgSceneGraphNode::unApplyAttributes()
{
    if (hasAttributes())
        attributes_->unApply();
}

void SgSceneGraphNode::rgbColor(std::shared_ptr<KrRgb> color)
{
    if (!color) {
        removeAttribute<KrRgb>();
        return;
    }
    // Must come before the move below, which gives the colour away. Alpha 0.5 sets the flag; alpha
    // 1 clears one left by an earlier translucent colour.
    deferRender(color->alpha() < 1.0f);
    addAttribute(std::move(color));
}

std::optional<KrColor> SgSceneGraphNode::color()
{
    auto rgb = rgbColor();
    return rgb ? std::optional<KrColor>(rgb->asColor()) : std::nullopt;
}

void SgSceneGraphNode::color(const std::optional<KrColor>& value)
{
    // An empty value becomes a null colour, which removes the present one; the event is announced
    // even then.
    rgbColor(KrRgb::fromColor(value));
    trigger(colorChangedEvent);
}

bool SgSceneGraphNode::deferRender() const
{
    const std::any flag = propertyAt(deferRenderKey);
    // The pointer form of any_cast gives null for a missing property or another type instead of
    // throwing, so both count as false.
    const bool* set = std::any_cast<bool>(&flag);
    return set && *set;
}

void SgSceneGraphNode::deferRender(bool flag)
{
    if (flag)
        propertyAtPut(deferRenderKey, true);
    else
        removePropertyAt(deferRenderKey);
}

const std::shared_ptr<KrVector>& SgSceneGraphNode::cachedVelocity()
{
    if (!cachedVelocity_)
        cachedVelocity_ = std::make_shared<KrVector>();
    return cachedVelocity_;
}

std::shared_ptr<KrAbstractObject> SgSceneGraphNode::krShallowCopy() const
{
    // Uses new because make_shared cannot reach the protected copy constructor.
    return std::shared_ptr<SgSceneGraphNode>(new SgSceneGraphNode(*this));
}

void SgSceneGraphNode::krDeepCloneFields(KrDeepCloner& cloner)
{
    // The parent link is left alone: it is null in the copy until a group attaches it.
    transform_ = cloner.clone(transform_);
    cachedVelocity_ = cloner.clone(cachedVelocity_);
    attributes_ = cloner.clone(attributes_);
}
