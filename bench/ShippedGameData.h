#pragma once
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace bench {

// The game data the client ships, as the benchmarks' logins carry it.
inline nlohmann::json shippedGameData() {
    std::ifstream in(BRENVALE_GAME_DATA, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

}  // namespace bench
