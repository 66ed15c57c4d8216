#pragma once

// Tools that write down what they are told, for the tool and mouse tests.

#include "interaction/KrInteractiveTool.h"
#include "interaction/SgComponentSelectionSet.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A plain tool with a cursor of its own, recording its activations.
class RecordingTool : public KrTool {
public:
    RecordingTool(std::vector<std::string>& log, std::string tag, bool restorable = true)
        : log_(log), tag_(std::move(tag)), restorable_(restorable),
          cursor_(std::make_shared<const platform::CursorImage>(
              platform::CursorImage{1, 1, 0, 0, {std::uint8_t(tag_.front()), 0, 0, 255}}))
    {
    }

    std::shared_ptr<const platform::CursorImage> cursor() override { return cursor_; }
    bool canBeRestored() const override { return restorable_; }
    void onActivated() override
    {
        log_.push_back(tag_ + " activated");
        KrTool::onActivated();
    }
    void onDeactivated() override
    {
        log_.push_back(tag_ + " deactivated");
        KrTool::onDeactivated();
    }
    void onSelectionsChanged() override { log_.push_back(tag_ + " saw the selection change"); }

private:
    std::vector<std::string>& log_;
    std::string tag_;
    bool restorable_;
    std::shared_ptr<const platform::CursorImage> cursor_;
};

/// An interactive tool that records the steps of its manipulations; it may
/// refuse presses, and may report that it changed the scene.
class RecordingDragTool : public KrInteractiveTool {
public:
    RecordingDragTool(std::vector<std::string>& log, std::string tag, bool accepts = true)
        : log_(log), tag_(std::move(tag)), accepts_(accepts)
    {
    }

    bool canAcceptMouseInput(const std::shared_ptr<SgComponentSelectionSet>& set,
                             const platform::MouseEvent&) override
    {
        log_.push_back(tag_ + " offered " + (set->isEmpty() ? "nothing" : "something"));
        return accepts_;
    }
    void mouseManipulateStart(const std::shared_ptr<SgComponentSelectionSet>& set,
                              const platform::MouseEvent& event) override
    {
        log_.push_back(tag_ + " start at " + position(event));
        KrInteractiveTool::mouseManipulateStart(set, event);
    }
    void mouseManipulate(const platform::MouseEvent& event) override
    {
        log_.push_back(tag_ + " drag to " + position(event));
        if (onDrag)
            onDrag(event);
    }
    void mouseManipulateStop(const std::shared_ptr<SgComponentSelectionSet>& set,
                             const platform::MouseEvent& event) override
    {
        log_.push_back(tag_ + " stop over " + (set->isEmpty() ? "nothing" : "something") + " at " + position(event));
        if (changesTheScene)
            modified(true);
    }

    std::function<void(const platform::MouseEvent&)> onDrag;
    bool changesTheScene = false;

private:
    static std::string position(const platform::MouseEvent& event)
    {
        return std::to_string(int(event.x)) + "," + std::to_string(int(event.y));
    }

    std::vector<std::string>& log_;
    std::string tag_;
    bool accepts_;
};

inline platform::MouseEvent leftButtonAt(double x, double y, bool held = true)
{
    platform::MouseEvent event;
    event.x = x;
    event.y = y;
    event.button = platform::MouseButton::left;
    event.leftButton = held;
    return event;
}
