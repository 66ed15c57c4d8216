/*
 * Builds a root that starts with a camera switch and flat shading. The camera methods find the
 * switch by name on each call instead of keeping a pointer, so they depend on that child staying
 * in place under its name.
 */
#include "scene/SgDefaultWorld.h"

#include "scene/KrShadeMode.h"

namespace {
constexpr const char* cameraSwitchName = "cameraSwitch";
}

SgDefaultWorld::SgDefaultWorld()
{
    addDefaultCameraSwitch();
    addAttribute(KrShadeMode::flat());
}

std::shared_ptr<SgDefaultWorld> SgDefaultWorld::with(std::initializer_list<std::shared_ptr<SgSceneGraphNode>> nodes)
{
    auto world = std::make_shared<SgDefaultWorld>();
    for (const auto& node : nodes)
        world->addChild(node);
    return world;
}

std::shared_ptr<SgSwitchNode> SgDefaultWorld::cameraSwitch() const
{
    return std::dynamic_pointer_cast<SgSwitchNode>(childNamed(cameraSwitchName));
}

void SgDefaultWorld::addDefaultCameraSwitch()
{
    addChildName(std::make_shared<SgSwitchNode>(), cameraSwitchName);
}

std::shared_ptr<KrAbstractObject> SgDefaultWorld::krShallowCopy() const
{
    // make_shared cannot reach the protected copy constructor, hence the plain new.
    return std::shared_ptr<SgDefaultWorld>(new SgDefaultWorld(*this));
}
