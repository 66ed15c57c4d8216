#pragma once

#include "scene/KrRgb.h"
#include "scene/SgGroupNode.h"

#include <memory>
#include <string_view>

/// The top of a tree. Announces "nodeAddedToGraph" and "nodeRemovedFromGraph"
/// (with the node) when a subtree is attached below it or detached, and
/// "sceneChanged" when any node below asks.
class SgRootNode : public SgGroupNode {
public:
    /// The events it announces.
    static constexpr std::string_view nodeAddedToGraphEvent = "nodeAddedToGraph";
    static constexpr std::string_view nodeRemovedFromGraphEvent = "nodeRemovedFromGraph";
    static constexpr std::string_view sceneChangedEvent = "sceneChanged";

    SgRootNode() = default;

    bool isRoot() const override { return true; }
    SgRootNode* root() const override { return const_cast<SgRootNode*>(this); }
    bool isPartOf(std::type_index) const override { return false; }

    const std::shared_ptr<KrRgb>& ambientLightColor() const { return ambientLightColor_; }
    void ambientLightColor(std::shared_ptr<KrRgb> color) { ambientLightColor_ = std::move(color); }

    void nodeAddedToGraph(const std::shared_ptr<SgSceneGraphNode>& node) { triggerWith(nodeAddedToGraphEvent, node); }
    void nodeRemovedFromGraph(const std::shared_ptr<SgSceneGraphNode>& node)
    {
        triggerWith(nodeRemovedFromGraphEvent, node);
    }
    void sceneChanged() override { trigger(sceneChangedEvent); }

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;
    void krDeepCloneFields(KrDeepCloner& cloner) override;

protected:
    SgRootNode(const SgRootNode& other) = default;

private:
    std::shared_ptr<KrRgb> ambientLightColor_;
};
