#pragma once

#include <functional>
#include <string>

namespace standin {

// What a player is called now: his king's name, as chosen in the lesson or changed by a name item
// since his login. The king book answers it; every book that writes the player's own name into an
// answer (chat lines, mail, reports, marches, the alliance card, war blocks) asks it there.
using PlayerNames = std::function<std::string(const std::string& userId)>;

// The player's name now, or `known` (what his login said) where no king book answers for him.
inline std::string nameOf(const PlayerNames& names, const std::string& userId, const std::string& known) {
    if (names) {
        std::string named = names(userId);
        if (!named.empty()) return named;
    }
    return known;
}

}  // namespace standin
