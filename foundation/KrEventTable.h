#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// One subscription to an event: a weakly held target and the call that
/// delivers the event's arguments to it.
struct KrEventSubscription {
    using Arguments = std::vector<std::any>;

    std::weak_ptr<const void> target;
    /// Identifies the subscribed operation, so that a repeated subscription
    /// of the same operation to the same target is recognised.
    std::string operationKey;
    std::function<void(const Arguments&)> deliver;
    /// Cleared when the subscription is removed, so that a dispatch already
    /// under way skips it.
    bool active = true;
};

/// A publisher's subscriptions, one ordered list of slots per event. A slot is
/// free when it was never filled again after a removal or when its target has
/// been discarded; a new subscription takes the first free slot.
class KrEventTable {
public:
    using Arguments = KrEventSubscription::Arguments;

    /// Adds the subscription unless the event already has one with the same
    /// operation and the identical target.
    void add(std::string_view event, std::shared_ptr<KrEventSubscription> subscription);
    /// Calls the event's live subscriptions in slot order. Subscriptions added
    /// or removed by a handler take effect for later triggers; a removed one is
    /// not called even within the current dispatch.
    void trigger(std::string_view event, const Arguments& arguments);
    void removeSubscriptionsFor(const std::weak_ptr<const void>& target);
    void removeAll();

    bool isEmpty() const;
    /// The number of live subscriptions of an event.
    std::size_t subscriptionCount(std::string_view event) const;

private:
    using Slots = std::vector<std::shared_ptr<KrEventSubscription>>;

    static bool isLive(const std::shared_ptr<KrEventSubscription>& slot);
    void freeSlot(std::string_view event, const std::shared_ptr<KrEventSubscription>& subscription);
    void dropEventIfEmpty(std::string_view event);

    std::map<std::string, Slots, std::less<>> events_;
};
