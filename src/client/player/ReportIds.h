#pragma once
#include "client/player/GameIds.h"

namespace client::ids {

// Reports: the type (a number on the wire, sometimes as text) and the result (text, "8.1" and "8.2"
// among them), each also the stem of its text key ("reportsTile" + type, "reportsResult" + result).
namespace report {
inline constexpr int singleAttack = 1, allianceAttack = 2, resourceHelp = 3, unitsHelp = 4, gathering = 5,
                     armyReturns = 6, marchCanceled = 7, scouting = 8, monsterCamp = 9;
namespace result {
inline constexpr const char* defeat = "0";
inline constexpr const char* win = "1";
inline constexpr const char* helpDelivered = "2";
inline constexpr const char* helpArrived = "3";
inline constexpr const char* armyReturns = "4";
inline constexpr const char* ally = "5";
inline constexpr const char* targetDisappeared = "6";
inline constexpr const char* underTheDome = "7";
inline constexpr const char* marchCanceled = "8";
inline constexpr const char* scouted = "8.1";       // the player scouted
inline constexpr const char* beenScouted = "8.2";   // the player's town was scouted
}  // namespace result
}  // namespace report

// The support account: its messages open no profile.
inline constexpr const char* supportUserId = "1";

}  // namespace client::ids
