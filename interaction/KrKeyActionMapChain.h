#pragma once

#include "foundation/KrAbstractObject.h"
#include "interaction/KrKeyActionMap.h"
#include "platform/gui/InputEvents.h"

#include <memory>
#include <vector>

class KrOpenglPresenter;

/// Key action maps in order: a key press from the presenter is offered to
/// each map until one runs an action for it.
class KrKeyActionMapChain : public KrAbstractObject {
public:
    using Maps = std::vector<std::shared_ptr<KrKeyActionMap>>;

    static std::shared_ptr<KrKeyActionMapChain> create() { return krNew<KrKeyActionMapChain>(); }

    /// Appends the map; none, or a map already in the chain, is ignored.
    void addMap(const std::shared_ptr<KrKeyActionMap>& map);
    const Maps& maps() const { return maps_; }

    const std::shared_ptr<KrOpenglPresenter>& presenter() const { return presenter_; }
    /// Stops listening to the previous presenter, then listens to the key
    /// presses of the new one, if any.
    void presenter(std::shared_ptr<KrOpenglPresenter> presenter);

    /// processEvent, unless the chain is disabled.
    void keyPressed(const platform::KeyEvent& event);
    /// Offers the key to each map in order until one answers that it ran an action.
    void processEvent(const platform::KeyEvent& event);

    bool enabled() const { return enabled_; }
    void enable(bool flag) { enabled_ = flag; }
    void enable() { enabled_ = true; }
    void disable() { enabled_ = false; }

private:
    Maps maps_;
    std::shared_ptr<KrOpenglPresenter> presenter_;
    bool enabled_ = true;
};
