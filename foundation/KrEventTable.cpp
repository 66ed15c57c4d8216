/*
 * Keeps each event's subscriptions in slots and delivers triggers to them in slot order. Removal
 * clears a subscription's active flag and empties its slot, or drops the whole event, while
 * trigger() works on a snapshot, so handlers may change the table during a dispatch. Targets are
 * held weakly: slots of expired ones are freed by trigger() or reused by add().
 */
#include "foundation/KrEventTable.h"

#include <algorithm>

namespace {
// Compares ownership rather than addresses, so it still tells targets apart after they have
// expired, when lock() would give null for both.
bool sameTarget(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}
}

bool KrEventTable::isLive(const std::shared_ptr<KrEventSubscription>& slot)
{
    return slot && slot->active && !slot->target.expired();
}

void KrEventTable::add(std::string_view event, std::shared_ptr<KrEventSubscription> subscription)
{
    auto found = events_.find(event);
    if (found == events_.end())
        found = events_.emplace(std::string(event), Slots{}).first;
    Slots& slots = found->second;

    for (const auto& slot : slots) {
        if (isLive(slot) && slot->operationKey == subscription->operationKey
            && sameTarget(slot->target, subscription->target))
            return;
    }
    // Reusing a slot means call order isn't always subscription order: with slots A, B, C,
    // removing B and adding D gives A, D, C, so D is called before C.
    auto freeSlot = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !isLive(slot); });
    if (freeSlot != slots.end())
        *freeSlot = std::move(subscription);
    else
        slots.push_back(std::move(subscription));
}

void KrEventTable::trigger(std::string_view event, const Arguments& arguments)
{
    auto found = events_.find(event);
    if (found == events_.end())
        return;
    // The copy keeps the subscriptions alive and the loop valid even if a handler grows the slots
    // or erases the event; `found` must not be used after this.
    const Slots snapshot = found->second;
    bool sawDiscardedTarget = false;
    for (const auto& subscription : snapshot) {
        if (!subscription || !subscription->active)
            continue;
        if (subscription->target.expired()) {
            freeSlot(event, subscription);
            sawDiscardedTarget = true;
            continue;
        }
        subscription->deliver(arguments);
    }
    if (sawDiscardedTarget)
        dropEventIfEmpty(event);
}

void KrEventTable::removeSubscriptionsFor(const std::weak_ptr<const void>& target)
{
    for (auto& [event, slots] : events_) {
        for (auto& slot : slots) {
            if (slot && sameTarget(slot->target, target)) {
                // The flag must be cleared before the slot lets go, because a running trigger()
                // may still hold this subscription in its snapshot.
                slot->active = false;
                slot.reset();
            }
        }
    }
    std::erase_if(events_, [](const auto& entry) {
        return std::none_of(entry.second.begin(), entry.second.end(), isLive);
    });
}

void KrEventTable::removeAll()
{
    for (auto& [event, slots] : events_) {
        for (auto& slot : slots) {
            if (slot)
                slot->active = false;
        }
    }
    events_.clear();
}

bool KrEventTable::isEmpty() const
{
    return std::all_of(events_.begin(), events_.end(), [](const auto& entry) {
        return std::none_of(entry.second.begin(), entry.second.end(), isLive);
    });
}

std::size_t KrEventTable::subscriptionCount(std::string_view event) const
{
    auto found = events_.find(event);
    if (found == events_.end())
        return 0;
    return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(), isLive));
}

void KrEventTable::freeSlot(std::string_view event, const std::shared_ptr<KrEventSubscription>& subscription)
{
    // Looked up anew, since a handler may have erased the event since the dispatch began.
    auto found = events_.find(event);
    if (found == events_.end())
        return;
    // The slot is emptied, not erased, so the others keep their places.
    std::replace(found->second.begin(), found->second.end(), subscription, std::shared_ptr<KrEventSubscription>());
}

void KrEventTable::dropEventIfEmpty(std::string_view event)
{
    auto found = events_.find(event);
    if (found != events_.end() && std::none_of(found->second.begin(), found->second.end(), isLive))
        events_.erase(found);
}
