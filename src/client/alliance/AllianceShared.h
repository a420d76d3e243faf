#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "engine/display/Text.h"

// What the alliance's answers and screens share: the player record's alliance part and the few
// neighbours every one of them reaches.
namespace client {
class UserClass;
}

namespace client::alliance {

// USER.alliance; throws when there is no player record.
nlohmann::json& allianceRecord();
// The alliance part of the record an answer settled.
nlohmann::json& allianceRecord(UserClass& player);
// USER.userId as text ("" without a player record).
std::string ownUserId();
// The player's rank (0 outside an alliance).
double ownRank();
bool inAlliance();

// An OK popup with a title and a text (already translated).
void okPopup(const std::string& title, const std::string& question);
// A toast; the icon defaults to the alliance's.
void toast(const std::string& title, const std::string& desc,
           const std::string& icon = "images/notifications/icons/11.png");
void busyOverlay(bool shown);
// The menu closed, then the alliance screen opened again 500 ms later behind the busy overlay, so it
// is built for the player's new standing.
void reopenAllianceScreen();
// The header's help button and the alliance badges, after the help requests or the join requests changed.
void refreshHelpCounts();
// A row's text kept on its one line: its size shrinks until the line holds it.
void fitOnOneLine(const engine::Handle<engine::Text>& text);
// The records of a list answer (an event may send one record where a list is expected).
std::vector<nlohmann::json> entriesOf(const nlohmann::json& p);

}  // namespace client::alliance
