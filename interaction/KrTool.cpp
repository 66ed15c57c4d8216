#include "interaction/KrTool.h"

#include "foundation/KrError.h"
#include "interaction/KrStateManager.h"
#include "interaction/KrToolManager.h"
#include "view/KrOpenglPresenter.h"

std::shared_ptr<KrToolManager> KrTool::requireToolMgr() const
{
    auto manager = toolMgr();
    if (!manager)
        throw KrError("tool has no tool manager", description());
    return manager;
}

std::shared_ptr<KrOpenglPresenter> KrTool::presenter() const
{
    return requireToolMgr()->openglPresenter();
}

std::shared_ptr<SgDefaultWorld> KrTool::model() const
{
    const auto shown = presenter();
    return shown ? shown->model() : nullptr;
}

std::shared_ptr<KrMouseManager> KrTool::mouseMgr() const
{
    return requireToolMgr()->mouseMgr();
}

std::shared_ptr<KrSelectionManager> KrTool::selectionMgr() const
{
    return requireToolMgr()->selectionMgr();
}

std::shared_ptr<KrStateManager> KrTool::stateMgr() const
{
    return requireToolMgr()->stateMgr();
}

double KrTool::uiSensitivity() const
{
    return requireToolMgr()->uiSensitivity();
}

void KrTool::onActivated()
{
    onSelectionsChanged();
}

void KrTool::onDeactivated()
{
    triggerWith(deactivatedEvent, shared_from_this());
    removeAllEventsTriggered();
}

void KrTool::restorePreviousTool()
{
    requireToolMgr()->restorePreviousTool();
}

void KrTool::notifyDependentsOfChange()
{
    requireToolMgr()->notifyDependentsOfChange();
}

void KrTool::saveInitialState()
{
    memento_ = krNew<KrMemento>();
    memento_->description(description());
    memento_->initialStateData(currentMementoStateData());
    memento_->stateRestoreBlock(mementoStateBlock());
}

void KrTool::saveFinalState()
{
    if (!memento_)
        throw KrError("no manipulation begun", description() + " has no memento to complete");
    memento_->finalStateData(currentMementoStateData());
    stateMgr()->addMemento(memento_);
}
