#pragma once

// The fixture of the picking, mouse and tool tests: the view tests' world,
// presenter and open view, with picks and shapes placed by window pixels.

#include "interaction/SgComponentSelectionSet.h"
#include "interaction/SgHitDetector.h"
#include "platform/gui/EventLoop.h"
#include "shapes/SgVertexShape.h"
#include "testing/ViewTesting.h"

#include <memory>
#include <vector>

class PickTest : public ViewTest {
protected:
    /// Handles the window system's events for a while.
    static void runEventLoopFor(int milliseconds)
    {
        platform::EventLoop::callAfter(milliseconds, [] { platform::EventLoop::exit(0); });
        platform::EventLoop::run();
    }

    /// What a hit detector finds at the window pixel.
    std::shared_ptr<SgComponentSelectionSet> pickAt(double x, double y)
    {
        const auto detector = SgHitDetector::create();
        detector->presenter(presenter);
        detector->pickPoint({x, y});
        detector->execute();
        return detector->selectionSet();
    }
    std::shared_ptr<SgComponentSelectionSet> pickAt(const Point2D& window) { return pickAt(window.x, window.y); }

    /// Where a world point shows in the window (pixels from the top left).
    Point2D windowPointOf(const Point3D& world) { return presenter->mapWorldToMsWindow(world); }

    /// The world point in the plane z = 0 that shows at a window position
    /// (the camera looks down -z from z = 10).
    Point3D worldPointAt(double x, double y)
    {
        const Point3D eye = camera->position();
        const Point3D farPoint = presenter->mapWindowToWorld({x, y});
        return eye + (farPoint - eye) * (eye.z() / (eye.z() - farPoint.z()));
    }

    /// A vertex shape of the mesh, added to the world at the position.
    std::shared_ptr<SgVertexShape> addMesh(std::shared_ptr<KrVertexGeometry> geometry, const Point3D& position = {})
    {
        auto shape = SgVertexShape::create();
        shape->geometry(std::move(geometry));
        shape->position(position);
        world->addChild(shape);
        return shape;
    }

    /// A flat quad facing the camera that covers the window from (left, top)
    /// to (right, bottom), in pixels from the top left.
    std::shared_ptr<SgVertexShape> addQuadCovering(double left, double top, double right, double bottom)
    {
        return addMesh(meshOf({worldPointAt(left, bottom), worldPointAt(right, bottom), worldPointAt(right, top),
                               worldPointAt(left, top)},
                              {{1, 2, 3, 4}}));
    }

    static std::vector<std::shared_ptr<SgShape>> shapesIn(const SgComponentSelectionSet& set) { return set.shapes(); }
};
