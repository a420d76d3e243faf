#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The king's and the workshop's rules that read only records: no display, no server.
namespace client::king {

// A slot is open unless one of its `needBuildings` has no building of that id at that level or higher.
// `unmet` is the last requirement found unmet ({buildingId, buildingLevel}); null when open.
struct SlotCheck {
    bool open = true;
    nlohmann::json unmet;
};
SlotCheck checkSlot(const nlohmann::json& slot, const nlohmann::json& farmBuildings);

// Bonus key -> summed percent of every worn cloth at its quality level (crystals do not count).
std::map<std::string, double> wornBonusSums(const nlohmann::json& clothes, const nlohmann::json& catalog);

// Which panel the profile shows under the picture, and what its status line says.
enum class Panel { free, captivity };
Panel panelFor(const nlohmann::json& hero);
struct StatusLine {
    const char* titleKey = nullptr;  // nullptr: no line (the king is free)
    const char* suffix = "";         // "! " or ": "
    bool countdown = false;          // status 1: the value is the time left of the execution row
    bool rewardButtonsEnabled = true;  // "setReward" and "rescueMarch"
    bool experienceShown = true;     // the bar, crown, level and "exp" button
};
StatusLine statusLine(const nlohmann::json& hero);

// The materials check of a recipe: each material taken from the highest-quality stacks first.
// {available: stack id -> {materialId (the stack id), count, materialLevel},
//  notAvailable: material id -> {materialId, count missing}}
nlohmann::json checkAllMaterials(const nlohmann::json& recipe, const nlohmann::json& stacks);
// Quality level (text) -> whole percent of the taken units; empty when any material is missing.
std::map<std::string, int> clothLevelProbability(const nlohmann::json& materials);

// What the recipe window's two buttons allow, and the gold price of instant crafting.
struct CraftingGates {
    bool create = false;
    bool createInstantly = false;
    double goldPrice = 0;        // unrounded; the button shows ceil
    bool canDoForGold = false;   // goldPrice <= gold held
};
struct CraftingState {
    double freeQueue = 0;   // free crafting slots
    double heroLevel = 0;   // the king's level
    double silver = 0;
    double gold = 0;
    double silverGoldEquivalent = 0;  // gold per silver
};
CraftingGates craftingGates(const nlohmann::json& cloth, const nlohmann::json& materials,
                            const nlohmann::json& materialsCatalog, const CraftingState& state);
// Seconds of crafting with the king's speed bonus: ceil(createTime * (100 - speed) / 100).
double craftingSeconds(double createTime, double clothCreateSpeed);

// A stack combines (four into one of the next level) when it holds four and is below level 6.
bool canCombine(const nlohmann::json& stack);
// The materials grid: stacks by `materialLevel` descending, equal levels by `id` ascending (numbers).
std::vector<std::string> materialsOrder(const nlohmann::json& stacks);

// The most cells a grid draws (inventory, prison) and lines a recipe lists per material, whatever
// count the server sends: far above the game's own, low enough that a frame stays short.
inline constexpr int kMostCellsDrawn = 200;
// A count of cells or lines from the server as drawn: truncated into 0..kMostCellsDrawn.
int drawnCells(double count);

// The inventory: cells taken (every cloth record, those in production included, so a cell of a cloth
// being crafted is never offered as free) and the free cells of the `clothesSlotsCount` owned.
struct InventoryCells {
    int occupied = 0;
    int free = 0;
};
InventoryCells inventoryCells(double clothesSlotsCount, const nlohmann::json& clothes);
// The inventory grid's cloth tiles: finished clothes, newer `endTime` first (equal times by id).
std::vector<std::string> inventoryOrder(const nlohmann::json& clothes);

// The prison's captives in list order (captive ids ascending, compared as text), at most
// `freeCellsCount`: captives beyond it are not listed.
std::vector<std::string> prisonOrder(const nlohmann::json& prison, double freeCellsCount);
// A captive's cell and window by his status.
struct CaptiveStatus {
    const char* titleKey = nullptr;
    const char* cellSuffix = "";
    const char* windowSuffix = "";
    bool countdown = false;
    bool execute = false, changeName = false, letGo = false;  // "Dialog" is always enabled
};
CaptiveStatus captiveStatus(const nlohmann::json& captive);

// The rename field: trimmed of white space at both ends, cut to its first 15 UTF-8 characters.
inline constexpr std::size_t maxLoginChars = 15;
std::string trimmedLogin(const std::string& typed);
std::size_t utf8Length(const std::string& text);

// The rename window's check of the name typed: every edit sends one check; only the answer to the
// latest check counts, and "apply" sends exactly the text last checked once it was found free.
class LoginCheck {
public:
    // An edit: gives the text to send with "checkLoginUnique", or nothing when it is empty.
    std::optional<std::string> edited(const std::string& typed);
    // An answer to "checkLoginUnique"; answers to earlier checks only count down.
    void answered(bool free);
    // The text "apply" may send; nothing while a check is out, the text is empty or taken.
    std::optional<std::string> applicable() const;
    const std::string& text() const { return text_; }
    int charsLeft() const { return static_cast<int>(maxLoginChars - utf8Length(text_)); }
    bool unique() const { return unique_; }
    int pending() const { return pending_; }

private:
    std::string text_;
    int pending_ = 0;
    bool unique_ = true;
};

}  // namespace client::king
