#pragma once
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

namespace client {

// An ordered walk over a record: the keys are fixed when the walk is made, the value is looked up in
// the record at each step. A value changed during the walk is therefore seen, and a key removed
// during the walk still comes, with a null value. The record must outlive the walk.
//
//   for (const auto& [key, value] : client::Sort(DATA["units"])) { ... }
//
// Keys are json values: text for an object's keys; a number for an array's positions (1, 2, 3) and for
// every key of client::SortAsNum.
class TableWalk {
public:
    struct Entry {
        nlohmann::json key;
        const nlohmann::json& value;
    };

    // A number key on an object finds the value under the number's plain text form (7 -> "7").
    TableWalk(const nlohmann::json& table, std::vector<nlohmann::json> keys)
        : table_(&table), keys_(std::move(keys)) {}

    class Iterator {
    public:
        Iterator(const TableWalk* walk, std::size_t position) : walk_(walk), position_(position) {}
        Entry operator*() const { return walk_->at(position_); }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return position_ != other.position_; }

    private:
        const TableWalk* walk_;
        std::size_t position_;
    };

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, keys_.size()}; }
    std::size_t size() const { return keys_.size(); }
    const std::vector<nlohmann::json>& keys() const { return keys_; }
    Entry at(std::size_t position) const;

private:
    const nlohmann::json* table_;
    std::vector<nlohmann::json> keys_;
};

}  // namespace client
