// Ids and texts have one way each: the process, queue, building, resource and item ids by their
// names in player/GameIds.h (wherever an id goes: a building menu's id, an id field of a request, a
// key of a record's path, a comparison with an id), game-data names through gameName() and texts through translate(). A folder that
// keeps its own "3" for the march queue, or builds `lang() + "_name"` by hand, drifts from the others
// the day an id or the language rule changes, and no screen test notices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/SourceText.h"
#include "support/BuildPaths.h"

namespace {

using support::readFile;
using support::withoutComments;

struct Rule {
    std::regex pattern;
    const char* says;
};

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        {std::regex(R"((constexpr|const)\s+(const\s+)?(char\s*\*|char\s+\w+\s*\[\]|std::string(_view)?|auto)\s*(const\s+)?\w+(\s*\[\])?\s*=\s*"[0-9]+"\s*;)"),
         "an id named outside player/GameIds.h"},
        {std::regex(R"(\b(checkQueuesRange|updateQueuesRange|progressRow|runningProcesses|holdForSpeedUp|addToMinorProgresses)\s*\(\s*"[0-9]+")"),
         "a quoted process or queue id"},
        {std::regex(R"re(\{\s*"(typeOfProgress|buildingId|itemId|resourceId)"\s*,\s*"?[1-9][0-9]*"?\s*\})re"),
         "an id field given as a literal"},
        {std::regex(R"(\b(claimBuildingMenu|buildingMenuName|makeBuildingMenu|BuildingMenuClass|create)\s*\(\s*"[0-9]+")"),
         "a quoted building id"},
        {std::regex(R"re("(buildings|researches|bonusesItems|accelerators|chests|resourcesPacks|resources|needResources)"\s*,\s*"[0-9]+")re"),
         "a quoted id in a record's path"},
        {std::regex(R"(\b(id|buildingId|typeOfProgress|processType|progressType)\s*[!=]=\s*"[0-9]+"|"[0-9]+"\s*[!=]=\s*(id|buildingId|typeOfProgress|processType|progressType)\b)"),
         "an id compared with a literal"},
        {std::regex(R"((^|[^\w.>])lang\s*\(\s*\))"), "a lang() helper (use gameName or translate)"},
        {std::regex(R"(lang\s*\(\s*\)\s*\+\s*(std::string\s*\()?\s*"_)"), "a game-data name built by hand (use gameName)"},
    };
    return all;
}

// "file:line: what" for each line of `source` that breaks a rule.
std::vector<std::string> strayIds(std::string_view source, const std::string& file) {
    std::vector<std::string> found;
    std::istringstream lines(withoutComments(source));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
        for (const Rule& rule : rules())
            if (std::regex_search(line, rule.pattern)) found.push_back(file + ":" + std::to_string(number) + ": " + rule.says);
    return found;
}

// A header of named ids in the player's shared layer: "player/<Something>Ids.h".
bool idsHeader(const std::string& relative) {
    static const std::regex pattern(R"(player/\w*Ids\.h)");
    return std::regex_match(relative, pattern);
}

TEST(IdsAndTexts, TheCheckFindsFolderIdsAndHandBuiltNamesAndLeavesTheSharedOnes) {
    struct Case {
        const char* source;
        size_t found;
    };
    const std::vector<Case> cases = {
        {R"(constexpr const char* marchQueue = "3";)", 1},
        {R"(static constexpr std::string_view kPrison = "16";)", 1},
        {R"(const std::string silver = "5";)", 1},
        {R"(if (!player().checkQueuesRange("8")) return;)", 1},
        {R"(services().port<ProcessPanel>().progressRow("3", id);)", 1},
        {R"(add({{"typeOfProgress", "3"}, {"id", id}});)", 1},
        {R"(claimBuildingMenu("8", [] { return BuildingBarracksMenuClass::create(ids::building::barracks); });)", 1},
        {R"(return BuildingBarracksMenuClass::create("8");)", 1},
        {R"(BuildingBellMenu() : BuildingMenuClass("14") {})", 1},
        {R"(USER->getBuildingValues({{"buildingId", 13}});)", 1},
        {R"(send({{"itemId", "13"}, {"itemType", "bonusesItems"}});)", 1},
        {R"(openUniqueMenu("resourcesPacksMenu", {{"resourceId", 5}});)", 1},
        {R"(records::at(DATA, "bonusesItems", "13", "goldPrice");)", 1},
        {R"(const json& wall = records::at(DATA, "buildings", "10");)", 1},
        {R"(records::number(records::at(*next, "needResources", "6")))", 1},
        {R"(if (id == "10") createWallArea();)", 1},
        {R"(if (processType != "4") return;)", 1},
        {R"(if ("1" == buildingId) return;)", 1},
        // what stays: named ids, texts that are no ids, the translator's own accessor, comments
        {R"(checkQueuesRange(ids::queue::marches); add({{"typeOfProgress", ids::process::march}});)", 0},
        {R"(claimBuildingMenu(ids::building::barracks, maker); at(DATA, "buildings", ids::building::wall))", 0},
        {R"(if (worn != "0" && userId == "1") {} send({{"acceleratorId", 0}, {"count", 1}}); at(p, "resources", key))", 0},
        {R"(constexpr const char* kMenu = "marchMenu"; if (kind == "1") {})", 0},
        {R"(const std::string language = T->lang(); translator.lang();)", 0},
        {R"(// constexpr const char* marchQueue = "3";)", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(strayIds(c.source, "f.cpp").size(), c.found) << c.source;
    EXPECT_TRUE(idsHeader("player/GameIds.h"));
    EXPECT_TRUE(idsHeader("player/ReportIds.h"));
    EXPECT_FALSE(idsHeader("map/MapIds.h"));
    EXPECT_FALSE(idsHeader("player/GameIds.cpp"));
}

TEST(IdsAndTexts, NoFolderKeepsItsOwnProcessOrQueueIdOrLanguageHelper) {
    const std::filesystem::path sources = support::paths::clientSources();
    std::vector<std::string> found;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        const std::string relative = std::filesystem::relative(entry.path(), sources).generic_string();
        ++files;
        // The ids' headers (GameIds.h, the reports' ReportIds.h), and the translator whose language
        // rule gameName() is.
        if (idsHeader(relative) || relative.rfind("shell/TranslateClass.", 0) == 0) continue;
        for (auto& line : strayIds(readFile(entry.path()), relative)) found.push_back(line);
    }
    ASSERT_GT(files, 100u) << "almost no file read under " << sources;
    EXPECT_THAT(found, ::testing::IsEmpty());
}

}  // namespace
