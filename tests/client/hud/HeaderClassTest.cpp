/*
 * Drives the header with a logged-in player and a clock moved by hand, and compares its labels,
 * marks and buttons with the player's record. Changes reach the header by three ways: the frames
 * of the loop, calls through the Header port, and methods of USER that notify that port, for which
 * a test must install the header first. Taps leave through the Navigation port, where a recorder
 * takes the place of the real registry. Errors reported on the way gather in failures, which most
 * tests expect to be empty at the end.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "client/ports/AllianceTopics.h"
#include "client/hud/BottomMenuClass.h"
#include "client/hud/HeaderClass.h"
#include "client/hud/HudSession.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/ProgressBarClass.h"
#include "engine/input/Input.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

// The screens the header's taps ask the registry for, in order ("unique " before a unique menu).
struct RecordingRegistry final : Navigation {
    // Name and data of each request. The data is kept whole, so a test can also tell null from an
    // object.
    std::vector<std::pair<std::string, json>> opened;
    void openMenu(const std::string& name, const json& data) override { opened.emplace_back(name, data); }
    void openUniqueMenu(const std::string& name, const json& data) override {
        opened.emplace_back("unique " + name, data);
    }
};

// The alliance menu as the help button and its refresh reach it.
struct AllianceMenuProbe final : ScreenClass, AllianceMenuTopic {
    // Every update as it came, in order, so a test sees both the values and how many there were.
    std::vector<json> counters;
    int helpsToAll = 0;
    void giveProcessHelpToAll() override {
        ++helpsToAll;
    }
    void updateAllianceMenuCounter(const json& p) override {
        counters.push_back(p);
    }
    // Stands for the join requests waiting in the alliance; a test sets the field and expects it
    // in the alliance button's badge.
    double joinRequestCount() const override { return joinRequests; }
    double joinRequests = 0;
};

// The share of the experience bar that is filled: the fill's right edge from the front's left edge.
double filled(const ProgressBarClass& bar) {
    // The fill keeps its width and slides to the left as the share drops. Level with the front it
    // reads 1; moved left by half its width it reads -0.5 + 1 = 0.5.
    const double width = bar.interface.progress->width() * bar.interface.progress->xScale;
    return (bar.interface.progress->x - bar.interface.front->x) / width + 1;
}

class HeaderClassTest : public HudFixture {
protected:
    HeaderClassTest() {
        logIn();
        // Shares no ownership: built on an empty pointer, it only points at the fixture's network
        // object and will never delete it.
        networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        header = HeaderClass::create();
    }
    ~HeaderClassTest() override {
        // The header goes while networkManager is still set; the global pointer is cleared after
        // it, so it does not dangle once the fixture's network is gone.
        if (header) header->remove();
        networkManager.reset();
    }
    std::shared_ptr<HeaderClass> header;
    const double W = 640;
};

TEST_F(HeaderClassTest, EachFrameShowsTheResourcesThePlayerRecordHoldsNow) {
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->resourceValue.count("6")) << "gold is not shown";
    EXPECT_EQ(header->resourceValue.size(), 5u);
    // Resources are shortened from a thousand up, while the power plate shows all digits of the
    // same value. 1234 comes last because its "1.23K" is the text that must still stand at the end
    // of the test.
    const std::pair<json, std::string> cases[] = {{999, "999"}, {1'000'000, "1.00M"}, {1234, "1.23K"}};
    for (const auto& [value, shown] : cases) {
        USER->fields["resources"]["2"]["value"] = value;
        USER->fields["counters"]["power"]["count"] = value;
        loop.advance(clock, 34);
        EXPECT_EQ(header->resourceValue.at("2")->text(), shown);
        EXPECT_EQ(header->powerValue->text(), value.dump());
    }
    // Once the player record is gone the header stops for good, even when a new one comes.
    auto kept = USER;
    USER.reset();
    // One frame has to run without a player record, since it is in a frame that the header notices
    // the loss. The 5 written afterwards must then never reach the label.
    loop.advance(clock, 34);
    USER = kept;
    USER->fields["resources"]["2"]["value"] = 5;
    loop.advance(clock, 34);
    EXPECT_EQ(header->resourceValue.at("2")->text(), "1.23K");
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HeaderClassTest, TheUnitsPlateCountsThePlayersActiveUnitsWhenTheRecordsChange) {
    DATA["units"] = {{"1", {{"type", 1}}}, {"2", {{"type", 5}}}};
    const json me = USER->userId;
    // The id is taken as json so that a number and a string can both be tried. Fields in extra
    // replace the defaults, as ownerId 999 does for the helper's batch.
    const auto batch = [&](json unitId, int count, json extra = json::object()) {
        json unit = {{"unitId", unitId}, {"count", count}, {"ownerId", me}};
        unit.update(extra);
        return unit;
    };
    struct Case {
        const char* what;
        json units;
        std::string shown;
    };
    // The first sum, 20 + 1500, also shows that the plate is not shortened: "1520", not "1.52K".
    // In the second row only batch a is left, as unit 2 has type 5, the hero.
    const Case cases[] = {
        {"two batches of the player's", {{"a", batch(1, 20)}, {"b", batch("1", 1500)}}, "1520"},
        {"one being trained, one returning, one of a helper and a hero are not counted",
         {{"a", batch(1, 20)}, {"b", batch(1, 3, {{"enable", -1}})}, {"c", batch(1, 4, {{"enable", -2}})},
          {"d", batch(1, 5, {{"ownerId", 999}})}, {"e", batch(2, 1)}},
         "20"},
        {"none", json::object(), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        USER->fields["farm"]["units"] = c.units;
        // Writing into the fields directly tells the loop nothing, and the units are recounted
        // only after a noted change.
        loop.noteChange();  // as an answer that rewrote them does
        loop.advance(clock, 34);
        EXPECT_EQ(header->unitsValue->text(), c.shown);
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HeaderClassTest, FramesBetweenRecordChangesFormatNoPlateAgain) {
    // Between two seconds of the game clock nothing moves the records: watch such a stretch of frames.
    for (const uint64_t serial = loop.changeSerial(); loop.changeSerial() == serial;) loop.advance(clock, 1);
    // Taken just after a change of the serial, which leaves the longest quiet stretch before the
    // next one.
    const uint64_t serial = loop.changeSerial();
    // A resource value that is no number and a unit record without its count: each formatting or
    // count of them is reported.
    USER->fields["resources"]["3"]["value"] = "lots";
    USER->fields["farm"]["units"] = {{"a", {{"unitId", 1}, {"ownerId", USER->userId}}}};
    DATA["units"]["1"] = {{"type", 1}};
    // Counts the reports so far that contain the label. The list is not cleared in this test, so
    // the numbers add up from check to check.
    const auto reported = [&](const char* label) {
        return std::count_if(failures.begin(), failures.end(),
                             [&](const std::string& failure) { return failure.find(label) != std::string::npos; });
    };
    // 850 ms, time for some 25 frames, yet short of the next second of the game clock.
    loop.advance(clock, 34 * 25);
    ASSERT_EQ(loop.changeSerial(), serial) << "no record changed meanwhile";
    // One report over all those frames shows that an unchanged value is not formatted again, even
    // when formatting it failed.
    EXPECT_EQ(reported("numberFormat"), 1);
    EXPECT_EQ(reported("getActiveUnitsCount"), 1);
    // A label rewritten from elsewhere is made again from the same value.
    const std::string resource = header->resourceValue.at("2")->text(), power = header->powerValue->text();
    header->resourceValue.at("2")->setText("stale");
    header->powerValue->setText("stale");
    loop.advance(clock, 34);
    EXPECT_EQ(header->resourceValue.at("2")->text(), resource);
    EXPECT_EQ(header->powerValue->text(), power);
    // Once the records may have changed the units are counted again.
    loop.noteChange();
    loop.advance(clock, 34);
    // The earlier report plus one for the recount after noteChange.
    EXPECT_EQ(reported("getActiveUnitsCount"), 2);
}

TEST_F(HeaderClassTest, MapButtonsShowOnlyOnTheMapAndTheColumnFadesWhileItIsDragged) {
    auto alphas = [&] {
        return std::vector<double>{header->marksListButton->alpha, header->searchCellButton->alpha,
                                   header->returnToCastleButton->alpha};
    };
    EXPECT_THAT(alphas(), ::testing::Each(0.0));
    header->showHideRightMapButtons(true);
    EXPECT_THAT(alphas(), ::testing::Each(1.0));
    header->mapAnimateRightButtons(false);
    // Stops the fade about halfway, so the next call has to turn round a fade that is still
    // running. The 200 ms after it leave that one unfinished too.
    loop.advance(clock, 350);
    header->mapAnimateRightButtons(true);
    loop.advance(clock, 200);
    header->mapAnimateRightButtons(false);
    header->showRightButtons();
    // Longer than a whole fade, so one that survived showRightButtons would have moved the alpha
    // away from 1 by now.
    loop.advance(clock, 1000);
    EXPECT_EQ(header->rightButtonsGroup->alpha, 1) << "the return to the town ends any fade";
    header->mapAnimateRightButtons(false);
    loop.advance(clock, 800);  // 700 ms, counted from the next frame
    EXPECT_EQ(header->rightButtonsGroup->alpha, 0);
}

TEST_F(HeaderClassTest, ThePowerButtonAsksForTheRatings) {
    engine::TouchEvent up{.phase = engine::TouchPhase::ended};
    // The plate is the power button's first child and takes the touch.
    auto plate = header->userPowerButton->children().front();
    // The touch is handed straight to the plate instead of being found by its place on the stage,
    // so the target has to be filled in by hand.
    up.target = plate.get();
    plate->dispatchTouch(up);
    EXPECT_EQ(sent("getUserRating").size(), 1u);
}

}  // namespace
}  // namespace client::testing

namespace client::testing {
namespace {

TEST_F(HeaderClassTest, TheKingButtonFollowsTheKingRecordAsThePlayerRecordChangesIt) {
    // The expected fills read maxExp as the length of each level and add up the gains: 50 of 100
    // is 0.5; 50 + 150 = 200 uses up level 1 and leaves 100 of 400, which is 0.25.
    DATA["heroesInfo"]["levelsTable"] = {{"1", {{"maxExp", 100}}}, {"2", {{"maxExp", 400}}}, {"3", {{"maxExp", 900}}}};
    USER->fields["hero"] = {{"heroId", "4"}, {"heroLevel", 1}, {"exp", 0}};
    services().install<Header>(header);
    struct Case {
        const char* what;
        json change;  // to updateHeroExp with "exp", else to updateHeroInfo
        std::string level;
        double filled;
        bool bars;
    };
    // Each row starts from the state the row before it left, so level and fill stay at 2 and 0.25
    // while captivity comes and goes.
    const Case cases[] = {
        {"half of level 1", {{"exp", 50}}, "1", 0.5, false},
        {"over into level 2", {{"exp", 150}}, "2", 0.25, false},
        {"a status of 0 is a captivity", {{"status", 0}}, "2", 0.25, true},
        {"freed", {{"freeFlag", true}}, "2", 0.25, false},
        {"past the last level's end", {{"exp", 5000}}, "3", 1.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame runs between the change and the checks: the header must be up to date when the
        // call returns.
        if (c.change.contains("exp"))
            USER->updateHeroExp(c.change);
        else
            USER->updateHeroInfo(c.change);
        EXPECT_EQ(header->heroButton->levelText->text(), c.level);
        EXPECT_NEAR(filled(*header->heroButton->kingExp), c.filled, 1e-9);
        EXPECT_EQ(header->heroButton->bars->isVisible, c.bars);
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HeaderClassTest, AnExecutedKingGetsTheNewAvatarAndAnIdThatLeavesTheFolderDrawsAGreyBox) {
    services().install<Header>(header);
    USER->fields["clothes"] = json::object();
    USER->fields["hero"] = {{"heroId", "4"}, {"heroLevel", 1}, {"exp", 0}};
    // The id becomes a file name, as in images/heroes/avatars/8.png, so separators and ".." are
    // refused. The plain "9" at the end shows that a refused id does not block the next one.
    const std::pair<std::string, bool> cases[] = {{"8", true}, {"../8", false}, {"a/8", false}, {"a\\8", false},
                                                  {"..", false}, {"9", true}};
    for (const auto& [heroId, allowed] : cases) {
        SCOPED_TRACE(heroId);
        // Cleared for each id, since a refused one must add exactly one report and an allowed one
        // none.
        failures.clear();
        USER->updateHeroInfo({{"executeFlag", true}, {"heroId", heroId}});
        const auto& headGroup = *header->heroButton->headGroup;
        ASSERT_EQ(headGroup.numChildren(), 1u) << "the old head goes";
        const auto* head = header->heroButton->head.get();
        ASSERT_TRUE(head);
        if (allowed) {
            // The cast below is valid only for an image, so a different kind has to end the test
            // here.
            ASSERT_EQ(head->kind(), engine::NodeKind::Image);
            EXPECT_EQ(static_cast<const engine::Image*>(head)->source().path, "images/heroes/avatars/" + heroId + ".png");
            EXPECT_TRUE(failures.empty()) << failures.front();
        } else {
            EXPECT_EQ(head->kind(), engine::NodeKind::Rect);
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_THAT(failures[0], ::testing::HasSubstr("HeaderClass:heroButton.updateHead"));
        }
    }
}

TEST_F(HeaderClassTest, TapsOpenTheirScreensThroughTheRegistry) {
    auto registry = std::make_shared<RecordingRegistry>();
    services().install<Navigation>(registry);
    USER->fields["hero"] = {{"heroId", "4"}, {"heroLevel", 2}, {"exp", 10}};
    // With W = 640 this is 117.12, rounded to 117.
    const double row = std::round(0.183 * W);
    struct Case {
        const char* what;
        double x, y;
        // Zero means that the screen must be asked for within the tap itself.
        int64_t waitMs;
        std::string opened;
        json data;
    };
    const Case cases[] = {
        {"king", 0.9047 * W, 0.09 * W, 0, "heroMenu", USER->fields["hero"]},
        // The second row's centres: the top row's buttons end above them.
        {"gods help", 0.096 * W, row, 0, "godsHelpMenu", nullptr},
        {"chat", 0.904 * W, row, 0, "unique chatMenu", nullptr},
        {"bonus items, behind the busy overlay", 0.9 * W, header::columnY(1), 500,
         "unique bonusesItemsMenu", {{"updateSrcollFlag", true}, {"bonusesItemsTypesArray", {3, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        registry->opened.clear();
        stage->input().tap(c.x, c.y);
        if (c.waitMs > 0) {
            // Checks the delay from both sides: nothing after 499 ms, the request at 500 ms.
            loop.advance(clock, c.waitMs - 1);
            EXPECT_TRUE(registry->opened.empty());
            loop.advance(clock, 1);
        }
        ASSERT_EQ(registry->opened.size(), 1u);
        EXPECT_EQ(registry->opened[0].first, c.opened);
        EXPECT_EQ(registry->opened[0].second, c.data);
    }
    registry->opened.clear();
    stage->input().tap(0.9 * W, header::columnY(5));
    EXPECT_TRUE(registry->opened.empty()) << "the map buttons are hidden in the town";
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HeaderClassTest, TheGodsHelpMarkAndLevelFollowThePlayerRecord) {
    services().install<Header>(header);
    // The flag may be a boolean or a number and the level a number or a string. An empty record
    // reads as switched off at level 0.
    const std::tuple<json, bool, std::string> cases[] = {
        {{{"godsHelpFlag", true}, {"currentGodsHelpLevel", 3}}, true, "3"},
        {{{"godsHelpFlag", 0}, {"currentGodsHelpLevel", "2"}}, false, "2"},
        {json::object(), false, "0"},
    };
    for (const auto& [godsHelp, on, level] : cases) {
        SCOPED_TRACE(godsHelp.dump());
        USER->fields["godsHelp"] = godsHelp;
        services().port<Header>().updateGodsHelpButton();
        EXPECT_EQ(header->ghOn->isVisible, on);
        EXPECT_EQ(header->ghOff->isVisible, !on);
        EXPECT_EQ(header->godsHelpValue->text(), level);
    }
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HeaderClassTest, TheBonusBadgeCountsRunningBonusesAndHidesAtNone) {
    services().install<Header>(header);
    auto& badge = *header->bonusesItemsButton;
    EXPECT_FALSE(badge.counter->isVisible);
    // The last step takes one from zero: the count stays at 0 instead of turning negative.
    const std::pair<int, double> steps[] = {{+1, 1}, {+1, 2}, {-1, 1}, {-1, 0}, {-1, 0}};
    for (const auto& [delta, shown] : steps) {
        services().port<Header>().changeBonusesItemsCounter(delta);
        EXPECT_EQ(badge.getValue(), shown);
        EXPECT_EQ(badge.counter->isVisible, shown > 0);
    }
    // A bonus's end through the player record takes one off.
    services().port<Header>().setBonusesItemsCounter(2);
    DATA["bonusesItems"]["5"] = {{"imageId", 5}, {"ru_name", "Harvest"}};
    USER->fields["bonusesInProgress"] = {{"5", {{"giveBonusObjectId", "5"}}}};
    // Goes through the player record, not the badge, so the installed Header port has to carry the
    // decrease from 2 to 1.
    USER->stopBonusItemInProgress("5");
    EXPECT_EQ(badge.getValue(), 1);
    EXPECT_EQ(badge.counter->counterValue->text(), "1");
}

TEST_F(HeaderClassTest, AtLoginTheHelpButtonAndTheAlliancesBadgeShowTheProcessesToHelp) {
    const auto request = [](int userId, int helpCount = 0) {
        return json{{"userId", userId}, {"helpCount", helpCount}, {"maxProcessHelpCount", 5}};
    };
    // Three of these six requests can be helped: 11, 12 and 21. Request 14 has used up its 5 of 5
    // helps, 22 is already marked in myProcessHelp, and the one of user 57 does not count either.
    USER->fields["alliance"] = {{"inAllianceFlag", true},
                                {"process",
                                 {{"1", {{"11", request(12)}, {"12", request(13)}, {"13", request(57)}, {"14", request(14, 5)}}},
                                  {"2", {{"21", request(14)}, {"22", request(15)}}}}},
                                {"myProcessHelp", {{"2", {{"22", true}}}}}};
    // Two bonuses running.
    struct Panel final : ProcessPanel {
        // Answers 2 for type "10" alone, so the badge can reach 2 only if that type is asked for.
        int runningProcesses(const std::string& type) override { return type == "10" ? 2 : 0; }
    };
    recordNeighbours();
    auto panel = std::make_shared<Panel>();
    services().install<ProcessPanel>(panel);
    services().install<Header>(header);
    auto registry = BottomMenuClass::create();
    bottomMenuManager = registry;
    auto alliance = std::make_shared<AllianceMenuProbe>();
    // Placed straight into the registry's map, under the name by which the header looks for the
    // alliance menu.
    registry->menus["allianceMenu"] = alliance;
    alliance->joinRequests = 2;  // "ac" counts them beside the helpable requests

    // The steps must be installed before they can be run by name below.
    installHudSessionSteps();
    services().sessionSteps.run(SessionStep::createAllianceHelpProcessButton);
    services().sessionSteps.run(SessionStep::setBonusItemsCounter);
    EXPECT_TRUE(header->allianceHelpProcessGroup->isVisible);
    EXPECT_EQ(header->allianceHelpProcessCounterTitle->text(), "3");
    // The 3 helpable requests plus the 2 join requests.
    EXPECT_EQ(registry->buttons.at("alliance")->counterValue("ac"), 5);
    EXPECT_EQ(header->bonusesItemsButton->getValue(), 2);
    EXPECT_TRUE(alliance->counters.empty()) << "a hidden alliance menu is not told";

    // The refresh after each alliance answer; the open alliance menu hears the count too.
    alliance->showFlag = true;
    struct Case {
        const char* what;
        json change;  // fields of the alliance record replaced
        bool shown;
        std::string count;
    };
    // The rows add up, as fields a row does not name keep their value. Helping request 11 leaves
    // 12 and 21, so the badge shows 2 + 2 = 4. Leaving the alliance brings it to 0 although
    // joinRequests is still 2, and joining again gives 0 + 2.
    const Case cases[] = {
        {"one more helped", {{"myProcessHelp", {{"1", {{"11", true}}}, {"2", {{"22", true}}}}}}, true, "2"},
        {"left the alliance", {{"inAllianceFlag", false}}, false, "0"},
        {"joined one with nothing to help", {{"inAllianceFlag", true}, {"process", json::object()}}, false, "0"},
        {"a member asks", {{"process", {{"1", {{"31", request(20)}}}}}}, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [name, value] : c.change.items()) USER->fields["alliance"][name] = value;
        alliance->counters.clear();
        services().port<Header>().updateAllianceHelpProcessButton();
        EXPECT_EQ(header->allianceHelpProcessGroup->isVisible, c.shown);
        EXPECT_EQ(header->allianceHelpProcessCounterTitle->text(), c.count);
        // A row without the flag counts as inside the alliance, which holds because only the
        // leaving row sets it to false and the next one sets it back.
        const bool inAlliance = c.change.value("inAllianceFlag", true);
        if (inAlliance)
            EXPECT_THAT(alliance->counters,
                        ::testing::ElementsAre(json{{"count", std::stod(c.count)}, {"name", "allianceHelpProcess"}},
                                               json{{"count", 2}, {"name", "allianceSettings"}}));
        else
            EXPECT_TRUE(alliance->counters.empty());
        // The badge is recounted from the two counts, whatever it showed before.
        EXPECT_EQ(registry->buttons.at("alliance")->counterValue("ac"), inAlliance ? std::stod(c.count) + 2 : 0);
    }

    // A tap helps every member through the alliance menu; without one that offers it, it is coming.
    const double x = 0.9 * W, y = header::columnY(3);
    stage->input().tap(x, y);
    EXPECT_EQ(alliance->helpsToAll, 1);
    // A plain screen lacks the AllianceMenuTopic interface, so the same tap now has to end in a
    // popup. That exactly one is recorded shows that the first tap raised none.
    registry->menus["allianceMenu"] = std::make_shared<ScreenClass>();
    stage->input().tap(x, y);
    ASSERT_EQ(neighbours->popups.size(), 1u);
    EXPECT_EQ(neighbours->popups[0]["stencil"], "");
    registry->remove();
    bottomMenuManager.reset();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

}  // namespace
}  // namespace client::testing
