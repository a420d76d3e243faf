/*
 * Checks how language tables are loaded, first from small in-memory files and then from the files
 * shipped with the game. The parameterized part runs loadLanguages() on one Russian and one
 * English text per case and compares the reported problems and the texts that survived. The last
 * test collects the text keys that the game data calls for and looks each one up in every shipped
 * language.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/languages/LanguageTable.h"
#include "engine/services/testing/MemoryFiles.h"
#include "support/LanguageFiles.h"
#include "support/BuildPaths.h"

using client::languages::loadLanguages;

namespace {

// Each entry of problems is only the beginning of the expected message, so a parser's own wording
// may follow it. An empty russianTexts means that no Russian table may exist at all.
struct FileCheckCase {
    const char* name;
    std::optional<std::string> ru;  // nothing: no file
    std::optional<std::string> en;
    std::vector<std::string> problems;
    std::vector<std::pair<std::string, std::optional<std::string>>> russianTexts;  // key, text

    // gtest finds this by argument-dependent lookup and prints the case's name in a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const FileCheckCase& check, std::ostream* out) { *out << check.name; }
};

// A value of the wrong type counts as absent, so the number under "b" gives two problems: the
// wrong type and then the missing key. A null counts as declared, so it gives none and the lookup
// finds nothing. The problems are compared by position, so their order in a case matters.
const FileCheckCase fileCheckCases[] = {
    {"clean files", R"({"a": "А", "b": "Б {1}"})", R"({"b": "B {1}", "a": "A"})", {}, {{"a", "А"}, {"b", "Б {1}"}}},
    {"a repeated key keeps its first text",
     R"({"a": "первый", "b": "Б", "a": "второй"})",
     R"({"a": "A", "b": "B"})",
     {R"(languages/ru.json: key "a" appears again; the first text is kept)"},
     {{"a", "первый"}, {"b", "Б"}}},
    {"a repeat nested inside a value is no repeated key", R"({"a": "А", "b": "Б"})", R"({"a": "A", "b": "B", "c": {"x": 1, "x": 2}})",
     {R"(languages/en.json: key "c" holds a object, not a text)"},
     {{"a", "А"}}},
    {"keys one language lacks are named both ways",
     R"({"a": "А", "b": "Б"})",
     R"({"a": "A", "c": "C"})",
     {R"(languages/ru.json: key "c" of languages/en.json is missing)", R"(languages/en.json: key "b" of languages/ru.json is missing)"},
     {{"a", "А"}, {"b", "Б"}, {"c", std::nullopt}}},
    {"a key declared without text counts as present and yields nothing",
     R"({"a": "А", "b": null})",
     R"({"a": "A", "b": "B"})",
     {},
     {{"a", "А"}, {"b", std::nullopt}}},
    {"a value that is no text is left out",
     R"({"a": "А", "b": 5})",
     R"({"a": "A", "b": "B"})",
     {R"(languages/ru.json: key "b" holds a number, not a text)", R"(languages/ru.json: key "b" of languages/en.json is missing)"},
     {{"a", "А"}, {"b", std::nullopt}}},
    {"a file that is no JSON leaves the other loaded",
     R"({"a": "А",)",
     R"({"a": "A"})",
     {"languages/ru.json: cannot be read: "},
     {}},
    {"a file that is no object leaves the other loaded", R"(["a", "А"])", R"({"a": "A"})",
     {"languages/ru.json: cannot be read: a array, not an object of texts"}, {}},
    {"a missing file leaves the other loaded", std::nullopt, R"({"a": "A"})", {"languages/ru.json: no such file"}, {}},
};

struct LanguageFileChecks : ::testing::TestWithParam<FileCheckCase> {};

// A path that cannot be opened gives an empty string, on which the JSON parser throws, so a
// missing data file still fails the test.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST_P(LanguageFileChecks, ReportEachProblemAndLoadTheRest) {
    const auto& check = GetParam();
    engine::MemoryFiles files;
    if (check.ru) files.resources["languages/ru.json"] = *check.ru;
    if (check.en) files.resources["languages/en.json"] = *check.en;

    const auto loaded = loadLanguages(files);

    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(loaded.problems.size(), check.problems.size()) << ::testing::PrintToString(loaded.problems);
    for (std::size_t index = 0; index < check.problems.size(); ++index)
        EXPECT_TRUE(loaded.problems[index].starts_with(check.problems[index])) << loaded.problems[index];
    // English is whole in every case; Russian is there when its file could be read.
    ASSERT_TRUE(loaded.tables.contains("en"));
    EXPECT_EQ(loaded.tables.at("en").find("a") != nullptr, true);
    EXPECT_EQ(loaded.tables.contains("ru"), !check.russianTexts.empty());
    // When the Russian table is absent this list is empty, so at("ru") is not reached and cannot
    // throw.
    for (const auto& [key, text] : check.russianTexts) {
        const auto* found = loaded.tables.at("ru").find(key);
        // A null pointer becomes an empty optional, which lets one comparison cover both a missing
        // text and a wrong one.
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, text) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(SmallFiles, LanguageFileChecks, ::testing::ValuesIn(fileCheckCases),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in a parameter's
                             // name, so "clean files" becomes "clean_files". The names must also
                             // stay distinct after this. The cast is needed because isalnum is
                             // undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The screens ask for a research type's description as "researchesTypesDesc" + its id and for a
// scouting type's line as its name + "ScoutingType"; every one in the shipped game data has a text.
TEST(ShippedLanguageFiles, LoadWithoutProblemsAndNameEveryResearchAndScoutingTypeOfTheGameData) {
    engine::MemoryFiles files;
    support::addShippedLanguageFiles(files);
    const auto loaded = loadLanguages(files);
    EXPECT_TRUE(loaded.problems.empty()) << ::testing::PrintToString(loaded.problems);

    const auto data = nlohmann::json::parse(readWhole(support::paths::gameData()));
    // A set, because the same scouting type can turn up at many levels of many buildings and
    // researches.
    std::set<std::string> keys;
    for (const auto& [typeId, type] : data.at("researchesTypes").items()) keys.insert("researchesTypesDesc" + typeId);
    for (const auto& [order, scouting] : data.at("scoutingTypes").items())
        keys.insert(scouting.at("name").get<std::string>() + "ScoutingType");
    // Levels without scouting types are skipped. Here the type's name is the key of the entry,
    // while the list above holds it in a "name" field.
    const auto levelScoutingTypes = [&](const nlohmann::json& levels) {
        for (const auto& [level, record] : levels.items()) {
            if (!record.contains("scoutingTypes")) continue;
            for (const auto& [name, given] : record.at("scoutingTypes").items()) keys.insert(name + "ScoutingType");
        }
    };
    for (const auto& [id, building] : data.at("buildings").items()) levelScoutingTypes(building.at("levels"));
    // Researches are nested one step deeper than buildings, by category and then type, and hold
    // their levels directly instead of under "levels".
    for (const auto& [category, types] : data.at("researches").items())
        for (const auto& [typeId, levels] : types.items()) levelScoutingTypes(levels);
    // Guards against data that yields hardly any keys, with which the lookups below would pass
    // without checking much.
    ASSERT_GE(keys.size(), 8u);

    for (const auto code : client::languages::shippedLanguages) {
        ASSERT_TRUE(loaded.tables.contains(std::string(code))) << code;
        for (const auto& key : keys) {
            const auto* text = loaded.tables.at(std::string(code)).find(key);
            // An empty text fails just like a missing one.
            EXPECT_TRUE(text != nullptr && !text->empty()) << code << " " << key;
        }
    }
}
