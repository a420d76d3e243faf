#pragma once
#include <nlohmann/json.hpp>

namespace client {

// The guided tutorial as others use it (`TM`).
class Tutorial {
public:
    virtual ~Tutorial() = default;

    // The login answer's `loginUnique` check while the tutorial runs.
    virtual void checkLoginUnique(nlohmann::json& p);
};

}  // namespace client
