/*
 * Checks which class of menu each building gets and how the registries treat repeats. The installs
 * fill shared registries, and BottomMenuClass::create() builds its menus from them under names
 * such as "buildingMenu11". A name added twice throws std::logic_error, and clearRegistries()
 * makes the same installs possible again.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "TownFixture.h"
#include "client/Registries.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/hud/BottomMenuClass.h"
#include "client/king/BuildingPrisonMenu.h"
#include "client/king/BuildingSmithyMenuClass.h"
#include "client/king/InstallKing.h"
#include "client/popups/InstallPopups.h"
#include "client/popups/PopupStencilTable.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "client/town/InstallTown.h"
#include "client/troops/BuildingHospitalMenuClass.h"
#include "client/troops/InstallTroops.h"
#include "client/uikit/ScreenMakers.h"

namespace client::testing {
namespace {

// The town's install (in the fixture) adds the general building menus; the troops and the king claim
// theirs by id, whatever the order of the installs.
class BuildingClaimsTest : public TownFixture {};

TEST_F(BuildingClaimsTest, AFolderThatClaimsABuildingGetsItsMenuAndTheTownMakesTheOthers) {
    installKing();
    installTroops();
    auto registry = BottomMenuClass::create();
    ASSERT_TRUE(registry);
    // at() throws when the name is missing, and the cast gives null when another class holds it,
    // so each line checks both.
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingHospitalMenuClass>(registry->menus.at("buildingMenu11")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingSmithyMenuClass>(registry->menus.at("buildingMenu12")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingPrisonMenu>(registry->menus.at("buildingMenu16")));
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingCastleMenuClass>(registry->menus.at("buildingMenu1")));
    // No special class is expected for 15, so the cast asks just for the general one; a menu
    // derived from it would pass too.
    EXPECT_TRUE(std::dynamic_pointer_cast<BuildingMenuClass>(registry->menus.at("buildingMenu15")));
}

TEST_F(BuildingClaimsTest, ANameAddedTwiceFailsUntilTheRegistriesAreCleared) {
    installTroops();
    EXPECT_THROW(claimBuildingMenu("11", [] { return BuildingHospitalMenuClass::create(); }), std::logic_error);
    EXPECT_THROW(installTroops(), std::logic_error) << "an install run twice in one start-up";
    // There is one general maker for building menus, and the fixture's town install has already
    // set it.
    EXPECT_THROW(screenMakers().addBuildingMenus([](const std::string& key) { return makeBuildingMenu(key); }),
                 std::logic_error);
    installPopups();
    EXPECT_THROW(installPopups(), std::logic_error) << "a stencil added twice";

    // Clearing empties the screen makers, the general building maker and the popup stencils
    // together, which is why the town has to be installed again as well.
    clearRegistries();
    EXPECT_FALSE(screenMakers().find("buildingMenu11"));
    EXPECT_FALSE(screenMakers().buildingMenus());
    EXPECT_FALSE(popupStencils().has("ci"));
    EXPECT_NO_THROW(installTroops());
    EXPECT_NO_THROW(installTown());
    EXPECT_NO_THROW(installPopups());
}

}  // namespace
}  // namespace client::testing
