#pragma once

#include "interaction/KrTool.h"
#include "platform/gui/InputEvents.h"

#include <memory>
#include <string>

class SgComponentSelectionSet;

/// A tool that takes part in mouse dragging: while it is current it observes
/// the mouse manager, and turns a press it accepts, the moves and the
/// release into a manipulation (start, manipulate, stop). The manipulation
/// is recorded as a memento when it set `modified`; otherwise the release is
/// left to the mouse manager's default action, which selects what is under
/// the pointer. Subclasses fill in the hooks.
///
/// Its cursor is read from the cursor file "rotate.cur" in the system's
/// resource folder each time it is asked for.
class KrInteractiveTool : public KrTool {
public:
    /// The cursor file of interactive tools, in the resource folder.
    static constexpr const char* cursorFileName = "rotate.cur";

    static std::shared_ptr<KrInteractiveTool> create() { return krNew<KrInteractiveTool>(); }

    /// The cursor from the file; when it cannot be read, the standard arrow,
    /// and a warning through KrUnhandledError, once for each problem.
    std::shared_ptr<const platform::CursorImage> cursor() override;

    /// Observes the mouse manager (the base behaviour does not run).
    void onActivated() override;
    /// Stops observing the mouse manager, then the base behaviour.
    void onDeactivated() override;
    void onSelectionsChanged() override {}
    /// Clears `modified`.
    void reset() { modified(false); }

    // What the mouse manager calls.
    /// A press with what the pick found: answers whether the tool takes the drag.
    bool leftButtonPressedOn(const std::shared_ptr<SgComponentSelectionSet>& set, const platform::MouseEvent& event);
    void leftButtonPressedMoved(const platform::MouseEvent& event);
    /// The release with what the pick found there: answers whether the tool
    /// handled it (it did when the manipulation set `modified`).
    bool leftButtonReleasedOver(const std::shared_ptr<SgComponentSelectionSet>& set,
                                const platform::MouseEvent& event);

    // The hooks of a manipulation.
    /// Whether to take a drag that starts with this press; true here.
    virtual bool canAcceptMouseInput(const std::shared_ptr<SgComponentSelectionSet>& set,
                                     const platform::MouseEvent& event);
    /// Begins the memento.
    virtual void mouseManipulateStart(const std::shared_ptr<SgComponentSelectionSet>& set,
                                      const platform::MouseEvent& event);
    virtual void mouseManipulate(const platform::MouseEvent& event);
    virtual void mouseManipulateStop(const std::shared_ptr<SgComponentSelectionSet>& set,
                                     const platform::MouseEvent& event);

    /// The path of the cursor file, found below the resource folder whatever
    /// its case; fails with "no such cursor file" when there is none.
    static std::string cursorFilePath();
};
