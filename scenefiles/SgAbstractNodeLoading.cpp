// The class-side entry of scene loading. SgAbstractNode declares it, but the
// reader sits in this layer, above the scene graph; so it is defined here,
// and a program that loads scenes links rackmoor::scenefiles.

#include "foundation/KrFileNamePart.h"
#include "scene/SgAbstractNode.h"
#include "scenefiles/SgSceneReader.h"

SgAbstractNode::Nodes SgAbstractNode::loadNodesFrom(const std::string& name)
{
    return SgSceneReader().readFile(pathOfPartNamed(krFileNamePart(name)));
}
