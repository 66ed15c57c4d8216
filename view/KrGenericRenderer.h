#pragma once

#include "view/KrNodeRenderer.h"

#include <functional>
#include <utility>

/// Runs one operation on each node it is given, and nothing else: cameras and
/// lights set themselves up with it; their children are never drawn.
class KrGenericRenderer : public KrNodeRenderer {
public:
    using Operation = std::function<void(SgSceneGraphNode&)>;

    explicit KrGenericRenderer(Operation operationBlock) : operationBlock_(std::move(operationBlock)) {}

    void operateOn(SgSceneGraphNode& node) override { operationBlock_(node); }

private:
    Operation operationBlock_;
};
