#pragma once

#include "math/Point2D.h"

#include <functional>
#include <iterator>
#include <optional>
#include <ranges>

// Generic queries over collections. Each answers nothing for an empty
// collection; among equal candidates the first in iteration order wins.

/// Walks the elements keeping a best one: the first element, replaced by each
/// later element for which `better(element, best)` answers true.
template <std::ranges::input_range Range, class Predicate>
auto krSelectElement(Range&& elements, Predicate better) -> std::optional<std::ranges::range_value_t<Range>>
{
    std::optional<std::ranges::range_value_t<Range>> best;
    for (auto&& element : elements) {
        if (!best || std::invoke(better, element, *best))
            best = element;
    }
    return best;
}

/// The element that `query` answers the greatest value for.
template <std::ranges::input_range Range, class Query>
auto krMaxUsing(Range&& elements, Query query)
{
    return krSelectElement(elements, [&](const auto& element, const auto& best) {
        return std::invoke(query, element) > std::invoke(query, best);
    });
}

/// The element that `query` answers the least value for.
template <std::ranges::input_range Range, class Query>
auto krMinUsing(Range&& elements, Query query)
{
    return krSelectElement(elements, [&](const auto& element, const auto& best) {
        return std::invoke(query, element) < std::invoke(query, best);
    });
}

/// The rectangle from the least to the greatest coordinates of the points;
/// the points must not be empty.
template <std::ranges::input_range Range>
KrRectangle krEnclosingPoints(Range&& points)
{
    const auto x = &Point2D::x;
    const auto y = &Point2D::y;
    return {{krMinUsing(points, x)->x, krMinUsing(points, y)->y}, {krMaxUsing(points, x)->x, krMaxUsing(points, y)->y}};
}
