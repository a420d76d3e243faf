#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the town's own building menus show (the castle and its crystals, the resource buildings and
// the bell, the alliance house), decided from the player record and the game data as plain values.
// `user` is USER's server-filled record, `data` the game data.
namespace client::town {

// --- castle ---------------------------------------------------------------------------------------

// An info row {name, value}: the label's text key ("unitsAvailable:") and what follows it.
struct InfoRow {
    std::string name;
    std::string value;
};
struct CastleInfo {
    std::vector<InfoRow> unitsInfo;
    std::map<std::string, std::vector<InfoRow>> resourcesInfo;  // by resource id "1".."5"
};
// The units that eat food, their carrying capacity and their food per hour, as the player record's
// getActiveUnitsCountCapacityFoodSpend answers: {unitsAvailable, availableCapacity, expendFood}.
struct ArmyFood {
    double unitsAvailable = 0, availableCapacity = 0, expendFood = 0;
    static ArmyFood from(const nlohmann::json& answer);
};
// `castleLevel` is the castle menu's level; `attackBlockConstant` the server's `attackBlockCount`.
CastleInfo getInfo(const nlohmann::json& user, const nlohmann::json& data, const std::string& castleLevel,
                   double attackBlockConstant, const ArmyFood& army);
// The units window's rows per unit id: available, defence, help and hospital counts. Later records
// of one unit id replace the defence and hospital counts of earlier ones.
struct UnitRows {
    std::map<std::string, double> available, defence, help, hospital;
};
// `playerId` tells allied units (another owner) from the player's own.
UnitRows unitRows(const nlohmann::json& user, const nlohmann::json& data, const nlohmann::json& playerId);
// The sum per bonus key of the worn crystals' bonuses at their levels.
std::map<std::string, double> wornCrystalBonuses(const nlohmann::json& user, const nlohmann::json& data);

// --- crystals -------------------------------------------------------------------------------------

// A slot is open when every building it needs stands at the level it needs; a locked slot's popup
// names the last of them.
bool slotOpen(const nlohmann::json& slot, const nlohmann::json& user);
// The key of the first crystal record worn in `slotId`; "0" when none.
std::string getUserCrystalIdBySlotId(const nlohmann::json& user, const std::string& slotId);
// The tiles of a slot window: the crystal worn there first, then every other one by level
// (highest first) and id.
std::vector<std::string> slotWindowCrystals(const nlohmann::json& user, const std::string& slotId);
// The three buttons of a slot window for the selected crystal.
struct SlotButtons {
    bool onCloth = false, offCrystalFree = false, offClothWithItem = false;
};
SlotButtons slotButtons(const nlohmann::json& user, const std::string& slotId, const std::string& selected);
// What wearing the selected crystal would change in one bonus: its own value (s), and the change.
struct BonusChange {
    std::optional<double> selected;
    double change = 0;
};
BonusChange bonusChange(const nlohmann::json& user, const nlohmann::json& data, const std::string& slotId,
                        const std::string& selected, const std::string& bonusKey);

// Unworn crystals grouped by type and level: key = type id followed by the level ("12" at 3: "123"),
// ordered by level (highest first), then type id as a number.
struct CrystalGroup {
    std::string key, crystalId, levelId;
    int count = 0;
    bool canCombine() const;  // four or more below level 6
};
std::vector<CrystalGroup> crystalGroups(const nlohmann::json& user);

// --- resource buildings, bell, alliance house -------------------------------------------------------

// Hourly production with the player's growth bonus: floor((perSecond x 3600) x (1 + bonus / 100)).
long hourlyProduction(double perSecond, const nlohmann::json& growthBonus);
// The alliance attack block size: the player's bonus, or the server's constant while that is 0.
double attackBlockSize(const nlohmann::json& user, double attackBlockConstant);
// Allied units stationed as defence help (enable -3, warId 0), summed per unit id.
std::map<std::string, double> stationedReinforcements(const nlohmann::json& user);

}  // namespace client::town
