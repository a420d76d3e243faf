#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/DefaultFullWindowPopupClass.h"
#include "client/uikit/ScrollView.h"

namespace client {

// What each level of a building or a research type gives, one row per level in a scrolling table,
// the player's current level in teal. Shows game data only; sends nothing.
//   {"type": "buildings", "objectId": "3", "level": "2"}
//   {"type": "researchesTypes", "objectId": "1", "categoryId": "1", "level": 0}
class BuildingsAndResearchesInfoFullWindowPopupClass : public DefaultFullWindowPopupClass {
public:
    void fillBody(const nlohmann::json& options) override;
    // Fill the table with the rows of levels 1..n, stopping at the first row that fails.
    void buildingsFillScroll();
    void researchesTypesFillScroll();
    // The row of `level`, not yet in the table; empty after a reported failure.
    engine::Handle<KitGroup> createOneBuildingBonusGroup(int level = 1);
    engine::Handle<KitGroup> createOneResearchesBonusGroup(int level = 1);

    std::string type = "buildings", objectId = "1", categoryId = "1";
    double level = 0;  // 0: no row is the player's
    engine::Handle<ScrollView> scroll;
    double tableHeight = 0;  // of the rows made so far

private:
    engine::Handle<KitGroup> createRow(int level, const std::vector<std::string>& lines, double bottomMargin);
    void fillScroll(const nlohmann::json& levels, bool buildings);
};

// The text lines of one level record in the table, in the order they are listed. A bonus or resource
// without a game-data record, or a value name without a text, throws.
std::vector<std::string> buildingLevelLines(const nlohmann::json& levelRecord);
std::vector<std::string> researchLevelLines(const nlohmann::json& levelRecord);

}  // namespace client
