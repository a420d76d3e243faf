#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The toast queue as others use it (`NManager`).
class Toasts {
public:
    virtual ~Toasts() = default;

    // A toast {title, desc, icon}: shown after the ones already waiting.
    virtual void create(const nlohmann::json& toast);
};

}  // namespace client
