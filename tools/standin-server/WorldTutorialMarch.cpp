// The tutorial's march on the stand-in: sent with target type 9 to the resource field the client
// places beside the castle, it walks as a march of type 9 on the book's clock, turns home with its
// gathering report (the messenger's, through the march event) and ends at home. The march speed-up
// item re-times any march of the book.
#include "WorldBook.h"

#include <algorithm>

#include "JsonValues.h"

namespace standin {

using nlohmann::json;

namespace {

constexpr long long worldCells = 2000;

long long cellId(long long x, long long y) { return (y - 1) * worldCells + x; }

std::string idOf(const json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number()) return std::to_string(static_cast<long long>(id.get<double>()));
    return {};
}

// The client's rule for the field: one column left and two rows up, the castle's column in column 1
// (and four rows up), below the castle near the top edge.
long long tutorialFieldOf(long long castleCell) {
    const long long x = (castleCell - 1) % worldCells + 1, y = (castleCell - 1) / worldCells + 1;
    const long long fieldX = x > 1 ? x - 1 : x, rows = x > 1 ? 2 : 4;
    return cellId(fieldX, y - rows > 0 ? y - rows : y + rows);
}

constexpr int tutorialMarchSeconds = 60;

}  // namespace

// {"sendUnits": {…}, "targetCellId": 1997999, "targetType": 9}
std::optional<json> WorldBook::createTutorialMarch(const std::string& userId, const json& request) {
    const long long target = static_cast<long long>(number(request.value("targetCellId", json())));
    if (target != tutorialFieldOf(castleCell(userId))) return json(404);
    for (const auto& [id, march] : marches_)
        if (idOf(march.value("userId", json())) == userId && number(march.value("marchType", json())) == 9)
            return json(404);  // one tutorial march at a time
    json march = startMarch(userId, 9, target, request.value("sendUnits", json()), tutorialMarchSeconds);
    march.update({{"targetType", 9}, {"oponentName", ""}, {"resourcePlaceId", "1"}, {"resourcePlaceLevel", 1}});
    if (const auto login = logins_.find(userId); login != logins_.end()) march["userName"] = login->second;
    if (moveArmy_) {
        moveArmy_(userId, march["sendUnits"], -1);
        armiesOut_.insert(march["marchId"].get<std::string>());
    }
    marches_[march["marchId"].get<std::string>()] = march;
    return json{{"f", "createMarchResponse"}, {"p", json::array({march})}};
}

// {"acceleratorId": "3", "typeOfProgress": 3, "marchId": "901", "func": "checkMarchResult"}: the
// item takes its share off the time the leg has left; a leg left with no time ends at once.
std::optional<json> WorldBook::speedUpMarch(const std::string& userId, const json& request) {
    if (number(request.value("typeOfProgress", json())) != 3) return std::nullopt;
    const std::string itemId = idOf(request.value("acceleratorId", json()));
    if (itemId.empty() || itemId == "0") return std::nullopt;
    auto found = marches_.find(idOf(request.value("marchId", json())));
    if (found == marches_.end() || idOf(found->second.value("userId", json())) != userId) return json(404);
    json& march = found->second;
    const std::optional<double> percent = payMarchItem_(userId, itemId);
    if (!percent) return json(404);
    const long long t = now();
    const long long left = std::max<long long>(0, static_cast<long long>(number(march["arrivalTime"])) - t);
    const long long retimed = left - static_cast<long long>(left * std::clamp(*percent, 0.0, 100.0) / 100);
    if (retimed <= 0) return json{{"f", "checkMarchEndResponse"}, {"p", nextLeg(march)}};
    march["arrivalTime"] = t + retimed;
    march["remainingTime"] = retimed;
    return json{{"f", "restartProgress"},
                {"p", {{"typeOfProgress", "3"}, {"params", {{"id", march["marchId"]}, {"value", retimed}}},
                       {"acceleratorId", itemId}, {"doAccelerate", 1}}}};
}

}  // namespace standin
