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
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
    return value;
}

}  // namespace

KingBook::KingBook(const std::filesystem::path& fixturesDirectory) {
    std::ifstream file(fixturesDirectory / "king" / "king.json");
    if (!file) return;
    fixture_ = json::parse(file, nullptr, false);
    if (!fixture_.is_object()) fixture_ = json();
}

json& KingBook::king(const std::string& userId) {
    auto found = kings_.find(userId);
    if (found != kings_.end()) return found->second;
    json made = fixture_;
    made.erase("takenNames");
    return kings_[userId] = made;
}

void KingBook::fillLogin(const std::string& userId, json& data) {
    if (fixture_.is_null()) return;
    std::lock_guard lock(mutex_);
    const json& record = king(userId);
    for (const char* field : {"login", "clothesSlotsCount", "executeClothes"})
        if (record.contains(field)) data[field] = record[field];
    for (const auto& [id, cloth] : at(record, "clothes").items()) data["clothes"][id] = cloth;
    if (record.contains("hero")) data["hero"].update(record["hero"]);
    for (const auto& [id, item] : at(record, "bonusesItems").items()) data["bonusesItems"][id] = item;
}

std::optional<json> KingBook::answer(const std::string& userId, const std::string& route, const json& request) {
    if (fixture_.is_null() || !towns_) return std::nullopt;
    std::lock_guard lock(mutex_);
    const json& p = at(request, "p").is_object() ? at(request, "p") : request;
    json& record = king(userId);
    if (route == "wearOnCloth") {
        // {"slotId":"2","clothId":"503"}: what is worn in the slot comes off, the named cloth goes on.
        return towns_->editClothes(userId, [&](json& clothes, const auto&) {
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
        if (added) trophies.erase(id);
        return added;
    }
    if (route == "checkLoginUnique") {
        const std::string wanted = lowered(text(at(p, "login")));
        bool free = !wanted.empty();
        for (const auto& taken : at(fixture_, "takenNames"))
            if (lowered(text(taken)) == wanted) free = false;
        return json{{"f", "checkLoginUniqueResponse"}, {"p", {{"result", free}}}};
    }
    if (route == "setReward") {
        const double reward = number(at(record["hero"], "reward")) + std::max(0.0, number(at(p, "reward")));
        record["hero"]["reward"] = reward;
        return json{{"f", "setRewardResponse"}, {"p", {{"reward", reward}}}};
    }
    return std::nullopt;
}

}  // namespace standin
