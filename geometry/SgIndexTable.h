#pragma once

// Tables of configuration entries keyed by component index, which exist only
// while they hold an entry: the first entry creates the table, removing the
// last one drops it.

#include <map>
#include <optional>

namespace sg_index_table {

template <class Value>
using Table = std::optional<std::map<int, Value>>;

/// The entry at `index`, or an empty value when there is none.
template <class Value>
std::optional<Value> entryAt(const Table<Value>& table, int index)
{
    if (!table)
        return std::nullopt;
    const auto found = table->find(index);
    return found == table->end() ? std::nullopt : std::optional<Value>(found->second);
}

template <class Value>
void store(Table<Value>& table, int index, Value value)
{
    if (!table)
        table.emplace();
    table->insert_or_assign(index, std::move(value));
}

/// Removes the entry if there is one; an emptied table is dropped.
template <class Value>
void remove(Table<Value>& table, int index)
{
    if (!table)
        return;
    table->erase(index);
    if (table->empty())
        table.reset();
}

} // namespace sg_index_table
