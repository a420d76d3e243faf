// The gods' help window, the ratings window and the game menu on the manual clock.
#include <gmock/gmock.h>

#include "../town/TownFixture.h"
#include "client/popups/GodsHelpInfoFullWindowPopupClass.h"
#include "client/quests/GodsHelpMenuClass.h"
#include "client/quests/InstallQuests.h"
#include "client/quests/RatingsClass.h"
#include "client/quests/SettingsMenuClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/ProgressBarClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds a menu that is built but not shown, for a player at level 2 with 450 points and no help in
// effect. Each test changes the user's data first where it needs to and then calls show().
class GodsHelpMenuTest : public TownFixture {
protected:
    using TownFixture::TownFixture;
    std::shared_ptr<GodsHelpMenuClass> menu;

    void SetUp() override {
        installQuests();
        TownFixture::SetUp();
        menu = std::make_shared<GodsHelpMenuClass>();
        // The span from startTime to endTime is 600 seconds, which is the 10:00 the window shows
        // while the help is not in effect.
        user()["godsHelp"] = {{"currentGodsHelpLevel", 2}, {"godsHelpLevel", 2}, {"godsHelpFlag", false},
                              {"startTime", 1000}, {"endTime", 1600}, {"remainingTime", 0}};
        user()["counters"]["godsHelpPoints"]["count"] = 450;
    }
    // The menu goes before the fixture's own tear-down, while the stage and the user's data it
    // uses are still there. One test has called remove() by then, so a second call has to do no
    // harm.
    void TearDown() override {
        menu->remove();
        menu.reset();
        TownFixture::TearDown();
    }
    // Calls the tile's listener directly with both phases of a touch, so the choice is tested
    // without depending on where the tile lies on the screen.
    void tap(int level) {
        menu->ghLevelListener(level, {.phase = engine::TouchPhase::began});
        menu->ghLevelListener(level, {.phase = engine::TouchPhase::ended});
    }
    std::string timeShown() { return menu->infoPanelGroup.ghTimeValue->text(); }
    // Puts the help in effect in the two places the window looks at: the flag in the user's data
    // and the process row with the elapsed and the whole time. The time shown is the difference,
    // so running(100) gives 600 − 100 = 500 seconds, 08:20. The flag must be set before show().
    void running(double elapsed) {
        user()["godsHelp"]["godsHelpFlag"] = true;
        doubles.panel->rows["11/2"] = ProcessRow{elapsed, 600};
    }
};

// The tiles are reached by level, from 1 to 10. The marks follow from the player's level 2:
// nothing on 1, the current mark on 2, the lock on 3. On opening, the current level is also the
// chosen one, so its glow is lit and the activate button works.
TEST_F(GodsHelpMenuTest, TheGridLaysTenLevelsInTwoRowsAndAChoiceListsItsBonuses) {
    menu->show(json::object());
    ASSERT_EQ(menu->tiles.size(), 10u);
    EXPECT_LT(menu->tiles[1].group->x, menu->tiles[5].group->x);
    EXPECT_DOUBLE_EQ(menu->tiles[6].group->x, menu->tiles[1].group->x) << "6 starts the second row";
    EXPECT_GT(menu->tiles[10].group->y, menu->tiles[5].group->y);
    EXPECT_FALSE(menu->tiles[1].ghCurrentLevel) << "below the current level: the slot alone";
    EXPECT_TRUE(menu->tiles[2].ghCurrentLevel);
    EXPECT_TRUE(menu->tiles[3].ghNextLevel) << "above it: locked";
    EXPECT_EQ(menu->ghChoosenLevel, 2);
    EXPECT_TRUE(menu->tiles[2].ghOreol->isVisible);
    EXPECT_TRUE(menu->infoPanelGroup.activateButton->_isEnabled);
    EXPECT_EQ(menu->infoPanelGroup.progress->maxValue, 900) << "the next level's needPoints";

    // The glow moves with the choice and is never on both tiles. Choosing a level above the
    // current one still lists its bonuses but turns the activate button off, and going back to 2
    // turns it on again.
    tap(4);
    EXPECT_EQ(menu->ghChoosenLevel, 4);
    EXPECT_FALSE(menu->infoPanelGroup.activateButton->_isEnabled) << "only the current level activates";
    EXPECT_FALSE(menu->tiles[2].ghOreol->isVisible);
    EXPECT_TRUE(menu->tiles[4].ghOreol->isVisible);
    EXPECT_THAT(menu->listedBonuses, ElementsAre("buildingBuildSpeed", "researchSpeed"));
    tap(2);
    EXPECT_TRUE(menu->infoPanelGroup.activateButton->_isEnabled);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(GodsHelpMenuTest, AtTheLastLevelTheBarStopsAtItsOwnNeedAndNoPointsAreOffered) {
    // Level 10 has no next level, so the bar takes level 10's own 10000, and the 20000 points held
    // lie beyond it. The points button goes off, while activating stays possible.
    user()["godsHelp"]["currentGodsHelpLevel"] = 10;
    user()["counters"]["godsHelpPoints"]["count"] = 20000;
    menu->show(json::object());
    EXPECT_EQ(menu->infoPanelGroup.progress->maxValue, 10000);
    EXPECT_FALSE(menu->infoPanelGroup.pointsButton->_isEnabled);
    EXPECT_TRUE(menu->infoPanelGroup.activateButton->_isEnabled);
    press(*menu->infoPanelGroup.activateButton);
    // The navigation double keeps each call as one line of text, the menu's name and its data as
    // JSON, so a changed key or number shows up here.
    EXPECT_THAT(doubles.navigation->calls, ElementsAre("openUniqueMenu bonusesItemsMenu {\"bonusesItemsTypesArray\":[7]}"));
}

TEST_F(GodsHelpMenuTest, AFingerOnThePointsAndActivateButtonsOpensTheirItemLists) {
    menu->show(json::object());
    // The buttons are now reached by touch and by name instead of through the menu's members, so
    // the window first gets two frames to be laid out.
    frames(2);
    ASSERT_TRUE(tapNamed("pointsButton"));
    // The second tap needs the first to have left the window open, since the navigation is a
    // double that only notes the call.
    ASSERT_TRUE(tapNamed("activateButton"));
    EXPECT_THAT(doubles.navigation->calls,
                ElementsAre("openUniqueMenu bonusesItemsMenu {\"bonusesItemsTypesArray\":[6]}",
                            "openUniqueMenu bonusesItemsMenu {\"bonusesItemsTypesArray\":[7]}"));
}

TEST_F(GodsHelpMenuTest, ALevelRiseKeepsTheChoiceAndRefreshesBarAndGrid) {
    menu->show(json::object());
    // The level rises in the user's data while the window is open, and the update call then brings
    // the window in line. The bar moves from level 3's 900 to level 4's 1600.
    user()["godsHelp"]["currentGodsHelpLevel"] = 3;
    json state = user()["godsHelp"];
    menu->updateGodsHelpInterface(state);
    // The choice stays on 2 although the player is now at 3, so the button that depends on both
    // must be worked out again.
    EXPECT_EQ(menu->ghChoosenLevel, 2);
    EXPECT_FALSE(menu->infoPanelGroup.activateButton->_isEnabled) << "the old level is no longer the current one";
    EXPECT_EQ(menu->infoPanelGroup.ghLevel->text(), "3");
    EXPECT_EQ(menu->infoPanelGroup.progress->maxValue, 1600);
    // The old marks are hidden and not taken away: both are still reached through their tiles
    // after the update.
    EXPECT_FALSE(menu->tiles[2].ghCurrentLevel->isVisible);
    EXPECT_FALSE(menu->tiles[3].ghNextLevel->isVisible);
}

TEST_F(GodsHelpMenuTest, TheCountdownLivesWithTheWindowAndRunsOnce) {
    menu->show(json::object());
    EXPECT_FALSE(menu->countdownRunning()) << "not in effect: the whole span, standing still";
    EXPECT_EQ(timeShown(), "10:00");

    // The help begins after the first show, so the window is closed and opened again to pick it
    // up.
    running(100);
    menu->hide();
    menu->show(json::object());
    EXPECT_TRUE(menu->countdownRunning());
    EXPECT_EQ(timeShown(), "08:20");
    // The row is the source of the time, and the tick only reads it: 600 − 101 = 499 seconds gives
    // 08:19, and 102 later gives 08:18. The test moves the row by hand because the clock alone
    // does not.
    doubles.panel->rows["11/2"].currentValue = 101;
    advance(1000);
    EXPECT_EQ(timeShown(), "08:19");
    json state = user()["godsHelp"];
    menu->updateGodsHelpInterface(state);  // a refresh while it runs starts no second one
    doubles.panel->rows["11/2"].currentValue = 102;
    advance(1000);
    EXPECT_EQ(timeShown(), "08:18");

    // Hidden, the count ends: the next ticks write nowhere and report nothing.
    auto line = menu->infoPanelGroup.ghTimeValue;
    menu->hide();
    EXPECT_FALSE(menu->countdownRunning());
    advance(3000);
    EXPECT_THAT(errors, IsEmpty());

    // The server ends the help: the row goes and the line stops at 00:00.
    menu->show(json::object());
    // The flag is still set here, so it is the missing row that ends the count. The line has to
    // read 00:00 then, not the last time it had.
    doubles.panel->rows.erase("11/2");
    advance(1000);
    EXPECT_EQ(timeShown(), "00:00");
    EXPECT_FALSE(menu->countdownRunning());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(GodsHelpMenuTest, TheCountdownEndsWithTheTearDown) {
    running(100);
    menu->show(json::object());
    ASSERT_TRUE(menu->countdownRunning());
    // Removes the window without hiding it first. The three seconds after it would let a tick that
    // is still scheduled run into the removed window and show up in errors.
    menu->remove();
    advance(3000);
    EXPECT_THAT(errors, IsEmpty());
}

// --- the gods' help level table ------------------------------------------------------------------

class GodsHelpLevelTableTest : public TownFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // Each pair is a screen's width and height, handed to the base so that the whole stage is
    // built at that size.
    GodsHelpLevelTableTest() : TownFixture(GetParam().first, GetParam().second) {}
    void SetUp() override {
        installQuests();
        TownFixture::SetUp();
        // The shipped texts: the points column's head is a long line in Russian.
        support::addShippedLanguageFiles(files);
        // Created after the language files are added, so that it can read them. The same order is
        // kept in the layout fixture further down.
        T = TranslateClass::create();
        DATA["godsHelp"] = json::object();
        // The table holds the plain points, 5 for each level, and the window is expected to show
        // twice that where the help is in effect: level 3 reads 30 with it and 15 without.
        for (int level = 1; level <= 10; ++level) DATA["godsHelp"][std::to_string(level)] = {{"getPoints", level * 5}};
    }
    void TearDown() override {
        T.reset();
        TownFixture::TearDown();
    }
    // Gives the n-th text among the row's direct children, counted from 0 and skipping other
    // objects. With too few texts it returns an empty string, so the comparison fails with a
    // message instead of reading past the end.
    static std::string textOf(const engine::Group& row, size_t n) {
        std::vector<std::string> texts;
        for (const auto& child : row.children())
            if (auto* text = dynamic_cast<const engine::Text*>(child.get())) texts.push_back(text->text());
        return n < texts.size() ? texts[n] : std::string();
    }
    // Searches depth first for a text that matches exactly and returns nullptr if there is none.
    // The pointer belongs to the tree it was found in and must not be used after the popup is
    // removed.
    static const engine::Text* titleWithText(const engine::Group& within, const std::string& wanted) {
        for (const auto& child : within.children()) {
            if (auto* text = dynamic_cast<const engine::Text*>(child.get()); text && text->text() == wanted) return text;
            if (auto* group = dynamic_cast<const engine::Group*>(child.get()))
                if (auto* found = titleWithText(*group, wanted)) return found;
        }
        return nullptr;
    }
};

TEST_P(GodsHelpLevelTableTest, LevelsComeInNumericOrderWithTwiceThePointsAndThePlayersLevelInTeal) {
    // Opens the table with a level as text, with no level, and with a level that is not in the
    // table. In the last two no row is the player's, and all ten rows must still come out.
    for (const json& opened : {json{{"level", "3"}}, json::object(), json{{"level", 42}}}) {
        SCOPED_TRACE(opened.dump());
        auto table = DefaultFullWindowPopupClass::open<GodsHelpInfoFullWindowPopupClass>(opened);
        ASSERT_TRUE(table && table->scroll);
        std::vector<std::string> order;
        // Starts below 0 so that a first row at the very top, y = 0, still passes. Comparing each
        // row with the one before shows numeric order: 10 has to lie under 9, not under 1.
        double previous = -1;
        for (int level = 1; level <= 10; ++level) {
            const auto rows = table->scroll->findAllByName("level" + std::to_string(level));
            ASSERT_EQ(rows.size(), 1u) << level;
            const auto* row = dynamic_cast<const engine::Group*>(rows[0].get());
            ASSERT_TRUE(row);
            EXPECT_GT(row->y, previous) << "level " << level << " under level " << level - 1;
            previous = row->y;
            EXPECT_EQ(textOf(*row, 0), translate("withGodsHelp") + ": " + std::to_string(level * 10));
            EXPECT_EQ(textOf(*row, 1), translate("withoutGodsHelp") + ": " + std::to_string(level * 5));
            EXPECT_EQ(textOf(*row, 2), std::to_string(level));
            const auto bands = row->findAllByName("rowBackground");
            ASSERT_EQ(bands.size(), 1u);
            const bool teal = opened.contains("level") && opened["level"] == "3" && level == 3;
            const float alpha = bands[0]->alpha;
            // The condition groups as (teal or odd level) ? 0.57 : 0.01, since the question mark
            // binds more loosely than the or. Odd rows and the player's row have the strong band,
            // the others a nearly clear one.
            EXPECT_FLOAT_EQ(alpha, teal || level % 2 == 1 ? 0.57f : 0.01f) << level;
            // Ten bands in the whole list, one to a row: an opening with level 42 must not add a
            // band of its own.
            EXPECT_EQ(table->scroll->findAllByName("rowBackground").size(), 10u);
        }
        // Taken off before the next opening, so that each pass looks only at the popup it opened.
        table->remove();
    }
}

TEST_P(GodsHelpLevelTableTest, TheColumnHeadsStayInsideTheFrameAndApart) {
    auto table = DefaultFullWindowPopupClass::open<GodsHelpInfoFullWindowPopupClass>({{"level", 2}});
    ASSERT_TRUE(table);
    const auto* lv = titleWithText(*table->body(), translate("lv"));
    const auto* points = titleWithText(*table->body(), translate("godsHelpDailyEnter"));
    ASSERT_TRUE(lv && points);
    const auto frame = table->ui.poupGroup->contentBounds();
    const auto head = points->contentBounds(), level = lv->contentBounds();
    // The column rule's distance from the frame's left edge goes with the screen: 71.68 at a width
    // of 640. The points head has to fit between it and the frame's right edge, and the level head
    // must end before the points head begins.
    const double rule = config_data._W * 0.112;
    EXPECT_GE(head.xMin, frame.xMin + rule) << "right of the column rule";
    EXPECT_LE(head.xMax, frame.xMax) << "inside the frame's right edge";
    EXPECT_LE(level.xMax, head.xMin) << "clear of the level column's head";
    EXPECT_THAT(errors, IsEmpty());
    table->remove();
}

// Runs both tests of the level table at both sizes, four runs in all. A narrower screen gives the
// long Russian head less room.
INSTANTIATE_TEST_SUITE_P(BothSizes, GodsHelpLevelTableTest, ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

// --- ratings ---------------------------------------------------------------------------------------

class RatingsTest : public TownFixture {
protected:
    using TownFixture::TownFixture;
    std::shared_ptr<RatingsClass> ratings;

    // The login and the alliance tag are what the own row is later expected to show as "[BRV]
    // Король". Nothing is asked of the server until a test calls show().
    void SetUp() override {
        installQuests();
        TownFixture::SetUp();
        ratings = std::make_shared<RatingsClass>();
        user()["login"] = "Король";
        user()["alliance"] = {{"inAllianceFlag", 1}, {"tag", "BRV"}};
    }
    void TearDown() override {
        ratings->remove();
        ratings.reset();
        TownFixture::TearDown();
    }
    // Rows first..last of a kind, keyed by their place; the player's own at place `own`.
    json page(const std::string& kind, int first, int last, int own = 40) {
        // Values have a fraction, such as 999.7 for place 1, and other players get the id 9000 +
        // place. With the default own place of 40 none of the pages drawn in these tests holds the
        // player, who then appears in ownRating alone.
        json rows = json::object();
        for (int i = first; i <= last; ++i)
            rows[std::to_string(i)] = {{"place", i}, {"name", "p" + std::to_string(i)}, {"value", 1000.7 - i},
                                       {"userId", i == own ? user()["userId"] : json(9000 + i)}};
        return {{"rating", kind}, {"usersRating", rows}, {"ownRating", {{"place", own}, {"value", 5}, {"userId", user()["userId"]}}}};
    }
    RatingsClass::Kind& kind(const std::string& name) { return ratings->kinds[name]; }
};

TEST_F(RatingsTest, PagesComeTenAtATimeAndTheMoreButtonWaitsForItsPage) {
    ratings->show(json::object());
    EXPECT_THAT(payloads("getUsersRatings"), ElementsAre(json{{"rating", "power"}, {"count", 0}}));
    ratings->setRatings(page("power", 1, 10));
    EXPECT_EQ(kind("power").ratingsCount, 10);
    EXPECT_TRUE(kind("power").more->_isEnabled);
    // The request's count is the number of rows already drawn, so the second page is asked for
    // with 10. The button still looks enabled while that request is out, which is why the second
    // call has to be swallowed by the window itself.
    ratings->more();
    ratings->more();  // its page is on its way: nothing more is asked
    ASSERT_EQ(payloads("getUsersRatings").size(), 2u);
    EXPECT_EQ(payloads("getUsersRatings")[1], (json{{"rating", "power"}, {"count", 10}}));
    // Seven rows where ten could have come mean there are no more: the count ends at 10 + 7 = 17
    // and the button goes off.
    ratings->setRatings(page("power", 11, 17));
    EXPECT_EQ(kind("power").ratingsCount, 17);
    EXPECT_FALSE(kind("power").more->_isEnabled) << "a short page is the last";
    // Rows are named by kind, then "ratingUser", then place; other tests find rows by the same
    // pattern.
    EXPECT_FALSE(stage->root().findAllByName("powerratingUser17").empty());
    EXPECT_THAT(errors, IsEmpty());
}

// Nine is the nearest miss to a full page, so it shows where the limit lies. Each kind keeps its
// own count and button: the end of "power" does not keep "attackWin" from asking for its second
// page.
TEST_F(RatingsTest, APageOfNineRowsIsTheLast) {
    ratings->show(json::object());
    ratings->setRatings(page("power", 1, 9));
    EXPECT_EQ(kind("power").ratingsCount, 9);
    EXPECT_FALSE(kind("power").more->_isEnabled);
    ratings->setRatingsFilter("attackWin");
    ratings->setRatings(page("attackWin", 1, 10));
    ratings->more();
    ratings->setRatings(page("attackWin", 11, 19));
    EXPECT_EQ(kind("attackWin").ratingsCount, 19);
    EXPECT_FALSE(kind("attackWin").more->_isEnabled) << "a later page of nine ends the list too";
}

TEST_F(RatingsTest, APageWhoseAnswerIsLostCanBeAskedForAgain) {
    ratings->show(json::object());
    ratings->setRatings(page("power", 1, 10));
    ratings->more();  // its answer never comes
    // Just over five seconds, by which time the window has given up waiting and lets the same page
    // be asked for again, still with a count of 10.
    advance(5100);
    ratings->more();
    ASSERT_EQ(payloads("getUsersRatings").size(), 3u) << "more asks again once the first is given up";
    EXPECT_EQ(payloads("getUsersRatings")[2], (json{{"rating", "power"}, {"count", 10}}));
    ratings->setRatings(page("power", 11, 20));
    EXPECT_EQ(kind("power").ratingsCount, 20);
    EXPECT_TRUE(kind("power").more->_isEnabled);
    // The lost answer arrives after all: the rows it brings are drawn already and end nothing.
    ratings->setRatings(page("power", 11, 20));
    EXPECT_EQ(kind("power").ratingsCount, 20);
    EXPECT_TRUE(kind("power").more->_isEnabled);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(RatingsTest, AFingerDraggedOverTheRowsScrollsTheListToTheMoreButton) {
    ratings->show(json::object());
    ratings->setRatings(page("power", 1, 10));
    frames(2);
    auto& scroll = kind("power").scroll;
    const double width = config_data._W, height = config_data._H;
    // Plays one finger's drag in eight steps of 34 ms and returns how far the content moved, below
    // 0 when the list went up. The second after the release lets the scrolling come to rest before
    // the position is read, so that one drag's movement does not run into the next.
    const auto drag = [&](double x, double from, double to) {
        const double before = scroll->getContentPosition().y;
        touch("began", x, from);
        for (int i = 1; i <= 8; ++i) {
            advance(34);
            // The steps are even: from 0.7 to 0.3 of the height each one is 0.05. The coordinates
            // are doubles, so dividing by 8 loses nothing.
            touch("moved", x, from + (to - from) * i / 8);
        }
        touch("ended", x, to);
        advance(1000);
        return scroll->getContentPosition().y - before;
    };
    // Up over a row's name, back down over its panel, up again from its profile button.
    EXPECT_LT(drag(width * 0.35, height * 0.7, height * 0.3), 0) << "over the name";
    EXPECT_GT(drag(width * 0.62, height * 0.3, height * 0.7), 0) << "over the panel";
    EXPECT_LT(drag(width * 0.82, height * 0.7, height * 0.3), 0) << "from the profile button";
    // The last drag began on a profile button. Once the finger moves the touch belongs to the
    // list, and its release must not count as a press.
    EXPECT_THAT(payloads("getUserProfile"), IsEmpty()) << "a drag opens no profile";
}

TEST_F(RatingsTest, EachKindIsAskedForOnceAndShownAgainFromItsList) {
    ratings->show(json::object());
    ratings->setRatings(page("power", 1, 10));
    ratings->setRatings(page("attackWin", 1, 10));  // not shown yet: kept, not drawn
    // ratingsCount tells the rows drawn, not those received, so a page for a kind that is not on
    // show leaves it at 0.
    EXPECT_EQ(kind("attackWin").ratingsCount, 0);
    ratings->setRatingsFilter("killedNpcCount");
    EXPECT_FALSE(kind("power").scroll->isVisible);
    EXPECT_EQ(payloads("getUsersRatings").back(), (json{{"rating", "killedNpcCount"}, {"count", 0}}));
    ratings->setRatings(page("killedNpcCount", 1, 10));
    ratings->setRatingsFilter("power");
    EXPECT_TRUE(kind("power").scroll->isVisible);
    // The two requests are the first one for power and the one for killedNpcCount. Going back to
    // power makes its list visible again with its ten rows and sends nothing.
    EXPECT_EQ(payloads("getUsersRatings").size(), 2u) << "power came from its list";
    EXPECT_EQ(kind("power").ratingsCount, 10);
}

TEST_F(RatingsTest, AnAlliancesMembersComeOnceAndArePagedWithoutAsking) {
    // An allianceId in the opening data switches to another request, which carries the id along.
    // Its answer holds all the members at once.
    ratings->show({{"allianceId", 3}});
    EXPECT_THAT(payloads("getAllianceUsersRatings"),
                ElementsAre(json{{"rating", "power"}, {"count", 0}, {"allianceId", 3}}));
    ratings->setRatings(page("power", 1, 25, 9));
    EXPECT_EQ(kind("power").ratingsCount, 10);
    // Draws from the 25 members already held: 10, then 20, then 25, where the button goes off. The
    // request lists at the end show that neither kind of request was sent for this.
    ratings->more();
    EXPECT_EQ(kind("power").ratingsCount, 20);
    ratings->more();
    EXPECT_EQ(kind("power").ratingsCount, 25);
    EXPECT_FALSE(kind("power").more->_isEnabled);
    EXPECT_EQ(payloads("getAllianceUsersRatings").size(), 1u);
    EXPECT_TRUE(payloads("getUsersRatings").empty());
}

TEST_F(RatingsTest, TheOwnRowCarriesTheKingsNameAndTagAndOpensTheOwnStatistics) {
    ratings->show(json::object());
    // The player is at place 3, so row 4 belongs to user 9004. Its name has a line break and is
    // too long for the row.
    json answer = page("power", 1, 10, 3);
    answer["usersRating"]["4"]["name"] = "Длинное\nимяигрокакотороенепоместится";
    ratings->setRatings(answer);
    ASSERT_TRUE(ratings->ownRow);
    std::vector<std::string> texts;
    for (const auto& object : stage->allObjects())
        if (auto text = std::dynamic_pointer_cast<engine::Text>(object)) texts.push_back(text->text());
    EXPECT_THAT(texts, ::testing::Contains("[BRV] Король"));
    // What is left is 23 Cyrillic letters, 46 bytes in UTF-8. A cut at an odd byte would leave
    // half a letter at the end.
    EXPECT_THAT(texts, ::testing::Contains("Длинноеимяигрокакоторое")) << "cut at a whole character, no line break";
    // Another player's profile is asked for; the own row opens the own statistics.
    auto rows = stage->root().findAllByName("powerratingUser4");
    ASSERT_FALSE(rows.empty());
    auto profile = rows[0].as<engine::Group>()->findAllByName("profileButton");
    ASSERT_FALSE(profile.empty());
    press(*profile[0]);
    EXPECT_THAT(payloads("getUserProfile"), ElementsAre(json{{"profileUserId", 9004}}));
}

// --- the game menu -----------------------------------------------------------------------------------

class SettingsMenuTest : public TownFixture {
protected:
    using TownFixture::TownFixture;
    std::shared_ptr<SettingsMenuClass> menu;

    void SetUp() override {
        installQuests();
        TownFixture::SetUp();
        menu = std::make_shared<SettingsMenuClass>();
        // The switches are set in memory and no settings file is written, so a file that changes
        // later can be put down to the apply button.
        CONSTANT->settings = {{"music", 1}, {"effects", 1}, {"notification", 1}, {"saveBuyByGoldPopup", 1}};
    }
    void TearDown() override {
        menu->remove();
        menu.reset();
        TownFixture::TearDown();
    }
    // Returns nothing if no file is there, which lets a test compare the state before and after.
    // The JSON is taken from the first line alone; without a line break find() gives npos and
    // substr() takes the whole text.
    std::optional<json> settingsFile() {
        auto found = files.documents.find("settings");
        if (found == files.documents.end()) return std::nullopt;
        return json::parse(found->second.substr(0, found->second.find('\n')));
    }
    // Returns the switch itself, not a copy, so presses and values are those of the open window.
    // An unknown key throws and ends the test, as there is nothing to return a reference to.
    SettingsMenuClass::Switch& box(const std::string& key) {
        for (auto& entry : menu->settingsWindow.switches)
            if (entry.key == key) return entry;
        throw std::logic_error(key);
    }
    // Goes through the field's own editing, so its length cut applies to the text. The text is
    // added to what the field holds, which is why a test clears the field before typing a second
    // value. The ASSERT leaves this helper only, not the test that called it.
    void type(TextInput& input, const std::string& text) {
        auto field = input.textField();
        ASSERT_TRUE(field);
        field->beginEditing();
        field->insertText(text);
    }
};

TEST_F(SettingsMenuTest, ApplyWritesTheSwitchesOnlyOnceTouchedAndTheMusicAtOnce) {
    menu->show(json::object());
    menu->runEntry("settings");
    ASSERT_TRUE(menu->settingsWindow.frame);
    // The file may be missing at this point; an empty optional equals another, so the comparison
    // below holds in that case too.
    const auto before = settingsFile();
    press(*menu->settingsWindow.apply);
    EXPECT_EQ(settingsFile(), before) << "nothing touched, nothing written";

    press(*box("music").box);
    press(*menu->settingsWindow.apply);
    ASSERT_TRUE(settingsFile());
    EXPECT_EQ((*settingsFile())["music"], 0);
    // The sound double counts volume changes: one for the music going from 1 to 0. The later
    // apply, with the effects turned off and on again, must leave it at one.
    EXPECT_EQ(doubles.sound->volumeChanges, 1);

    // Toggled on and off again: written again, the music left as it is.
    press(*box("effects").box);
    press(*box("effects").box);
    press(*menu->settingsWindow.apply);
    EXPECT_EQ((*settingsFile())["effects"], 1);
    EXPECT_EQ(doubles.sound->volumeChanges, 1);

    // Read back on the next opening.
    CONSTANT->getSettings();
    menu->runEntry("settings");
    EXPECT_EQ(box("music").value, 0);
    EXPECT_FALSE(box("music").box->isOn);
}

TEST_F(SettingsMenuTest, TheAccountFormCutsAtWholeCharactersAndSendsOnlyAValidForm) {
    user()["userType"] = 1;
    menu->show(json::object());
    menu->createAccountWindow("changeProfile");
    SettingsMenuClass::AccountWindow& form = menu->accountWindow;
    // The field keeps 30 bytes: 28 for the x's and 2 for the first я. The second would make 32, so
    // it is dropped whole.
    type(form.password, std::string(28, 'x') + "яя");  // 32 bytes: the second я does not fit
    EXPECT_EQ(form.password.textField()->text(), std::string(28, 'x') + "я");
    EXPECT_EQ(form.counter->text(), translate("charsLimit") + " 0") << "bytes left, never below 0";
    // The password is valid here, so the address is what stops the form: nothing is sent and the
    // popup comes up instead.
    type(form.email, "not an address");
    press(*form.action);
    EXPECT_TRUE(payloads("changeProfile").empty());
    EXPECT_THAT(doubles.popups->shown, ::testing::Contains(::testing::HasSubstr(translate("popupChangeAccountNotSuccessfulQuestion"))));

    form.email.textField()->setText("");
    type(form.email, "king@brenvale.ru");
    press(*form.action);
    ASSERT_EQ(payloads("changeProfile").size(), 1u);
    EXPECT_EQ(payloads("changeProfile")[0]["autoConfigData"]["email"], "king@brenvale.ru");
    for (const auto& object : stage->allObjects()) {
        if (auto text = std::dynamic_pointer_cast<engine::Text>(object)) {
            // The typed password holds 28 x's in a row, so a run of four in any drawn text would
            // give it away.
            EXPECT_EQ(text->text().find("xxxx"), std::string::npos) << "the password is never drawn";
        }
    }
}

TEST_F(SettingsMenuTest, TheAccountFormTypedByTouchesSendsAtTheFirstTapOnItsButton) {
    user()["userType"] = 1;
    menu->show(json::object());
    menu->createAccountWindow("changeProfile");
    SettingsMenuClass::AccountWindow& form = menu->accountWindow;
    // Both fields are emptied first, so that the sent values are exactly the typed ones.
    form.email.textField()->setText("");
    form.password.textField()->setText("");
    tapObject(form.email.retranslator);
    keyboard.typeText("king@brenvale.ru");
    // The keyboard is still on the address here. The tap on the password has to take it over at
    // once, since the keyboard types into whichever field has the focus.
    tapObject(form.password.retranslator);
    ASSERT_EQ(keyboard.focused(), form.password.textField().get()) << "one tap moves the keyboard to the password";
    keyboard.typeText("secret12");
    // The retranslator draws one bullet for each of the eight characters, while the field itself
    // keeps the real text that is sent below.
    EXPECT_EQ(form.password.retranslator->txt->text(), "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022");

    // Pressed while the password field still has the keyboard. The press must not be used up by
    // ending the editing, and the text typed last must already be in the form.
    press(*form.action);
    ASSERT_EQ(payloads("changeProfile").size(), 1u) << "sent at the first tap";
    EXPECT_EQ(payloads("changeProfile")[0]["autoConfigData"]["email"], "king@brenvale.ru");
    EXPECT_EQ(payloads("changeProfile")[0]["autoConfigData"]["password"], "secret12");
}

TEST_F(SettingsMenuTest, TheEntriesOpenRatingsSupportAndTheAccountChoice) {
    menu->show(json::object());
    menu->runEntry("ratings");
    menu->runEntry("support");
    // The double opens neither window, so the menu stays and the later entries can be run from it.
    EXPECT_THAT(doubles.navigation->calls, ElementsAre("openUniqueMenu ratingsMenu {}", "openUniqueMenu mailMenu {\"addresseeId\":1}"));
    menu->runEntry("account");
    ASSERT_EQ(doubles.popups->choices.size(), 1u);
    // The popup double keeps the callback of the choice, and the test calls it in place of the
    // player's tap. The account window must then open with the chosen type.
    doubles.popups->choices[0]({{"type", "changeAccount"}});
    EXPECT_EQ(menu->accountWindow.type, "changeAccount");
    menu->runEntry("exit");
    EXPECT_TRUE(loop.quitRequested());
}

// --- both sizes ---------------------------------------------------------------------------------------

class QuestScreensLayoutTest : public TownFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    QuestScreensLayoutTest() : TownFixture(GetParam().first, GetParam().second) {}
    void SetUp() override {
        installQuests();
        TownFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        user()["godsHelp"] = {{"currentGodsHelpLevel", 3}, {"godsHelpLevel", 3}, {"godsHelpFlag", true},
                              {"startTime", 0}, {"endTime", 3600}, {"remainingTime", 3000}};
        user()["counters"]["godsHelpPoints"]["count"] = 1000;
        user()["login"] = "Артур";
        user()["userType"] = 2;
        user()["email"] = "artur@brenvale.ru";
        // The row's key ends in the player's level, 3 here and 2 in the menu tests. 3600 − 600
        // leaves 3000 seconds, the same as remainingTime above.
        doubles.panel->rows["11/3"] = ProcessRow{600, 3600};
    }
    void TearDown() override {
        T.reset();
        TownFixture::TearDown();
    }
    // The check goes over the window on top (an inner window lies over the menu's own).
    void look(const engine::Group& top, const std::string& name) {
        // Two frames let the window settle before the screenshot and the check, so both see the
        // same layout. The bounds are the full screen; the casts are needed because an int inside
        // braces does not turn into a double by itself.
        frames(2);
        screenshot(name);
        const engine::Bounds bounds{0, 0, double(GetParam().first), double(GetParam().second)};
        EXPECT_THAT(support::layout::problems(top, bounds), IsEmpty()) << name;
    }
};

TEST_P(QuestScreensLayoutTest, GodsHelpRatingsAndTheGameMenuKeepTheirTextsAndButtonsInPlace) {
    auto gods = std::make_shared<GodsHelpMenuClass>();
    gods->show(json::object());
    look(*gods->window.group, "gods-help");
    // The label is found by its translated text, and its right edge must lie left of the time's
    // left edge. Shipped texts matter here, since their length decides whether the two meet.
    for (const auto& object : stage->allObjects())
        if (auto* label = dynamic_cast<engine::Text*>(object.get()); label && label->text() == translate("duration") + ": ")
            EXPECT_LT(label->contentBounds().xMax, gods->infoPanelGroup.ghTimeValue->contentBounds().xMin) << "the time clears its label";
    // Each window is removed before the next is opened, so that the next check does not look at
    // leftovers under or over it.
    gods->remove();

    auto ratings = std::make_shared<RatingsClass>();
    ratings->show(json::object());
    json rows = json::object();
    for (int i = 1; i <= 10; ++i)
        rows[std::to_string(i)] = {{"place", i}, {"name", "Игрок" + std::to_string(i)}, {"tag", "BRV"},
                                   {"value", 90000 - i}, {"userId", i == 4 ? user()["userId"] : json(5000 + i)}};
    ratings->setRatings({{"rating", "power"}, {"usersRating", rows}, {"ownRating", {{"place", 4}, {"value", 89996}}}});
    look(*ratings->window.group, "ratings");
    ratings->remove();

    auto menu = std::make_shared<SettingsMenuClass>();
    menu->show(json::object());
    look(*menu->window.group, "game-menu");
    menu->runEntry("settings");
    look(*menu->settingsWindow.frame, "settings");
    for (const auto& entry : menu->settingsWindow.switches)
        EXPECT_LT(entry.label->contentBounds().xMax, entry.box->contentBounds().xMin) << entry.key << " runs under its box";
    // The settings window is taken off first, so that the account window is the one on top when it
    // is checked. The frame is a weak handle, so it is locked and skipped if the window is gone.
    if (auto window = menu->settingsWindow.frame.lock()) window->removeSelf();
    menu->createAccountWindow("changeProfile");
    look(*menu->accountWindow.frame, "account");
    menu->remove();
    EXPECT_THAT(errors, IsEmpty());
}

// The list ends where the filter panel begins, and at 480×800 a row is cut there: the own row at the
// panel's top must not read as a row laid over it, at the start of the list or at its end.
TEST_P(QuestScreensLayoutTest, TheOwnRowStandsApartFromTheListsRows) {
    auto ratings = std::make_shared<RatingsClass>();
    ratings->show(json::object());
    json rows = json::object();
    // None of these rows is the player's, who stands at place 40, so the own row appears in the
    // panel and has no twin in the list.
    for (int i = 1; i <= 10; ++i)
        rows[std::to_string(i)] = {{"place", i}, {"name", "Игрок" + std::to_string(i)}, {"value", 90000 - i}, {"userId", 5000 + i}};
    ratings->setRatings({{"rating", "power"}, {"usersRating", rows}, {"ownRating", {{"place", 40}, {"value", 5}}}});
    auto& scroll = ratings->kinds["power"].scroll;
    const double width = GetParam().first;
    // Looks at one scroll position. The ASSERT inside leaves this function only, so a missing row
    // at the top does not keep the end from being checked.
    const auto check = [&](const std::string& where) {
        frames(2);
        screenshot("ratings-own-row-" + where);
        const auto own = ratings->ownRow->contentBounds();
        const auto list = scroll->contentBounds();
        // The gap must be at least a hundredth of the width: 6.4 at 640 and 4.8 at 480.
        EXPECT_GE(own.yMin - list.yMax, width * 0.01) << where << ": a strip of the panel parts the list from the own row";
        for (int i = 1; i <= 10; ++i) {
            const auto row = stage->root().findAllByName("powerratingUser" + std::to_string(i));
            ASSERT_EQ(row.size(), 1u);
            // A row's full bounds may reach under the panel although the list cuts it there, so
            // the part left after cutting is compared. Rows scrolled out of view have an empty
            // part and cannot meet anything.
            const auto seen = support::layout::visiblePart(*row[0], row[0]->contentBounds());
            if (!seen.empty()) {
                EXPECT_FALSE(support::layout::overlap(seen, own)) << where << ": row " << i << " meets the own row";
            }
        }
        EXPECT_TRUE(support::layout::inside(own, ratings->filterPanel->contentBounds())) << where;
        EXPECT_THAT(support::layout::coveredTexts(*ratings->window.group, {0, 0, width, double(GetParam().second)}), IsEmpty())
            << where;
    };
    check("top");
    // At the list's end the last row and "more" show whole above the own row.
    scroll->scrollToPosition({.y = -(scroll->scrollHeight() - scroll->contentBounds().height()), .time = 0});
    check("end");
    const auto last = stage->root().findAllByName("powerratingUser10");
    // The casts give both entries one pointer type, which the braced list needs in order to be
    // looped over.
    for (const engine::DisplayObject* object : {static_cast<const engine::DisplayObject*>(last.at(0).get()),
                                                static_cast<const engine::DisplayObject*>(ratings->kinds["power"].more.get())}) {
        const auto box = object->contentBounds();
        // An object lies inside its own visible part only if nothing of it is cut off, so this
        // asks for the last row and the button to show whole.
        EXPECT_TRUE(support::layout::inside(box, support::layout::visiblePart(*object, box))) << "cut by the list's end";
        EXPECT_LE(box.yMax, ratings->ownRow->contentBounds().yMin);
    }
    ratings->remove();
    EXPECT_THAT(errors, IsEmpty());
}

// Runs the two layout tests at both sizes. The same prefix as further up is allowed because it
// belongs to another suite.
INSTANTIATE_TEST_SUITE_P(BothSizes, QuestScreensLayoutTest, ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

}  // namespace
}  // namespace client::testing
