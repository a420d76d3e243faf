#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// The decisions of the item screens as plain functions of the records: which catalog items a list
// shows and in which order, the counts a card shows, the tabs the shop offers, the picture of an
// item, and what the speed-up list sends for a process. The screens only draw what these decide.
namespace client::shop {

// The four item categories: each names a catalog of DATA, a store of USER and the `itemType` on the
// wire. A name from the server is looked up here and nowhere else.
enum class Category { bonusesItems, resourcesPacks, accelerators, chests };
inline constexpr Category kCategories[] = {Category::bonusesItems, Category::resourcesPacks,
                                           Category::accelerators, Category::chests};
std::string_view categoryName(Category category);
// The category a server name stands for; nothing for any other name ("materials", "farm", "").
std::optional<Category> categoryNamed(std::string_view name);

// The player's owned count of `id` in `store` (USER[category]): the entry's `count`, 0 without one.
double ownedCount(const nlohmann::json& store, const std::string& id);
// The alliance stock's count (`USER.alliance.shop[category][id].count`), 0 without one.
double allianceCount(const nlohmann::json& alliance, Category category, const std::string& id);

// Which entries of a catalog a screen lists.
enum class Listing { offered, inventory, alliance };
// The catalog keys kept by `listing`, by ascending `number` (equal numbers keep the catalog's order);
// `extra`, when given, is the list's own filter (accelerator type, bonus types, chest type, resource).
std::vector<std::string> listedItems(const nlohmann::json& catalog, Listing listing, const nlohmann::json& store,
                                     const std::function<bool(const nlohmann::json&)>& extra = {});

// "images/items/<category>/<imageId>.png", or nothing when the picture id would leave its folder
// (a "/", a "\", "..", a NUL, or empty).
std::optional<std::string> itemPicture(Category category, const nlohmann::json& imageId);

// --- the shop's tabs ---
enum class Tab { shop, inventory, alianceShop, alianceCatalog };
inline constexpr Tab kTabs[] = {Tab::shop, Tab::inventory, Tab::alianceShop, Tab::alianceCatalog};
std::string_view tabName(Tab tab);
std::optional<Tab> tabNamed(std::string_view name);
// Whether the player may choose the tab now (`USER.alliance`): the alliance tabs need membership, the
// catalog rank 3 or more.
bool canChooseTab(Tab tab, const nlohmann::json& alliance);
// The tab the shop opens on: the kept one while it can be chosen, else "shop".
Tab openingTab(Tab kept, const nlohmann::json& alliance);

// Spending gold: the out-of-gold popup when the gold held is below the price.
bool goldIsShort(const nlohmann::json& resources, const nlohmann::json& goldPrice);

// --- the speed-up list ---
// The process types the list opens for, with their title key; nothing for any other type.
std::optional<std::string> speedUpTitleKey(const std::string& typeOfProgress);
// The accelerator `type` that fits the process: 2 for marches, 1 for the rest.
int acceleratorsType(const std::string& typeOfProgress);
// Construction, research, treatment and clothes crafting have the free speed-up.
bool hasFreeSpeedUp(const std::string& typeOfProgress);
// The body of "accelerate" for the process (type, id) with item `acceleratorId` ("0": the free one).
nlohmann::json accelerateRequest(const nlohmann::json& acceleratorId, const std::string& typeOfProgress,
                                 const std::string& id, const nlohmann::json& user);
// The seconds until the free speed-up is due (`freeWindow` = freeAcceleratorTime + the bonus).
inline double freeSpeedUpIn(double currentValue, double maxValue, double freeWindow) {
    return maxValue - currentValue - freeWindow;
}

}  // namespace client::shop
