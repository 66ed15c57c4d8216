/*
 * Keeps an ordered child list in step with each child's parent link, and tells the root when nodes
 * come or go. Children are held by shared_ptr but the parent link is a raw pointer, so code that
 * drops or moves a child has to update both sides. Adding goes through insertChild, which takes a
 * node away from its old parent first.
 */
#include "scene/SgGroupNode.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"
#include "scene/SgRootNode.h"

#include <algorithm>

SgGroupNode::~SgGroupNode()
{
    for (auto& child : children_)
        child->parent_ = nullptr;
}

// The copy's children are filled in by the deep copy.
SgGroupNode::SgGroupNode(const SgGroupNode& other) : SgSceneGraphNode(other), children_(other.children_) {}

bool SgGroupNode::includesChild(const SgSceneGraphNode* node) const
{
    return std::any_of(children_.begin(), children_.end(), [&](const auto& child) { return child.get() == node; });
}

std::size_t SgGroupNode::positionAfter(const SgSceneGraphNode* sibling) const
{
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const auto& child) { return child.get() == sibling; });
    if (found == children_.end())
        throw KrError("Object not found", sibling ? sibling->displayString() : "no sibling");
    // One past the sibling, so a sibling at index 0 gives 1.
    return static_cast<std::size_t>(found - children_.begin()) + 1;
}

void SgGroupNode::insertChild(const std::shared_ptr<SgSceneGraphNode>& node, std::size_t index)
{
    if (includesChild(node.get()))
        return;
    // A node placed below itself would own itself and make root() endless.
    for (const SgSceneGraphNode* above = this; above; above = above->parent_) {
        if (above == node.get())
            throw KrError("node would contain itself", node->displayString());
    }
    // Comes after the checks, so a refused node stays with its old parent. The old root hears of
    // the removal before the new one hears of the addition.
    if (node->parent_)
        node->parent_->removeChild(node);
    node->parent_ = this;
    // The min keeps the iterator inside the list: index 5 with three children appends.
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), node);
    onChildAdded(node);
}

void SgGroupNode::removeChild(const std::shared_ptr<SgSceneGraphNode>& node)
{
    auto found = std::find(children_.begin(), children_.end(), node);
    if (found == children_.end())
        return;
    const auto removed = *found;  // keeps the node alive through the announcement
    removed->parent_ = nullptr;
    // The argument may be a reference to this very list element, so it is not used after the
    // erase.
    children_.erase(found);
    onChildRemoved(removed);
}

std::shared_ptr<SgSceneGraphNode> SgGroupNode::childNamed(std::string_view name) const
{
    auto found = std::find_if(children_.begin(), children_.end(), [&](const auto& child) { return child->isNamed(name); });
    return found == children_.end() ? nullptr : *found;
}

std::shared_ptr<SgSceneGraphNode> SgGroupNode::descendentNamed(std::string_view name) const
{
    if (auto child = childNamed(name))
        return child;
    for (const auto& child : children_) {
        // Each subtree is finished before the next, so a deep match under an earlier child wins
        // over a shallow one under a later child.
        if (auto* group = dynamic_cast<const SgGroupNode*>(child.get())) {
            if (auto found = group->descendentNamed(name))
                return found;
        }
    }
    return nullptr;
}

SgGroupNode::Children SgGroupNode::allDescendents() const
{
    Children descendents = children_;
    for (const auto& child : children_) {
        if (!child->canHaveChildren())
            continue;
        // The cast relies on canHaveChildren being true only for classes derived from SgGroupNode.
        // With children a and b, and c below a, the result is a, b, c.
        const auto below = static_cast<const SgGroupNode&>(*child).allDescendents();
        descendents.insert(descendents.end(), below.begin(), below.end());
    }
    return descendents;
}

void SgGroupNode::resetAllDisplayLists() const
{
    for (const auto& node : allDescendents())
        node->resetDisplayList();
}

void SgGroupNode::onChildAdded(const std::shared_ptr<SgSceneGraphNode>& node)
{
    if (auto* top = root())
        top->nodeAddedToGraph(node);
}

void SgGroupNode::onChildRemoved(const std::shared_ptr<SgSceneGraphNode>& node)
{
    // The root is reached from this group, because the removed node no longer has a parent; a
    // group without a root announces nothing.
    if (auto* top = root())
        top->nodeRemovedFromGraph(node);
}

std::shared_ptr<KrAbstractObject> SgGroupNode::krShallowCopy() const
{
    return std::shared_ptr<SgGroupNode>(new SgGroupNode(*this));
}

void SgGroupNode::krDeepCloneFields(KrDeepCloner& cloner)
{
    SgSceneGraphNode::krDeepCloneFields(cloner);
    // A shallow copy still lists the original's children, so each is replaced by its clone and
    // linked to this group. Destroying the copy before this step would clear the parent links of
    // the original's children.
    for (auto& child : children_) {
        child = cloner.clone(child);
        child->parent_ = this;
    }
}
