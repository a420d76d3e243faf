/*
 * Checks the messenger's rules as plain functions from JSON records to values, with no screen,
 * service or logged-in player, and no state carried from one test to the next. Messages and
 * dialogs are parsed through their `from` functions first, while counts, order, pages, armies and
 * battle sides are worked out from raw JSON or bare numbers. The records are deliberately uneven:
 * numbers come as text, keys are missing, and values lie far out of range. Where a function needs
 * to know who is looking, the viewer's id is passed in as text.
 */
#include <gtest/gtest.h>

#include "client/messenger/MessengerRules.h"
#include "support/TestNamespace.h"

namespace client::testing {
namespace {

using namespace client::messenger;
using nlohmann::json;

TEST(MessengerRules, UnreadSumsReadTextCountsAndOnlyUnreadReports) {
    // Text "3" + number 2 + a missing count taken as 0 = 5.
    const json dialogs = {{"1", {{"unreadCount", "3"}}}, {"2", {{"unreadCount", 2}}}, {"3", json::object()}};
    EXPECT_EQ(dialogsUnreadCount(dialogs), 5);
    // 0 and "0" both count as unread, but a report with no `readed` at all does not, hence 2 and
    // not 3.
    const json reports = {{"1", {{"readed", 0}}}, {"2", {{"readed", 1}}}, {"3", {{"readed", "0"}}}, {"4", json::object()}};
    EXPECT_EQ(reportsUnreadCount(reports), 2);
    // A table that is an array instead of an object counts as empty.
    EXPECT_EQ(dialogsUnreadCount(json::array()), 0);
}

TEST(MessengerRules, SystemLinesShowTheirTextKeyWithTheRankOnlyForARankChange) {
    const struct {
        // Only id 3 takes the rank as a second parameter, turned from the number 2 into text; the
        // others get the name alone, although `rang` is in every record.
        int id;
        std::vector<std::string> params;
    } cases[] = {{1, {"Ann"}}, {2, {"Ann"}}, {3, {"Ann", "2"}}, {4, {"Ann"}}};
    for (const auto& c : cases) {
        const auto m = Message::from({{"message", "ignored"},
                                      {"params", {{"systemMessageId", c.id}, {"systemMessageParams", {{"login", "Ann"}, {"rang", 2}}}}}});
        const auto shown = shownText(m);
        EXPECT_EQ(shown.key, "allianceSystemMessage" + std::to_string(c.id));
        EXPECT_EQ(shown.params, c.params) << c.id;
    }
    // What a player typed is passed on unchanged: neither the placeholder nor the tags are touched
    // here.
    EXPECT_EQ(shownText(Message::from({{"message", "{1} <b>hi</b>"}})).text, "{1} <b>hi</b>");
}

// Numbers from the server far outside any id or type stay numbers inside the range, never a cast
// beyond it: the line names a key no table has, the report no type.
TEST(MessengerRules, NumbersBeyondEveryRangeStayInsideIt) {
    // 1e19 is beyond a signed 64-bit integer (about 9.22e18), where casting a double is undefined
    // in C++; the value has to be limited to ±1000000000 before the cast.
    for (const double huge : {1e19, -1e19}) {
        const auto m = Message::from({{"params", {{"systemMessageId", huge}}}});
        ASSERT_TRUE(m.systemMessageId);
        EXPECT_EQ(shownText(m).key, std::string("allianceSystemMessage") + (huge > 0 ? "1000000000" : "-1000000000"));
        EXPECT_EQ(reportType({{"type", huge}}), huge > 0 ? 1000000000 : -1000000000);
        // The limit also holds for sums over an army, not just for single fields.
        EXPECT_EQ(armyTotal({{"1", {{"a", huge}, {"d", 0}, {"w", 0}}}}).all, huge > 0 ? 1000000000 : -1000000000);
    }
    EXPECT_EQ(reportType({{"type", "8"}}), 8);
}

TEST(MessengerRules, TheGodsHelpMarkOnlyForAWriterWhoHasIt) {
    // The mark is read by value, as number or text; being present is not enough, since 0 gives
    // false.
    EXPECT_TRUE(Message::from({{"params", {{"ghf", 1}}}}).godsHelp);
    EXPECT_TRUE(Message::from({{"params", {{"ghf", "1"}}}}).godsHelp);
    EXPECT_FALSE(Message::from({{"params", {{"ghf", 0}}}}).godsHelp);
    EXPECT_FALSE(Message::from({{"params", json::object()}}).godsHelp);
}

TEST(MessengerRules, TheOtherPartyIsWhicheverIdIsNotThePlayer) {
    // The ids are numbers in the record and text in the call, so they are compared as text.
    // `login` names the writer and `addressee` the receiver; the two dialogs mirror each other and
    // must give the same other party.
    const auto written = Dialog::from({{"userId", 57}, {"addresseeId", 8}, {"params", {{"login", "Guest"}, {"addressee", "Rok"}}}});
    EXPECT_EQ(written.otherPartyId("57"), "8");
    EXPECT_EQ(written.otherPartyName("57"), "Rok");
    const auto received = Dialog::from({{"userId", 8}, {"addresseeId", 57}, {"params", {{"login", "Rok"}, {"addressee", "Guest"}}}});
    EXPECT_EQ(received.otherPartyId("57"), "8");
    EXPECT_EQ(received.otherPartyName("57"), "Rok");
}

TEST(MessengerRules, RecordsOrderNewestFirst) {
    // The text "9" has to be compared as a number to come before 5. The keys a, b, c are not in
    // time order, so the table's own order cannot pass.
    const json table = {{"a", {{"sendTime", 5}}}, {"b", {{"sendTime", "9"}}}, {"c", {{"sendTime", 1}}}};
    EXPECT_EQ(newestFirst(table), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(MessengerRules, OlderPagesComeFromTheStoreBeforeTheServer) {
    const struct {
        std::size_t shown, stored;
        bool local;
        // A page holds at most ten: 20 shown of 25 stored leaves 5 from the record. With
        // everything shown the count is 0 and `local` is false, which sends the request to the
        // server.
        std::size_t count;
    } cases[] = {{10, 25, true, 10}, {20, 25, true, 5}, {25, 25, false, 0}, {10, 10, false, 0}, {10, 15, true, 5}};
    for (const auto& c : cases) {
        const auto page = olderPage(c.shown, c.stored);
        EXPECT_EQ(page.local, c.local) << c.shown << "/" << c.stored;
        EXPECT_EQ(page.count, c.count) << c.shown << "/" << c.stored;
        // The next page starts right after the lines already shown, whichever source it comes
        // from.
        EXPECT_EQ(page.from, c.shown);
    }
    // The null in third place ends the page: two messages come back, though ten were allowed and a
    // valid one follows.
    const json list = json::array({{{"id", 1}}, {{"id", 2}}, nullptr, {{"id", 4}}});
    EXPECT_EQ(takeMessages(list, 0, 10).size(), 2u);  // stops at the first missing entry
}

TEST(MessengerRules, BannersAndCells) {
    // The first argument is the report's type, the second its result as text. Types 3 and 8 get
    // the neutral banner whatever the result: type 3 has "1" here, which wins for types 1 and 9.
    EXPECT_EQ(bannerKind(1, "1"), "win");
    EXPECT_EQ(bannerKind(9, "1"), "win");
    EXPECT_EQ(bannerKind(2, "0"), "lose");
    EXPECT_EQ(bannerKind(3, "1"), "report");
    EXPECT_EQ(bannerKind(8, "8.1"), "report");
    const json params = {{"userId", 57}, {"x", 3}, {"y", 4}, {"userX", 7}, {"userY", 8}};
    // The player named by `userId` is led to `x`, `y`, anyone else to `userX`, `userY`.
    EXPECT_EQ(reportCell(params, "57"), (std::pair<double, double>{3, 4}));
    EXPECT_EQ(reportCell(params, "9"), (std::pair<double, double>{7, 8}));
    // With `userY` missing the whole pair falls back to (3, 4); a mix such as (7, 4) would point
    // at a cell the report never named.
    EXPECT_EQ(reportCell({{"userId", 1}, {"x", 3}, {"y", 4}, {"userX", 7}}, "9"), (std::pair<double, double>{3, 4}));
}

TEST(MessengerRules, ArmiesCountTheWoundedAmongTheSurvivorsAndListUnitsByIdText) {
    // `d` includes the wounded `w`: for unit 2 the killed are 30 - 10 = 20 and the survivors 100 -
    // 20 = 80.
    const json army = {{"2", {{"a", 100}, {"d", 30}, {"w", 10}}}, {"10", {{"a", 5}, {"d", 5}, {"w", 0}}}};
    const auto lines = armyLines(army);
    ASSERT_EQ(lines.size(), 2u);
    // Ids are sorted as text, so "10" comes before "2".
    EXPECT_EQ(lines[0].unitId, "10");
    EXPECT_EQ(lines[1].survived, 80);
    EXPECT_EQ(lines[1].killed, 20);
    EXPECT_EQ(lines[1].wounded, 10);
    const auto total = armyTotal(army);
    // 100 + 5 = 105 in all, 20 + 5 = 25 killed, 80 + 0 = 80 survived.
    EXPECT_EQ(total.all, 105);
    EXPECT_EQ(total.killed, 25);
    EXPECT_EQ(total.survived, 80);
}

TEST(MessengerRules, SidesFollowTheIdsTheReportNames) {
    const json params = {{"userId", 1}, {"oponentId", 2}, {"userHelpUser", 3}, {"userHelpOponent", 4}};
    const struct {
        int type;
        std::string viewer, own, ownArmy, title;
        // A helper sees the battle from the side he supported: viewer 3 gets the same fields as
        // viewer 1, viewer 4 the same as viewer 2. A viewer the report does not name gets `known`
        // false and empty names.
        bool known;
    } cases[] = {{1, "1", "userInfo", "userArmy", "reportsResource1", true}, {1, "2", "oponentInfo", "oponentArmy", "reportsResource2", true},
                 {2, "3", "userInfo", "userArmy", "reportsResource1", true}, {2, "4", "oponentInfo", "oponentArmy", "reportsResource2", true},
                 {2, "9", "", "", "", false}};
    for (const auto& c : cases) {
        const auto sides = battleSides(c.type, params, c.viewer);
        EXPECT_EQ(sides.known, c.known) << c.type << " " << c.viewer;
        EXPECT_EQ(sides.ownInfo, c.own) << c.type << " " << c.viewer;
        EXPECT_EQ(sides.ownArmy, c.ownArmy);
        EXPECT_EQ(sides.resourcesTitle, c.title);
    }
    // The personal results: each of the four takes his own side, a helper his private records.
    const struct {
        std::string viewer, own, other, enemyArmy, title;
        bool known;
    } personal[] = {{"1", "userInfo", "oponentInfo", "oponentArmy", "reportsResource1", true},
                    {"3", "privateInfo", "oponentInfo", "oponentArmy", "reportsResource1", true},
                    {"2", "oponentInfo", "userInfo", "userArmy", "reportsResource2", true},
                    {"4", "privateInfo", "userInfo", "userArmy", "reportsResource2", true},
                    {"9", "", "", "", "", false}};
    for (const auto& c : personal) {
        const auto sides = privateSides(params, c.viewer);
        EXPECT_EQ(sides.known, c.known) << c.viewer;
        EXPECT_EQ(sides.ownInfo, c.own) << c.viewer;
        EXPECT_EQ(sides.otherInfo, c.other) << c.viewer;
        EXPECT_EQ(sides.enemyArmy, c.enemyArmy) << c.viewer;
        EXPECT_EQ(sides.resourcesTitle, c.title) << c.viewer;
        // All four read their own army from `privateArmy`, even the two main parties, whose
        // `ownInfo` is not private.
        if (c.known) EXPECT_EQ(sides.ownArmy, "privateArmy") << c.viewer;
    }
}

TEST(MessengerRules, HealthLostIsAWholePercentRoundedDown) {
    const struct {
        double lost, full;
        // 29 and 57 guard the order of the arithmetic: in doubles 0.29 * 100 comes out just under
        // 29 and would round down to 28. A full health of 0 gives 0 instead of a division by zero.
        long long percent;
    } cases[] = {{29, 100, 29}, {57, 100, 57}, {50, 100, 50}, {1, 3, 33}, {2, 3, 66}, {100, 100, 100}, {5, 0, 0}, {0, 20, 0}};
    for (const auto& c : cases) EXPECT_EQ(healthLostPercent(c.lost, c.full), c.percent) << c.lost << "/" << c.full;
}

TEST(MessengerRules, OnlyTheFourItemStoresAreCatalogs) {
    for (const char* good : {"accelerators", "chests", "bonusesItems", "resourcesPacks"}) EXPECT_TRUE(isItemCatalog(good));
    // The name must match exactly: a path in front, a capital letter or an empty name is refused,
    // just like a name outside the four.
    for (const char* bad : {"", "units", "../chests", "buildings", "Chests"}) EXPECT_FALSE(isItemCatalog(bad)) << bad;
}

TEST(MessengerRules, TextIsCutByWholeCharacters) {
    // Each of these letters takes two bytes in UTF-8, so three characters are six bytes; cutting
    // at three bytes would split the second letter.
    EXPECT_EQ(cutText("Привет", 3), "При");
    EXPECT_EQ(cutText("ab", 5), "ab");
}

}  // namespace
}  // namespace client::testing
