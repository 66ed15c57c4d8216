#pragma once

#include "foundation/KrAbstractObject.h"
#include "math/Point2D.h"
#include "platform/gui/InputEvents.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class KrInteractiveTool;
class KrOpenglPresenter;
class SgComponentSelectionSet;

/// Handles the left mouse button over a presenter's view. At a press it
/// captures the mouse, picks what lies under the pointer, announces
/// "shapeTouched" when something was found (with a KrCallbackInfo whose data
/// is the selection set), and offers the press to its observers in the
/// order they registered: the first that accepts takes the drag, receiving
/// the moves and the release. At the release it picks again, and runs the
/// default release action with what it found unless the observer that took
/// the drag says it handled the release.
class KrMouseManager : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view shapeTouchedEvent = "shapeTouched";

    using Observers = std::vector<std::shared_ptr<KrInteractiveTool>>;
    using ReleaseAction =
        std::function<void(const std::shared_ptr<SgComponentSelectionSet>& set, const platform::MouseEvent& event)>;

    static std::shared_ptr<KrMouseManager> create() { return krNew<KrMouseManager>(); }

    const std::shared_ptr<KrOpenglPresenter>& openglPresenter() const { return openglPresenter_; }
    /// Handles the left button over this presenter's view, and no other.
    void openglPresenter(std::shared_ptr<KrOpenglPresenter> presenter);

    /// Appends the tool: a tool added twice is offered presses twice.
    void addObserver(const std::shared_ptr<KrInteractiveTool>& tool);
    /// Removes the tool's first entry, if it has one.
    void removeObserver(const KrInteractiveTool& tool);
    const Observers& observers() const { return observers_; }
    /// The observer that took the present drag, or none.
    const std::shared_ptr<KrInteractiveTool>& activeObserver() const { return activeObserver_; }
    /// Run at a release no observer handled, with what the pick found there.
    void defaultButtonReleasedBlock(ReleaseAction action) { defaultButtonReleasedBlock_ = std::move(action); }

    /// What lies under the window point (pixels from the top left) of the presenter's view.
    std::shared_ptr<SgComponentSelectionSet> selectionSetAt(const Point2D& windowPoint);

    // The presenter's events.
    void leftButtonPressedIn(const std::shared_ptr<KrOpenglPresenter>& presenter, const platform::MouseEvent& event);
    void leftButtonPressedMovedIn(const std::shared_ptr<KrOpenglPresenter>& presenter,
                                  const platform::MouseEvent& event);
    void leftButtonReleasedIn(const std::shared_ptr<KrOpenglPresenter>& presenter, const platform::MouseEvent& event);

private:
    std::shared_ptr<KrOpenglPresenter> openglPresenter_;
    Observers observers_;
    std::shared_ptr<KrInteractiveTool> activeObserver_;
    ReleaseAction defaultButtonReleasedBlock_;
};
