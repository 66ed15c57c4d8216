#pragma once

#include "math/KrBoundingBox.h"
#include "scene/SgGroupNode.h"

#include <memory>
#include <string_view>
#include <vector>

/// A visible building block of a scene: a group node that isolates its
/// rendering attributes from the rest of the scene (the whole GL attribute
/// state is pushed before its attributes apply and popped after its subtree)
/// and knows its bounding box, kept until a change discards it.
///
/// Make parts with create() (or krNew), which runs the createSubparts hook.
/// Their children are expected to be parts; other children have no box and
/// are left out of the part's box.
class SgPart : public SgGroupNode {
public:
    /// The events it announces.
    static constexpr std::string_view isLitChangedEvent = "isLitChanged";
    static constexpr std::string_view isSmoothChangedEvent = "isSmoothChanged";
    static constexpr std::string_view twoSideFacesEvent = "twoSideFaces";

    explicit SgPart(KrNewKey);
    static std::shared_ptr<SgPart> create();

    /// Runs createSubparts once the part is owned.
    void initialize() override;
    /// Builds a subclass's child parts at the end of creation; nothing here.
    virtual void createSubparts() {}

    bool isPart() const override { return true; }
    virtual bool hasTextureMap() const { return false; }

    // Shading, lighting and face culling, kept in the attribute set.
    /// Whether the attributes hold smooth shading.
    bool isSmooth();
    /// Sets smooth or flat shading, then announces "isSmoothChanged".
    void isSmooth(bool flag);
    /// Sets smooth shading without announcing it.
    void makeSmooth();
    /// True without a lighting attribute; otherwise whether it lights.
    bool isLit();
    /// Sets lit or unlit, then announces "isLitChanged".
    void isLit(bool flag);
    /// Whether the attributes show front and back faces.
    bool twoSidedFaces();
    /// True shows front and back faces, false removes any face culling; then
    /// announces "twoSideFaces".
    void twoSidedFaces(bool flag);

    // Bounding boxes.
    /// The box in the parent's frame around the children's boxes, kept until
    /// discarded. A part without children has none and fails.
    virtual std::shared_ptr<KrBoundingBox> boundingBox();
    /// The same box computed afresh, without the cache.
    std::shared_ptr<KrBoundingBox> childrenBoundingBox();
    /// The box in world coordinates, kept until discarded.
    std::shared_ptr<KrBoundingBox> worldBoundingBox();
    /// Forgets this part's box and those of the parts above it.
    void resetBoundingBox();
    /// Forgets this part's world box and those of the parts above it.
    void resetWorldBoundingBox();

    /// Moves the transform and forgets only this part's own world box.
    void moveBy(const Point3D& offset) override;
    /// Forgets the boxes up the chain and the world boxes of the parts below.
    void onTransformChanged() override;
    void onChildAdded(const std::shared_ptr<SgSceneGraphNode>& node) override;
    void onChildRemoved(const std::shared_ptr<SgSceneGraphNode>& node) override;

    /// A new part of the same class with a copy of the transform, of the
    /// attributes (when there are any) and of each child; the name, flags,
    /// properties, display-list usage and velocity are not copied.
    std::shared_ptr<SgPart> clone() const;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const final;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    /// A new part of the receiver's class, as create() makes it.
    virtual std::shared_ptr<SgPart> newPart() const;
    /// Takes from `original` what a clone takes, still shared with the
    /// original: krDeepCloneFields then replaces it by copies.
    virtual void takeCloneFieldsFrom(SgPart& original);
    /// The world box computed afresh.
    virtual std::shared_ptr<KrBoundingBox> computeWorldBoundingBox();
    /// The corners of the boxes of the part children, in this part's frame.
    std::vector<Point3D> childrenCorners();

private:
    /// Forgets the world box of each part below, each its own only: they
    /// hang from this part's placement.
    void resetWorldBoxesBelow();
    static void forgetWorldBoxesOf(SgSceneGraphNode& node);

    std::shared_ptr<KrBoundingBox> cachedBoundingBox_;
    std::shared_ptr<KrBoundingBox> cachedWorldBoundingBox_;
    // The original's children while a clone is being made.
    Children childrenToClone_;
};
