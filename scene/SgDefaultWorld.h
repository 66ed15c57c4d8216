#pragma once

#include "scene/SgRootNode.h"
#include "scene/SgSwitchNode.h"

#include <initializer_list>
#include <memory>

/// The root the game shows: a camera switch as its first child, and flat
/// shading as the starting state of every frame.
class SgDefaultWorld : public SgRootNode {
public:
    SgDefaultWorld();

    /// A new world with the nodes added in order after the camera switch.
    static std::shared_ptr<SgDefaultWorld> with(std::initializer_list<std::shared_ptr<SgSceneGraphNode>> nodes);

    /// The child named "cameraSwitch".
    std::shared_ptr<SgSwitchNode> cameraSwitch() const;
    void addDefaultCameraSwitch();
    template <class Camera>
    std::shared_ptr<Camera> addCamera(std::shared_ptr<Camera> camera)
    {
        return cameraSwitch()->addChild(std::move(camera));
    }
    void removeCamera(const std::shared_ptr<SgSceneGraphNode>& camera) { cameraSwitch()->removeChild(camera); }
    std::shared_ptr<SgSceneGraphNode> currentCamera() const { return cameraSwitch()->selection(); }
    void currentCamera(const std::shared_ptr<SgSceneGraphNode>& camera) { cameraSwitch()->selection(camera); }
    /// Makes the camera's rendering context current, then selects the camera:
    /// a view does this before each frame, so that several views, each with
    /// its own camera, can show one world. The camera classes live above the
    /// scene graph; any class with makeContextCurrent() will do.
    template <class Camera>
    void switchToCamera(const std::shared_ptr<Camera>& camera)
    {
        camera->makeContextCurrent();
        currentCamera(camera);
    }
    /// Adds a new camera of the given class named "defaultCamera"; answers it.
    template <class Camera>
    std::shared_ptr<Camera> addDefaultCamera()
    {
        auto camera = std::make_shared<Camera>();
        camera->name("defaultCamera");
        return addCamera(std::move(camera));
    }

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    SgDefaultWorld(const SgDefaultWorld& other) = default;
};
