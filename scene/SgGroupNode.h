#pragma once

#include "scene/SgSceneGraphNode.h"

#include <memory>
#include <string_view>
#include <vector>

/// A node with an ordered list of children, which it owns. A node is in at
/// most one children list at a time: adding it elsewhere moves it.
class SgGroupNode : public SgSceneGraphNode {
public:
    using Children = std::vector<std::shared_ptr<SgSceneGraphNode>>;

    SgGroupNode() = default;
    /// Detaches the children, so that none keeps a dangling parent.
    ~SgGroupNode() override;

    bool canHaveChildren() const override { return true; }

    const Children& children() const { return children_; }
    bool hasChildren() const { return !children_.empty(); }
    bool includesChild(const SgSceneGraphNode* node) const;

    /// Adds the node at the end (moving it from its old parent) and announces
    /// it to the root; a node that is already a child stays where it is.
    template <class Node>
    std::shared_ptr<Node> addChild(std::shared_ptr<Node> node)
    {
        insertChild(node, children_.size());
        return node;
    }
    /// Adds the node directly after `sibling`, which must be a child.
    template <class Node>
    std::shared_ptr<Node> addChildAfter(std::shared_ptr<Node> node, const SgSceneGraphNode* sibling)
    {
        insertChild(node, positionAfter(sibling));
        return node;
    }
    template <class Node>
    std::shared_ptr<Node> addChildName(std::shared_ptr<Node> node, std::string name)
    {
        node->name(std::move(name));
        return addChild(std::move(node));
    }
    /// Removes the node if it is a child and announces it to the root.
    virtual void removeChild(const std::shared_ptr<SgSceneGraphNode>& node);

    /// The first child with that name, or null.
    std::shared_ptr<SgSceneGraphNode> childNamed(std::string_view name) const;
    /// The first node below with that name: the direct children first, then
    /// each child's subtree in order.
    std::shared_ptr<SgSceneGraphNode> descendentNamed(std::string_view name) const;
    /// Every node below: the direct children, then each child's descendants in turn.
    Children allDescendents() const;
    /// Discards the display list of every node below (not the group's own).
    void resetAllDisplayLists() const;

    virtual void onChildAdded(const std::shared_ptr<SgSceneGraphNode>& node);
    virtual void onChildRemoved(const std::shared_ptr<SgSceneGraphNode>& node);

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    SgGroupNode(const SgGroupNode& other);

private:
    void insertChild(const std::shared_ptr<SgSceneGraphNode>& node, std::size_t index);
    std::size_t positionAfter(const SgSceneGraphNode* sibling) const;

    Children children_;
};
