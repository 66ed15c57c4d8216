#include "view/SgSwitchOperation.h"

#include "scene/SgSwitchNode.h"
#include "view/KrRenderManager.h"

void SgSwitchOperation::operateOn(SgSceneGraphNode& node)
{
    if (const auto selection = static_cast<SgSwitchNode&>(node).selection())
        renderMgr().attemptOperationOn(*selection);
}
