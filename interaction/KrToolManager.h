#pragma once

#include "foundation/KrAbstractObject.h"

#include <memory>
#include <string_view>

class KrMouseManager;
class KrOpenglPresenter;
class KrSelectionManager;
class KrStateManager;
class KrTool;

/// Holds the current tool of a view, switches tools and can return to the
/// previous one; owns the services tools share (the selection, mouse and
/// state managers) and relays their changes as events:
/// "toolChanged" after a switch, "sceneRefreshRequired" when the view must be
/// redrawn, "toolModifiedScene" when a tool changed the scene, and
/// "selectionsChanged" after the selection changed.
///
/// The mouse manager's default release action selects the single object the
/// pick found, with whichever selection manager the tool manager holds then.
class KrToolManager : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view toolChangedEvent = "toolChanged";
    static constexpr std::string_view sceneRefreshRequiredEvent = "sceneRefreshRequired";
    static constexpr std::string_view toolModifiedSceneEvent = "toolModifiedScene";
    static constexpr std::string_view selectionsChangedEvent = "selectionsChanged";

    static std::shared_ptr<KrToolManager> create() { return krNew<KrToolManager>(); }
    /// Makes the selection, mouse and state managers.
    void initialize() override;

    const std::shared_ptr<KrOpenglPresenter>& openglPresenter() const { return openglPresenter_; }
    /// Stores the presenter and hands it to the mouse manager.
    void openglPresenter(std::shared_ptr<KrOpenglPresenter> presenter);
    const std::shared_ptr<KrSelectionManager>& selectionMgr() const { return selectionMgr_; }
    /// Relays the changes of this selection manager from now on (and no
    /// longer those of the one before).
    void selectionMgr(std::shared_ptr<KrSelectionManager> manager);
    const std::shared_ptr<KrMouseManager>& mouseMgr() const { return mouseMgr_; }
    const std::shared_ptr<KrStateManager>& stateMgr() const { return stateMgr_; }
    double uiSensitivity() const { return uiSensitivity_; }
    void uiSensitivity(double factor) { uiSensitivity_ = factor; }

    const std::shared_ptr<KrTool>& currentTool() const { return currentTool_; }
    /// Deactivates the current tool (remembering it when it can be restored),
    /// makes the new one current with its cursor on the view and activates it.
    void currentTool(std::shared_ptr<KrTool> tool);
    const std::shared_ptr<KrTool>& previousTool() const { return previousTool_; }
    /// Deactivates the current tool and activates the previous one again,
    /// which stays remembered; without one no tool is current and the view
    /// shows the standard arrow.
    void restorePreviousTool();

    /// Announces "sceneRefreshRequired".
    void forceRefresh();
    /// Announces "toolModifiedScene", then forceRefresh.
    void notifyDependentsOfChange();
    /// Tells the current tool, forceRefresh, then announces "selectionsChanged".
    void onSelectionsChanged();

private:
    /// Shows the tool's cursor (the standard arrow for none) over the view.
    void showCursorOf(const std::shared_ptr<KrTool>& tool);

    std::shared_ptr<KrOpenglPresenter> openglPresenter_;
    std::shared_ptr<KrTool> currentTool_;
    std::shared_ptr<KrTool> previousTool_;
    std::shared_ptr<KrSelectionManager> selectionMgr_;
    std::shared_ptr<KrMouseManager> mouseMgr_;
    std::shared_ptr<KrStateManager> stateMgr_;
    double uiSensitivity_ = 1.0;
};
