/*
 * Connects a presenter's key presses to an ordered list of key maps, where the first map that
 * handles a key ends the search. Earlier maps therefore take precedence over later ones.
 */
#include "interaction/KrKeyActionMapChain.h"

#include "view/KrOpenglPresenter.h"

#include <algorithm>

void KrKeyActionMapChain::addMap(const std::shared_ptr<KrKeyActionMap>& map)
{
    if (map && std::find(maps_.begin(), maps_.end(), map) == maps_.end())
        maps_.push_back(map);
}

void KrKeyActionMapChain::presenter(std::shared_ptr<KrOpenglPresenter> presenter)
{
    const auto self = this->self<KrKeyActionMapChain>();
    // Unsubscribing comes before the pointer is replaced; otherwise the old presenter would go on
    // sending its keys here.
    if (presenter_)
        presenter_->removeEventsTriggeredFor(self);
    presenter_ = std::move(presenter);
    if (presenter_)
        presenter_->whenSendTo(KrOpenglPresenter::keyPressedEvent, &KrKeyActionMapChain::keyPressed, self);
}

void KrKeyActionMapChain::keyPressed(const platform::KeyEvent& event)
{
    if (enabled_)
        processEvent(event);
}

void KrKeyActionMapChain::processEvent(const platform::KeyEvent& event)
{
    // A copy: an action may add maps to the chain.
    const Maps maps = maps_;
    for (const auto& map : maps)
        if (map->keyPressed(event))
            return;
}
