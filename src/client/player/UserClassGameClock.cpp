#include <algorithm>
#include <string>
#include <string_view>

#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"

#include "client/Services.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/Guard.h"
#include "engine/records/Bounded.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

namespace {

const nlohmann::json* findField(const nlohmann::json& record, const std::string& name) {
    if (!record.is_object()) return nullptr;
    auto found = record.find(name);
    return found == record.end() ? nullptr : &*found;
}

// The level record of a building in the game data: DATA.buildings[id].levels[level].
const nlohmann::json* buildingLevel(const nlohmann::json& data, const std::string& buildingId, long level) {
    const nlohmann::json& levels = requireField(requireField(requireField(data, "buildings"), buildingId), "levels");
    return findField(levels, std::to_string(level));
}

// The bonus "<variable>Growth" among the player's bonuses, found without building its name.
const nlohmann::json* growthBonus(const nlohmann::json& bonuses, const std::string& variable) {
    if (!bonuses.is_object()) return nullptr;
    constexpr std::string_view suffix = "Growth";
    for (auto entry = bonuses.begin(); entry != bonuses.end(); ++entry) {
        const std::string& name = entry.key();
        if (name.size() == variable.size() + suffix.size() && name.starts_with(variable) && name.ends_with(suffix))
            return &*entry;
    }
    return nullptr;
}

struct ReachedLevel {
    std::string buildingId;
    long level;
    const nlohmann::json* record;
};

// {buildingId, level} of a building that just reached that level, with the level's game data.
ReachedLevel reachedLevel(const nlohmann::json& data, const nlohmann::json& building) {
    std::string buildingId = engine::records::idText(requireField(building, "buildingId"));
    const long level = engine::records::smallInteger(requireNumber(requireField(building, "level")));
    const nlohmann::json* record = buildingLevel(data, buildingId, level);
    if (!record)
        throw std::runtime_error("building " + engine::records::quoted(buildingId) + " has no level " +
                                 std::to_string(level));
    return {std::move(buildingId), level, record};
}

}  // namespace

void UserClass::timerLisnter(int count) {
    const int64_t now = link_.loop().clock().wallSeconds();
    if (!globalTimerLastEventTime) globalTimerLastEventTime = now;
    // Wall-clock seconds, so a stalled loop catches up; a clock set back counts as no time at all.
    globalTimerCorrectiveValue = std::max<int64_t>(0, now - *globalTimerLastEventTime);
    globalTimerLastEventTime = now;

    if (count % 30 == 1) link_.fetchUpdateQueue();
    recountResources();
    link_.loop().noteChange();  // the resources grew
    guard("ProgressTimersMenuClass:updateValues", [] { services().port<ProcessPanel>().updateValues(); });
}

void UserClass::recountResources() {
    guard("UserClass:recountResources", [&] {
        const nlohmann::json& data = gameData();
        const nlohmann::json& growth = requireField(fields, "resourcesGrowth");
        const nlohmann::json* bonuses = findField(fields, "bonuses");
        for (const auto& [resourceId, resource] : requireField(data, "resources").items()) {
            double gain = requireNumber(requireField(requireField(growth, resourceId), "value"));
            const nlohmann::json* variable = findField(resource, "variable");
            if (bonuses && variable && variable->is_string()) {
                const nlohmann::json* bonus = growthBonus(*bonuses, variable->get_ref<const std::string&>());
                if (bonus && bonus->is_object() && !bonus->empty())
                    gain += gain * requireNumber(requireField(*bonus, "value")) / 100;
            }
            if (resourceId == ids::resource::food) {
                const nlohmann::json* farm = findField(fields, "farm");
                const nlohmann::json* eaters = farm ? findField(*farm, "expendFoodUnits") : nullptr;
                if (eaters && eaters->is_object()) {
                    for (const auto& [unitId, eater] : eaters->items()) {
                        const nlohmann::json* count = findField(eater, "count");
                        if (!count) continue;
                        const double saving =
                            requireNumber(requireField(requireField(requireField(fields, "bonuses"), "savingFood"), "value"));
                        const double eats = requireNumber(requireField(
                            requireField(requireField(requireField(requireField(data, "units"), unitId), "levels"), "1"), "expendFood"));
                        gain -= requireNumber(*count) * eats * (100 - saving) / 100;
                    }
                }
            }
            addResourceAmount(resourceId, gain * static_cast<double>(globalTimerCorrectiveValue));
        }
    });
}

void UserClass::addResource(const nlohmann::json& resourceId, const nlohmann::json& amount) {
    guard("UserClass:addResource",
          [&] { addResourceAmount(engine::records::idText(resourceId), requireNumber(amount)); });
}

void UserClass::addResourceAmount(const std::string& id, double change) {
    guard("UserClass:addResource", [&] {
        nlohmann::json& resource = requireField(requireField(fields, "resources"), id);
        double value = requireNumber(requireField(resource, "value"));
        if (change < 0) {
            value = std::max(0.0, value + change);
        } else if (id != ids::resource::gold) {
            const double cap = requireNumber(requireField(resource, "maxValue"));
            if (value >= cap) return;
            value = std::min(value + change, cap);
        } else {
            value += change;
        }
        resource["value"] = value;
    });
}

void UserClass::checkGiveResource(const nlohmann::json& building) {
    guard("UserClass:checkGiveResource", [&] {
        const nlohmann::json& data = gameData();
        const auto [buildingId, level, reached] = reachedLevel(data, building);
        const nlohmann::json* before = buildingLevel(data, buildingId, level - 1);
        const nlohmann::json* gives = findField(*reached, "giveResources");
        const nlohmann::json* gaveBefore = before ? findField(*before, "giveResources") : nullptr;
        if (!gives || !gives->is_object()) return;
        nlohmann::json& growth = requireField(fields, "resourcesGrowth");
        for (const auto& [resourceId, amount] : gives->items()) {
            const nlohmann::json* previous = gaveBefore ? findField(*gaveBefore, resourceId) : nullptr;
            nlohmann::json& base = requireField(requireField(growth, resourceId), "value");
            base = requireNumber(base) + requireNumber(amount) - (previous ? requireNumber(*previous) : 0.0);
        }
    });
}

void UserClass::checkBuildingFunction(const nlohmann::json& building) {
    guard("UserClass:checkBuildingFunction", [&] {
        const nlohmann::json& data = gameData();
        const auto [buildingId, level, reached] = reachedLevel(data, building);
        const nlohmann::json* values = findField(*reached, "values");
        if (!values || !values->is_object()) return;
        nlohmann::json& resources = requireField(fields, "resources");
        for (const auto& [name, value] : values->items()) {
            if (name == "maxResourceValue") {
                const nlohmann::json* gives = findField(*reached, "giveResources");
                if (!gives || !gives->is_object()) continue;
                for (const auto& entry : gives->items())
                    requireField(resources, entry.key())["maxValue"] = requireNumber(value);
            } else if (name == "maxSecureResourceValue") {
                const auto& levels = requireField(requireField(requireField(data, "buildings"), buildingId), "levels");
                const bool lastLevel = static_cast<long>(levels.size()) == level;
                for (const auto& entry : requireField(data, "resources").items()) {
                    if (entry.key() == ids::resource::gold || (entry.key() == ids::resource::silver && !lastLevel)) continue;
                    requireField(resources, entry.key())["secureValue"] = requireNumber(value);
                }
            } else if (name == "marchesQueueValue") {
                updateQueuesRange(ids::queue::marches, 1);
            }
        }
    });
}

void UserClass::updateQueuesRange(const nlohmann::json& processType, double delta) {
    guard("UserClass:updateQueuesRange", [&] {
        const nlohmann::json* kinds = findField(gameData(), "queuesRange");
        const nlohmann::json* kind = kinds ? findField(*kinds, engine::records::idText(processType)) : nullptr;
        if (!kind) return;
        const std::string queue = requireField(*kind, "queueName").get<std::string>();
        nlohmann::json& slots = requireField(fields, "queuesRange")[queue];
        slots = (slots.is_null() ? 0.0 : requireNumber(slots)) + delta;
    });
}

}  // namespace client
