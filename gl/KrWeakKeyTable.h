#pragma once

#include <map>
#include <memory>

/// A table from objects to values that holds its keys weakly and its values
/// strongly: the entry of a discarded key can no longer be found, and its
/// value is released the next time the table is changed.
template <class Key, class Value>
class KrWeakKeyTable {
public:
    /// The value of `key`, or the empty value when it has none.
    Value at(const std::shared_ptr<Key>& key) const
    {
        const auto found = entries_.find(key);
        return found == entries_.end() ? Value{} : found->second;
    }

    void atPut(const std::shared_ptr<Key>& key, Value value)
    {
        dropDiscardedKeys();
        entries_.insert_or_assign(std::weak_ptr<Key>(key), std::move(value));
    }

    /// Removes the entry of `key`; nothing happens when it has none.
    void remove(const std::shared_ptr<Key>& key)
    {
        dropDiscardedKeys();
        entries_.erase(std::weak_ptr<Key>(key));
    }

    /// Forgets every entry at once.
    void clear() { entries_.clear(); }

private:
    void dropDiscardedKeys()
    {
        std::erase_if(entries_, [](const auto& entry) { return entry.first.expired(); });
    }

    // Ordered by ownership, not by address: a discarded key's entry never
    // matches a new object that happens to live at the same address.
    std::map<std::weak_ptr<Key>, Value, std::owner_less<std::weak_ptr<Key>>> entries_;
};
