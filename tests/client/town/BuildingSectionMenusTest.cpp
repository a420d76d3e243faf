/*
 * Checks that the town's building menus come out of makeBuildingMenus() and the BottomMenuClass
 * registry under the right name and class, and that their sections show what the player record
 * says. The fixture writes four buildings into the record before it makes the menus, and open()
 * then shows one of them by building id. The tests change user() or DATA before the call whose
 * result they check, because the menus draw from that shared state.
 */
#include <gmock/gmock.h>

#include "TownFixture.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/hud/BottomMenuClass.h"
#include "client/town/BuildingAllianceHouseMenuClass.h"
#include "client/town/InstallTown.h"
#include "client/town/BuildingBellMenu.h"
#include "client/town/BuildingCastleMenuClass.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

class BuildingSectionMenusTest : public TownFixture {
protected:
    // TownFixture::SetUp() comes first because the next lines write into the record behind user().
    // Entries are keyed by userBuildingId (102), while open() passes the buildingId (2).
    void SetUp() override {
        TownFixture::SetUp();
        user()["farm"]["buildings"] = {
            {"101", {{"buildingId", "1"}, {"level", 2}, {"userBuildingId", "101"}}},
            {"102", {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "102"}}},
            {"107", {{"buildingId", "7"}, {"level", 3}, {"userBuildingId", "107"}}},
            {"114", {{"buildingId", "14"}, {"level", 1}, {"userBuildingId", "114"}, {"inBuildFlag", true}}}};
        menus = makeBuildingMenus();
    }
    ScreenClass& open(const std::string& id) {
        // menus.at() throws for an id without a menu. The returned reference stays valid while
        // menus holds the screen.
        auto& menu = *menus.at("buildingMenu" + id);
        menu.show({{"id", id}});
        return menu;
    }
    std::map<std::string, std::shared_ptr<ScreenClass>> menus;
};

TEST_F(BuildingSectionMenusTest, EveryBuildingHasItsMenuAndTheSectionsShowTheirLevel) {
    EXPECT_EQ(menus.size(), 16u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingBellMenu>(menus.at("buildingMenu14")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingResourcesMenuClass>(menus.at("buildingMenu2")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingResourcesMenuClass>(menus.at("buildingMenu7")));

    user()["bonuses"]["woodGrowth"] = {{"value", 10}};
    auto& sawmill = dynamic_cast<BuildingMenuClass&>(open("2"));
    ASSERT_TRUE(sawmill.mainGroup);
    // 3600 an hour with 10 percent added is 3600 * 1.10 = 3960.
    EXPECT_THAT(textsUnder(*sawmill.mainGroup), IsSupersetOf({"3960perHour", "5000"}));

    auto& storage = dynamic_cast<BuildingMenuClass&>(open("7"));
    // The same text must stand there five times, so repeats are counted; IsSupersetOf would be
    // content with one.
    const auto kept = textsUnder(*storage.mainGroup);
    EXPECT_EQ(std::count(kept.begin(), kept.end(), "3000"), 5) << "silver too at the top level";

    auto& bell = dynamic_cast<BuildingBellMenu&>(open("14"));
    ASSERT_TRUE(bell.infoList);
    EXPECT_THAT(textsUnder(*bell.infoList), IsSupersetOf({"currentInfo", "unitsScoutingType", "bonuses"}));
    EXPECT_THAT(textsUnder(*bell.infoList), Not(Contains("resourcesScoutingType")));

    // The bell's upgrade finishes while its menu is open: level 2's types, directly below the header.
    user()["farm"]["buildings"]["114"]["level"] = 2;
    json finished = {{"buildingId", "14"}, {"level", 2}, {"userBuildingId", "114"}, {"slotId", "14"}};
    // The listener is called directly, without the handler that would store the answer, so the
    // test wrote level 2 into the record itself. It left inBuildFlag true there, and the progress
    // bar must be gone all the same.
    bell.buildUpgradeBuildingResponseListner(finished);
    EXPECT_THAT(textsUnder(*bell.infoList), Contains("resourcesScoutingType"));
    EXPECT_FALSE(bell.buildingMenuProgressBarGroup);
}

TEST_F(BuildingSectionMenusTest, TheScreenRegistryMakesEachBuildingsOwnMenu) {
    auto registry = BottomMenuClass::create();
    // A failing ASSERT leaves the test at once, so the makers are cleared before the first one.
    screenMakers().clear();
    ASSERT_TRUE(registry);
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingCastleMenuClass>(registry->menus.at("buildingMenu1")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingAllianceHouseMenuClass>(registry->menus.at("buildingMenu13")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingResourcesMenuClass>(registry->menus.at("buildingMenu7")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingMenuClass>(registry->menus.at("buildingMenu9")));
}

TEST_F(BuildingSectionMenusTest, ABuildingKeyGetsOneRegistryNameOnBothSides) {
    // The key is compared as a number: ids 2 to 7 by the number's text, all others as they stand.
    const std::pair<std::string, std::string> names[] = {
        {"4", "buildingMenu4"},   {"04", "buildingMenu4"},     {"4.0", "buildingMenu4"},    {"15", "buildingMenu15"},
        {"015", "buildingMenu015"}, {"4x", "buildingMenu4x"}, {"2.5", "buildingMenu2.5"}, {"", "buildingMenu"}};
    // "04" and "4.0" both equal 4 and share its name. "015" equals 15, outside 2 to 7, and keeps
    // its zero; 2.5 lies between the ids but is none of them.
    for (const auto& [key, name] : names) EXPECT_EQ(buildingMenuName(key), name) << key;

    const json storage = DATA["buildings"]["4"];
    // storage is a copy, so it outlives the replaced table, and entry 15 is read before the
    // assignment takes effect.
    DATA["buildings"] = {{"04", storage}, {"15", DATA["buildings"]["15"]}};
    auto registry = BottomMenuClass::create();
    screenMakers().clear();
    ASSERT_TRUE(registry);
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingResourcesMenuClass>(registry->menus.at("buildingMenu4")))
        << "the town's menu, not the stand-in of a name nobody added";
    EXPECT_FALSE(registry->menus.count("buildingMenu04"));
    EXPECT_TRUE(registry->menus.count("buildingMenu15"));
}

}  // namespace
}  // namespace client::testing
