/*
 * Keeps one optional parent link and one top flag for each object number; addChild and addTop fill
 * them in, in either order, and check then walks the links upward. The two adders refuse a second
 * listing at once, so a walk never has to choose between parents. Loops and depth depend on links
 * that may still be added, so check belongs after the last of them. Object numbers index the
 * vectors directly and must be below objectCount.
 */
#include "scenefiles/SgSceneTree.h"

#include <cstdlib>

SgSceneTree::SgSceneTree(std::size_t objectCount, int maxDepth, Fail fail)
    : parents_(objectCount), isTop_(objectCount), maxDepth_(maxDepth), fail_(std::move(fail))
{
}

void SgSceneTree::fail(const SgJsonPlace& place, const std::string& problem) const
{
    fail_(place, problem);
    std::abort();  // a fail action always throws
}

void SgSceneTree::addChild(std::size_t parent, std::size_t child, const SgJsonPlace& place)
{
    if (parents_[child])
        fail(place, "object " + std::to_string(child) + " is listed already at " + parents_[child]->place.pointer() +
                        "; a node has one parent");
    if (isTop_[child])
        fail(place, "object " + std::to_string(child) + " is a top node, which has no parent");
    parents_[child] = Link{parent, place};
}

void SgSceneTree::addTop(std::size_t top, const SgJsonPlace& place)
{
    if (isTop_[top])
        fail(place, "object " + std::to_string(top) + " is a top node already");
    if (parents_[top])
        fail(place, "object " + std::to_string(top) + " is listed as a child at " + parents_[top]->place.pointer() +
                        "; a top node has no parent");
    isTop_[top] = true;
}

void SgSceneTree::check() const
{
    // depth[i]: how many nodes lie from object i up to its tree's top, itself
    // included; 0 while unknown. Each walk up stops at a node already known.
    std::vector<int> depth(parents_.size());
    std::vector<bool> onWalk(parents_.size());
    std::vector<std::size_t> walk;
    for (std::size_t start = 0; start < parents_.size(); ++start) {
        walk.clear();
        std::size_t node = start;
        while (depth[node] == 0) {
            // Meeting a node of the current walk again means a loop. It was left through its
            // parent link, so that link and its place exist here.
            if (onWalk[node])
                fail(parents_[node]->place, "object " + std::to_string(node) + " lies below itself");
            onWalk[node] = true;
            walk.push_back(node);
            if (!parents_[node])
                break;
            node = parents_[node]->parent;
        }
        int below = depth[node];  // 0 when the walk ended at a top
        // Unwinds from the highest node down. If object 1 has depth 2 and the walk holds only its
        // child 5, below starts at 2 and object 5 gets 3.
        for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
            onWalk[*it] = false;
            depth[*it] = ++below;
            if (below > maxDepth_)
                fail(parents_[*it]->place,
                     "object " + std::to_string(*it) + " lies deeper than " + std::to_string(maxDepth_) + " levels");
        }
    }
}
