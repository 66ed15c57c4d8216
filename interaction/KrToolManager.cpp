#include "interaction/KrToolManager.h"

#include "interaction/KrMouseManager.h"
#include "interaction/KrSelectionManager.h"
#include "interaction/KrStateManager.h"
#include "interaction/KrTool.h"
#include "scene/SgDefaultWorld.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"

void KrToolManager::initialize()
{
    selectionMgr(KrSelectionManager::create());
    mouseMgr_ = KrMouseManager::create();
    // Whichever selection manager the tool manager holds at the release.
    mouseMgr_->defaultButtonReleasedBlock(
        [weakSelf = std::weak_ptr<KrToolManager>(self<KrToolManager>())](
            const std::shared_ptr<SgComponentSelectionSet>& set, const platform::MouseEvent&) {
            if (const auto self = weakSelf.lock(); self && set)
                self->selectionMgr()->selectSingleObjectIn(*set);
        });
    stateMgr_ = krNew<KrStateManager>();
}

void KrToolManager::openglPresenter(std::shared_ptr<KrOpenglPresenter> presenter)
{
    openglPresenter_ = std::move(presenter);
    mouseMgr_->openglPresenter(openglPresenter_);
}

void KrToolManager::selectionMgr(std::shared_ptr<KrSelectionManager> manager)
{
    const auto self = this->self<KrToolManager>();
    if (selectionMgr_)
        selectionMgr_->removeEventsTriggeredFor(self);
    selectionMgr_ = std::move(manager);
    if (selectionMgr_)
        selectionMgr_->whenSendTo(KrSelectionManager::selectionsChangedEvent, &KrToolManager::onSelectionsChanged,
                                  self);
}

void KrToolManager::showCursorOf(const std::shared_ptr<KrTool>& tool)
{
    if (openglPresenter_)
        openglPresenter_->view()->cursor(tool ? tool->cursor() : nullptr);
}

void KrToolManager::currentTool(std::shared_ptr<KrTool> tool)
{
    if (currentTool_) {
        if (currentTool_->canBeRestored())
            previousTool_ = currentTool_;
        currentTool_->onDeactivated();
    }
    currentTool_ = std::move(tool);
    showCursorOf(currentTool_);
    if (currentTool_) {
        currentTool_->toolMgr(self<KrToolManager>());
        currentTool_->onActivated();
    }
    trigger(toolChangedEvent);
    forceRefresh();
}

void KrToolManager::restorePreviousTool()
{
    if (currentTool_)
        currentTool_->onDeactivated();
    if (previousTool_ && previousTool_->canBeRestored()) {
        currentTool_ = previousTool_;
        showCursorOf(currentTool_);
        currentTool_->onActivated();
    } else {
        currentTool_.reset();
        showCursorOf(nullptr);
    }
    if (openglPresenter_ && openglPresenter_->model())
        openglPresenter_->model()->sceneChanged();
    trigger(toolChangedEvent);
}

void KrToolManager::forceRefresh()
{
    trigger(sceneRefreshRequiredEvent);
}

void KrToolManager::notifyDependentsOfChange()
{
    trigger(toolModifiedSceneEvent);
    forceRefresh();
}

void KrToolManager::onSelectionsChanged()
{
    if (currentTool_)
        currentTool_->onSelectionsChanged();
    forceRefresh();
    trigger(selectionsChangedEvent);
}
