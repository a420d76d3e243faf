#include "client/uikit/WindowCover.h"

#include <algorithm>

#include "client/Globals.h"

namespace client {

namespace {
struct Covered {
    engine::Handle<engine::Group> group;
    int covers = 0;
};
// The groups a window may cover, each with the number of shown windows over it.
std::vector<Covered>& coverable() {
    static auto* groups = new std::vector<Covered>;  // outlives any screen torn down at exit
    return *groups;
}

Covered& entryOf(const engine::Handle<engine::Group>& group) {
    auto& groups = coverable();
    std::erase_if(groups, [](const Covered& entry) { return !entry.group.alive(); });
    for (Covered& entry : groups)
        if (entry.group.get() == group.get()) return entry;
    return groups.emplace_back(Covered{group, 0});
}

// The chain from the root down to `node`.
std::vector<const engine::DisplayObject*> lineage(const engine::DisplayObject& node) {
    std::vector<const engine::DisplayObject*> chain;
    for (const engine::DisplayObject* at = &node; at; at = at->parent()) chain.push_back(at);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

// Whether `a` is painted before `b` and is not one of its ancestors or descendants.
bool paintsBefore(const engine::DisplayObject& a, const engine::DisplayObject& b) {
    const auto first = lineage(a), second = lineage(b);
    if (first.front() != second.front()) return false;  // not on one tree
    size_t depth = 0;
    while (depth < first.size() && depth < second.size() && first[depth] == second[depth]) ++depth;
    if (depth == first.size() || depth == second.size()) return false;
    const auto* parent = static_cast<const engine::Group*>(first[depth - 1]);
    return parent->indexOf(first[depth]) < parent->indexOf(second[depth]);
}
}  // namespace

WindowCover::WindowCover(const engine::DisplayObject& frame, int layer) {
    std::vector<engine::Handle<engine::Group>> under;
    for (int below = 0; below < layer && below < int(globalGroup.size()); ++below)
        if (globalGroup[below].alive()) under.push_back(globalGroup[below]);
    for (const Covered& entry : coverable())
        if (entry.group.alive() && paintsBefore(*entry.group, frame) &&
            std::find(under.begin(), under.end(), entry.group) == under.end())
            under.push_back(entry.group);
    for (auto& group : under) {
        Covered& entry = entryOf(group);
        if (entry.covers++ == 0) group->isVisible = false;
        covered_.push_back(group);
    }
}

WindowCover::~WindowCover() {
    for (auto& group : covered_) {
        if (!group.alive()) continue;
        Covered& entry = entryOf(group);
        if (entry.covers > 0 && --entry.covers == 0) group->isVisible = true;
    }
}

void WindowCover::beneath(const engine::Handle<engine::Group>& group) {
    if (group.alive()) entryOf(group);
}

}  // namespace client
