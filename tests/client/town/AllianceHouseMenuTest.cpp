/*
 * Drives the alliance house menu: its level values, the list of allied reinforcements and sending
 * them home. The fixture seeds the building, the alliance and an empty unit list, then takes the
 * menu from the made building menus by its name. The tests change the user's data, let the menu
 * catch up through show(), addHelpUnits() or a server answer, and read its texts back. Teardown
 * also fails a test that left anything in errors.
 */
#include <gmock/gmock.h>

#include "TownFixture.h"
#include "client/alliance/AllianceAnswers.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/town/BuildingAllianceHouseMenuClass.h"
#include "client/town/InstallTown.h"
#include "engine/records/Records.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
namespace records = engine::records;

// The alliance house at level 1 holding 50 allied units, help of 1000 resources taxed 5%.
class AllianceHouseMenuTest : public TownFixture {
protected:
    void SetUp() override {
        TownFixture::SetUp();
        // Allied units sent home are answered by the alliance.
        if (!network->responses.has("returnDefenceUnitsResponse")) registerAllianceHelpAnswers(AnswerContext(network->responses, *network));
        DATA["buildings"]["13"]["levels"]["1"]["values"] = {
            {"allianceResourceHelpCount", 1000}, {"allianceResourceHelpTax", 5}, {"allianceUnitsDefenceHelpCount", 50}};
        user()["farm"]["buildings"] = {{"113", {{"buildingId", "13"}, {"level", 1}, {"userBuildingId", "113"}}}};
        CONSTANT->updateFromServer();
        user()["alliance"] = {{"allianceId", "31"}};
        user()["farm"]["units"] = json::object();
        // The cast gives null when another class stands under this name, and the assertion below
        // then stops the test.
        menu = std::dynamic_pointer_cast<BuildingAllianceHouseMenuClass>(makeBuildingMenus().at("buildingMenu13"));
        ASSERT_TRUE(menu);
    }
    void TearDown() override {
        EXPECT_THAT(errors, ::testing::IsEmpty());
        TownFixture::TearDown();
    }
    // A unit record that the menu counts as an ally's. A non-zero warId keeps it out of the count,
    // as with record 44 below.
    static json ally(const char* unitId, int count, int warId = 0) {
        return {{"unitId", unitId}, {"count", count}, {"enable", -3}, {"ownerId", "8"}, {"warId", warId}};
    }
    // The count is two texts side by side; joined they read like "12/50".
    std::string countText() {
        return menu->unitsHelpCountText->text() + menu->allianceUnitsDefenceHelpCount->text();
    }
    // Names and counts in turn, or nothing while the menu has no list group.
    std::vector<std::string> listed() {
        return menu->helpUnitsListGroup ? textsUnder(*menu->helpUnitsListGroup->inner()) : std::vector<std::string>{};
    }
    std::shared_ptr<BuildingAllianceHouseMenuClass> menu;
};

TEST_F(AllianceHouseMenuTest, SectionsShowTheLevelsValuesAndTheAttackBlock) {
    struct Case {
        double bonus;
        const char* shown;
    };
    // Without a bonus the menu shows 5; a bonus of 8 shows 8 and not 13, so it is not added to the
    // 5.
    for (const Case& c : {Case{0, "5"}, Case{8, "8"}}) {
        SCOPED_TRACE(c.shown);
        user()["bonuses"]["attackBlockCount"] = {{"value", c.bonus}};
        menu->show({{"id", "13"}});
        EXPECT_EQ(menu->helpSizeValue->text(), "1000");
        EXPECT_EQ(menu->taxValue->text(), "5%");
        EXPECT_EQ(menu->attackValue->text(), c.shown);
        menu->hide();
    }
}

TEST_F(AllianceHouseMenuTest, ReinforcementsAreCountedListedAndSentHome) {
    menu->show({{"id", "13"}});
    EXPECT_EQ(countText(), "0/50");
    ASSERT_TRUE(menu->noHelpUnits);
    // With no allies the press still clicks, but no request may go out.
    press(*menu->dissolveHelpUnitsButton);
    EXPECT_THAT(doubles.sound->played, ElementsAre("buttonClick"));
    EXPECT_TRUE(sent("returnDefenceUnits").empty()) << "nobody to send home";

    // Allies arrive while the menu is open: one unit id summed, a war block's units left out.
    user()["farm"]["units"] = {{"41", ally("3", 4)}, {"42", ally("3", 6)}, {"43", ally("1", 2)}, {"44", ally("1", 9, 12)},
                               {"45", {{"unitId", "1"}, {"count", 30}, {"enable", 1}}}};
    menu->addHelpUnits();
    // 4 + 6 + 2 = 12. The 9 with a warId and the 30 with enable 1 are left out.
    EXPECT_EQ(countText(), "12/50");
    EXPECT_FALSE(menu->noHelpUnits);
    // Unit "1" with 2 comes before unit "3" with 4 + 6 = 10, although the records of "3" stand
    // first in the data.
    EXPECT_EQ(listed(), (std::vector<std::string>{"Ополченец", "2", "Лучник", "10"}));
    const double listTop = menu->helpUnitsListGroup->y;
    menu->addHelpUnits();
    EXPECT_EQ(listed().size(), 4u) << "a second arrival rebuilds, not adds";
    EXPECT_EQ(menu->helpUnitsListGroup->y, listTop);
    // The second text begins where the first ends, so it has to move when the count grows from "0"
    // to "12".
    EXPECT_DOUBLE_EQ(menu->allianceUnitsDefenceHelpCount->x,
                     menu->unitsHelpCountText->x + menu->unitsHelpCountText->width());

    press(*menu->dissolveHelpUnitsButton);
    ASSERT_EQ(sent("returnDefenceUnits").size(), 1u);
    const json& body = sent("returnDefenceUnits")[0]->body;
    // Both ids go through idText, so a number and a text with the same digits compare equal.
    EXPECT_EQ(records::idText(body["userId"]), records::idText(USER->userId));
    EXPECT_EQ(body["allianceId"], "31");
    EXPECT_TRUE(user()["farm"]["units"].contains("41")) << "nothing changes before the answer";

    // The menu has to be the one on show while the answer is handled. The pointer is raw, so it is
    // cleared right after the call.
    doubles.navigation->shown = menu.get();
    // The last id is a number while the units' keys are text; both forms must find their record.
    json answer = {{"userUnitsIds", {"41", "42", 43}}};
    network->responses.call("returnDefenceUnitsResponse", answer);
    doubles.navigation->shown = nullptr;
    EXPECT_FALSE(user()["farm"]["units"].contains("41"));
    EXPECT_FALSE(user()["farm"]["units"].contains("43"));
    // The war block's record was not named in the answer and stays, yet the count still falls to 0
    // because it was never part of it.
    EXPECT_TRUE(user()["farm"]["units"].contains("44"));
    EXPECT_EQ(countText(), "0/50");
    EXPECT_FALSE(menu->helpUnitsListGroup);
    EXPECT_TRUE(menu->noHelpUnits);
}

}  // namespace
}  // namespace client::testing
