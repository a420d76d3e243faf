/*
 * Gives each account its own copy of the king fixture and moves it through a timed captivity.
 * fillLogin makes the king and plans the capture, dueEntries tells the stages as their time comes
 * and writes them into the record, and answer and rename change that same record, so the next
 * login shows the outcome. Clothes and item stores stay with the TownBook, which must be set
 * through useTowns before an ending by execution can fall due. One mutex guards the kings; king()
 * and nameFree() take no lock themselves, because their callers may already hold it.
 */
#include "KingBook.h"

#include "JsonValues.h"
#include "StandinAnswers.h"
#include "TownBook.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace standin {

namespace {

using nlohmann::json;

std::string text(const json& value) { return StandinAnswers::idText(value); }

std::string lowered(std::string value) {
    // The unsigned char parameter keeps bytes above 127 inside the range std::tolower accepts.
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value;
}

}  // namespace

KingBook::KingBook(const std::filesystem::path& fixturesDirectory, const json& gameData) : gameData_(gameData) {
    std::ifstream file(fixturesDirectory / "king" / "king.json");
    if (!file) return;
    // With exceptions off, a broken file parses to a discarded value. That value and any other
    // non-object become null here, and null is what the other methods test to find the book
    // switched off.
    fixture_ = json::parse(file, nullptr, false);
    if (!fixture_.is_object()) fixture_ = json();
}

// Finds the king or makes him from the fixture, without the two parts that steer the book itself.
// stagesTold runs from 0 to the number of stages plus 1: with two stages, 0 and 1 are stages, 2 is
// the end and 3 means all told. A king first made by answer() or rename() starts at 3, and a later
// fillLogin leaves him so, since a king already known is returned unchanged.
KingBook::King& KingBook::king(const std::string& userId, Clock::time_point now, bool captive) {
    auto found = kings_.find(userId);
    if (found != kings_.end()) return found->second;
    King made;
    made.record = fixture_;
    made.record.erase("takenNames");
    made.record.erase("captivity");
    const auto after = static_cast<long>(number(at(at(fixture_, "captivity"), "startsAfter")));
    made.capturedAt = now + std::chrono::seconds(after);
    // A king met after his account's first login (a restarted stand-in) was captive once already.
    if (!captive) made.stagesTold = at(at(fixture_, "captivity"), "stages").size() + 1;
    return kings_[userId] = std::move(made);
}

json KingBook::stageFields(const King& king, size_t index) const {
    const json& stages = at(at(fixture_, "captivity"), "stages");
    // The captivity ends in freedom, or with the execution when the fixture's `ending` says so.
    if (index >= stages.size())
        return text(at(at(fixture_, "captivity"), "ending")) == "executed" ? json{{"executeFlag", true}} : json{{"freeFlag", true}};
    json fields = at(at(fixture_, "captivity"), "captor");
    fields["status"] = at(stages[index], "status");
    // The reward is read from the king's own record, so what setReward added during one stage goes
    // out with the next.
    fields["reward"] = number(at(at(king.record, "hero"), "reward"));
    if (number(at(stages[index], "status")) == 1) fields["executionTime"] = at(stages[index], "seconds");
    return fields;
}

// Adds up the seconds of the stages before `index`. With a capture at 10 s and stages of 30 and 60
// seconds, stage 0 begins at 10, stage 1 at 40, and index 2, the end, at 100.
KingBook::Clock::time_point KingBook::stageBegins(const King& king, size_t index) const {
    const json& stages = at(at(fixture_, "captivity"), "stages");
    auto begins = king.capturedAt;
    for (size_t i = 0; i < index && i < stages.size(); ++i)
        begins += std::chrono::seconds(static_cast<long>(number(at(stages[i], "seconds"))));
    return begins;
}

json KingBook::dueEntries(const std::string& userId, Clock::time_point now) {
    json entries = json::array();
    if (fixture_.is_null() || !at(at(fixture_, "captivity"), "stages").is_array()) return entries;
    std::lock_guard lock(mutex_);
    auto found = kings_.find(userId);
    if (found == kings_.end()) return entries;
    King& held = found->second;
    const json& stages = fixture_["captivity"]["stages"];
    // The loop tells all the overdue stages in order, so a late call skips none. The `<=` lets it
    // run once past the last stage, where stageFields gives the end; after that stagesTold is too
    // high for another round.
    while (held.stagesTold <= stages.size() && stageBegins(held, held.stagesTold) <= now) {
        const json fields = stageFields(held, held.stagesTold);
        json& hero = held.record["hero"];
        if (fields.contains("executeFlag")) {
            // The executed king loses what he wore.
            towns_->editClothes(userId, [](json& clothes, const auto&) {
                // Erasing returns the iterator after the erased cloth, so the loop must not step
                // on again in that case.
                for (auto cloth = clothes.begin(); cloth != clothes.end();)
                    cloth = number(at(cloth.value(), "wear")) == 1 ? clothes.erase(cloth) : std::next(cloth);
                return json();
            });
        }
        if (fields.contains("freeFlag") || fields.contains("executeFlag")) {
            // The end removes the captivity fields from the record, the reward included, so a
            // later login shows a free king and a new reward starts from 0.
            for (const char* field : {"status", "reward", "captorId", "captorName", "captorX", "captorY", "executionTime"})
                hero.erase(field);
        } else {
            // Keeps the stage in the record, where the status test of fillLogin finds it at the
            // next login.
            hero.update(fields);
        }
        entries.push_back({{"functionName", "updateHeroInfoResponse"}, {"data", {{userId, fields}}}});
        ++held.stagesTold;
    }
    return entries;
}

void KingBook::fillLogin(const std::string& userId, json& data, bool captive, Clock::time_point now) {
    if (fixture_.is_null()) return;
    std::lock_guard lock(mutex_);
    const json& record = king(userId, now, captive).record;
    for (const char* field : {"login", "clothesSlotsCount", "executeClothes"})
        if (record.contains(field)) data[field] = record[field];
    for (const auto& [id, cloth] : at(record, "clothes").items()) data["clothes"][id] = cloth;
    if (record.contains("hero")) data["hero"].update(record["hero"]);
    // A king held at a new login counts down what is left of his execution time.
    if (const King& held = kings_.at(userId); number(at(at(record, "hero"), "status")) == 1 && held.stagesTold > 0) {
        // stagesTold already points past the running stage, so stageBegins gives the moment that
        // stage ends. If it lasts 60 seconds and began 45 seconds ago, 15 are left; a stage that
        // is over but not yet followed by the next gives 0 instead of a negative time.
        const auto left = std::chrono::duration_cast<std::chrono::seconds>(stageBegins(held, held.stagesTold) - now).count();
        data["hero"]["executionTime"] = std::max<long long>(0, left);
    }
    // The name and picture items join the login's item stores, which the town keeps from then on.
    for (const auto& [id, item] : at(record, "bonusesItems").items()) data["bonusesItems"][id] = item;
}

// Compares without regard to case against takenNames alone. Without that list any name but the
// empty one is free. It must not lock, since rename() and answer() call it with mutex_ held.
bool KingBook::nameFree(const std::string& login) const {
    const std::string wanted = lowered(login);
    if (wanted.empty()) return false;
    for (const auto& taken : at(fixture_, "takenNames"))
        if (lowered(text(taken)) == wanted) return false;
    return true;
}

bool KingBook::rename(const std::string& userId, const std::string& login) {
    if (fixture_.is_null()) return false;
    std::lock_guard lock(mutex_);
    if (!nameFree(login)) return false;
    king(userId, Clock::now()).record["login"] = login;
    return true;
}

std::string KingBook::nameOf(const std::string& userId) {
    std::lock_guard lock(mutex_);
    const auto found = kings_.find(userId);
    return found == kings_.end() ? std::string() : text(at(found->second.record, "login"));
}

std::optional<json> KingBook::answer(const std::string& userId, const std::string& route, const json& request) {
    if (fixture_.is_null() || !towns_) return std::nullopt;
    // The lock is held through the calls to the town and the tutorial callback, so neither may
    // call back into a method here that locks: std::mutex cannot be locked twice by one thread.
    std::lock_guard lock(mutex_);
    const json& p = at(request, "p").is_object() ? at(request, "p") : request;
    json& record = king(userId, Clock::now()).record;
    if (route == "wearOnCloth") {
        // {"slotId":"2","clothId":"503"}: what is worn in the slot comes off, the named cloth goes on.
        return towns_->editClothes(userId, [&](json& clothes, const auto&) {
            // The slot is cleared before the new cloth goes on, so a slot never ends with two. A
            // request with an empty or unknown clothId only undresses the slot, and its answer
            // carries no clothId.
            const double slot = number(at(p, "slotId"));
            for (auto& [id, cloth] : clothes.items())
                if (number(at(cloth, "wear")) == 1 && number(at(cloth, "slotId")) == slot) {
                    cloth["wear"] = 0;
                    cloth["slotId"] = 0;
                }
            json answer = {{"slotId", at(p, "slotId")}};
            const std::string clothId = text(at(p, "clothId"));
            if (!clothId.empty() && clothes.contains(clothId)) {
                clothes[clothId]["wear"] = 1;
                clothes[clothId]["slotId"] = at(p, "slotId");
                answer["clothId"] = clothId;
            }
            return json{{"f", "wearOnCloth"}, {"p", answer}};
        });
    }
    if (route == "addCltothesToInventory") {
        const std::string id = text(at(p, "id"));
        json& trophies = record["executeClothes"];
        if (!trophies.contains(id)) return json{{"f", "addCltothesToInventoryResponse"}, {"p", json::object()}};
        auto added = towns_->editClothes(userId, [&](json& clothes, const auto& newId) {
            const std::string clothId = newId();
            json cloth = {{"id", clothId}, {"clothId", at(trophies[id], "clothId")},
                          {"clothLevel", at(trophies[id], "clothLevel")}, {"wear", 0}, {"slotId", 0},
                          {"endTime", at(trophies[id], "getTime")}};
            clothes[clothId] = cloth;
            return json{{"f", "addCltothesToInventoryResponse"}, {"p", {{"id", id}, {"cloth", cloth}}}};
        });
        // The trophy goes only when the town returned an answer, so a refused edit does not lose
        // it.
        if (added) trophies.erase(id);
        return added;
    }
    if (route == "checkLoginUnique") {
        json answer = {{"result", nameFree(text(at(p, "login")))}};
        // The tutorial's name form marks its checks; while the lesson runs the answer carries the
        // mark back, so the client hands it to the form rather than to the king's profile.
        if (number(at(p, "tutorialFlag")) != 0 && inTutorial_ && inTutorial_(userId)) answer["tutorialFlag"] = true;
        return json{{"f", "checkLoginUniqueResponse"}, {"p", answer}};
    }
    if (route == "useItem" && text(at(p, "itemType")) == "bonusesItems" &&
        number(at(at(at(gameData_, "bonusesItems"), text(at(p, "itemId"))), "bonusType")) == 11) {
        // {"itemId":"16","itemType":"bonusesItems","additionalData":{"captiveId":"5001"}}: the captive
        // in prison is executed; what he wore becomes the king's trophies.
        const std::string itemId = text(at(p, "itemId"));
        const std::string captiveId = text(at(at(p, "additionalData"), "captiveId"));
        // This comes before the king's record is touched: a refusal leaves the trophies as they
        // were.
        auto clothes = towns_->executeCaptive(userId, captiveId, itemId);
        if (!clothes) return json(404);  // no such captive, or no item and no gold: refused
        json trophies = json::object();
        const long wall =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        for (const auto& [key, cloth] : clothes->items()) {
            // The counter is shared by all kings, so trophies made here do not repeat an id among
            // accounts.
            const std::string id = std::to_string(nextTrophyId_++);
            trophies[id] = {{"clothId", at(cloth, "clothId")}, {"clothLevel", at(cloth, "clothLevel")}, {"getTime", wall}};
            record["executeClothes"][id] = trophies[id];
        }
        return json{{"f", "useItem"},
                    {"p", {{"itemData", {{"itemId", itemId}, {"itemType", "bonusesItems"}}},
                           {"result", {{"itemId", itemId}, {"captiveId", captiveId}, {"clothes", trophies}}}}}};
    }
    if (route == "useItem" && text(at(p, "itemType")) == "bonusesItems") {
        // {"itemId":"14","itemType":"bonusesItems","additionalData":{"login":"Мерлин"}}: a name item
        // renames the king unless the name is taken; a picture item gives him the picture chosen.
        const std::string itemId = text(at(p, "itemId"));
        const json& item = at(at(gameData_, "bonusesItems"), itemId);
        if (number(at(item, "bonusType")) != 14) return std::nullopt;
        const json& wanted = at(p, "additionalData");
        json result = {{"itemId", itemId}};
        // The piece (or its gold) comes from the account's item stores, and only for a change made.
        const auto spent = [&] { return towns_->spendItem(userId, "bonusesItems", itemId); };
        // An item whose data has no "login" counts as a picture item. The hero must exist in the
        // game data before spent() runs, because the `||` stops at the first failure and an
        // unknown hero then costs nothing.
        if (at(at(item, "data"), "login").is_null()) {
            const std::string heroId = text(at(wanted, "heroId"));
            if (!at(at(gameData_, "heroesInfo"), "heroes").contains(heroId) || !spent()) return std::nullopt;
            record["hero"]["heroId"] = heroId;
            result["heroId"] = heroId;
        } else {
            const std::string login = at(wanted, "login").is_string() ? wanted["login"].get<std::string>() : "";
            // A taken or empty name still gets an answer, but its result holds only the itemId and
            // nothing is spent. For a free name the payment comes first, and the record changes
            // only if it succeeds.
            if (nameFree(login)) {
                if (!spent()) return std::nullopt;
                record["login"] = login;
                result["login"] = login;
            }
        }
        return json{{"f", "useItem"}, {"p", {{"itemData", {{"itemId", itemId}, {"itemType", "bonusesItems"}}}, {"result", result}}}};
    }
    if (route == "setReward") {
        // Rewards add up: 250 on record and "100" in the request give 350. A negative amount
        // counts as 0, so a request cannot lower the reward.
        const double reward = number(at(record["hero"], "reward")) + std::max(0.0, number(at(p, "reward")));
        record["hero"]["reward"] = reward;
        return json{{"f", "setRewardResponse"}, {"p", {{"reward", reward}}}};
    }
    return std::nullopt;
}

}  // namespace standin
