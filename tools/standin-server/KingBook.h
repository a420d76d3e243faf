#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

class TownBook;

// Each account's king: his record, the clothes he owns (worn and in the wardrobe), his trophy clothes
// and the items that change his name and picture, taken from "king/king.json" ({takenNames, login,
// hero, clothesSlotsCount, clothes, executeClothes, bonusesItems, captivity}) at the account's first
// login, so a person can open the king's profile, put clothes on and take them off, move trophies into
// the wardrobe, try names (the names of takenNames are taken) and change the name and the picture. It
// answers "wearOnCloth", "addCltothesToInventory", "checkLoginUnique", "setReward" and "useItem" of the
// name and picture items.
// The king is taken captive once per run, `captivity.startsAfter` seconds after the account's first
// login, by `captivity.captor`, and goes through the king statuses of `captivity.stages` ({status,
// seconds}; status 1 counts its seconds down as the execution time) before he is free again; each
// stage reaches the client as an "updateHeroInfoResponse" queue entry, so a person sees the captivity
// panel come, count down, take a reward and go.
class KingBook {
public:
    using Clock = std::chrono::steady_clock;

    // Without the fixture the book answers nothing and leaves the login as it is.
    KingBook(const std::filesystem::path& fixturesDirectory, const nlohmann::json& gameData);

    // The clothes are the town's (the workshop makes and takes them apart): the book dresses the king in them.
    void useTowns(TownBook& towns) { towns_ = &towns; }

    // Called before the town fills the login, so the king's clothes join the ones the town starts from.
    // Only at the account's first login (`captive`) is the king's captivity planned.
    void fillLogin(const std::string& userId, nlohmann::json& data, bool captive = true,
                   Clock::time_point now = Clock::now());
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route, const nlohmann::json& request);
    // The tutorial's name form names the king: false when the name is empty or taken.
    bool rename(const std::string& userId, const std::string& login);
    // The king's name now; "" for a player whose king this book has not met.
    std::string nameOf(const std::string& userId);
    // Whether an account is in the tutorial: its name checks then carry the tutorial's flag back.
    void tellTutorialWith(std::function<bool(const std::string& userId)> inTutorial) { inTutorial_ = std::move(inTutorial); }
    // Queue entries {functionName, data} of the captivity stages begun by `now` and not yet told.
    nlohmann::json dueEntries(const std::string& userId, Clock::time_point now = Clock::now());

private:
    struct King {
        nlohmann::json record;
        Clock::time_point capturedAt;
        size_t stagesTold = 0;  // stages sent, the end of the captivity included
    };
    King& king(const std::string& userId, Clock::time_point now, bool captive = false);
    Clock::time_point stageBegins(const King& king, size_t index) const;
    // The king record's captivity fields for stage `index` (past the last stage: the end).
    nlohmann::json stageFields(const King& king, size_t index) const;

    nlohmann::json fixture_;
    const nlohmann::json& gameData_;
    std::map<std::string, King> kings_;  // by user id
    bool nameFree(const std::string& login) const;

    TownBook* towns_ = nullptr;
    std::function<bool(const std::string&)> inTutorial_;
    long nextTrophyId_ = 900;
    std::mutex mutex_;
};

}  // namespace standin
