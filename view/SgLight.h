#pragma once

#include "scene/SgGroupNode.h"

#include <memory>

/// A node that switches on one of the rendering library's eight lights when a
/// traversal reaches it: a point light at the node's origin, or a directional
/// light shining along the node's forward vector. Its colour is the node's
/// colour attribute, white without one; only the diffuse term is set.
/// Draw it after the camera, which sets the viewing matrix it is placed in.
class SgLight : public SgGroupNode {
public:
    SgLight() = default;
    static std::shared_ptr<SgLight> create();

    /// Which light it drives, 0 to 7 (GL_LIGHT0 to GL_LIGHT7).
    int lightNumber() const { return lightNumber_; }
    void lightNumber(int number) { lightNumber_ = number; }
    bool directional() const { return directional_; }
    void directional(bool flag) { directional_ = flag; }

    /// Switches lighting and the light on at the node's place, in the current
    /// model-view matrix, which it leaves as it was.
    void renderBasic() override;

    std::shared_ptr<KrAbstractObject> krShallowCopy() const override;

protected:
    SgLight(const SgLight& other) = default;

private:
    int lightNumber_ = 0;
    bool directional_ = false;
};
