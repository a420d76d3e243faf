#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

class TownBook;

// Each account's king: his record, the clothes he owns (worn and in the wardrobe), his trophy clothes
// and the items that change his name and picture, taken from "king/king.json" ({takenNames, login,
// hero, clothesSlotsCount, clothes, executeClothes, bonusesItems}) at the account's first login, so a
// person can open the king's profile, put clothes on and take them off, move trophies into the
// wardrobe, raise the reward for his release and try names (the names of takenNames are taken). It
// answers "wearOnCloth", "addCltothesToInventory", "checkLoginUnique" and "setReward".
class KingBook {
public:
    // Without the fixture the book answers nothing and leaves the login as it is.
    explicit KingBook(const std::filesystem::path& fixturesDirectory);

    // The clothes are the town's (the workshop makes and takes them apart): the book dresses the king in them.
    void useTowns(TownBook& towns) { towns_ = &towns; }

    // Called before the town fills the login, so the king's clothes join the ones the town starts from.
    void fillLogin(const std::string& userId, nlohmann::json& data);
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);

private:
    nlohmann::json& king(const std::string& userId);

    nlohmann::json fixture_;
    std::map<std::string, nlohmann::json> kings_;  // by user id
    TownBook* towns_ = nullptr;
    std::mutex mutex_;
};

}  // namespace standin
