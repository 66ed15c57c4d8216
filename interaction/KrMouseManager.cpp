#include "interaction/KrMouseManager.h"

#include "foundation/KrCallbackInfo.h"
#include "foundation/KrScopeExit.h"
#include "interaction/KrInteractiveTool.h"
#include "interaction/SgComponentSelectionSet.h"
#include "interaction/SgHitDetector.h"
#include "view/KrOpenglPresenter.h"
#include "view/KrOpenglView.h"

#include <algorithm>
#include <utility>

void KrMouseManager::openglPresenter(std::shared_ptr<KrOpenglPresenter> presenter)
{
    const auto self = this->self<KrMouseManager>();
    if (openglPresenter_)
        openglPresenter_->removeEventsTriggeredFor(self);
    openglPresenter_ = std::move(presenter);
    if (!openglPresenter_)
        return;
    openglPresenter_->whenSendTo(KrOpenglPresenter::leftButtonPressedEvent, &KrMouseManager::leftButtonPressedIn, self);
    openglPresenter_->whenSendTo(KrOpenglPresenter::leftButtonPressedMovedEvent,
                                 &KrMouseManager::leftButtonPressedMovedIn, self);
    openglPresenter_->whenSendTo(KrOpenglPresenter::leftButtonReleasedEvent, &KrMouseManager::leftButtonReleasedIn,
                                 self);
}

void KrMouseManager::addObserver(const std::shared_ptr<KrInteractiveTool>& tool)
{
    if (tool)
        observers_.push_back(tool);
}

void KrMouseManager::removeObserver(const KrInteractiveTool& tool)
{
    const auto found =
        std::find_if(observers_.begin(), observers_.end(), [&](const auto& each) { return each.get() == &tool; });
    if (found != observers_.end())
        observers_.erase(found);
}

std::shared_ptr<SgComponentSelectionSet> KrMouseManager::selectionSetAt(const Point2D& windowPoint)
{
    const auto detector = SgHitDetector::create();
    detector->presenter(openglPresenter_);
    detector->pickPoint(windowPoint);
    detector->execute();
    return detector->selectionSet();
}

void KrMouseManager::leftButtonPressedIn(const std::shared_ptr<KrOpenglPresenter>& presenter,
                                         const platform::MouseEvent& event)
{
    // Without the capture the drag still works while the pointer stays over the view.
    if (!presenter->view()->setCapture())
        presenter->view()->releaseCapture();
    const auto set = selectionSetAt({event.x, event.y});
    // A press without a release before it (the release went to another
    // window): the drag under way is stopped where this press is.
    if (const auto unfinished = std::exchange(activeObserver_, nullptr))
        unfinished->leftButtonReleasedOver(set, event);
    if (set->notEmpty())
        triggerWith(shapeTouchedEvent, std::make_shared<KrCallbackInfo>(set));
    // A copy: a listener or a tool may change the observers while they are asked.
    const Observers observers = observers_;
    for (const auto& observer : observers) {
        if (observer->leftButtonPressedOn(set, event)) {
            activeObserver_ = observer;
            return;
        }
    }
}

void KrMouseManager::leftButtonPressedMovedIn(const std::shared_ptr<KrOpenglPresenter>&,
                                              const platform::MouseEvent& event)
{
    if (activeObserver_)
        activeObserver_->leftButtonPressedMoved(event);
}

void KrMouseManager::leftButtonReleasedIn(const std::shared_ptr<KrOpenglPresenter>& presenter,
                                          const platform::MouseEvent& event)
{
    presenter->view()->releaseCapture();
    const KrScopeExit idle{[this] { activeObserver_.reset(); }};
    const auto set = selectionSetAt({event.x, event.y});
    const auto observer = activeObserver_;
    const bool handled = observer && observer->leftButtonReleasedOver(set, event);
    if (!handled && defaultButtonReleasedBlock_)
        defaultButtonReleasedBlock_(set, event);
}
