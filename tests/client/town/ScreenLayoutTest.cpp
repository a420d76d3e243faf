// Every town screen and window with the shipped texts and game data at both supported sizes: each
// text stays on the screen and breaks only between words, each label fits its button, and no two
// buttons lie on top of each other.
#include <gmock/gmock.h>

#include "TownFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/town/FarmClass.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

template <int W, int H>
class ScreenLayout : public TownFixture {
protected:
    ScreenLayout() : TownFixture(W, H) {}
    void SetUp() override {
        TownFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        // Every place built at level 1 (the castle at 2), one worn crystal and one in stock.
        json town = json::object();
        for (int id = 1; id <= 16; ++id)
            town[std::to_string(100 + id)] = {{"buildingId", std::to_string(id)}, {"level", id == 1 ? 2 : 1},
                                              {"userBuildingId", std::to_string(100 + id)}};
        user()["farm"]["buildings"] = town;
        user()["crystals"] = {{"501", {{"id", "501"}, {"crystalId", "1"}, {"levelId", 3}, {"wear", 1}, {"slotId", 1}}},
                              {"502", {{"id", "502"}, {"crystalId", "2"}, {"levelId", 1}, {"wear", 0}, {"slotId", 0}}}};
    }
    void TearDown() override {
        T.reset();
        TownFixture::TearDown();
    }
    // The problems of the top window, named after `what` (the windows under it are covered).
    template <class Window>
    void check(const std::string& what, const engine::Handle<Window>& window) {
        ASSERT_TRUE(window) << what;
        const auto found = support::layout::problems(*window, {0, 0, double(W), double(H)});
        EXPECT_THAT(found, IsEmpty()) << what << " at " << W << "x" << H;
    }

    void walk() {
        auto farm = FarmClass::create();
        ASSERT_TRUE(farm);
        farmManager = farm;
        // The town's captions: one place at a time in the middle of the screen.
        for (const auto& [id, place] : farm->buildings) {
            if (!place->captionName) continue;
            SCOPED_TRACE("caption of " + id);
            EXPECT_FALSE(support::layout::breaksInsideAWord(*place->captionName)) << place->captionName->text();
        }
        farm->remove();
        farmManager.reset();

        for (int id = 1; id <= 16; ++id) {
            const std::string building = std::to_string(id);
            SCOPED_TRACE("building menu " + building);
            auto menu = std::dynamic_pointer_cast<BuildingMenuClass>(makeBuildingMenu(building));
            ASSERT_TRUE(menu);
            menu->show({{"id", building}});
            frames(1);
            check("main window of " + building, menu->mainWindowInterface);
            // The name stands right of the picture and left of the upgrade button.
            auto name = menu->mainWindowInterface->findByName("buildingName");
            auto picture = menu->mainWindowInterface->findByName("buildingPicture");
            if (id != 1 && id != 5) {  // the castle's and the farm's menus have headers of their own
                ASSERT_TRUE(name && picture);
                EXPECT_GE(name->contentBounds().xMin, picture->contentBounds().xMax) << menu->mainWindowInterface->findByName<engine::Text>("buildingName")->text();
                EXPECT_LE(name->contentBounds().xMax, W * 0.65);
                EXPECT_GE(name->contentBounds().yMin, menu->mainWindowInterface->contentBounds().yMin);
            }
            menu->hide();
            menu->show({{"id", building}, {"showUpdateBuildingMenu", true}});
            frames(1);
            check("build window of " + building, menu->updateBuildInterface);
            menu->hide();
        }

        auto castle = BuildingCastleMenuClass::create();
        castle->show({{"id", "1"}});
        castle->createCrystalsMainWindow();
        frames(1);
        check("crystal board", castle->crystalsMainWindow);
        castle->createCrystalSlotWindow("1");
        frames(1);
        check("crystal slot window", castle->crystalSlotWindow);
        castle->hide();
        castle->show({{"id", "1"}});
        castle->createCrystalsMenu();
        frames(1);
        check("crystals menu", castle->cmw);
        castle->hide();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

using TallScreenLayout = ScreenLayout<640, 1136>;
using SmallScreenLayout = ScreenLayout<480, 800>;
TEST_F(TallScreenLayout, EveryTownScreenKeepsItsTextsAndButtonsInPlace) { walk(); }
TEST_F(SmallScreenLayout, EveryTownScreenKeepsItsTextsAndButtonsInPlace) { walk(); }

}  // namespace
}  // namespace client::testing
