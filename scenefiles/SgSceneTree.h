#pragma once

#include "scenefiles/SgJsonPlace.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The parent links that the children lists of a scene file make, checked
/// before any child is attached, so that the nodes read form trees that can
/// be attached and discarded safely: each node is listed at most once, a top
/// node is no one's child, no node lies below itself, and no tree is deeper
/// than a limit (groups free their children recursively). The writer checks
/// what it writes the same way.
class SgSceneTree {
public:
    /// Reports a fault at a place; it does not return.
    using Fail = std::function<void(const SgJsonPlace&, const std::string&)>;

    SgSceneTree(std::size_t objectCount, int maxDepth, Fail fail);

    /// Object `child` is listed at `place` among the children of `parent`.
    void addChild(std::size_t parent, std::size_t child, const SgJsonPlace& place);
    /// Object `top` is listed at `place` among the top nodes.
    void addTop(std::size_t top, const SgJsonPlace& place);
    /// Checks the links for loops and depth.
    void check() const;

private:
    struct Link {
        std::size_t parent;
        SgJsonPlace place;
    };

    [[noreturn]] void fail(const SgJsonPlace& place, const std::string& problem) const;

    std::vector<std::optional<Link>> parents_;
    std::vector<bool> isTop_;
    int maxDepth_;
    Fail fail_;
};
