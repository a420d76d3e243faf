#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

// The nodes of a map's erased entries, kept for the next entries (up to `Most` of them): a map
// whose entries come and go in steady use (timers armed again, cache entries let go of and taken
// back) allocates no node once it has had as many as it needs at a time. A kept node's value is
// reset at once, so it holds nothing of what it was.
//
//   Entry& entry = spare.at(entries, key);     // found, or made from a kept node
//   it = spare.erase(entries, it);             // erased, its node kept
template <class Map, size_t Most>
class SpareNodes {
public:
    using Node = typename Map::node_type;

    SpareNodes() { nodes_.reserve(Most); }  // the only allocation of its own

    typename Map::mapped_type& at(Map& map, const typename Map::key_type& key) {
        if (auto found = map.find(key); found != map.end()) return found->second;
        if (nodes_.empty()) return map.try_emplace(key).first->second;
        Node node = std::move(nodes_.back());
        nodes_.pop_back();
        node.key() = key;
        return map.insert(std::move(node)).position->second;
    }
    typename Map::iterator erase(Map& map, typename Map::iterator it) {
        auto next = std::next(it);
        keep(map.extract(it));
        return next;
    }
    void erase(Map& map, const typename Map::key_type& key) { keep(map.extract(key)); }
    void keep(Node node) {
        if (!node || nodes_.size() >= Most) return;
        node.mapped() = typename Map::mapped_type{};
        nodes_.push_back(std::move(node));
    }
    size_t size() const { return nodes_.size(); }

private:
    std::vector<Node> nodes_;
};

}  // namespace engine
