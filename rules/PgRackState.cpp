#include "rules/PgRackState.h"

#include <algorithm>

PgRackState PgRackState::newRack(PgGameKind kind)
{
    PgRackState state;
    state.kind = kind;
    const int last = kind == PgGameKind::eightBall ? 15 : 9;
    for (int n = 1; n <= last; ++n)
        state.onTable.insert(n);
    return state;
}

bool PgRackState::isInGroup(int number, PgGroup group)
{
    switch (group) {
    case PgGroup::solids:
        return number >= 1 && number <= 7;
    case PgGroup::stripes:
        return number >= 9 && number <= 15;
    case PgGroup::none:
        break;
    }
    return false;
}

std::set<int> PgRackState::legalTargets() const
{
    if (kind == PgGameKind::nineBall)
        return onTable.empty() ? std::set<int>{} : std::set<int>{*onTable.begin()};
    std::set<int> targets;
    const PgGroup own = groups[static_cast<std::size_t>(shooter)];
    for (const int n : onTable) {
        if (own == PgGroup::none ? n != 8 : isInGroup(n, own))
            targets.insert(n);
    }
    // With the group down only the 8 is left to hit.
    if (targets.empty() && own != PgGroup::none && onTable.contains(8))
        targets.insert(8);
    return targets;
}

std::string nameOf(PgGroup group)
{
    switch (group) {
    case PgGroup::solids:
        return "solids";
    case PgGroup::stripes:
        return "stripes";
    case PgGroup::none:
        break;
    }
    return "";
}

std::string nameOf(PgGameKind kind)
{
    return kind == PgGameKind::eightBall ? "8ball" : "9ball";
}
