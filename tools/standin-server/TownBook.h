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

// Each account's town: its buildings, resources, crystals and stationed allied units, taken from the
// login fixture and the town fixture ("town/town.json": {buildings, crystals,
// alliedUnits, wearOffDestroys}) at the account's first login, so that a person can build, upgrade
// and use the castle and alliance house in the window. Resources grow between requests at the rates
// of the login's resourcesGrowth and growth bonuses, as the client grows them, so a build the client
// offers is not refused here. It answers "startBuildUpgradeBuilding" (charging the next level as the
// game does and starting a construction of the level's createTime), "checkProgress" and "accelerate" of
// a construction (finishing it), the crystal routes ("wearOnCrystal", "wearOffCrystal",
// "exchangeCrystals") and "returnDefenceUnits", and queues the finish of every construction whose
// time ran out for the next queue fetch. The running processes of "town/processes.json"
// ({login: fields laid over the player record, processes: [{typeOfProgress, id, idField, seconds,
// place, timeField, record, finish}]}) go into every login with their time left, and "checkProgress"
// (once over) or "accelerate" naming one by its `idField` gets its `finish` answer. The free chest
// counts down from a collected gift ("getTemporaryChestPrize", answered from its fixture) to the next
// one: the login's temporaryChest and "checkTemporaryChest" tell the time left.
class TownBook {
public:
    using Clock = std::chrono::steady_clock;

    // Without the town fixture the book answers nothing and leaves the login as it is.
    TownBook(const std::filesystem::path& fixturesDirectory, const nlohmann::json& gameData);

    // Puts the account's town into the login answer's player record (made from it the first time).
    // `newPlayer` at the first login makes the town a new player's, the one the guided tutorial
    // leads through: the fixture's buildings without building 5 (phases 2-4 build it), nothing under
    // construction and none of the process table's work or its login fields (the lesson's own
    // training, speed-ups and march are the only rows of the process panel).
    void fillLogin(const std::string& userId, nlohmann::json& data, bool newPlayer = false);
    // The answer {f, p} to a town route of the account; nothing for any other route.
    std::optional<nlohmann::json> answer(const std::string& userId, const std::string& route,
                                         const nlohmann::json& request, Clock::time_point now = Clock::now());
    // A route the town answers itself: what it does not answer it refuses.
    static bool refuses(const std::string& route) { return routes().count(route) != 0; }
    // A march's units (`sendUnits`, unit id -> {count, userUnitId, unitId, level}) taken out of the
    // account's unit table (`direction` -1) or put back (+1); the table after the move, or null
    // for an account without a town.
    nlohmann::json moveMarchUnits(const std::string& userId, const nlohmann::json& sendUnits, int direction);
    // Adds `amount` of resource `resourceId` to the account's town (the gold of a store purchase, which
    // no cap holds); false when the account has no town.
    bool credit(const std::string& userId, const std::string& resourceId, double amount,
                Clock::time_point now = Clock::now());
    // One held piece of an item of the account's stores, else its gold price (the king's name and picture
    // items, whose effect is the king's book's); false when the account has neither or no town.
    bool spendItem(const std::string& userId, const std::string& itemType, const std::string& itemId);
    // Executes a captive of the account's prison for one piece (or the gold) of item `itemId`: the
    // clothes he wore, or nothing when he is not held or the item cannot be paid.
    std::optional<nlohmann::json> executeCaptive(const std::string& userId, const std::string& captiveId,
                                                 const std::string& itemId);
    // The account's clothes as the workshop keeps them, the one record the workshop and the king's profile
    // share: `edit` gets them and a maker of new cloth ids. Nothing before the account's first login.
    using ClothesEdit = std::function<nlohmann::json(nlohmann::json& clothes, const std::function<std::string()>& newId)>;
    std::optional<nlohmann::json> editClothes(const std::string& userId, const ClothesEdit& edit);
    // The player's power as his header shows it: the last login's total and what finished work added
    // since; nothing before his first login of this run.
    std::optional<double> shownPower(const std::string& userId);
    // Queue entries {functionName, data} of the constructions that ended by `now`.
    nlohmann::json finishedEntries(const std::string& userId, Clock::time_point now = Clock::now());

    // Every account's town, processes and free chest as a record for the state file: the times
    // still to run are kept as seconds left at `savedAt` (seconds since the epoch), so what ran
    // while the stand-in was stopped is over when it starts again.
    nlohmann::json save(Clock::time_point now = Clock::now());
    void load(const nlohmann::json& saved, Clock::time_point now = Clock::now());

private:
    struct Town {
        std::string userId;  // the account's: the owner of the town's own units
        bool newPlayers = false;  // made for a new player: the process table's work never runs here
        nlohmann::json buildings, resources, growth, bonuses, crystals, alliedUnits;
        Clock::time_point grownAt;
        long nextCrystalId = 900;
        std::map<std::string, Clock::time_point> endsAt;  // running constructions by userBuildingId
        long nextUserBuildingId = 100;
        std::map<size_t, Clock::time_point> processesEndAt;  // by index in the process table, until finished
        // The army and the researches (TroopsBook.cpp): the unit table, the research records and the
        // trainings, treatments and researches started here, each with the answer that ends it.
        nlohmann::json units, researches;
        // `what` holds what the end needs (finishWork makes the end answer's p from it), so a
        // piece of work survives a restart through the state file.
        struct Started {
            std::string typeOfProgress, id, idField, queueFunction;
            Clock::time_point endsAt;
            nlohmann::json what;
        };
        std::vector<Started> started;
        long nextTroopsId = 700;
        std::optional<Clock::time_point> chestReadyAt;      // set by a collected gift until the next one
        // Events for the next queue fetch, as the server pushes them: the power each finished
        // construction, batch or research adds ("updateUserCountersResponse").
        nlohmann::json events = nlohmann::json::array();
        // What the finished work added to the login's power, so a new login shows it.
        double powerGained = 0;
        // The last login's power total and the power gained by then (see shownPower).
        std::optional<double> loginPower;
        double gainedAtLogin = 0;
        void gainPower(double power) {
            if (power <= 0) return;
            powerGained += power;
            events.push_back({{"functionName", "updateUserCountersResponse"}, {"data", {{"power", power}}}});
        }
        // The item stores (ShopBook.cpp): {accelerators, chests, resourcesPacks, bonusesItems}, by item id.
        nlohmann::json items;
        // The alliance's shop (stock by category and item id) and talants, and the player's loyalty.
        nlohmann::json allianceShop;
        double talants = 0, loyalty = 0;
        // The timed bonuses used here, by bonus item id: when each began and ends.
        struct Bonus {
            Clock::time_point startedAt, endsAt;
        };
        std::map<std::string, Bonus> timedBonuses;
        // The royal workshop and the prison (WorkshopBook.cpp): clothes, material stacks and captives,
        // taken from the first login that carries them.
        nlohmann::json clothes, materials, prison;
        double clothesSlotsCount = 0, heroLevel = 1;
        bool workshopMade = false;
        long nextWorkshopId = 800;
    };

    using Route = std::optional<nlohmann::json> (TownBook::*)(Town&, const std::string& route,
                                                             const nlohmann::json& request, Clock::time_point now);
    static const std::map<std::string, Route>& routes();

    std::optional<nlohmann::json> start(Town& town, const std::string& route, const nlohmann::json& request,
                                        Clock::time_point now);
    std::optional<nlohmann::json> progress(Town& town, const std::string& route, const nlohmann::json& request,
                                           Clock::time_point now);
    std::optional<nlohmann::json> wearOnCrystal(Town& town, const std::string& route, const nlohmann::json& request,
                                                Clock::time_point now);
    std::optional<nlohmann::json> wearOffCrystal(Town& town, const std::string& route, const nlohmann::json& request,
                                                 Clock::time_point now);
    std::optional<nlohmann::json> exchangeCrystals(Town& town, const std::string& route,
                                                   const nlohmann::json& request, Clock::time_point now);
    std::optional<nlohmann::json> returnDefenceUnits(Town& town, const std::string& route,
                                                     const nlohmann::json& request, Clock::time_point now);
    std::optional<nlohmann::json> chest(Town& town, const std::string& route, const nlohmann::json& request,
                                        Clock::time_point now);
    nlohmann::json finish(Town& town, const std::string& userBuildingId);
    // TroopsBook.cpp: "startCreatingUnits", "startTreat", "startResearch", and their ends.
    std::optional<nlohmann::json> startCreatingUnits(Town& town, const std::string& route, const nlohmann::json& request,
                                                     Clock::time_point now);
    std::optional<nlohmann::json> startTreat(Town& town, const std::string& route, const nlohmann::json& request,
                                             Clock::time_point now);
    std::optional<nlohmann::json> startResearch(Town& town, const std::string& route, const nlohmann::json& request,
                                                Clock::time_point now);
    std::optional<nlohmann::json> settleStarted(Town& town, const std::string& route, const nlohmann::json& request,
                                                Clock::time_point now);
    void fillTroops(Town& town, bool made, nlohmann::json& data);
    double powerOf(const nlohmann::json& data) const;
    // ShopBook.cpp: the item stores in the login, "buyItem", "useItem" and a construction's speed-up
    // by an item ("accelerate" with an acceleratorId other than 0).
    void fillShop(Town& town, bool made, nlohmann::json& data);
    bool spend(Town& town, const std::string& itemType, const std::string& itemId);
    std::optional<nlohmann::json> buyItem(Town& town, const std::string& route, const nlohmann::json& request,
                                          Clock::time_point now);
    std::optional<nlohmann::json> useItem(Town& town, const std::string& route, const nlohmann::json& request,
                                          Clock::time_point now);
    // "buyItemByLoyalty" (from the alliance's stock, for the player's loyalty) and "buyItemByTalants"
    // (into the alliance's stock, for the alliance's talants).
    std::optional<nlohmann::json> buyForAlliance(Town& town, const std::string& route, const nlohmann::json& request,
                                                 Clock::time_point now);
    std::optional<nlohmann::json> accelerateByItem(Town& town, const nlohmann::json& request, Clock::time_point now);
    // A timed bonus of item `id` starts now (replacing one of its kind); the record the client books.
    nlohmann::json startBonus(Town& town, const std::string& id, nlohmann::json& result, Clock::time_point now);
    // "checkProgress" of a timed bonus (process "10", named by bonusId): its end, once over.
    std::optional<nlohmann::json> bonusEnded(Town& town, const nlohmann::json& request, Clock::time_point now);
    // The running bonuses as the login's bonusesInProgress, and the ended ones for the queue.
    void fillBonuses(Town& town, Clock::time_point now, nlohmann::json& data);
    void endedBonusEntries(Town& town, Clock::time_point now, nlohmann::json& entries);
    // WorkshopBook.cpp: "startCloth", "exchangeMaterials", "disassembleCloth", "getCaptiveInfo",
    // "freeCapturedHero"; a crafting ends through the started work above.
    std::optional<nlohmann::json> startCloth(Town& town, const std::string& route, const nlohmann::json& request,
                                             Clock::time_point now);
    std::optional<nlohmann::json> exchangeMaterials(Town& town, const std::string& route,
                                                    const nlohmann::json& request, Clock::time_point now);
    std::optional<nlohmann::json> disassembleCloth(Town& town, const std::string& route,
                                                   const nlohmann::json& request, Clock::time_point now);
    std::optional<nlohmann::json> getCaptiveInfo(Town& town, const std::string& route, const nlohmann::json& request,
                                                 Clock::time_point now);
    std::optional<nlohmann::json> freeCapturedHero(Town& town, const std::string& route,
                                                   const nlohmann::json& request, Clock::time_point now);
    void fillWorkshop(Town& town, nlohmann::json& data);
    // Work of that process type runs: started here, or a process of the table not yet ended.
    bool busy(const Town& town, const std::string& typeOfProgress) const;
    // A fixture process's end answer also settles the town's own army and research records; the
    // answer as settled (a batch counts onto the ready units held now).
    nlohmann::json applyFinished(Town& town, const nlohmann::json& answer);
    void startedEntries(Town& town, Clock::time_point now, nlohmann::json& entries);
    // The end answer's p of a piece of work started here (its account is settled on the way).
    nlohmann::json finishWork(Town& town, const Town::Started& work);
    // WorkshopBook.cpp: a crafting's end and a held captive's move to the prison.
    nlohmann::json finishCloth(Town& town, const std::string& id);
    nlohmann::json captiveJailed(Town& town, const std::string& id);
    // What ended while the player was away ends before his login is filled, as the server's own
    // clock would have ended it: the table's processes and the work started here.
    void settleDue(Town& town, Clock::time_point now);
    // A speed-up item (held, else bought) on a training, treatment or research started here: the
    // time shrinks by the item's value, re-timed or ended.
    std::optional<nlohmann::json> accelerateWork(Town& town, const nlohmann::json& request, Clock::time_point now);
    // Takes `need` (resource id -> amount) from the town as the client charges it; false, with
    // nothing taken, when the town cannot pay.
    bool charge(Town& town, const nlohmann::json& need, bool forGold);
    std::optional<nlohmann::json> settle(Town& town, const std::string& route, const nlohmann::json& request,
                                         Clock::time_point now);
    void grow(Town& town, Clock::time_point now) const;
    bool slotOpen(const Town& town, const std::string& slotId) const;

    bool enabled = false;
    nlohmann::json fixture, processes, chestPrize, shopStock;
    const nlohmann::json& gameData;
    std::mutex mutex;
    std::map<std::string, Town> towns;
};

}  // namespace standin
