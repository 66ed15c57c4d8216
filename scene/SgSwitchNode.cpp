/*
 * Holds the selected child weakly, so the selection does not keep a node alive and reads as null
 * once that node is destroyed. Choosing checks membership, and removing the child clears the
 * choice.
 */
#include "scene/SgSwitchNode.h"

#include "foundation/KrDeepCloner.h"
#include "foundation/KrError.h"

void SgSwitchNode::selection(const std::shared_ptr<SgSceneGraphNode>& node)
{
    // Null skips the check and clears the selection.
    if (node && !includesChild(node.get()))
        throw KrError("Specified camera not present in model", node->displayString());
    selection_ = node;
}

void SgSwitchNode::removeChild(const std::shared_ptr<SgSceneGraphNode>& node)
{
    if (selection_.lock() == node)
        selection_.reset();
    SgGroupNode::removeChild(node);
}

std::shared_ptr<KrAbstractObject> SgSwitchNode::krShallowCopy() const
{
    return std::shared_ptr<SgSwitchNode>(new SgSwitchNode(*this));
}

void SgSwitchNode::krDeepCloneFields(KrDeepCloner& cloner)
{
    SgGroupNode::krDeepCloneFields(cloner);
    selection_ = cloner.clone(selection_.lock());
}
