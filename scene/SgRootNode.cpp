/*
 * Copies a root node: the shallow copy shares the ambient colour object, which deep cloning then
 * replaces through the cloner.
 */
#include "scene/SgRootNode.h"

#include "foundation/KrDeepCloner.h"

std::shared_ptr<KrAbstractObject> SgRootNode::krShallowCopy() const
{
    return std::shared_ptr<SgRootNode>(new SgRootNode(*this));
}

void SgRootNode::krDeepCloneFields(KrDeepCloner& cloner)
{
    SgGroupNode::krDeepCloneFields(cloner);
    ambientLightColor_ = cloner.clone(ambientLightColor_);
}
