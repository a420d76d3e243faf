/*
 * Ranks the unit types by one unit's first-level defences and returns the type ids that come
 * before the unit's own type in that ranking.
 */
#include "client/shell/GameRules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/shell/Guard.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;

std::vector<std::string> getUnitsTypesRelation(const json& options) {
    return guard("RootClass:getUnitsTypesRelation", [&] {
        static const std::vector<std::pair<std::string, std::string>> relationFields = {
            {"infantry", "infantryDefence"}, {"remote", "remoteDefence"}, {"cavalry", "cavalryDefence"},
            {"siege", "siegeDefence"},       {"trap", "trapDefence"}};
        const std::string unitId = records::idText(records::at(options, "unitId"));
        const json& unit = records::requireField(records::asMap(records::at(DATA, "units")), unitId);
        const json& firstLevel = records::at(unit, "levels", "1");
        std::vector<std::pair<std::string, double>> values;
        // A defence field the level lacks counts as 0.
        for (const auto& [typeName, field] : relationFields)
            values.emplace_back(typeName, records::number(records::at(firstLevel, field), 0));
        // Any rule other than "<" sorts descending. The stable sort keeps equal defences in the
        // order of relationFields.
        const bool ascending = records::idText(records::at(options, "rule")) == "<";
        std::stable_sort(values.begin(), values.end(), [ascending](const auto& a, const auto& b) {
            return ascending ? a.second < b.second : a.second > b.second;
        });

        const json& unitsTypes = records::asMap(records::at(DATA, "unitsTypes"));
        const std::string ownTypeName = records::idText(records::at(unitsTypes, records::idText(records::at(unit, "type"))));
        std::vector<std::string> result;
        for (const auto& [typeName, value] : values) {
            // With infantry 10, remote 30, cavalry 20, siege 5 and trap 0, a cavalry unit yields
            // remote for ">" and trap, siege, infantry for "<". If its type name is none of the
            // five, the walk never stops early.
            if (typeName == ownTypeName) break;
            // Names are turned back into ids here, and several ids sharing a name are all added.
            for (const auto& [typeId, name] : unitsTypes.items())
                if (records::idText(name) == typeName) result.push_back(typeId);
        }
        return result;
    });
}

}  // namespace client
