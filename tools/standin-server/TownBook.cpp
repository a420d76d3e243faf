/*
 * Keeps one Town record per account and plays the server's part for buildings, resources,
 * crystals, the free chest and timed work. The first login copies a town from the fixtures; later
 * logins, requests and queue fetches change that copy and report from it. Requests reach their
 * handler through a table of routes, with the mutex held and the resources brought up to date.
 * Running work is kept as deadlines, which a check, an acceleration, a queue fetch or a later
 * login turns into results. Saving writes deadlines as seconds left, and loading takes off the
 * time the server was stopped.
 */
#include "TownBook.h"

#include "JsonValues.h"
#include "StandinAnswers.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace standin {

namespace {

// Whole seconds, rounded down and never negative: a deadline 2.9 seconds ahead gives 2, one
// already past gives 0.
long secondsLeft(TownBook::Clock::time_point endsAt, TownBook::Clock::time_point now) {
    return std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count());
}

}  // namespace

TownBook::TownBook(const std::filesystem::path& fixturesDirectory, const nlohmann::json& gameData)
    : gameData(gameData) {
    std::ifstream in(fixturesDirectory / "town" / "town.json", std::ios::binary);
    // Without the town fixture the shop, chest and process files are not read either.
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // Malformed text throws here, and so does a malformed process table below. The shop stock and
    // the chest prize are parsed without exceptions instead, and a broken file leaves them null.
    fixture = nlohmann::json::parse(text.str());
    // Logins, requests, credits and queue fetches all return early while this is false, so the
    // code behind them can rely on the fixture having its buildings.
    enabled = fixture.is_object() && fixture.contains("buildings");
    std::ifstream stock(fixturesDirectory / "shop" / "stock.json", std::ios::binary);
    if (stock) {
        std::stringstream stores;
        stores << stock.rdbuf();
        shopStock = nlohmann::json::parse(stores.str(), nullptr, false);
        if (shopStock.is_discarded()) shopStock = nullptr;
    }
    std::ifstream prize(fixturesDirectory / "getTemporaryChestPrize.json", std::ios::binary);
    if (prize) {
        std::stringstream answer;
        answer << prize.rdbuf();
        chestPrize = nlohmann::json::parse(answer.str(), nullptr, false);
        if (chestPrize.is_discarded()) chestPrize = nullptr;
    }
    std::ifstream running(fixturesDirectory / "town" / "processes.json", std::ios::binary);
    if (!running) return;
    std::stringstream table;
    table << running.rdbuf();
    processes = nlohmann::json::parse(table.str());
}

namespace {

// The record at `place` inside the player record, made on the way.
nlohmann::json& placeIn(nlohmann::json& data, const nlohmann::json& place) {
    // A pointer walks down because a reference cannot be moved to the next level. Each [] adds a
    // key that is not there yet, so the place [a, b] yields data[a][b] even in an empty record.
    // The steps must be strings; another type throws.
    nlohmann::json* at = &data;
    for (const auto& step : place) at = &(*at)[step.get<std::string>()];
    return *at;
}

// "{userId}" in a process record stands for the logged-in player.
nlohmann::json withPlayer(nlohmann::json record, const std::string& userId) {
    // Only values at the top level of the record are compared; nested ones stay as they are. The
    // record is a copy, so the shared process table keeps its placeholder for the next player.
    for (auto& [key, value] : record.items())
        if (value == "{userId}") value = userId;
    return record;
}

}  // namespace

// Fills a login's player record from the account's town, creating the town at its first login. The
// order counts: ended work is settled and resources are grown before the town is copied into data,
// and the power is summed last, from the finished record.
void TownBook::fillLogin(const std::string& userId, nlohmann::json& data, bool newPlayer) {
    if (!enabled) return;
    std::lock_guard lock(mutex);
    // made is true only when the account had no town at all. A town restored by load already has
    // an entry, so it is continued and not built again from the fixture.
    auto [entry, made] = towns.try_emplace(userId);
    Town& town = entry->second;
    town.userId = userId;
    if (made) {
        town.buildings = fixture["buildings"];
        town.newPlayers = newPlayer;
        // A new player's town leaves out the buildings with buildingId 5 and has no construction
        // running. With inBuildFlag at 0 in the ones kept, the loop further down sets no deadline
        // for them.
        if (newPlayer) {
            nlohmann::json kept = nlohmann::json::object();
            for (auto& [id, building] : town.buildings.items()) {
                if (StandinAnswers::idText(at(building, "buildingId")) == "5") continue;
                building["inBuildFlag"] = 0;
                building["endBuiltClient"] = 0;
                kept[id] = building;
            }
            town.buildings = std::move(kept);
        }
        // The first login's own record supplies the starting stock, growth and bonuses. From then
        // on the town's copy counts, and the end of this method writes stock and growth back over
        // whatever the login answer carried.
        town.resources = at(data, "resources");
        town.growth = at(data, "resourcesGrowth");
        town.bonuses = at(data, "bonuses");
        town.crystals = fixture.contains("crystals") ? fixture["crystals"] : at(data, "crystals");
        town.alliedUnits = fixture.value("alliedUnits", nlohmann::json::object());
        // New crystals get their key from this counter, so it must stand above every key in use:
        // with keys up to 12 it becomes at least 13.
        for (const auto& [id, crystal] : town.crystals.items())
            town.nextCrystalId = std::max(town.nextCrystalId, static_cast<long>(number(nlohmann::json(id))) + 1);
        town.grownAt = Clock::now();
        const auto now = Clock::now();
        // The fixture gives a running construction as seconds left; it becomes a deadline here, so
        // that the time passes between logins too.
        for (auto& [id, building] : town.buildings.items())
            if (number(at(building, "inBuildFlag")) != 0)
                town.endsAt[id] = now + std::chrono::seconds(static_cast<long>(number(at(building, "endBuiltClient"))));
    }
    const auto now = Clock::now();
    // A town made just now has nothing behind it to settle. For an older one this comes before the
    // town is copied into data, so the login shows the state after the settling.
    if (!made) settleDue(town, now);
    if (processes.is_object() && !town.newPlayers) {
        // Only a first login starts the table's timers, 60 seconds where the table names none.
        // Later logins reuse the deadlines kept by index, so a process that was finished and
        // erased does not start again.
        if (made)
            for (size_t i = 0; i < processes["processes"].size(); ++i)
                town.processesEndAt[i] = now + std::chrono::seconds(processes["processes"][i].value("seconds", 60L));
        // A merge patch works key by key: objects are merged, other values replaced, and a null in
        // the patch removes the key from data.
        data.merge_patch(processes.value("login", nlohmann::json::object()));
        for (const auto& [i, endsAt] : town.processesEndAt) {
            const auto& process = processes["processes"][i];
            nlohmann::json record = withPlayer(process["record"], userId);
            // The table itself says which field of the record holds the countdown, as it also says
            // where in data the record goes.
            record[process["timeField"].get<std::string>()] =
                std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count());
            placeIn(data, process["place"]) = std::move(record);
        }
    }
    // A construction's time left is counted from now at every login.
    for (auto& [id, endsAt] : town.endsAt)
        town.buildings[id]["endBuiltClient"] =
            std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(endsAt - now).count());
    // Brings the stock up to this moment before it is copied into the answer below.
    grow(town, now);
    fillTroops(town, made, data);
    // The table's work still running counts down from what is left of it.
    for (const auto& [i, endsAt] : town.processesEndAt) {
        // The countdown is written a second time because fillTroops has worked on data since the
        // first; the value that goes out is thus the one reckoned from the deadline.
        const auto& process = processes["processes"][i];
        placeIn(data, process["place"])[process["timeField"].get<std::string>()] = secondsLeft(endsAt, now);
    }
    fillShop(town, made, data);
    fillBonuses(town, now, data);
    fillWorkshop(town, data);
    // The chest is told as a pair of wall-clock seconds whose difference is the wait: with 90
    // seconds left at time 1000, endTime is 1090 and currentTime 1000. A countdown that is over
    // gives two equal values.
    if (town.chestReadyAt) {
        const long wall = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch()).count();
        data["temporaryChest"] = {{"endTime", wall + secondsLeft(*town.chestReadyAt, now)}, {"currentTime", wall}};
    }
    data["farm"]["buildings"] = town.buildings;
    data["resources"] = town.resources;
    data["resourcesGrowth"] = town.growth;
    data["crystals"] = town.crystals;
    // Allied units are added one by one beside the units already in the record, under their own
    // ids; a unit already there under the same id is replaced.
    for (const auto& [id, unit] : town.alliedUnits.items()) data["farm"]["units"][id] = unit;
    // The total the statistics window's parts add up to (the power gained so far is in them).
    data["counters"]["power"]["count"] = powerOf(data);
    // The shown total and the power gained up to now are remembered together. shownPower needs
    // both, to add only what was gained after this login.
    town.loginPower = number(data["counters"]["power"]["count"]);
    town.gainedAtLogin = town.powerGained;
    // This login's counters already hold what the waiting counter events would add (the power of the
    // work that ended while the player was away, a loyalty purchase): told again, they would count twice.
    town.events = nlohmann::json::array();
}

// The player's power as his statistics window adds it up, from the records the login carries: each
// ready or trap unit at its level-1 power, each building and research the power of every level up to
// its own, and the power trophies of the done empire quests. What a finished construction, batch or
// research adds on the way ("updateUserCountersResponse") is that level's share of the same sum.
double TownBook::powerOf(const nlohmann::json& data) const {
    // Sums the power of levels 1 up to the given one. With powers 10, 15 and 30, level 2 gives 25.
    // Keys that are no whole number, or lie below 1, are left out.
    const auto upTo = [](const nlohmann::json& levels, double level) {
        double sum = 0;
        if (!levels.is_object()) return sum;
        for (const auto& [key, record] : levels.items()) {
            const double n = number(nlohmann::json(key));
            if (n >= 1 && n <= level && n == std::floor(n)) sum += number(at(record, "power"));
        }
        return sum;
    };
    double power = 0;
    // Units with a negative enable are passed over, among them the allied units that
    // returnDefenceUnits picks out by -3. A group counts as a whole: 20 units with a level-1 power
    // of 3 add 60.
    if (const auto& units = at(at(data, "farm"), "units"); units.is_object())
        for (const auto& [id, unit] : units.items())
            if (number(at(unit, "enable")) >= 0)
                power += number(at(unit, "count")) *
                         number(at(at(at(at(at(gameData, "units"), StandinAnswers::idText(at(unit, "unitId"))), "levels"), "1"), "power"));
    if (const auto& buildings = at(at(data, "farm"), "buildings"); buildings.is_object())
        for (const auto& [id, building] : buildings.items())
            power += upTo(at(at(at(gameData, "buildings"), StandinAnswers::idText(at(building, "buildingId"))), "levels"),
                          number(at(building, "level")));
    // A research is found in the game data in two steps, first by its categoryId and then by its
    // typeId.
    if (const auto& researches = at(data, "researches"); researches.is_object())
        for (const auto& [id, research] : researches.items())
            power += upTo(at(at(at(gameData, "researches"), StandinAnswers::idText(at(research, "categoryId"))),
                             StandinAnswers::idText(at(research, "typeId"))),
                          number(at(research, "level")));
    if (const auto& categories = at(data, "empireQuests"); categories.is_object())
        for (const auto& [category, quests] : categories.items()) {
            if (!quests.is_object()) continue;
            for (const auto& [id, quest] : quests.items()) {
                if (number(at(quest, "done")) != 1) continue;
                // The quest's definition is looked up by the questCategory and questId inside the
                // player's record, not by the keys the record is stored under.
                const auto& trophies = at(at(at(at(at(at(gameData, "empireQuests"), "quests"),
                                                   StandinAnswers::idText(at(quest, "questCategory"))),
                                                StandinAnswers::idText(at(quest, "questId"))),
                                             "trophies"),
                                          "4");
                // The trophies may come as an array or as an object; the loop takes the values of
                // either, and anything else adds nothing.
                if (trophies.is_structured())
                    for (const auto& trophy : trophies) power += number(at(trophy, "count"));
            }
        }
    return power;
}

// Maps a route name to the handler that serves it; the table is built once, at the first call. A
// route can share its handler with another, as checkProgress and accelerate do, and the handler
// then tells them apart by the route it is passed. A handler for a new route must have the same
// signature and an entry here.
const std::map<std::string, TownBook::Route>& TownBook::routes() {
    static const std::map<std::string, Route> table = {
        {"startBuildUpgradeBuilding", &TownBook::start}, {"checkProgress", &TownBook::progress},
        {"accelerate", &TownBook::progress},             {"wearOnCrystal", &TownBook::wearOnCrystal},
        {"wearOffCrystal", &TownBook::wearOffCrystal},   {"exchangeCrystals", &TownBook::exchangeCrystals},
        {"returnDefenceUnits", &TownBook::returnDefenceUnits},
        {"startCreatingUnits", &TownBook::startCreatingUnits}, {"startTreat", &TownBook::startTreat},
        {"startResearch", &TownBook::startResearch},
        {"startCloth", &TownBook::startCloth},           {"exchangeMaterials", &TownBook::exchangeMaterials},
        {"disassembleCloth", &TownBook::disassembleCloth}, {"getCaptiveInfo", &TownBook::getCaptiveInfo},
        {"freeCapturedHero", &TownBook::freeCapturedHero},
        {"checkTemporaryChest", &TownBook::chest},       {"getTemporaryChestPrize", &TownBook::chest},
        {"buyItem", &TownBook::buyItem},                 {"useItem", &TownBook::useItem},
        {"buyItemByLoyalty", &TownBook::buyForAlliance}, {"buyItemByTalants", &TownBook::buyForAlliance},
    };
    return table;
}

std::optional<nlohmann::json> TownBook::answer(const std::string& userId, const std::string& route,
                                               const nlohmann::json& request, Clock::time_point now) {
    // An empty result covers a disabled book, a foreign route, an account without a town and a
    // request the handler refuses. The caller has to tell these apart by the route name.
    if (!enabled) return std::nullopt;
    auto handler = routes().find(route);
    if (handler == routes().end()) return std::nullopt;
    // The lock is held until the handler returns, so handlers work on the town without taking it
    // themselves.
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end()) return std::nullopt;
    Town& town = found->second;
    // Comes before the handler so that prices are compared with the stock of this moment, and so
    // that a finish raises the growth only for the time after it.
    grow(town, now);
    return (this->*handler->second)(town, route, request, now);
}

std::optional<double> TownBook::shownPower(const std::string& userId) {
    if (!enabled) return std::nullopt;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    // load does not set loginPower, so a restored town has no power to show until its player logs
    // in.
    if (found == towns.end() || !found->second.loginPower) return std::nullopt;
    // With 500 shown at login, 40 gained by then and 55 gained by now, the result is 515.
    return *found->second.loginPower + found->second.powerGained - found->second.gainedAtLogin;
}

// The client's own rule, so both hold the same: each resource gains its resourcesGrowth value a
// second, raised by the percent of its "<variable>Growth" bonus, up to its maxValue (gold has none).
// The food the army eats is not taken here, so the stand-in never holds less than the client.
bool TownBook::credit(const std::string& userId, const std::string& resourceId, double amount, Clock::time_point now) {
    if (!enabled) return false;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end() || !found->second.resources.is_object()) return false;
    Town& town = found->second;
    // Growth is reckoned on the old stock first, because a resource that the credit lifts to its
    // cap would stop growing for the time already passed.
    grow(town, now);
    auto& resource = town.resources[resourceId];
    // The amount is added whole, without a look at maxValue; only growth is held to the cap.
    resource["value"] = number(at(resource, "value")) + amount;
    return true;
}

// Adds the production since grownAt, in fractions of a second too. A second call with the same now
// finds no time passed and changes nothing, so any method may call it first. It must run before
// growth, bonuses or stock are changed, or the new figures would be applied to time already gone.
// The caller holds the lock.
void TownBook::grow(Town& town, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - town.grownAt).count();
    if (seconds <= 0) return;
    town.grownAt = now;
    if (!town.resources.is_object()) return;
    for (auto& [id, resource] : town.resources.items()) {
        double gain = number(at(at(town.growth, id), "value"));
        const auto& variable = at(at(at(gameData, "resources"), id), "variable");
        // The bonus is a percentage on top of the base: a growth of 2 with a bonus of 50 gives 3 a
        // second.
        if (variable.is_string())
            gain += gain * number(at(at(town.bonuses, variable.get<std::string>() + "Growth"), "value")) / 100;
        if (gain <= 0) continue;
        const double value = number(at(resource, "value"));
        if (id == "6") {
            resource["value"] = value + gain * seconds;
            continue;
        }
        const double cap = number(at(resource, "maxValue"));
        // Growth stops at the cap but never takes anything away. With a cap of 100 and a gain of 3
        // a second, 95 becomes 100 after ten seconds, while a stock of 120 stays 120.
        if (value < cap) resource["value"] = std::min(value + gain * seconds, cap);
    }
}

// checkProgress or accelerate of a construction: its finish (a check before the end gets none).
std::optional<nlohmann::json> TownBook::progress(Town& town, const std::string& route, const nlohmann::json& request,
                                                 Clock::time_point now) {
    // The type decides who answers. Type 10 goes to bonusEnded first when it is a check, type 1 is
    // a construction and is handled here, and the rest goes to accelerateWork or settle.
    const std::string type = StandinAnswers::idText(at(request, "typeOfProgress"));
    if (type == "10" && route == "checkProgress")
        if (auto ended = bonusEnded(town, request, now)) return ended;
    const std::string itemId = StandinAnswers::idText(at(request, "acceleratorId"));
    // An accelerate without an item carries no acceleratorId, or 0; it is then not treated as the
    // use of an item.
    const bool byItem = route == "accelerate" && !itemId.empty() && itemId != "0";
    if (type != "1") {
        // A speed-up item on a training, treatment, research or crafting: the item or its gold.
        if (byItem && (type == "2" || type == "4" || type == "5" || type == "6" || type == "7"))
            return accelerateWork(town, request, now);
        return settle(town, route, request, now);
    }
    if (byItem) return accelerateByItem(town, request, now);
    // The client names the building by its userBuildingId.
    std::string id = StandinAnswers::idText(at(request, "userBuildingId"));
    // A request without userBuildingId may name the building by id instead.
    if (id.empty()) id = StandinAnswers::idText(at(request, "id"));
    auto running = town.endsAt.find(id);
    if (running == town.endsAt.end()) return std::nullopt;
    // Only a check is held to the deadline; accelerate finishes the construction whatever time is
    // left. Since finish erases the deadline, a repeated request finds nothing running and gets no
    // answer.
    if (route == "checkProgress" && running->second > now) return std::nullopt;
    return nlohmann::json{{"f", "buildUpgradeBuildingResponse"}, {"p", finish(town, id)}};
}

// {buildingId, level, userBuildingId (absent before the first build), forGoldFlag}
std::optional<nlohmann::json> TownBook::start(Town& town, const std::string&, const nlohmann::json& request,
                                              Clock::time_point now) {
    // Starts a construction after all tests have passed; a refusal returns before the town is
    // touched. The request names the level before the work, so cost and time are read one higher:
    // a request with level 3 uses the entry of level 4.
    const std::string buildingId = StandinAnswers::idText(at(request, "buildingId"));
    const double level = number(at(request, "level"));
    const auto& next = at(at(at(at(gameData, "buildings"), buildingId), "levels"), std::to_string(long(level) + 1));
    if (!next.is_object()) return std::nullopt;
    std::string userBuildingId = StandinAnswers::idText(at(request, "userBuildingId"));
    if (!userBuildingId.empty() && town.endsAt.count(userBuildingId)) return std::nullopt;  // already building

    // The charge the client makes on the answer, so both agree: gold buys what is short.
    const bool forGold = number(at(request, "forGoldFlag")) != 0;
    // The charge is worked out on a copy, because a later resource may still turn out short after
    // earlier ones were deducted.
    nlohmann::json resources = town.resources;
    double shortfall = 0;
    for (const auto& [id, amount] : at(next, "needResources").items()) {
        // Gold is left out here and charged in one sum below, together with the price of what is
        // short.
        if (id == "6") continue;
        const double held = number(at(at(resources, id), "value"));
        if (held >= number(amount)) {
            resources[id]["value"] = held - number(amount);
        } else if (forGold) {
            // With 500 needed, 200 held and a goldEquivalent of 0.1, the missing 300 add 30 gold,
            // and the 200 held are used up.
            shortfall += (number(amount) - held) * number(at(at(at(gameData, "resources"), id), "goldEquivalent"));
            resources[id]["value"] = 0;
        } else {
            return std::nullopt;  // the window does not offer it; a forged request gets nothing
        }
    }
    if (forGold) {
        const double gold = number(at(at(resources, "6"), "value"));
        // The shortfall is rounded up once, over all resources: parts of 12.3 and 0.4 cost 13
        // gold, not 14.
        const double price = number(at(at(next, "needResources"), "6")) + std::ceil(shortfall);
        if (price > gold) return std::nullopt;
        resources["6"]["value"] = gold - price;
    }
    // From here on nothing refuses the request, so the charge is taken over and a new building
    // uses up an id only when it is really started.
    town.resources = resources;

    if (userBuildingId.empty()) userBuildingId = std::to_string(town.nextUserBuildingId++);
    // The level's own time, as the build window promised it (sped up by the building bonus).
    const double speed = number(at(at(town.bonuses, "buildingBuildSpeed"), "value"));
    // The bonus is a percentage off the time: 200 seconds with a bonus of 25 become 150. At least
    // one second remains, however large the bonus.
    const long seconds = std::max(1L, static_cast<long>(std::ceil(number(at(next, "createTime")) * (100 - speed) / 100)));
    nlohmann::json record = {{"buildingId", buildingId},
                             {"level", level},
                             {"userBuildingId", userBuildingId},
                             {"slotId", buildingId},
                             {"inBuildFlag", 1},
                             {"endBuiltClient", seconds}};
    // The stored record keeps the old level until finish raises it. It is stored before
    // forGoldFlag is added, so the flag appears only in the answer.
    town.buildings[userBuildingId] = record;
    town.endsAt[userBuildingId] = now + std::chrono::seconds(seconds);
    if (forGold) record["forGoldFlag"] = 1;
    return nlohmann::json{{"f", "startBuildUpgradeBuildingResponse"}, {"p", record}};
}

// Completes one construction, whether its time is over or not; the callers decide that. It raises
// the level and applies the level's effects to growth, caps and power. The deadline is erased
// first, so the same construction cannot be finished twice. Callers must have called grow before,
// as the growth changes here.
nlohmann::json TownBook::finish(Town& town, const std::string& userBuildingId) {
    town.endsAt.erase(userBuildingId);
    auto& building = town.buildings[userBuildingId];
    const double level = number(at(building, "level")) + 1;
    building["level"] = level;
    // What the client does on the finish: the production follows the new level's giveResources and
    // a storage's maxResourceValue becomes the cap of the resources it gives.
    const auto& levels = at(at(at(gameData, "buildings"), StandinAnswers::idText(at(building, "buildingId"))), "levels");
    const auto& reached = at(levels, std::to_string(long(level)));
    const auto& before = at(levels, std::to_string(long(level) - 1));
    for (const auto& [id, amount] : at(reached, "giveResources").items()) {
        // Growth moves by the difference between the two levels, so what other buildings give of
        // the same resource stays: from 10 to 14 it rises by 4. The cap, in contrast, is replaced
        // by the new level's value.
        auto& base = town.growth[id]["value"];
        base = number(base) + number(amount) - number(at(at(before, "giveResources"), id));
        const auto& cap = at(at(reached, "values"), "maxResourceValue");
        if (!cap.is_null()) town.resources[id]["maxValue"] = number(cap);
    }
    building["inBuildFlag"] = 0;
    building["endBuiltClient"] = 0;
    // Only the reached level's power is gained, since the lower levels were counted before.
    town.gainPower(number(at(reached, "power")));
    return {{"buildingId", building["buildingId"]},
            {"level", building["level"]},
            {"userBuildingId", userBuildingId},
            {"slotId", building["slotId"]}};
}

// checkProgress (once over) or accelerate of a running process of the table: its finish, once.
std::optional<nlohmann::json> TownBook::settle(Town& town, const std::string& route, const nlohmann::json& request,
                                               Clock::time_point now) {
    // Work the player started himself is tried first; the fixture's table is searched only when
    // that gives no answer.
    if (auto answer = settleStarted(town, route, request, now)) return answer;
    const std::string type = StandinAnswers::idText(at(request, "typeOfProgress"));
    for (auto running = town.processesEndAt.begin(); running != town.processesEndAt.end(); ++running) {
        const auto& process = processes["processes"][running->first];
        if (StandinAnswers::idText(process["typeOfProgress"]) != type) continue;
        // Each process names the request field that carries its id, so two of the same type are
        // told apart by that field's value.
        if (StandinAnswers::idText(at(request, process["idField"].get<std::string>())) !=
            StandinAnswers::idText(process["id"]))
            continue;
        if (route == "checkProgress" && running->second > now) return std::nullopt;
        // Erasing ends the iterator, but process refers to the table and not to the erased entry,
        // so its finish can still be read. With the deadline gone, the result is given once.
        town.processesEndAt.erase(running);
        return applyFinished(town, process["finish"]);
    }
    return std::nullopt;
}

// Collects what has ended for the player's next queue fetch and applies it to the town on the way.
// Each entry is handed out once, as its deadline or stored event is removed with it. An account
// without a town gets an empty array.
nlohmann::json TownBook::finishedEntries(const std::string& userId, Clock::time_point now) {
    auto entries = nlohmann::json::array();
    if (!enabled) return entries;
    std::lock_guard lock(mutex);
    auto found = towns.find(userId);
    if (found == towns.end()) return entries;
    Town& town = found->second;
    grow(town, now);
    // The ids are gathered first because finish erases from endsAt, which must not happen while
    // that map is being walked.
    std::vector<std::string> ended;
    for (const auto& [id, endsAt] : town.endsAt)
        if (endsAt <= now) ended.push_back(id);
    for (const auto& id : ended)
        entries.push_back({{"functionName", "buildUpgradeBuildingResponse"}, {"data", finish(town, id)}});
    startedEntries(town, now, entries);
    // Events are moved out after the finished work has been applied, and the list is then set back
    // to an empty array, since moving leaves its elements behind as nulls.
    for (auto& event : town.events) entries.push_back(std::move(event));
    town.events = nlohmann::json::array();
    endedBonusEntries(town, now, entries);
    return entries;
}

// A crystal slot is open when the town holds every building it needs at its level.
bool TownBook::slotOpen(const Town& town, const std::string& slotId) const {
    const auto& slot = at(at(gameData, "crystalsSlots"), slotId);
    if (!slot.is_object()) return false;
    // Every need must be met, each by some building of the right kind at the level or above;
    // several buildings of one kind do not add up. A slot without needs is open, an unknown slot
    // is not.
    for (const auto& need : at(slot, "needBuildings")) {
        bool met = false;
        for (const auto& [id, building] : town.buildings.items())
            met = met || (StandinAnswers::idText(at(building, "buildingId")) == StandinAnswers::idText(at(need, "buildingId")) &&
                          number(at(building, "level")) >= number(at(need, "buildingLevel")));
        if (!met) return false;
    }
    return true;
}

namespace {

// The key of the crystal worn in `slotId`, or empty.
std::string wornIn(const nlohmann::json& crystals, const std::string& slotId) {
    // The slot is compared as a number, because wearOnCrystal stores it as one while requests give
    // it as text.
    for (const auto& [id, crystal] : crystals.items())
        if (number(at(crystal, "wear")) == 1 && number(at(crystal, "slotId")) == number(nlohmann::json(slotId))) return id;
    return {};
}

}  // namespace

// {slotId, crystalId: the crystal record's key}: an unworn crystal goes into an open, empty slot.
std::optional<nlohmann::json> TownBook::wearOnCrystal(Town& town, const std::string&, const nlohmann::json& request,
                                                      Clock::time_point) {
    const std::string slotId = StandinAnswers::idText(at(request, "slotId"));
    const std::string crystalId = StandinAnswers::idText(at(request, "crystalId"));
    if (!town.crystals.is_object() || !town.crystals.contains(crystalId)) return std::nullopt;
    auto& crystal = town.crystals[crystalId];
    // The crystal must be unworn, the slot open and nothing else in it. Together these keep at
    // most one crystal in a slot and each crystal in at most one slot.
    if (number(at(crystal, "wear")) == 1 || !slotOpen(town, slotId) || !wornIn(town.crystals, slotId).empty())
        return std::nullopt;
    crystal["wear"] = 1;
    crystal["slotId"] = number(nlohmann::json(slotId));
    return nlohmann::json{{"f", "wearOnCrystalResponse"}, {"p", {{"crystalId", crystalId}, {"slotId", slotId}}}};
}

// {slotId}: the worn crystal comes out, destroyed only when the fixture says so.
std::optional<nlohmann::json> TownBook::wearOffCrystal(Town& town, const std::string&, const nlohmann::json& request,
                                                       Clock::time_point) {
    const std::string slotId = StandinAnswers::idText(at(request, "slotId"));
    if (!town.crystals.is_object()) return std::nullopt;
    const std::string crystalId = wornIn(town.crystals, slotId);
    if (crystalId.empty()) return std::nullopt;
    // A fixture without this setting keeps the crystal.
    const bool destroyed = fixture.value("wearOffDestroys", false);
    if (destroyed) {
        town.crystals.erase(crystalId);
    } else {
        // Back at wear 0 the crystal can be worn again or be used in an exchange.
        town.crystals[crystalId]["wear"] = 0;
        town.crystals[crystalId]["slotId"] = 0;
    }
    return nlohmann::json{{"f", "wearOffCrystalResponse"},
                          {"p", {{"crystalId", crystalId}, {"slotId", slotId}, {"deleteFlag", destroyed}}}};
}

// {crystalId: the type, levelId}: four unworn crystals of that type and level, lowest ids first,
// become one of the next level.
std::optional<nlohmann::json> TownBook::exchangeCrystals(Town& town, const std::string&, const nlohmann::json& request,
                                                         Clock::time_point) {
    const std::string type = StandinAnswers::idText(at(request, "crystalId"));
    const double level = number(at(request, "levelId"));
    const auto& levels = at(at(at(gameData, "crystals"), type), "levels");
    // The next level must exist in the game data, so crystals of the highest level cannot be
    // exchanged.
    if (!town.crystals.is_object() || !at(levels, std::to_string(long(level) + 1)).is_object()) return std::nullopt;
    // Each id is kept as a number beside its text so that sorting follows the number: 9 comes
    // before 10, where the texts alone would give 10 first.
    std::vector<std::pair<double, std::string>> group;
    for (const auto& [id, crystal] : town.crystals.items())
        if (number(at(crystal, "wear")) == 0 && StandinAnswers::idText(at(crystal, "crystalId")) == type &&
            number(at(crystal, "levelId")) == level)
            group.emplace_back(number(nlohmann::json(id)), id);
    // Tested before anything is erased, so a refused exchange costs no crystal.
    if (group.size() < 4) return std::nullopt;
    std::sort(group.begin(), group.end());
    auto old = nlohmann::json::array();
    // Exactly four are used up, whatever the group holds: of six, two stay beside the new crystal.
    for (size_t i = 0; i < 4; ++i) {
        old.push_back(group[i].second);
        town.crystals.erase(group[i].second);
    }
    // The counter only goes up here, so the new crystal does not take over the key of one just
    // erased.
    const std::string id = std::to_string(town.nextCrystalId++);
    nlohmann::json made = {{"id", id}, {"crystalId", type}, {"levelId", level + 1}, {"wear", 0}, {"slotId", 0}};
    town.crystals[id] = made;
    return nlohmann::json{{"f", "exchangeCrystalsResponse"}, {"p", {{"oldCrystalsId", old}, {"newCrystal", made}}}};
}

// {userId, allianceId}: every allied unit stationed in the town (enable -3, no war) goes home.
std::optional<nlohmann::json> TownBook::returnDefenceUnits(Town& town, const std::string&, const nlohmann::json&,
                                                           Clock::time_point) {
    // Ids are collected first and erased afterwards, since erasing would break the walk over the
    // object. With nobody to send home the answer still goes out, with an empty list.
    auto sent = nlohmann::json::array();
    for (const auto& [id, unit] : town.alliedUnits.items())
        if (number(at(unit, "enable")) == -3 && number(at(unit, "warId")) == 0) sent.push_back(id);
    for (const auto& id : sent) town.alliedUnits.erase(id.get<std::string>());
    return nlohmann::json{{"f", "returnDefenceUnitsResponse"}, {"p", {{"userUnitsIds", sent}}}};
}

// The free chest: a collected gift starts the countdown its fixture names (endTime − currentTime);
// a check before its end tells the time left, afterwards the gift is ready.
std::optional<nlohmann::json> TownBook::chest(Town& town, const std::string& route, const nlohmann::json&,
                                              Clock::time_point now) {
    if (route == "getTemporaryChestPrize") {
        // A gift asked for before the countdown is over gets no answer, and the running countdown
        // stays as it was. A chest without a countdown is ready.
        if (!chestPrize.is_object() || (town.chestReadyAt && *town.chestReadyAt > now)) return std::nullopt;
        const auto& next = at(at(chestPrize, "p"), "temporaryChest");
        // Only the difference of the fixture's two times counts, not the times themselves: an
        // endTime of 5000 and a currentTime of 1400 make a wait of 3600 seconds from now.
        town.chestReadyAt = now + std::chrono::seconds(long(number(at(next, "endTime")) - number(at(next, "currentTime"))));
        return chestPrize;
    }
    nlohmann::json p = {{"type", "commonChest"}};
    // Rounding down would tell 0 in the last second although the chest is still closed, so at
    // least 1 is told. A ready chest has no restartTimerTime at all.
    if (town.chestReadyAt && *town.chestReadyAt > now) p["restartTimerTime"] = std::max(1L, secondsLeft(*town.chestReadyAt, now));
    return nlohmann::json{{"f", "checkTemporaryChestResponse"}, {"p", p}};
}

// Turns all towns into one record for the state file. Deadlines go out as seconds left, beside the
// wall-clock time of saving, from which load reckons how long the server was stopped. A field
// added to Town must be written here and read in load to outlast a restart.
nlohmann::json TownBook::save(Clock::time_point now) {
    std::lock_guard lock(mutex);
    const long wall =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    nlohmann::json saved = {{"savedAt", wall}, {"towns", nlohmann::json::object()}};
    for (auto& [userId, town] : towns) {
        // Brings the stock to the moment of saving, so that load has to add only the time after
        // it.
        grow(town, now);
        nlohmann::json record = {{"buildings", town.buildings},     {"resources", town.resources},
                                 {"growth", town.growth},           {"bonuses", town.bonuses},
                                 {"crystals", town.crystals},       {"alliedUnits", town.alliedUnits},
                                 {"items", town.items},
                                 {"nextCrystalId", town.nextCrystalId}, {"nextUserBuildingId", town.nextUserBuildingId},
                                 {"units", town.units}, {"researches", town.researches}, {"nextTroopsId", town.nextTroopsId},
                                 {"powerGained", town.powerGained}, {"events", town.events},
                                 {"workshopMade", town.workshopMade}, {"clothes", town.clothes},
                                 {"materials", town.materials}, {"prison", town.prison},
                                 {"clothesSlotsCount", town.clothesSlotsCount}, {"heroLevel", town.heroLevel},
                                 {"nextWorkshopId", town.nextWorkshopId}, {"allianceShop", town.allianceShop},
                                 {"talants", town.talants}, {"loyalty", town.loyalty}, {"newPlayers", town.newPlayers},
                                 {"started", nlohmann::json::array()},
                                 {"constructionsLeft", nlohmann::json::object()}, {"processesLeft", nlohmann::json::object()}};
        for (const auto& [id, endsAt] : town.endsAt) record["constructionsLeft"][id] = secondsLeft(endsAt, now);
        // JSON keys are text, so the index into the process table is written as such and turned
        // back into a number by load.
        for (const auto& [index, endsAt] : town.processesEndAt)
            record["processesLeft"][std::to_string(index)] = secondsLeft(endsAt, now);
        for (const auto& work : town.started)
            record["started"].push_back({{"typeOfProgress", work.typeOfProgress}, {"id", work.id}, {"idField", work.idField},
                                         {"queueFunction", work.queueFunction}, {"left", secondsLeft(work.endsAt, now)},
                                         {"what", work.what}});
        // Written only when there is a countdown; load takes a record without it as a chest that
        // has none.
        if (town.chestReadyAt) record["chestLeft"] = secondsLeft(*town.chestReadyAt, now);
        // A timed bonus needs both sides of its span, how long it has run and how long it still
        // lasts, so that start and end can be set again.
        for (const auto& [id, bonus] : town.timedBonuses)
            record["bonusesLeft"][id] = {
                {"ran", std::max<long>(0, std::chrono::duration_cast<std::chrono::seconds>(now - bonus.startedAt).count())},
                {"left", secondsLeft(bonus.endsAt, now)}};
        saved["towns"][userId] = std::move(record);
    }
    return saved;
}

// Rebuilds the towns from a record made by save, as if the time in between had simply passed. Each
// town restored here counts as known, so the next login continues it. Running work is appended to
// what a town already holds, so the book should be empty when this is called.
void TownBook::load(const nlohmann::json& saved, Clock::time_point now) {
    std::lock_guard lock(mutex);
    const long wall =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Never negative, even when the wall clock was set back between saving and loading.
    const long stopped = std::max<long>(0, wall - long(number(at(saved, "savedAt"))));
    // Takes the stop off the time left: 600 seconds saved and 200 stopped leave 400. With only 100
    // saved the deadline is now, so the work counts as ended at the next look.
    const auto endsAt = [&](const nlohmann::json& left) {
        return now + std::chrono::seconds(std::max<long>(0, long(number(left)) - stopped));
    };
    for (const auto& [userId, record] : at(saved, "towns").items()) {
        Town& town = towns[userId];
        town.userId = userId;
        town.buildings = at(record, "buildings");
        town.resources = at(record, "resources");
        town.growth = at(record, "growth");
        town.bonuses = at(record, "bonuses");
        town.crystals = at(record, "crystals");
        town.alliedUnits = at(record, "alliedUnits").is_object() ? at(record, "alliedUnits") : nlohmann::json::object();
        town.items = at(record, "items");
        town.nextCrystalId = long(number(at(record, "nextCrystalId")));
        town.nextUserBuildingId = long(number(at(record, "nextUserBuildingId")));
        // An absent field, or one that is not a boolean, reads as false.
        town.newPlayers = at(record, "newPlayers") == true;
        const nlohmann::json& townRecord = record;  // a structured binding is not captured by every compiler
        const auto objectOr = [&townRecord](const char* field) {
            return at(townRecord, field).is_object() ? at(townRecord, field) : nlohmann::json::object();
        };
        // A state file of an older stand-in holds no army: the next login's fixture gives it.
        if (at(record, "units").is_object()) town.units = record["units"];
        if (at(record, "researches").is_object()) town.researches = record["researches"];
        // The larger value wins, so a record without this counter leaves the town's own starting
        // value in place.
        town.nextTroopsId = std::max(town.nextTroopsId, long(number(at(record, "nextTroopsId"))));
        town.powerGained = number(at(record, "powerGained"));
        if (at(record, "events").is_array()) town.events = record["events"];
        town.workshopMade = number(at(record, "workshopMade")) != 0;
        town.clothes = objectOr("clothes");
        town.materials = objectOr("materials");
        town.prison = objectOr("prison");
        town.clothesSlotsCount = number(at(record, "clothesSlotsCount"));
        // The hero's level is at least 1, also when the record does not name it.
        town.heroLevel = std::max(1.0, number(at(record, "heroLevel")));
        if (at(record, "allianceShop").is_object()) town.allianceShop = record["allianceShop"];
        town.talants = number(at(record, "talants"));
        town.loyalty = number(at(record, "loyalty"));
        town.nextWorkshopId = std::max(town.nextWorkshopId, long(number(at(record, "nextWorkshopId"))));
        for (const auto& work : at(record, "started"))
            town.started.push_back({StandinAnswers::idText(at(work, "typeOfProgress")), StandinAnswers::idText(at(work, "id")),
                                    StandinAnswers::idText(at(work, "idField")),
                                    StandinAnswers::idText(at(work, "queueFunction")), endsAt(at(work, "left")),
                                    at(work, "what")});
        // The stand-in was stopped, not the game: resources grew meanwhile.
        town.grownAt = now - std::chrono::seconds(stopped);
        // Constructions that ended during the stop are not finished here; their deadline lies at
        // now, and the next login or queue fetch completes them.
        for (const auto& [id, left] : at(record, "constructionsLeft").items()) town.endsAt[id] = endsAt(left);
        const size_t known = processes.is_object() ? processes["processes"].size() : 0;
        for (const auto& [index, left] : at(record, "processesLeft").items()) {
            const auto i = static_cast<size_t>(number(nlohmann::json(index)));
            // An index beyond the present process table is dropped, because a login uses each
            // index kept here to read its entry from that table.
            if (i < known) town.processesEndAt[i] = endsAt(left);
        }
        if (!at(record, "chestLeft").is_null()) town.chestReadyAt = endsAt(at(record, "chestLeft"));
        // The start is moved back by the stop as well: a bonus that had run 30 seconds before a
        // stop of 200 began 230 seconds ago.
        if (at(record, "bonusesLeft").is_object())
            for (const auto& [id, bonus] : record["bonusesLeft"].items())
                town.timedBonuses[id] = Town::Bonus{now - std::chrono::seconds(long(number(at(bonus, "ran"))) + stopped),
                                               endsAt(at(bonus, "left"))};
    }
}

}  // namespace standin
