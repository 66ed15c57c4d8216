#pragma once

#include "scene/SgGroupNode.h"

#include <memory>

/// A group of which one child, or none, is selected; only the selection is
/// drawn. The game keeps its cameras in one.
class SgSwitchNode : public SgGroupNode {
public:
    SgSwitchNode() = default;

    std::shared_ptr<SgSceneGraphNode> selection() const { return selection_.lock(); }
    /// Selects a child; anything else fails with "Specified camera not present in model".
    void selection(const std::shared_ptr<SgSceneGraphNode>& node);
    /// Removing the selected child leaves nothing selected.
    void removeChild(const std::shared_ptr<SgSceneGraphNode>& node) override;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    SgSwitchNode(const SgSwitchNode& other) = default;

private:
    std::weak_ptr<SgSceneGraphNode> selection_;
};
