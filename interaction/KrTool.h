#pragma once

#include "foundation/KrAbstractObject.h"
#include "interaction/KrMemento.h"
#include "platform/gui/CursorImage.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class KrMouseManager;
class KrOpenglPresenter;
class KrSelectionManager;
class KrStateManager;
class KrToolManager;
class SgDefaultWorld;

/// A mode of mouse interaction with the view, made current by a tool
/// manager. The base tool takes no part in mouse dragging; it records a
/// manipulation as a memento between saveInitialState and saveFinalState,
/// with the state and the way back that a subclass supplies.
///
/// Announces "deactivated" with itself when it stops being the current tool,
/// and then forgets every subscription to its events, so that listeners of
/// one activation do not carry over to the next.
class KrTool : public KrAbstractObject {
public:
    /// The events it announces.
    static constexpr std::string_view deactivatedEvent = "deactivated";

    static std::shared_ptr<KrTool> create() { return krNew<KrTool>(); }

    static std::string defaultDescription() { return "Tool with undefined description"; }
    /// The description; the default one until another is set.
    std::string description() const { return description_.value_or(defaultDescription()); }
    void description(std::string text) { description_ = std::move(text); }
    std::string displayString() const { return description(); }
    /// A name for the owner's use; the tool does not read it.
    const std::string& name() const { return name_; }
    void name(std::string value) { name_ = std::move(value); }

    /// The tool manager it works for, set when it is made current; null when
    /// there is none (or it has gone).
    std::shared_ptr<KrToolManager> toolMgr() const { return toolMgr_.lock(); }
    void toolMgr(const std::shared_ptr<KrToolManager>& manager) { toolMgr_ = manager; }

    /// The cursor over the view while the tool is current; none is the
    /// standard arrow.
    virtual std::shared_ptr<const platform::CursorImage> cursor() { return nullptr; }
    std::shared_ptr<const platform::CursorImage> icon() { return cursor(); }
    /// Whether the manager may return to this tool later.
    virtual bool canBeRestored() const { return true; }

    // What the tool manager holds; each fails when the tool has no manager.
    std::shared_ptr<KrOpenglPresenter> presenter() const;
    /// The presenter's world.
    std::shared_ptr<SgDefaultWorld> model() const;
    std::shared_ptr<KrMouseManager> mouseMgr() const;
    std::shared_ptr<KrSelectionManager> selectionMgr() const;
    std::shared_ptr<KrStateManager> stateMgr() const;
    double uiSensitivity() const;

    /// The tool became current: onSelectionsChanged.
    virtual void onActivated();
    /// The tool stopped being current: announces "deactivated", then forgets
    /// the subscriptions to its events.
    virtual void onDeactivated();
    /// The selection changed while the tool is current; nothing here.
    virtual void onSelectionsChanged() {}
    /// Asks the tool manager for the tool it had before.
    void restorePreviousTool();
    /// Asks the tool manager to announce that the tool changed the scene.
    void notifyDependentsOfChange();

    /// Set when a manipulation changed the scene, so that it is recorded;
    /// cleared at every press.
    bool modified() const { return modified_; }
    void modified(bool flag) { modified_ = flag; }
    /// The memento of the last manipulation begun, or none.
    const std::shared_ptr<KrMemento>& memento() const { return memento_; }

    /// The state an undo or redo would put back; none here.
    virtual std::any currentMementoStateData() { return {}; }
    /// What puts such a state back; none here.
    virtual KrMemento::StateRestoreBlock mementoStateBlock() { return {}; }
    /// Begins a memento: the description, the present state and the way back.
    void saveInitialState();
    /// Completes the memento begun with the present state and hands it to the
    /// state manager; fails with "no manipulation begun" when none was begun.
    void saveFinalState();

private:
    /// The tool manager, or an error naming the tool.
    std::shared_ptr<KrToolManager> requireToolMgr() const;

    std::string name_;
    std::weak_ptr<KrToolManager> toolMgr_;
    std::optional<std::string> description_;
    bool modified_ = false;
    std::shared_ptr<KrMemento> memento_;
};
