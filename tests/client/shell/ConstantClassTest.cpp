/*
 * Checks how ConstantClass keeps its settings and the game data from one start to the next, using
 * an in-memory file store and a clock that the tests move by hand. The fixture installs these
 * services as the platform before a test body runs, so what make() builds reads shipped files from
 * memoryFiles.resources and writes its own to memoryFiles.documents. getGlobalData returns its
 * record at once, while the cache file and the recorded version change only when the loop is
 * advanced, so several tests look at the store before and after that step. The rest covers server
 * constants, map ids and the shortening of titles.
 */
#include <gtest/gtest.h>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/services/testing/MemoryFiles.h"

using namespace client;
using nlohmann::json;

namespace {

struct ConstantFixture : ::testing::Test {
    // Declaration order matters here: the loop is built on the clock and the stage on the loop,
    // and members are destroyed in the reverse order.
    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    engine::Stage stage{loop, {640, 1136}};
    engine::MemoryFiles memoryFiles;

    // The platform receives plain pointers to the fixture's members, so it must be set before a
    // ConstantClass is built and cleared again before those members die.
    void SetUp() override {
        Platform services;
        services.loop = &loop;
        services.clock = &clock;
        services.files = &memoryFiles;
        services.stage = &stage;
        setPlatform(services);
        // The version text names the source, so a test can tell by it whether the shipped copy,
        // the cache or the reply was used.
        memoryFiles.resources["globalData"] = R"({"buildings":{"1":{}},"version":"shipped"})";
        // This is a global, so values left by another test in the same process are wiped here.
        config_data = ConfigurationValues{};
    }
    void TearDown() override { setPlatform({}); }

    // at() throws when no settings document was written, so a missing file fails the test instead
    // of comparing as null.
    json storedSettings() { return json::parse(memoryFiles.documents.at("settings")); }
    ConstantClass make() { return ConstantClass(640, 1136); }
};

}  // namespace

TEST_F(ConstantFixture, FirstStartWritesTheDefaults) {
    auto constant = make();
    // The store starts without a settings document, so a match proves that building the object
    // wrote one. The defaults carry version 18, the number which the version tests below build on.
    EXPECT_EQ(storedSettings(), ConstantClass::constantSettings());
    EXPECT_EQ(constant.settings["globalDataVersion"], 18);
    EXPECT_DOUBLE_EQ(constant.textScale, 1.0);
    ASSERT_TRUE(constant.buttonsImageSheet1);
    EXPECT_EQ(constant.buttonsImageSheet1->frameCount(), 17);
    EXPECT_EQ(constant.buttonsImageSheet1->frame(13).x, 382);
}

TEST_F(ConstantFixture, SettingsOfAnOlderClientGainMissingKeysOnceAndKeepUnknownOnes) {
    // This record lacks saveBuyByGoldPopup, holds music at 0 instead of leaving it out, and has
    // one key, legacy, that is to be carried along untouched.
    memoryFiles.documents["settings"] = R"({"globalDataVersion":18,"volume":100,"music":0,"effects":1,"notification":1,"legacy":7})";
    auto constant = make();
    // The merge costs a single write, and the checks after it show that a stored value wins over a
    // default, even when it is 0.
    EXPECT_EQ(memoryFiles.writeCount, 1);
    EXPECT_EQ(storedSettings()["saveBuyByGoldPopup"], 1);
    EXPECT_EQ(storedSettings()["music"], 0);
    EXPECT_EQ(storedSettings()["legacy"], 7);

    // The count starts again from zero so that the second start is measured alone: with the record
    // already complete, nothing is written.
    memoryFiles.writeCount = 0;
    auto again = make();
    EXPECT_EQ(memoryFiles.writeCount, 0);
}

TEST_F(ConstantFixture, UnreadableSettingsAreRewrittenFromTheDefaults) {
    memoryFiles.documents["settings"] = "{not json";
    auto constant = make();
    EXPECT_EQ(storedSettings(), ConstantClass::constantSettings());
}

// The choice depends on the stored version, the reply's version and the state of the cache. A
// reply above the stored version brings its own data (19 against 18). At equal versions a readable
// cache that isn't empty is used. In the remaining cases, such as a stored 17 against a reply of
// 18, the shipped copy is taken and recorded as 18, even where 19 was stored, so the recorded
// number matches the data that is really kept.
TEST_F(ConstantFixture, GameDataVersionRule) {
    struct Case {
        const char* what;
        int storedVersion;
        const char* cache;  // nullptr: no cache file
        json reply;
        const char* expectedSource;
        int expectedVersion;
    };
    // Only the newer reply carries a record; a reply of the same version sends the number alone,
    // so the data has to come from the device.
    const json newer = {{"globalDataVersion", 19}, {"globalData", {{"version", "reply"}}}};
    const json same = {{"globalDataVersion", 18}};
    const std::vector<Case> cases = {
        {"reply newer than the cache", 18, R"({"version":"cache"})", newer, "reply", 19},
        {"reply equal: the cache is used", 18, R"({"version":"cache"})", same, "cache", 18},
        {"client update ships newer data", 17, R"({"version":"cache"})", same, "shipped", 18},
        {"no cache: the shipped copy", 18, nullptr, same, "shipped", 18},
        {"undecodable cache: the shipped copy", 18, "{broken", same, "shipped", 18},
        {"empty cache: the shipped copy", 18, "{}", same, "shipped", 18},
        {"lost cache of a newer version falls back to the shipped version", 19, nullptr,
         json{{"globalDataVersion", 19}}, "shipped", 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a cache written by the previous case would be found by the cases that need
        // none.
        memoryFiles.documents.clear();
        // Only the version is stored, and the constructor fills in the other settings, as the
        // merge test shows.
        memoryFiles.documents["settings"] = json{{"globalDataVersion", c.storedVersion}}.dump();
        if (c.cache) memoryFiles.documents["globalData"] = c.cache;
        auto constant = make();
        auto data = constant.getGlobalData(c.reply);
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ((*data)["version"], c.expectedSource);
        EXPECT_EQ(storedSettings()["globalDataVersion"], c.storedVersion) << "recorded before the cache is written";
        // Advancing by 0 runs the work already waiting in the loop without moving the time.
        loop.advance(clock, 0);
        EXPECT_EQ(storedSettings()["globalDataVersion"], c.expectedVersion);
        // The chosen record ends up in the cache in each case, also when it came from the shipped
        // copy, so a broken or lost cache is repaired on the way.
        EXPECT_EQ(json::parse(memoryFiles.documents.at("globalData"))["version"], c.expectedSource);
    }
}

// With the login answer's text the cache is that text's game data, on one line; the record handed
// back is the reply's own (changing it before the write changes nothing on disk).
TEST_F(ConstantFixture, NewerDataIsCachedFromTheAnswersOwnBytes) {
    // Both texts decode to the same record. The first has line breaks between its tokens, which
    // must go, and an escaped one inside a name, which must stay. The second spells the key p as
    // an escape, so searching the raw text for that key would miss it.
    const std::vector<std::pair<const char*, std::string>> answers = {
        {"as the server spaces it",
         "{\"f\": \"authorization\",\r\n \"p\": {\"globalDataVersion\": 19,\n  \"globalData\": {\"version\": \"reply\",\n"
         "   \"names\": [\"a b\", \"c\\nd\"]}}}"},
        {"a key written with escapes: decoded instead",
         R"({"f":"authorization","\u0070":{"globalDataVersion":19,"globalData":{"version":"reply","names":["a b","c\nd"]}}})"},
    };
    for (const auto& [what, text] : answers) {
        SCOPED_TRACE(what);
        memoryFiles.documents.clear();
        auto constant = make();
        json reply = json::parse(text)["p"];
        // The text is shared rather than borrowed, since the cache is written later, when the loop
        // runs.
        auto data = constant.getGlobalData(reply, std::make_shared<const std::string>(text));
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ((*data)["version"], "reply");
        (*data)["version"] = "changed on the loop";
        loop.advance(clock, 0);
        const std::string& cache = memoryFiles.documents.at("globalData");
        EXPECT_EQ(cache.find('\n'), std::string::npos) << "one line";
        // Comparing with the untouched text proves two things: the change made to the returned
        // record stayed out of the file, and joining the lines left the space and the escaped line
        // break inside the names alone.
        EXPECT_EQ(json::parse(cache), json::parse(text)["p"]["globalData"]);
        EXPECT_EQ(storedSettings()["globalDataVersion"], 19);
    }
}

TEST_F(ConstantFixture, NewerDataIsNeverRecordedUnderItsVersionWhenTheCacheWriteFails) {
    std::vector<std::string> reported;
    setErrorReporter([&](std::string_view label, std::string_view) { reported.emplace_back(label); });
    auto constant = make();
    // Writes fail only from here on, after the constructor has stored the defaults, so version 18
    // is already on disk.
    memoryFiles.failWrites = true;
    auto data = constant.getGlobalData({{"globalDataVersion", 19}, {"globalData", {{"version", "reply"}}}});
    ASSERT_TRUE(data.has_value()) << "this login goes on with the data it was given";
    loop.advance(clock, 0);
    memoryFiles.failWrites = false;
    // The reporter holds a reference to the local list, so it has to be taken off before this test
    // returns.
    setErrorReporter(nullptr);
    // Both the file and the settings in memory stay at 18, so a later reply of 19 still counts as
    // newer and brings its data again.
    EXPECT_EQ(storedSettings()["globalDataVersion"], 18);
    EXPECT_EQ(constant.settings["globalDataVersion"], 18);
    EXPECT_EQ(memoryFiles.documents.count("globalData"), 0u);
    EXPECT_EQ(reported, std::vector<std::string>{"ConstantClass:getGlobalData"});
}

TEST_F(ConstantFixture, MissingShippedOrEmptyNewerDataGivesNoGameData) {
    auto constant = make();
    // The version is newer but the record is empty, so the call gives nothing and the number 19 is
    // not taken over.
    EXPECT_FALSE(constant.getGlobalData({{"globalDataVersion", 19}, {"globalData", json::object()}}).has_value());
    EXPECT_EQ(storedSettings()["globalDataVersion"], 18) << "an empty record is never kept as the newest data";
    // With neither a cache nor a shipped copy left, an equal version has no source at all, and the
    // caller gets an empty optional.
    memoryFiles.resources.clear();
    EXPECT_FALSE(constant.getGlobalData({{"globalDataVersion", 18}}).has_value());
}

TEST_F(ConstantFixture, ServerConstantsAreCopiedAndKeptWhenLaterDataLacksThem) {
    auto constant = make();
    // One constant comes as a number and one as text; serverNumber reads the text "20" as 20.
    DATA = {{"constants", {{"freeAcceleratorTime", 300}, {"usersMapNotesCount", "20"}}}};
    constant.updateFromServer();
    // The second answer has no usersMapNotesCount. Each update overwrites the constants it finds
    // and leaves the others, so 20 survives while 300 becomes 600.
    DATA = {{"constants", {{"freeAcceleratorTime", 600}}}};
    constant.updateFromServer();
    EXPECT_EQ(constant.serverNumber("freeAcceleratorTime"), 600);
    EXPECT_EQ(constant.serverNumber("usersMapNotesCount"), 20);
    DATA = json::object();
}

TEST_F(ConstantFixture, CellAndAreaIds) {
    auto constant = make();
    // Ids count from 1 along rows of 2000 cells: x is (id - 1) mod 2000 + 1 and y is (id - 1) /
    // 2000 + 1. So 2000 ends the first row and 2001 opens the second. A null id or one outside the
    // map gives (0, 0), which is no cell.
    EXPECT_EQ(constant.getCellCoordinatesById(2000), (std::pair<int, int>{2000, 1}));
    EXPECT_EQ(constant.getCellCoordinatesById(2001), (std::pair<int, int>{1, 2}));
    EXPECT_EQ(constant.getCellCoordinatesById(json()), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(constant.getCellCoordinatesById(1e12), (std::pair<int, int>{0, 0})) << "outside the world";
    // Areas are squares of 10 by 10 cells, 200 to a row, also counted from 1. Cell (1, 11) lies in
    // the second row of areas, so its id is 200 + 1 = 201, and the last cell gives 199 * 200 + 200
    // = 40000.
    const std::vector<std::pair<json, std::string>> areas = {
        {{{"x", 10}, {"y", 10}}, "1"}, {{{"x", 11}, {"y", 1}}, "2"}, {{{"x", 1}, {"y", 11}}, "201"},
        {{{"x", 2000}, {"y", 2000}}, "40000"}};
    // The pair is copied because the call takes a record it may change: below, it fills in the
    // missing y with 0.
    for (auto [coordinates, area] : areas) EXPECT_EQ(constant.getAreaIdByCellCoordinates(coordinates), area);
    json partial = {{"x", 5}};
    constant.getAreaIdByCellCoordinates(partial);
    EXPECT_EQ(partial["y"], 0);
}

TEST_F(ConstantFixture, TitlesAreShortenedByWholeCharactersWithDots) {
    auto constant = make();
    engine::TextOptions options;
    // Eleven letters of two bytes each, so a cut made by bytes could split a letter.
    options.text = "Королевство";
    options.fontSize = 20;
    auto title = stage.newText(&stage.root(), options);
    const double fullWidth = title->width();

    constant.replaceTitleWithDots(*title, fullWidth + 1);
    EXPECT_EQ(title->text(), "Королевство");

    // One unit too narrow is the smallest overflow. Eleven letters less one and less three leave
    // seven, and the three dots follow.
    constant.replaceTitleWithDots(*title, fullWidth - 1);
    // one character too wide: it loses that one and three more, then takes the dots
    EXPECT_EQ(title->text(), "Королев...");
}
