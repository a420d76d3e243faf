/*
 * Drives the prison menu from the cell list through the captive's window to release or execution,
 * over the workshop fixture's empty prison. A test lays captives into the user record, opens the
 * menu, presses its buttons or hands it server answers, and reads the cells, the window and the
 * sent requests. Countdowns come from the progress panel's rows, not from the captive's record.
 * The menu must be marked as shown in the navigation double for answers to reach it, which open
 * takes care of.
 */
#include <gmock/gmock.h>

#include "HeroFixture.h"
#include "WorkshopFixture.h"
#include "client/king/BuildingPrisonMenu.h"
#include "client/king/KingRules.h"
#include "client/ports/Popups.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The shipped prison's first level holds 3 cells.
class PrisonTest : public WorkshopFixture {
protected:
    // The base fixture has to run first, since it installs the king's handlers, logs in and puts
    // the prison building into the farm. The menu is only created here; its cells come with open,
    // after a test has laid its captives.
    void SetUp() override {
        WorkshopFixture::SetUp();
        prison = BuildingPrisonMenu::create();
    }
    // The record has no loadInfoFlag, so pressing its cell asks the server for details first. A
    // test that wants the window at once sets the flag itself.
    void captive(const std::string& id, int status, double reward = 0) {
        user()["prison"][id] = {{"captiveId", id}, {"id", id}, {"name", "King " + id}, {"status", status},
                                {"reward", reward}, {"heroId", "2"}, {"clothes", json::object()}};
    }
    // Captives should be laid before this call, or the cells redrawn afterwards. The flag and the
    // navigation pointer are set by hand, because the test calls show directly.
    void open() {
        prison->show({{"id", "16"}});
        prison->showFlag = true;
        doubles.navigation->shown = prison.get();
    }
    // One entry per drawn cell, in drawing order, so the length also checks how many cells the
    // level gives.
    std::vector<std::string> listed() {
        std::vector<std::string> ids;
        for (const auto& cell : prison->cells) ids.push_back(cell.freeCell ? "free" : cell.captiveId);
        return ids;
    }
    std::shared_ptr<BuildingPrisonMenu> prison;
};

TEST_F(PrisonTest, CellsListCaptivesByIdAsTextUpToTheCellsTheLevelHolds) {
    open();
    EXPECT_THAT(listed(), ElementsAre("free", "free", "free"));
    EXPECT_THAT(textsUnder(*prison->cells[0].group), ElementsAre("freeCell"));

    // Five captives for three cells: the two left over stay in the record and are just not drawn.
    // The menu is already open, so it needs the explicit update to list them.
    for (const char* id : {"9", "10", "11", "300", "8"}) captive(id, 2);
    prison->updateHeroInPrison();
    EXPECT_THAT(listed(), ElementsAre("10", "11", "300")) << "\"9\" and \"8\" come after \"300\" as text";
    EXPECT_EQ(prison->cells[0].captiveName->text(), "captiveName: King 10");
}

TEST_F(PrisonTest, AServerCountOfCellsFarPastTheGamesIsDrawnOnlyUpToTheBound) {
    // Overrides the cell count of level 1, the level at which the fixture's prison stands.
    DATA["buildings"]["16"]["levels"]["1"]["values"]["freeCellsCount"] = 20000;
    captive("10", 2);
    open();
    EXPECT_EQ(prison->cells.size(), static_cast<size_t>(king::kMostCellsDrawn));
    EXPECT_EQ(prison->cells[0].captiveId, "10");
}

TEST_F(PrisonTest, StatusSetsTheTextsTheCountdownAndTheWindowsButtons) {
    struct Case {
        int status;
        const char* cellText;
        const char* windowText;
        bool execute, changeName, letGo;
    };
    // The cell shows the bare title except for the countdown, while the window appends the status
    // suffix, as in "captured! ".
    for (const Case& c : {Case{0, "arriveAfter", "arriveAfter! ", false, false, false},
                          Case{1, "rescueAfter: ", "rescueAfter: ", false, true, true},
                          Case{2, "captured", "captured! ", true, true, true}}) {
        SCOPED_TRACE(c.status);
        user()["prison"] = json::object();
        captive("5", c.status, 300);
        user()["prison"]["5"]["loadInfoFlag"] = true;
        doubles.panel->rows.clear();
        // Rows are keyed by type and id. This one has spent 0 of 90 seconds, so 90 are left and
        // the cell shows 01:30.
        if (c.status == 1) doubles.panel->rows["15/5"] = ProcessRow{0, 90};
        open();
        const auto& cell = prison->cells[0];
        EXPECT_EQ(cell.statusTitle->text(), c.cellText);
        EXPECT_EQ(cell.statusValue->text(), c.status == 1 ? "01:30" : " ");
        // Without a running countdown the timer counts as ended from the start, and the value is a
        // single blank.
        EXPECT_EQ(cell.endTimer, c.status != 1);

        press(*cell.group);
        ASSERT_TRUE(prison->heroCell);
        EXPECT_THAT(payloads("getCaptiveInfo"), IsEmpty()) << "details held: the window opens at once";
        EXPECT_EQ(prison->window.statusTitle->text(), c.windowText);
        EXPECT_EQ(prison->window.executeButton->_isEnabled, c.execute);
        EXPECT_EQ(prison->window.changeNameButton->_isEnabled, c.changeName);
        EXPECT_EQ(prison->window.rescueButton->_isEnabled, c.letGo);
        EXPECT_TRUE(prison->window.toDialogButton->_isEnabled);
        EXPECT_EQ(prison->window.captiveReward->text(), "300");
        // The menu is reused by the next case, so it is closed before the prison is emptied and
        // filled again.
        prison->hide();
    }
}

TEST_F(PrisonTest, AHeldCaptivesTimeCountsDownInTheCellAndTheWindowAndStopsAtZero) {
    captive("5", 1);
    user()["prison"]["5"]["loadInfoFlag"] = true;
    doubles.panel->rows["15/5"] = ProcessRow{0, 3};
    open();
    // Opens the window directly, without a press, so that cell and window both follow the same
    // row.
    prison->createHeroCellInterface("5");
    // One of 3 seconds is spent, so both places show 00:02 after a frame.
    doubles.panel->rows["15/5"].currentValue = 1;
    frames(1);
    EXPECT_EQ(prison->cells[0].statusValue->text(), "00:02");
    EXPECT_EQ(prison->window.statusValue->text(), "00:02");
    // More time is spent than the row holds; 3 - 4 would be -1, so the display stops at 00:00 and
    // the timer is marked as ended.
    doubles.panel->rows["15/5"].currentValue = 4;
    frames(1);
    EXPECT_EQ(prison->cells[0].statusValue->text(), "00:00");
    EXPECT_TRUE(prison->cells[0].endTimer);
    // The row now has a second left again, but an ended cell no longer reads it and stays at
    // 00:00.
    doubles.panel->rows["15/5"].currentValue = 2;
    frames(1);
    EXPECT_EQ(prison->cells[0].statusValue->text(), "00:00") << "an ended countdown is no longer refreshed";
}

TEST_F(PrisonTest, DetailsAreAskedOnceAndTheReleaseClosesTheWindowAndFreesTheCell) {
    captive("5", 2, 250);
    open();
    press(*prison->cells[0].group);
    // The press only sends the request. There is no window until the answer has brought the
    // details.
    EXPECT_THAT(payloads("getCaptiveInfo"), ElementsAre(json{{"captiveId", "5"}}));
    EXPECT_FALSE(prison->heroCell);

    handle("getCaptiveInfoResponse",
                            json{{"captiveId", "5"}, {"heroId", "3"}, {"loadInfoFlag", true},
                                 {"clothes", {{"1", {{"clothId", "1"}, {"clothLevel", 3}, {"wear", 1}, {"slotId", "1"}}},
                                              {"2", {{"clothId", "2"}, {"clothLevel", 1}, {"wear", 0}, {"slotId", "2"}}}}}});
    ASSERT_TRUE(prison->heroCell);
    EXPECT_EQ(prison->window.heroCellCloth.size(), 1u) << "only the worn cloth is drawn";
    EXPECT_TRUE(prison->window.heroCellCloth.count("1"));
    // The slot's empty picture is hidden under the worn cloth. Slot 2 belongs to a cloth with wear
    // 0, so it keeps its faded look of 0.6.
    EXPECT_EQ(prison->window.heroCellSlot.at("1")->alpha, 0);
    EXPECT_FLOAT_EQ(prison->window.heroCellSlot.at("2")->alpha, 0.6);

    user()["prison"]["5"]["reward"] = 400;
    handle("updateHeroInPrisonResponse", json::array({{{"captiveId", "5"}, {"reward", 400}}}));
    EXPECT_EQ(prison->window.captiveReward->text(), "400");

    // Taken before the release, so the check holds whatever silver the fixture gives.
    const double silver = user()["resources"]["5"]["value"];
    // Pressing only asks for the release; silver, window and cell change when the server's answer
    // arrives.
    press(*prison->window.rescueButton);
    EXPECT_THAT(payloads("freeCapturedHero"), ElementsAre(json{{"captiveId", "5"}}));
    handle("freeCapturedHeroResponse", json{{"captiveId", "5"}, {"reward", 400}});
    EXPECT_EQ(user()["resources"]["5"]["value"], silver + 400);
    EXPECT_FALSE(prison->heroCell);
    EXPECT_FALSE(prison->hero);
    EXPECT_THAT(listed(), ElementsAre("free", "free", "free"));
}

TEST_F(PrisonTest, AnExecutedCaptivesWindowClosesWithItsPopup) {
    auto popups = std::make_shared<HeroPopups>();
    // Replaces the popups port before the menu opens anything, so the popup and the data it was
    // given can be examined.
    services().install<Popups>(popups);
    captive("5", 2);
    captive("6", 2);
    user()["prison"]["5"]["loadInfoFlag"] = true;
    // An id that leads out of the picture folder is reported as an error and draws no picture, but
    // the window still opens, as the press on its button below needs.
    user()["prison"]["5"]["heroId"] = "../../secret";
    open();
    press(*prison->cells[0].group);
    EXPECT_THAT(errors, Contains(HasSubstr("BuildingPrisonMenu:createHeroImage"))) << "a picture outside its folder";
    press(*prison->window.executeButton);
    ASSERT_EQ(popups->kept.size(), 1u);
    EXPECT_EQ(popups->kept[0].stencil, "he");
    EXPECT_EQ((*popups->kept[0].data)["captiveId"], "5");
    // The number comes from the values of the prison's current level, not from the captive.
    EXPECT_EQ((*popups->kept[0].data)["executeClothesCount"], prison->values["executeClothesCount"]);

    // Another captive's change leaves the window and the popup as they are.
    handle("updateHeroInPrisonResponse", json::array({{{"captiveId", "6"}, {"reward", 10}}}));
    // Only a change to the captive on show may touch the window, which is why captive 6 is in the
    // prison as well.
    EXPECT_TRUE(prison->heroCell);
    EXPECT_TRUE(popups->keptPopups[0]->open);

    // With rescueHero set the entry is a removal, not a merge: captive 5 leaves the record, window
    // and popup close, and captive 6 moves up to the first cell.
    handle("updateHeroInPrisonResponse", json::array({{{"captiveId", "5"}, {"rescueHero", true}}}));
    EXPECT_FALSE(prison->heroCell);
    EXPECT_FALSE(popups->keptPopups[0]->open);
    EXPECT_THAT(listed(), ElementsAre("6", "free", "free"));
}

}  // namespace
}  // namespace client::testing
