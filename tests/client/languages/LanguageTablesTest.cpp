/*
 * Checks the shipped Russian and English language tables against each other and against the form
 * their keys and texts must keep. The tables are loaded once, on the first call of shipped(), and
 * the tests then read that one shared copy. The comparison of the two key sets runs once; the
 * parameterised tests run for each table and fetch theirs by language code through the fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "client/languages/LanguageTable.h"
#include "support/LanguageFiles.h"

using client::languages::LanguageTable;

namespace {

// The file set lives just until the lambda returns, so the loaded languages must not refer to it.
const client::languages::LoadedLanguages& shipped() {
    static const auto languages = [] {
        engine::MemoryFiles files;
        support::addShippedLanguageFiles(files);
        return client::languages::loadLanguages(files);
    }();
    return languages;
}

// The views point at the table's own keys, so the table must outlive the set. A set also hides
// duplicates, which is why uniqueness has a test of its own below.
std::set<std::string_view> keysOf(const LanguageTable& table) {
    std::set<std::string_view> keys;
    for (const auto& entry : table.texts()) keys.insert(entry.key);
    return keys;
}

const std::set<std::string_view> russianOnly = {"trophyItems"};
const std::set<std::string_view> englishOnly = {"foreignMarchCancel", "helpResourcesMarchCancel", "helpUnitsMarchCancel",
                                                "cancelMyWar",        "cancelMeForeignWar",       "cancelAllyForeignWar"};

struct EachLanguageTable : ::testing::TestWithParam<std::string_view> {
    const LanguageTable& table() const { return shipped().tables.at(std::string(GetParam())); }
};

}  // namespace

TEST(LanguageTables, CarryTheSameKeysBesideTheirOwnFew) {
    auto russian = keysOf(shipped().tables.at("ru"));
    auto english = keysOf(shipped().tables.at("en"));
    // 732 texts of the client's screens and 11 that name the game data's research and scouting types.
    EXPECT_EQ(russian.size(), 743u);
    // Erasing must remove exactly one key, so a listed exception that has left its table fails as
    // well. What remains must match: 743 - 1 = 742 Russian keys, hence 742 + 6 = 748 English ones
    // before the erasing.
    for (auto key : russianOnly) EXPECT_EQ(russian.erase(key), 1u) << key;
    for (auto key : englishOnly) EXPECT_EQ(english.erase(key), 1u) << key;
    EXPECT_EQ(russian, english);
}

TEST_P(EachLanguageTable, AreSortedWithUniqueKeysForLookUp) {
    const auto texts = table().texts();
    // Starting at 1 lets an empty table pass, and the strict comparison rejects a repeated key as
    // well as a wrong order.
    for (std::size_t index = 1; index < texts.size(); ++index)
        EXPECT_LT(texts[index - 1].key, texts[index].key) << texts[index].key;
}

TEST_P(EachLanguageTable, LabelTextsEndInAColonAndABlank) {
    const std::set<std::string_view> withoutBlank = {"remaningTime:", "remaningTimeFreeAccelerator:",
                                                     "buildingValuesallianceUnitsAttackHelpCount:"};
    for (const auto& entry : table().texts()) {
        if (!entry.key.ends_with(':') || withoutBlank.contains(entry.key)) continue;
        EXPECT_TRUE(entry.text.ends_with(": ")) << entry.key;
    }
}

TEST_P(EachLanguageTable, HoldEachParameterPlaceAtMostOnceAndInOrder) {
    constexpr auto none = std::string_view::npos;
    for (const auto& entry : table().texts()) {
        const auto first = entry.text.find("{1}");
        const auto second = entry.text.find("{2}");
        // The test for none comes first because npos + 1 wraps to 0 and would search from the
        // start again. A text with just {2} passes, while "{2} of {1}" fails on the order.
        EXPECT_TRUE(first == none || entry.text.find("{1}", first + 1) == none) << entry.key;
        EXPECT_TRUE(second == none || entry.text.find("{2}", second + 1) == none) << entry.key;
        EXPECT_TRUE(first == none || second == none || first < second) << entry.key;
    }
}

// The rank-rights screen lists "rang" r "Rule" n for n = 1, 2, ... up to the first missing key.
TEST_P(EachLanguageTable, RankRulesRunWithoutGaps) {
    auto rulesUpToRank = [&](int rank) {
        int shown = 0;
        for (int owner = 1; owner <= rank; ++owner) {
            for (int rule = 1;; ++rule) {
                const auto key = "rang" + std::to_string(owner) + "Rule" + std::to_string(rule);
                // The break ends the run of one rank and the next rank starts again at rule 1. If
                // rule 2 of a rank were missing, its rule 3 would go uncounted and the total would
                // fall short. The totals add up over the ranks, so rank 4 contributes 12 - 6 = 6
                // rules of its own.
                if (!client::languages::translateText(table(), key, {})) break;
                ++shown;
            }
        }
        return shown;
    };
    EXPECT_EQ(rulesUpToRank(3), 6);
    EXPECT_EQ(rulesUpToRank(4), 12);
}

INSTANTIATE_TEST_SUITE_P(RussianAndEnglish, EachLanguageTable, ::testing::Values("ru", "en"));
