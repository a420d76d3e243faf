/*
 * Checks the quest rules as plain functions: small JSON values go in, and the returned numbers,
 * lists, keys and states are compared with hand-worked results, with no window, stage or clock
 * involved. The tests share no state, so they can run in any order. Where many inputs meet one
 * rule, a table of cases is looped over and the failing input is printed with the mismatch. Much
 * of the data has keys such as "2", "10" and "12", because some rules compare keys as numbers and
 * others as text, and the two orders differ there.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "client/quests/QuestRules.h"

namespace client::testing {
namespace {

using namespace client::quests;
using nlohmann::json;

TEST(QuestRules, RewardAmountsByKindStyleAndQuality) {
    struct Case {
        const char* kind;
        double count;
        RewardStyle style;
        double quality, koef;
        double shown;
    };
    // For kinds "2" and "3" the scaled amounts fit count × ((1 − koef) + koef × quality): 1000 at
    // quality 0.5 and koef 0.25 is 1000 × 0.875 = 875, and 100 at koef 1/3 is 83.3, shown as 83.
    // Kind "1" fits count × quality alone, so its quality of 0 gives nothing whatever the koef.
    const Case cases[] = {
        {"2", 1000, RewardStyle::ritualScaled, 0, 0.25, 750},   // the shortest duration's part is always given
        {"2", 1000, RewardStyle::ritualScaled, 0.5, 0.25, 875},
        {"2", 1000, RewardStyle::ritualScaled, 1, 0.25, 1000},
        {"2", 100, RewardStyle::ritualScaled, 0.5, 600.0 / 1800, 83},
        {"3", 100, RewardStyle::ritualScaled, 0.5, 600.0 / 1800, 83},
        {"1", 3, RewardStyle::ritualScaled, 0.5, 0.25, 2},      // items: 1.5 rounds up
        {"1", 3, RewardStyle::ritualScaled, 0, 0.25, 0},
        {"1", 5, RewardStyle::ritualScaled, 0.1, 0.25, 1},      // 0.5 rounds up
        {"2", 1000, RewardStyle::asStored, 0, 0.25, 1000},      // an empire quest's amount is its count
        {"1", 0, RewardStyle::asStored, 0, 0, 0},
    };
    // The comparison is exact although the values are doubles, so an amount has to come back
    // already rounded to a whole number.
    for (const Case& c : cases)
        EXPECT_EQ(trophyAmount(c.kind, c.count, c.style, c.quality, c.koef), c.shown)
            << "kind " << c.kind << " count " << c.count << " quality " << c.quality;
}

TEST(QuestRules, RewardRowsGoByKindThenListOrderAndARitualHidesZeroRows) {
    const json trophies = json::parse(R"({
        "2": {"2": {"resourceId": "4", "count": 50}, "1": {"resourceId": "5", "count": 100}},
        "1": [{"itemType": 1, "itemId": 3, "count": 1}],
        "4": [{"count": 0}]})");
    // The four rows come out as the item of kind "1", entries "1" and "2" of kind "2", then the
    // row of kind "4", which has a count and no id at all.
    const auto stored = trophyLines(trophies, RewardStyle::asStored);
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0].kind, "1");  // items before resources, whatever order the file gives
    EXPECT_EQ(stored[1].entry["resourceId"], "5");  // a map-shaped list in its keys' numeric order
    EXPECT_EQ(stored[2].entry["resourceId"], "4");
    EXPECT_EQ(stored[3].amount, 0);  // an empire quest shows a row of 0

    // At quality 0 and koef 0.5 half of each resource is left, 100 to 50 and 50 to 25. The two
    // rows that come to 0 are dropped, so the resources move up to indexes 0 and 1.
    const auto scaled = trophyLines(trophies, RewardStyle::ritualScaled, 0, 0.5);
    ASSERT_EQ(scaled.size(), 2u);  // the item comes to 0, and so does power
    EXPECT_EQ(scaled[0].amount, 50);
    EXPECT_EQ(scaled[1].amount, 25);
    EXPECT_TRUE(trophyLines(json::object(), RewardStyle::ritualScaled, 1, 0.5).empty());
}

TEST(QuestRules, RitualDurationShareAndStates) {
    const json catalog = {{"startTime", 3600}, {"completeTime", 14400}};
    // The second argument runs from the shortest time at 0 to the longest at 1: 3600 + (14400 −
    // 3600) × 0.5 = 9000 seconds.
    EXPECT_EQ(ritualDuration(catalog, 0.5), 9000);  // 02:30:00
    EXPECT_EQ(ritualDuration({{"startTime", 600}, {"completeTime", 1800}}, 0.5), 1200);
    // Half of the 1201 second span is 600.5, so the sum is 1200.5 and goes up to the next whole
    // second.
    EXPECT_EQ(ritualDuration({{"startTime", 600}, {"completeTime", 1801}}, 0.5), 1201);  // ceil
    // The share is the shortest time over the longest, 3600 / 14400; it is the kind of value the
    // reward rules take as koef.
    EXPECT_DOUBLE_EQ(ritualRewardShare(catalog), 0.25);
    EXPECT_EQ(ritualRewardShare({{"startTime", 600}, {"completeTime", 0}}), 0);  // never a division by zero

    // An endTime of 0 means not started. With an endTime set, done decides first (the finished
    // case has no remainingTime at all), then time left means running. Neither done nor any time
    // left is a state of its own.
    EXPECT_EQ(ritualState({{"done", 0}, {"endTime", 0}}), RitualState::available);
    EXPECT_EQ(ritualState({{"done", 0}, {"endTime", 100}, {"remainingTime", 30}}), RitualState::running);
    EXPECT_EQ(ritualState({{"done", 1}, {"endTime", 100}}), RitualState::finished);
    EXPECT_EQ(ritualState({{"done", 0}, {"endTime", 100}, {"remainingTime", 0}}), RitualState::unlisted);
}

TEST(QuestRules, TheRitualListPutsTheRunningOneFirstThenFinishedThenAvailableByDescendingId) {
    const json rituals = json::parse(R"({
        "3": {"id": 3, "type": 1, "done": 0, "endTime": 0},
        "12": {"id": 12, "type": 1, "done": 0, "endTime": 0},
        "5": {"id": 5, "type": 1, "done": 1, "endTime": 500},
        "6": {"id": 6, "type": 1, "done": 1, "endTime": 900},
        "7": {"id": 7, "type": 1, "done": 0, "endTime": 50, "remainingTime": 40},
        "8": {"id": 8, "type": 2, "done": 0, "endTime": 0}})");
    // Type filters first, so ritual 8 stays out of the first list. Ids compare as numbers: 12
    // stands before 3, which a descending text order would turn round.
    EXPECT_EQ(ritualListOrder(rituals, 1), (std::vector<std::string>{"7", "6", "5", "12", "3"}));
    EXPECT_EQ(ritualListOrder(rituals, 2), (std::vector<std::string>{"8"}));
    EXPECT_EQ(runningRitual(rituals, 1), "7");
    EXPECT_EQ(runningRitual(rituals, 2), std::nullopt);
    // The running ritual 7 is in neither count: 5 and 6 are done, 3 and 12 available.
    // finishedRituals takes no type and looks through the whole set.
    const RitualCounts daily = ritualCounts(rituals, 1);
    EXPECT_EQ(daily.done, 2);
    EXPECT_EQ(daily.available, 2);
    EXPECT_EQ(finishedRituals(rituals), 2);
}

TEST(QuestRules, TheEmpireQuestBlocks) {
    json catalog = json::object();
    // The order value falls as the id rises, so quest 7 has order 1 and quest 3 has order 5. A
    // list sorted by id would therefore fail below, and quests 2 and 1 fall off the end because
    // five is the most shown.
    for (int q = 1; q <= 7; ++q) catalog["1"][std::to_string(q)] = {{"order", 8 - q}};
    catalog["2"]["1"] = {{"order", 1}};
    const json order = json::parse(R"({"2": {"categoryId": 1, "id": 6}, "1": {"categoryId": 1, "id": 7},
                                        "10": {"categoryId": 2, "id": 1}})");
    json player = json::object();
    EXPECT_EQ(recommendedQuest(order, player), (QuestKey{"1", "7"}));  // keys as numbers: 1, 2, 10
    EXPECT_EQ(openQuestsOf("1", catalog, player),
              (std::vector<QuestKey>{{"1", "7"}, {"1", "6"}, {"1", "5"}, {"1", "4"}, {"1", "3"}}));

    player["1"]["7"] = {{"done", 1}};
    // A player's row takes the quest out of the recommendation even with done at 0. With 1/7 and
    // 1/6 both gone, the next in the order is key "10", quest 2/1.
    player["1"]["6"] = {{"done", 0}};
    EXPECT_EQ(recommendedQuest(order, player), (QuestKey{"2", "1"}));
    player["2"]["1"] = {{"done", 0}};
    EXPECT_EQ(recommendedQuest(order, player), std::nullopt);  // every quest of the order completed
    EXPECT_TRUE(openQuestsOf("2", catalog, player).empty());    // the block goes

    // Waiting quests: categories then ids compared as text ("105" before "12"), at most five.
    json waiting = json::object();
    waiting["1"]["12"] = {{"done", 0}};
    waiting["1"]["105"] = {{"done", 0}};
    waiting["10"]["1"] = {{"done", 0}};
    waiting["2"]["3"] = {{"done", 1}};
    // Adds quests 11 to 14 of category 2, each waiting. With 1/12, 1/105 and 10/1 that makes
    // seven; 2/3 has done at 1 and does not count. The list stops at five, while waitingQuestCount
    // gives the full seven.
    for (int q = 1; q <= 4; ++q) waiting["2"][std::to_string(q + 10)] = {{"done", 0}};
    const json categories = {{"1", {}}, {"2", {}}, {"10", {}}};
    EXPECT_EQ(waitingQuests(categories, waiting),
              (std::vector<QuestKey>{{"1", "105"}, {"1", "12"}, {"10", "1"}, {"2", "11"}, {"2", "12"}}));
    EXPECT_EQ(waitingQuestCount(waiting), 7);
    EXPECT_EQ(categoryOrder(categories), (std::vector<std::string>{"1", "10", "2"}));
}

TEST(QuestRules, TheGoToOfAQuestByItsTarget) {
    const json buildings = json::parse(R"({"1": {"buildingId": 3, "level": 2, "userBuildingId": 77}})");
    struct Case {
        json target;
        GoTo::Kind kind;
        json data;
    };
    // The building id may come as a number or as text, and the result carries id, level and
    // userBuildingId as text. For a building that stands, showUpdateBuildingMenu is passed on as
    // given. A map target drops its data, a shop target keeps it, and a null target leads nowhere.
    const Case cases[] = {
        {{{"menuName", "map"}, {"data", {{"buildingId", 3}}}}, GoTo::Kind::map, json::object()},
        {{{"menuName", "buildingMenu3"}, {"data", {{"buildingId", "3"}, {"showUpdateBuildingMenu", false}}}},
         GoTo::Kind::building,
         {{"showUpdateBuildingMenu", false}, {"id", "3"}, {"level", "2"}, {"userBuildingId", "77"}}},
        {{{"menuName", "buildingMenu9"}, {"data", {{"buildingId", 9}}}}, GoTo::Kind::building,
         {{"showUpdateBuildingMenu", true}, {"id", "9"}}},  // not built: its build window at once
        {{{"menuName", "heroMenu"}}, GoTo::Kind::hero, json::object()},
        {{{"menuName", "shopMenu"}, {"data", {{"insetsFlag", 2}, {"insetsCategoriesFlag", 3}}}}, GoTo::Kind::shop,
         {{"insetsFlag", 2}, {"insetsCategoriesFlag", 3}}},
        {{{"menuName", "godsHelpMenu"}}, GoTo::Kind::menu, json::object()},
        {json(), GoTo::Kind::none, json::object()},
    };
    for (const Case& c : cases) {
        const GoTo goTo = goToFor(c.target, buildings);
        EXPECT_EQ(goTo.kind, c.kind) << c.target.dump();
        EXPECT_EQ(goTo.data, c.data) << c.target.dump();
    }
}

TEST(QuestRules, GodsHelpLevelsBarAndGrid) {
    json table = json::object();
    // Ten levels are needed to tell the orders apart: as text "10" would come straight after "1".
    for (int level = 1; level <= 10; ++level) table[std::to_string(level)] = {{"needPoints", level * 100}};
    EXPECT_EQ(godsHelpLevels(table), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The bar runs to what the next level needs, so level 3 reads level 4's 400.
    EXPECT_EQ(godsHelpBarMaximum(table, 3), 400);
    EXPECT_EQ(godsHelpBarMaximum(table, 10), 1000);  // the last level's own
    // Five tiles to a row, both indexes from 0: level 5 is (5 − 1) / 5 = row 0, column 4, and
    // level 10 ends row 1.
    EXPECT_EQ(godsHelpTile(5).row, 0);
    EXPECT_EQ(godsHelpTile(5).column, 4);
    EXPECT_EQ(godsHelpTile(10).row, 1);
    EXPECT_EQ(godsHelpTile(10).column, 4);
}

TEST(QuestRules, RatingsPagesDrawTheHeldPositionsOfTheNextTen) {
    json cache = json::object();
    for (int p = 1; p <= 25; ++p)
        if (p != 4) cache[std::to_string(p)] = {{"place", p}};
    // A page is a range of ten positions after the given one, not the next ten entries held: the
    // gap at 4 leaves nine, and position 11 is not pulled in to fill it.
    EXPECT_EQ(nextRatingsPage(cache, 0).size(), 9u);  // position 4 missing
    EXPECT_EQ(nextRatingsPage(cache, 10).front(), 11);
    EXPECT_EQ(nextRatingsPage(cache, 20), (std::vector<int>{21, 22, 23, 24, 25}));
    EXPECT_TRUE(nextRatingsPage(cache, 25).empty());
    // A shown name ends where the text it is given ends, also when that is a part of a longer one.
    EXPECT_EQ(ratingName(std::string_view("Артур!").substr(0, 10)), "Артур");
}

TEST(QuestRules, TheAccountFormsAddressCheckAndByteCut) {
    struct Case {
        const char* text;
        bool valid;
    };
    // Both sides of the @ need text, and the part after the last dot needs at least two letters.
    // The check is loose otherwise: a double dot inside the domain passes.
    const Case cases[] = {
        {"a@b.cc", true},         {"a@b.c", false},        {" x a@b.cc y", true},  // the run may sit inside
        {"a@b.abcdef", true},     {"a@.cc", false},        {"@b.cc", false},
        {"a.b%c+d-e@f-g.h.io", true}, {"a@b..cc", true},   {"ab.cc", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(containsEmailAddress(c.text), c.valid) << c.text;

    EXPECT_TRUE(accountFormValid("a@b.cc", "p"));
    EXPECT_FALSE(accountFormValid("a@b.cc", ""));
    // The address itself would match, so length alone turns it down. The password of 31 bytes
    // below fails the same way.
    EXPECT_FALSE(accountFormValid(std::string(45, 'a') + "@b.cc" + "x", "p"));  // 51 bytes
    EXPECT_FALSE(accountFormValid("a@b.cc", std::string(31, 'p')));

    // The limit is in bytes and each of these Cyrillic letters takes two: "абв" is 6 bytes, a
    // limit of 5 leaves 4, and a limit of 1 leaves nothing. A limit beyond the text's length
    // changes nothing.
    EXPECT_EQ(cutToBytes("abcdef", 4), "abcd");
    EXPECT_EQ(cutToBytes("абв", 5), "аб");  // never half a character
    EXPECT_EQ(cutToBytes("абв", 4), "аб");
    EXPECT_EQ(cutToBytes("абв", 1), "");
    EXPECT_EQ(cutToBytes("ab", 30), "ab");
}

}  // namespace
}  // namespace client::testing
