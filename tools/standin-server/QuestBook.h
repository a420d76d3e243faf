#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace standin {

class TownBook;

// Each account's empire quests, rituals and the ratings a person can page through.
// - An empire quest completes when the player does what its target names: builds the building
//   ("startBuildUpgradeBuilding"), trains ("startCreatingUnits", the barracks), researches
//   ("startResearch", the academy), sends a march ("createMarch", the map), dresses the king
//   ("wearOnCloth", the king's profile) or buys or uses an item (the shop); it reaches the client as a
//   "getEmpireQuestsQueue" entry of the next queue fetch, and "getEmpireQuestsTrophies" credits its
//   resources to the town once.
// - Rituals: the account's list is dealt from the game data at its first login and again at every
//   period's end; "startDailyAllianceQuest" runs one of a type for its quality's duration, whose end
//   comes with the next queue fetch or "checkProgress" once over; "getDailyAllianceQuestsTrophies"
//   credits its scaled resources and takes it off the list. The first period ends `firstPeriodSeconds`
//   after the first login, so a person sees a renewal.
// - Gods' help: points items (bonus type 6) add points and raise the level at each level's
//   needPoints; an activation item (7) puts the current level in effect for the item's time, or
//   lengthens the running one; its end comes with "checkProgress" of process 11 as
//   "checkGodsHelpResponse". A renewal item (8) deals a new ritual list.
// - Ratings: 300 generated players and, for alliance ratings, 25 members of the player's alliance,
//   ranked by kind; the player stands among them.
class QuestBook {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr long firstPeriodSeconds = 600;

    QuestBook(const nlohmann::json& gameData, TownBook& towns) : gameData_(gameData), towns_(towns) {}

    void fillLogin(const std::string& userId, nlohmann::json& data, Clock::time_point now = Clock::now());
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route,
                                         const nlohmann::json& request, Clock::time_point now = Clock::now());
    // The name and alliance tag the finished login answer gives the player: his own place in the
    // ratings and his alliance's members carry them, as the server's tables do.
    void noteNames(const std::string& userId, const nlohmann::json& data);
    // A request another book accepted: what the player did may complete an empire quest.
    void noteAction(const std::string& userId, const std::string& route, const nlohmann::json& request);
    // Queue entries {functionName, data}: quests completed and rituals or a period ended by `now`.
    nlohmann::json dueEntries(const std::string& userId, Clock::time_point now = Clock::now());

private:
    struct Ritual {
        nlohmann::json record;
        std::optional<Clock::time_point> endsAt;
        bool told = false;
    };
    struct GodsHelp {
        int level = 2;  // reached with points; the sample town's gods' help stands at level 2
        double points = 0;
        int activeLevel = 0;
        std::optional<Clock::time_point> endsAt;
        long long startTime = 0, endTime = 0;
        bool extended = false;
    };
    struct Account {
        nlohmann::json empireQuests = nlohmann::json::object();
        nlohmann::json completed = nlohmann::json::array();  // completions not yet fetched
        std::map<std::string, Ritual> rituals;              // by ritual id
        Clock::time_point periodEndsAt;
        long nextRitualId = 1;
        bool periodTold = false;
        GodsHelp godsHelp;
        std::string login, allianceTag;
    };
    Account& account(const std::string& userId, Clock::time_point now);
    void dealRituals(Account& account);
    void complete(Account& account, const std::string& route, const nlohmann::json& request);
    nlohmann::json ritualList(const Account& account, Clock::time_point now) const;
    nlohmann::json periodEnd(Account& account, Clock::time_point now);
    nlohmann::json endRitual(Ritual& ritual);
    nlohmann::json ratings(const std::string& userId, const nlohmann::json& request, bool alliance) const;
    nlohmann::json godsHelpState(const GodsHelp& help, Clock::time_point now) const;
    std::optional<nlohmann::json> useItem(const std::string& userId, Account& account, const nlohmann::json& request,
                                          Clock::time_point now);
    void creditResources(const std::string& userId, const nlohmann::json& trophies, double quality, double koef);

    const nlohmann::json& gameData_;
    TownBook& towns_;
    std::map<std::string, Account> accounts_;  // by user id
    std::mutex mutex_;
};

}  // namespace standin
