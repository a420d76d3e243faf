#pragma once
#include <nlohmann/json_fwd.hpp>

namespace client {

// Items as others use them (the shop folder installs it).
class Shop {
public:
    virtual ~Shop() = default;

    // The free chest's prize {items: [...]} goes into the player's stores and one prize popup shows it.
    virtual void temporaryChestsUseFunction(const nlohmann::json& result);
};

}  // namespace client
