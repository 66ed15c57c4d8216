// The class-side entry of scene loading. SgAbstractNode declares it, but the
// reader sits in this layer, above the scene graph; so it is defined here,
// and a program that loads scenes links rackmoor::scenefiles.

#include "foundation/KrFileNamePart.h"
#include "foundation/KrVu3d.h"
#include "scene/SgAbstractNode.h"
#include "scenefiles/SgSceneReader.h"

SgAbstractNode::Nodes SgAbstractNode::loadNodesFrom(const std::string& name)
{
    const std::string fileName = krFileNamePart(name);
    if (const auto packed = KrVu3d::packedFile(KrVu3d::partFolder, fileName))
        return SgSceneReader().fromText({reinterpret_cast<const char*>(packed->data()), packed->size()}, fileName);
    return SgSceneReader().readFile(pathOfPartNamed(fileName));
}
