#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The toasts as others offer them (`NManager`).
class Toasts {
public:
    virtual ~Toasts() = default;

    // {title, desc, icon}: queued and shown one after another (dropped during the tutorial, with the
    // setting off, or repeating the last description within 3 s).
    virtual void create(const nlohmann::json& note);
};

}  // namespace client
