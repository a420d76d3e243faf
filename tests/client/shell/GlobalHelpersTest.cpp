/*
 * Pins down the exact results of the shared helpers for durations, amounts, rounding, UTF-8 text,
 * dates, tables, ordered walks, angles and the debug dump. The time, amount and date formatters
 * take loosely typed JSON values; when they can't read one they report it under their own label
 * and return empty text, and the fixture here catches those reports. Other helpers answer bad
 * input with a zero size, an exception or NaN. The clone and walk tests are about shared state:
 * which changes to a source table are still seen through what was made from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "engine/services/Log.h"

using nlohmann::json;

namespace {

// Collects what guarded code reports instead of sending it anywhere.
struct ReportsFixture : ::testing::Test {
    // Label and message of each report, in the order they arrive.
    std::vector<std::pair<std::string, std::string>> reports;
    void SetUp() override {
        client::setErrorReporter([this](std::string_view label, std::string_view text) {
            reports.emplace_back(std::string(label), std::string(text));
        });
    }
    // The reporter holds this fixture's address, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { client::setErrorReporter(nullptr); }
    // Tests compare the labels only, which keeps them independent of the wording of the messages.
    std::vector<std::string> labels() const {
        std::vector<std::string> result;
        for (const auto& report : reports) result.push_back(report.first);
        return result;
    }
};

using TimeFormat = ReportsFixture;
using NumberFormat = ReportsFixture;
using Dates = ReportsFixture;

// Five Cyrillic letters, ten bytes.
const std::string castle = "замок";
// Six characters of one, two, three and four bytes.
const std::string mixed = "aжЯ€𝄞b";

}  // namespace

// Minutes and seconds are shown even when they are zero; hours and days appear once they are
// reached. For example, 90061 is 86400 + 3600 + 60 + 1 and gives 01:01:01:01. Fractions are cut,
// so 59.99 stays 00:59, negative times count as zero, and digits given as text are read with
// spaces around them.
TEST_F(TimeFormat, WritesDurationsAsTheirLargestUnits) {
    const std::vector<std::pair<json, std::string>> cases = {
        {0, "00:00"},         {-5, "00:00"},          {0.5, "00:00"},          {5, "00:05"},
        {65, "01:05"},        {3599, "59:59"},        {3600, "01:00:00"},      {3661, "01:01:01"},
        {86399, "23:59:59"},  {86400, "01:00:00:00"}, {90061, "01:01:01:01"},  {100 * 86400 + 5, "100:00:00:05"},
        {"120", "02:00"},     {" 61 ", "01:01"},      {59.99, "00:59"},          {-1e300, "00:00"},
        // Any number is a time: past a hundred years (36525 days) it shows a hundred years.
        {3155760000.0, "36525:00:00:00"},  {1e23, "36525:00:00:00"},  {1e300, "36525:00:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(client::string::timeFormat(seconds), text) << seconds;
    // Values that are clamped, such as -5 or 1e300, are ordinary input and must not be reported.
    EXPECT_TRUE(reports.empty());
}

// Text without a number and null are both unreadable, and each call leaves one report.
TEST_F(TimeFormat, UnreadableDurationIsReportedAndGivesEmptyText) {
    EXPECT_EQ(client::string::timeFormat("soon"), "");
    EXPECT_EQ(client::string::timeFormat(json()), "");
    EXPECT_EQ(labels(), std::vector<std::string>(2, "string.timeFormat"));
}

// From 1000 on the amount is divided by the unit and cut, not rounded: 12345 becomes 12.34K. Two
// decimals are kept below 100 units and one from there on, so 100000 is 100.0K and 999999 is
// 999.9K rather than 1000.0K. M is the largest suffix, and amounts below 1000, negative ones
// included, stay plain whole numbers.
TEST_F(NumberFormat, CutsToTwoOrOneDecimalsWithASuffix) {
    const std::vector<std::pair<json, std::string>> cases = {
        {999, "999"},          {999.9, "999"},        {-5000, "-5000"},       {0, "0"},
        {1000, "1.00K"},       {1234, "1.23K"},       {1999, "1.99K"},        {12345, "12.34K"},
        {99999, "99.99K"},     {100000, "100.0K"},    {999999, "999.9K"},     {1000000, "1.00M"},
        {99999999, "99.99M"},  {100000000, "100.0M"}, {123456789, "123.4M"},  {2500000000.0, "2500.0M"},
        // Amounts whose quotient has no exact binary form must not lose their last digit.
        {1150, "1.15K"},       {2300, "2.30K"},       {4350, "4.35K"},        {1150000, "1.15M"},
        {"1500", "1.50K"},
    };
    // Among the cases, 1150 is the delicate one: 1.15 * 100 comes out just below 115 in binary,
    // and a plain cut would write 1.14K.
    for (const auto& [number, text] : cases) EXPECT_EQ(client::string::numberFormat(number), text) << number;
    EXPECT_EQ(client::string::numberFormat("many"), "");
    EXPECT_EQ(labels(), (std::vector<std::string>{"string.numberFormat"}));
}

// The second argument is the number of decimals, 0 when left out, and a negative one cuts before
// the point: -2 turns 1234.5678 into 1200. Cutting goes down, not toward zero, so -1.231 becomes
// -1.24.
TEST(Round, CutsTowardMinusInfinity) {
    EXPECT_DOUBLE_EQ(client::round(1.239, 2), 1.23);
    EXPECT_DOUBLE_EQ(client::round(1.999), 1);
    EXPECT_DOUBLE_EQ(client::round(-1.5), -2);
    EXPECT_DOUBLE_EQ(client::round(-1.231, 2), -1.24);
    EXPECT_DOUBLE_EQ(client::round(2.3, 2), 2.3);
    // 0.29 * 100 is slightly less than 29 in binary, so a bare floor would lose a hundredth. The
    // next check holds the other side: a value just under 1 must not be lifted to 1 by that
    // correction.
    EXPECT_DOUBLE_EQ(client::round(0.29, 2), 0.29);
    EXPECT_DOUBLE_EQ(client::round(0.99999999999999994, 2), 0.99);
    EXPECT_DOUBLE_EQ(client::round(1234.5678, -2), 1200);
}

TEST(Utf8, LengthCountsCharactersNotBytes) {
    EXPECT_EQ(client::string::length(""), 0u);
    EXPECT_EQ(castle.size(), 10u);
    EXPECT_EQ(client::string::length(castle), 5u);
    EXPECT_EQ(client::string::length("𝄞"), 1u);
    // Thirteen bytes make up these six characters.
    EXPECT_EQ(client::string::length(mixed), 6u);
}

TEST(Utf8, CutKeepsWholeCharacters) {
    using client::string::cut;
    // The first form keeps that many leading characters; with true it drops them and returns the
    // rest, so the two halves of mixed at 3 join to the whole.
    EXPECT_EQ(cut(mixed, 3), "aжЯ");
    // A count of 0 still keeps one character, whereas with true it drops none.
    EXPECT_EQ(cut(mixed, 0), "a");
    EXPECT_EQ(cut(mixed, 3, true), "€𝄞b");
    EXPECT_EQ(cut(mixed, 0, true), mixed);
    EXPECT_EQ(cut(castle, 2), "за");
    EXPECT_EQ(cut(castle, 1, true), "амок");
    // A count past the end is no error: the whole text is kept, or nothing is left when the front
    // is dropped.
    EXPECT_EQ(cut("ёжи", 5), "ёжи");
    EXPECT_EQ(cut("ёжи", 5, true), "");
    EXPECT_EQ(cut("", 3), "");
    EXPECT_EQ(cut("", 0), "");
    EXPECT_EQ(cut("ж"), "ж");
    // A stray continuation byte and a byte that starts no character are dropped, not cut through.
    EXPECT_EQ(cut("\x80" "ab\xFF" "c", 3), "abc");
}

// White space between words is left as it is, doubled spaces included, and text made of nothing
// else becomes empty.
TEST(Utf8, TrimRemovesOuterWhiteSpaceOnly) {
    EXPECT_EQ(client::string::trim(" \t\n\r\v\fкороль  и  замок \n"), "король  и  замок");
    EXPECT_EQ(client::string::trim(" \t "), "");
    EXPECT_EQ(client::string::trim(""), "");
}

TEST_F(Dates, AddsAnHourAndWritesLocalTime) {
    const char* previous = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be good after setenv.
    // Later, previous only tells whether the variable was set at all.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "MSK-3", 1);  // three hours east of UTC, no daylight saving
    // Makes the C library take over the new zone before the first conversion.
    tzset();

    // Turns a wall-clock time in the zone set above into seconds since the epoch. The tm fields
    // count years from 1900 and months from 0, and an isdst of -1 leaves the question of summer
    // time to mktime.
    auto localTime = [](int year, int month, int day, int hour, int minute) {
        std::tm parts{};
        parts.tm_year = year - 1900;
        parts.tm_mon = month - 1;
        parts.tm_mday = day;
        parts.tm_hour = hour;
        parts.tm_min = minute;
        parts.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&parts));
    };
    // getDate adds an hour, so the input is set an hour back: 23:00 on 31 December is shown as
    // midnight of 1 January. Month and day are written without padding, hours and minutes with two
    // digits.
    EXPECT_EQ(client::getDate(localTime(2015, 1, 1, 0, 0) - 3600), "1/1/2015 00:00");
    EXPECT_EQ(client::getDate(localTime(2015, 3, 7, 9, 5) - 3600), "3/7/2015 09:05");
    EXPECT_EQ(client::getDate(std::to_string(localTime(2014, 12, 31, 23, 59) - 3600)), "12/31/2014 23:59");
    EXPECT_EQ(client::getDate(json()), "");
    EXPECT_EQ(labels(), (std::vector<std::string>{"getDate"}));

    // An unset variable is unset again instead of being made empty, because an empty TZ means UTC
    // rather than the system's own zone.
    if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

// The length is counted in bytes, so five Cyrillic letters give 10. Six digits are a minimum
// width: a million bytes takes seven and nothing is cut off.
TEST(ReturnBytes, PadsTheByteLengthToSixDigits) {
    EXPECT_EQ(client::return_bytes(""), "000000");
    EXPECT_EQ(client::return_bytes(std::string(37, 'x')), "000037");
    EXPECT_EQ(client::return_bytes(castle), "000010");
    EXPECT_EQ(client::return_bytes(std::string(123456, 'x')), "123456");
    EXPECT_EQ(client::return_bytes(std::string(1000000, 'x')), "1000000");
}

TEST(TableHelpers, SizeAndMembership) {
    using namespace client::table;
    const json list = {1, "2", json::object({{"a", 1}})};
    // What isn't a table, such as null or a plain number, has size 0 instead of being an error.
    EXPECT_EQ(objectSize(json()), 0u);
    EXPECT_EQ(objectSize(7), 0u);
    EXPECT_EQ(objectSize(json::object()), 0u);
    EXPECT_EQ(objectSize(list), 3u);
    EXPECT_EQ(objectSize(json{{"1", 1}, {"2", 2}}), 2u);

    // Plain values match by type and value, so the text "1" doesn't match the number 1. Tables
    // match by identity, so only the very element of the list is found, not an equal record built
    // elsewhere.
    EXPECT_TRUE(inArray(list, 1));
    EXPECT_FALSE(inArray(list, "1"));
    EXPECT_TRUE(inArray(list, "2"));
    EXPECT_FALSE(inArray(list, json::object({{"a", 1}})));  // an equal record is not the same record
    EXPECT_TRUE(inArray(list, list[2]));
    EXPECT_THROW(inArray(json(), 1), std::exception);

}

// The top level belongs to the copy, so erasing 7, renaming or adding a key leaves units alone.
// Nested tables are shared, so setting the count of 3 through the copy changes units too.
TEST(TableHelpers, CloneCopiesOneLevelAndSharesNestedTables) {
    using namespace client::table;
    json units = {{"3", {{"count", 5}}}, {"7", {{"count", 2}}}, {"name", "army"}};
    auto copy = clone(units);
    EXPECT_EQ(copy.keys(), (std::vector<std::string>{"3", "7", "name"}));
    copy.erase("7");
    copy["name"] = "changed";
    copy["new"] = 1;
    copy["3"]["count"] = 0;
    EXPECT_EQ(units, (json{{"3", {{"count", 0}}}, {"7", {{"count", 2}}}, {"name", "army"}}));
    EXPECT_EQ(copy.size(), 3u);
    EXPECT_TRUE(inArray(units, copy["3"])) << "a shared table is the same table";
    // Sharing works in the other direction as well: a field added through the source appears in
    // the copy.
    units["3"]["level"] = 2;
    EXPECT_EQ(copy["3"]["level"], 2);

    json list = {"a", json::object({{"x", 1}})};
    auto listCopy = clone(list);
    // A list is cloned under the text keys "1", "2" and so on, but a write to the shared record
    // still reaches the list's own element.
    EXPECT_EQ(listCopy.keys(), (std::vector<std::string>{"1", "2"}));
    listCopy["1"] = "b";
    listCopy["2"]["x"] = 9;
    EXPECT_EQ(list, (json{"a", {{"x", 9}}}));

    json absent;
    EXPECT_THROW(clone(absent), std::exception);
}

// Byte order puts "10" before "2". The numeric walk puts it after, leaves out keys that aren't
// numbers, such as "x", and hands out its keys as numbers.
TEST(Walks, SortOrdersKeysByTheirBytesAndSortAsNumByValue) {
    json units = {{"1", "a"}, {"10", "c"}, {"2", "b"}, {"x", "skip"}, {"01", "zero-one"}};
    std::vector<std::string> sorted;
    for (const auto& [key, value] : client::Sort(units)) sorted.push_back(key.get<std::string>());
    EXPECT_EQ(sorted, (std::vector<std::string>{"01", "1", "10", "2", "x"}));

    std::vector<std::pair<json, json>> numeric;
    for (const auto& [key, value] : client::SortAsNum(units)) numeric.emplace_back(key, value);
    // "01" reads as 1 and so yields what is stored under "1".
    const std::vector<std::pair<json, json>> expected = {{1, "a"}, {1, "a"}, {2, "b"}, {10, "c"}};
    EXPECT_EQ(numeric, expected);
    // JSON comparison treats 1 and 1.0 as equal, so the integer type of the key needs a check of
    // its own.
    EXPECT_TRUE(numeric.front().first.is_number_integer());

    // The key "01" is visited as 1, but nothing is stored under "1", so the step is still made and
    // its value is null.
    json onlyPadded = {{"01", "x"}};
    auto walk = client::SortAsNum(onlyPadded);
    ASSERT_EQ(walk.size(), 1u);
    EXPECT_TRUE((*walk.begin()).value.is_null());
}

TEST(Walks, ListsAreKeyedFromOne) {
    const json list = {"a", "b", "c"};
    const std::vector<std::pair<json, json>> expected = {{1, "a"}, {2, "b"}, {3, "c"}};
    // The three kinds of walk must agree on a list: number keys from 1, in the list's own order.
    for (const auto& walk : {client::Sort(list), client::SortAsNum(list), client::sortObject(list)}) {
        std::vector<std::pair<json, json>> seen;
        for (const auto& [key, value] : walk) seen.emplace_back(key, value);
        EXPECT_EQ(seen, expected);
    }
}

// The keys are fixed when the walk begins, while each value is looked up when its step comes. So
// the change of "2" to 21 during the first step is seen, and the erased "3" is still visited, with
// null.
TEST(Walks, ValuesAreReadAtEachStep) {
    json resources = {{"1", 10}, {"2", 20}, {"3", 30}};
    std::vector<json> seen;
    for (const auto& [key, value] : client::Sort(resources)) {
        seen.push_back(value);
        if (key == "1") {
            resources["2"] = 21;
            resources.erase("3");
        }
    }
    EXPECT_EQ(seen, (std::vector<json>{10, 21, nullptr}));
}

TEST(Walks, SortObjectFollowsTheComparator) {
    const json dialogs = {{"a", {{"sendTime", 5}}}, {"b", {{"sendTime", 9}}}, {"c", {{"sendTime", 7}}}};
    // The comparator receives whole entries and says whether the first goes before the second;
    // send times 9, 7 and 5 give b, c, a.
    auto newestFirst = [](const client::TableWalk::Entry& first, const client::TableWalk::Entry& second) {
        return first.value["sendTime"].get<int>() > second.value["sendTime"].get<int>();
    };
    std::vector<std::string> order;
    for (const auto& [key, value] : client::sortObject(dialogs, newestFirst)) order.push_back(key.get<std::string>());
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));

    order.clear();
    // Without a comparator the entries follow their keys.
    for (const auto& [key, value] : client::sortObject(dialogs)) order.push_back(key.get<std::string>());
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));

    // A comparator that holds equal entries as ordered must not break the walk.
    json many = json::object();
    for (int index = 0; index < 100; ++index) many[std::to_string(index)] = {{"order", index % 3}};
    // Using <= says of two equal entries that each comes before the other, which breaks the strict
    // ordering that std::sort demands. With index % 3 there are many equal pairs, and the walk
    // must still hold all 100 entries.
    auto notAfter = [](const client::TableWalk::Entry& first, const client::TableWalk::Entry& second) {
        return first.value["order"].get<int>() <= second.value["order"].get<int>();
    };
    EXPECT_EQ(client::sortObject(many, notAfter).size(), 100u);
}

// The results fit an arccosine of the quotient of the two lengths: 1 against -2 gives arccos 0.5,
// which is 60 degrees. An offset longer than the line, or two zeros, has no angle, and the caller
// receives NaN.
TEST(Angle, DegreesBetweenTheOffsetAndTheLine) {
    EXPECT_NEAR(client::calculateAngle(0, 5), 90, 1e-9);
    EXPECT_NEAR(client::calculateAngle(-5, 5), 0, 1e-9);
    EXPECT_NEAR(client::calculateAngle(1, -2), 60, 1e-9);
    EXPECT_TRUE(std::isnan(client::calculateAngle(3, 2)));
    EXPECT_TRUE(std::isnan(client::calculateAngle(0, 0)));
}

TEST(PrintR, DumpsNestedRecordsToTheDebugLogAndHidesSecrets) {
    const json record = {{"email", "king@example.org"},
                         {"password", "hunter2"},
                         {"farm", {{"level", 3}, {"verifyHash", "abc123"}}}};
    std::vector<std::string> lines;
    // The log's settings are shared by the whole process, so the level is remembered and
    // everything changed here is put back after the dump.
    const auto previousLevel = engine::Log::level();
    engine::Log::setLevel(engine::Log::Level::debug);
    engine::Log::setStderr(false);
    engine::Log::setCapture([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    client::print_r(record);
    // The capture writes into a local list, so it is taken off before that list goes away.
    engine::Log::setCapture(nullptr);
    engine::Log::setStderr(true);
    engine::Log::setLevel(previousLevel);

    // Keys come out in sorted order, not as written above, and each nested level is indented by
    // four more spaces. The values of password and verifyHash are replaced by stars, the latter
    // inside a nested record.
    EXPECT_EQ(lines, (std::vector<std::string>{"{", "  [email] => \"king@example.org\"", "  [farm] => {",
                                               "      [level] => 3", "      [verifyHash] => ***", "  }",
                                               "  [password] => ***", "}"}));
}
