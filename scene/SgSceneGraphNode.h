#pragma once

#include "math/KrTransform.h"
#include "math/KrVector.h"
#include "scene/KrColor.h"
#include "scene/KrRgb.h"
#include "scene/SgAbstractNode.h"
#include "scene/SgNodeAttributes.h"

#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <vector>

class SgGroupNode;
class SgRootNode;

/// A node placed in the tree: a transform relative to its parent, rendering
/// attributes, flags and a velocity. Its parent is not owned: the parent owns
/// its children, and the link is changed only by adding and removing children.
class SgSceneGraphNode : public SgAbstractNode {
public:
    /// The events it announces.
    static constexpr std::string_view colorChangedEvent = "colorChanged";

    SgSceneGraphNode();
    ~SgSceneGraphNode() override;

    // Position in the tree.
    SgGroupNode* parent() const { return parent_; }
    /// The root above this node (a root answers itself), or null.
    virtual SgRootNode* root() const;
    virtual bool isRoot() const { return false; }
    virtual bool canHaveChildren() const { return false; }
    virtual bool isPart() const { return false; }
    /// Whether some ancestor's class is exactly `ancestorClass`.
    virtual bool isPartOf(std::type_index ancestorClass) const;
    template <class Ancestor>
    bool isPartOf() const { return isPartOf(typeid(Ancestor)); }
    /// The nodes from `top` down to `node`, following parents up from `node`;
    /// the first entry is null when `top` is not above `node`, and the path is
    /// `node` alone when `top` is null.
    static std::vector<SgSceneGraphNode*> pathFromTo(SgSceneGraphNode* top, SgSceneGraphNode* node);
    std::vector<SgSceneGraphNode*> pathFromRoot();
    std::vector<SgSceneGraphNode*> pathFromRootToParent();
    /// Whether `node` lies on the path from the root to this node (itself included).
    bool isDescendentOf(const SgSceneGraphNode* node);
    /// Asks the parent to remove this node.
    void deleteFromParent();
    /// Asks the root to announce that the scene changed.
    virtual void sceneChanged();

    // Placement, in the parent's frame.
    const std::shared_ptr<KrTransform>& transform() const { return transform_; }
    /// Installs the transform object itself; others may share it.
    void transform(std::shared_ptr<KrTransform> value);
    virtual void resetTransforms();
    virtual bool isTransformed() const { return !transform_->isIdentity(); }
    Point3D position() const { return transform_->positionValue(); }
    void position(const Point3D& value);
    const std::shared_ptr<KrOrientation>& orientation() const { return transform_->orientation(); }
    void orientation(std::shared_ptr<KrOrientation> value);
    double scale() const { return transform_->scale().x(); }
    void scale(double uniformFactor);
    virtual void moveBy(const Point3D& offset);
    void moveForward(double distance);
    void moveBackward(double distance);
    void moveUp(double distance);
    void moveDown(double distance);
    void rotateAboutBy(const Point3D& axis, double degrees);
    /// Moves the position about the axis through `center`; the orientation stays.
    void rotateAboutByCenterPoint(const Point3D& axis, double degrees, const Point3D& center);
    /// Turns the node to face `target`, its up vector as close to `upHint` as can be.
    void lookAtUp(const Point3D& target, const Point3D& upHint);
    Point3D worldPosition() const;
    void worldPosition(const Point3D& value);
    virtual void onTransformChanged() {}

    // GL matrix.
    virtual void applyTransform();
    void applyTransformChain();
    void applyTransformChainToParent();

    // Coordinate mapping between this node's frame and the world's.
    std::vector<Point3D> mapLocalPositionsToWorld(const std::vector<Point3D>& points);
    Point3D mapLocalPositionToWorld(const Point3D& p);
    std::vector<Point3D> mapWorldPositionsToLocal(const std::vector<Point3D>& points);
    Point3D mapWorldPositionToLocal(const Point3D& p);
    /// Maps directions: rotation and scale apply, translation drops out.
    std::vector<Point3D> mapLocalVectorsToWorld(const std::vector<Point3D>& vectors);

    // Attributes and colour.
    const std::shared_ptr<SgNodeAttributes>& attributes();
    void attributes(std::shared_ptr<SgNodeAttributes> value) { attributes_ = std::move(value); }
    bool hasAttributes() const { return attributes_ && !attributes_->isEmpty(); }
    void addAttribute(std::shared_ptr<KrOpenglAttribute> attribute) { attributes()->add(std::move(attribute)); }
    template <class Attribute>
    void removeAttribute() { attributes()->remove<Attribute>(); }
    template <class Attribute>
    std::shared_ptr<Attribute> attributeAtClass() { return attributes()->attributeAtClass<Attribute>(); }
    void applyAttributes();
    void unApplyAttributes();
    std::shared_ptr<KrRgb> rgbColor() { return attributeAtClass<KrRgb>(); }
    /// Sets the colour; a translucent one is drawn in the deferred pass. Null
    /// removes the colour and leaves the deferred flag as it was.
    void rgbColor(std::shared_ptr<KrRgb> color);
    std::optional<KrColor> color();
    /// Sets the colour from an 8-bit colour and announces "colorChanged".
    void color(const std::optional<KrColor>& value);
    bool deferRender() const;
    void deferRender(bool flag);

    // Flags.
    bool isEnabled() const { return isEnabled_; }
    void isEnabled(bool value) { isEnabled_ = value; }
    void enable() { isEnabled_ = true; }
    void disable() { isEnabled_ = false; }
    bool isDisabled() const { return !isEnabled_; }
    void isDisabled(bool value) { isEnabled_ = !value; }
    bool isPickable() const { return isPickable_; }
    void isPickable(bool value) { isPickable_ = value; }
    bool limitContexts() const { return limitContexts_; }
    void limitContexts(bool value) { limitContexts_ = value; }

    // Motion.
    Point3D velocity() { return cachedVelocity()->value(); }
    void velocity(const Point3D& value) { cachedVelocity()->value(value); }
    double speed() { return cachedVelocity()->magnitude(); }
    const Point3D& velocityDirection() { return cachedVelocity()->direction(); }
    bool hasVelocity() { return speed() > 0; }
    const std::shared_ptr<KrVector>& cachedVelocity();
    /// Whether the velocity object has been made (it is made on first use).
    bool hasCachedVelocity() const { return cachedVelocity_ != nullptr; }
    void cachedVelocity(std::shared_ptr<KrVector> value) { cachedVelocity_ = std::move(value); }

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    SgSceneGraphNode(const SgSceneGraphNode& other);

private:
    friend class SgGroupNode;

    std::vector<std::shared_ptr<KrTransform>> transformsOf(const std::vector<SgSceneGraphNode*>& path);

    std::shared_ptr<KrTransform> transform_;
    std::shared_ptr<KrVector> cachedVelocity_;
    SgGroupNode* parent_ = nullptr;
    std::shared_ptr<SgNodeAttributes> attributes_;
    bool limitContexts_ = false;
    bool isEnabled_ = true;
    bool isPickable_ = true;
};
