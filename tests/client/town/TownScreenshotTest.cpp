#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "TownFixture.h"
#include "client/shell/TranslateClass.h"
#include "support/LanguageFiles.h"
#include "support/PlainDrawing.h"
#include "client/town/BuildingAllianceHouseMenuClass.h"
#include "client/town/BuildingCastleMenuClass.h"
#include "client/buildings/BuildingMenuClass.h"
#include "client/town/FarmClass.h"
#include "client/town/InstallTown.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/render/SurfaceRenderer.h"

namespace client::testing {
namespace {

void textNodesUnder(const engine::Group& group, std::vector<const engine::Text*>& out) {
    for (const auto& child : group.children()) {
        if (child->kind() == engine::NodeKind::Text) out.push_back(static_cast<const engine::Text*>(child.get()));
        if (auto* inner = engine::Group::from(child.get())) textNodesUnder(*inner, out);
    }
}

// The town and, over it, the build window of the unbuilt prison, drawn headless without art: the
// placeholders show where every picture goes. The PNGs land in the test directory for a look.
template <int W, int H>
class TownScreenshot : public TownFixture {
protected:
    TownScreenshot() : TownFixture(W, H) {}

    void shoot() {
        // The shipped texts, so the pictures show what a player reads and long texts are measured.
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        user()["farm"]["buildings"] = {{"101", {{"buildingId", "1"}, {"level", 2}, {"userBuildingId", "101"}}},
                                       {"102", {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "102"}}},
                                       {"106", {{"buildingId", "6"}, {"level", 1}, {"userBuildingId", "106"}}}};
        auto farm = FarmClass::create();
        ASSERT_TRUE(farm);
        engine::SurfaceRenderer renderer{W, H};
        const std::string size = std::to_string(W) + "x" + std::to_string(H);
        std::string error;
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "town-" + size + ".png", &error)) << error;
        // The clouds drift over the town from a copy kept at their size, which the canvas blends itself.
        support::expectDrawnAsPlainly(*stage, "the town");

        // Mid-drag: the finger still down after moving the town up and to the left.
        touch("began", W / 2.0, H / 2.0);
        frames(1);
        touch("moved", W / 2.0 - 150, H / 2.0 - 100);
        frames(1);
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "town-drag-" + size + ".png", &error)) << error;
        EXPECT_EQ(farm->slideGroup->x, -150);
        touch("ended", W / 2.0 - 150, H / 2.0 - 100);

        // The sawmill's main window, its section under the header.
        auto sawmill = makeBuildingMenu("2");
        sawmill->show({{"id", "2"}});
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "menu-main-" + size + ".png", &error)) << error;
        sawmill->hide();
        // The silver mine's long name in the header, on two lines beside its picture.
        auto mine = makeBuildingMenu("6");
        mine->show({{"id", "6"}});
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "menu-silver-mine-" + size + ".png", &error)) << error;
        mine->hide();

        auto menu = BuildingMenuClass::create("16");
        menu->show({{"id", "16"}});
        ASSERT_TRUE(menu->updateBuildInterface);
        renderer.renderFrame(*stage);
        const std::string window = ::testing::TempDir() + "build-window-" + size + ".png";
        ASSERT_TRUE(renderer.writeScreenshot(window, &error)) << error;
        std::cout << "screenshot: " << window << "\n";

        // The header panel's dark blue below the window's top bar, and the buttons inside the screen.
        const auto panel = renderer.pixel(W / 2, int(measures().headerHeight + W * 0.15));
        EXPECT_NEAR(panel.b, 0.45 * 255, 8);
        const auto button = menu->updateButton->contentBounds();
        EXPECT_LT(button.xMax, W + 1);
        EXPECT_GT(button.yMin, 0);
        // The rewards start below the requirements and their button.
        EXPECT_GT(menu->awardsGroup->contentBounds().yMin, menu->getResourcesButton->contentBounds().yMax);

        // Everything held: the lines turn black and the rewards follow the last line.
        for (const char* id : {"1", "2", "3", "4", "5"}) user()["resources"][id]["value"] = 5000;
        frames(1);
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "build-window-met-" + size + ".png", &error)) << error;
        EXPECT_FALSE(menu->getResourcesButton->isVisible);
        EXPECT_TRUE(menu->resourcesEnabled);
        menu->hide();

        // The castle menu's panels, then its crystal board with a worn and a locked slot.
        user()["crystals"] = {{"501", {{"id", "501"}, {"crystalId", "1"}, {"levelId", 3}, {"wear", 1}, {"slotId", 1}}}};
        auto castle = BuildingCastleMenuClass::create();
        castle->show({{"id", "1"}});
        frames(1);
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "castle-" + size + ".png", &error)) << error;
        const auto column = castle->infoGroup->contentBounds();
        EXPECT_LE(column.xMax, W + 1) << "the panels stay inside the screen";
        std::vector<const engine::Text*> texts;
        textNodesUnder(*castle->infoGroup, texts);
        const double arrowLeft = W - CONSTANT->indentBetweenDivs - W * 0.04;
        for (const auto* text : texts) EXPECT_LE(text->contentBounds().xMax, arrowLeft + 1) << text->text();
        castle->createCrystalsMainWindow();
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "crystal-board-" + size + ".png", &error)) << error;
        for (const auto& [slotId, spot] : castle->slots) {
            const auto box = spot.group->contentBounds();
            EXPECT_GE(box.xMin, -1) << "slot " << slotId;
            EXPECT_LE(box.xMax, W + 1) << "slot " << slotId;
        }
        castle->hide();

        // The alliance house: a long label wraps before its value and its section holds it.
        user()["farm"]["buildings"]["113"] = {{"buildingId", "13"}, {"level", 1}, {"userBuildingId", "113"}};
        auto house = BuildingAllianceHouseMenuClass::create();
        house->show({{"id", "13"}});
        renderer.renderFrame(*stage);
        ASSERT_TRUE(renderer.writeScreenshot(::testing::TempDir() + "alliance-house-" + size + ".png", &error)) << error;
        ASSERT_TRUE(house->allianceAttackHelpGroup.group && house->attackValue);
        std::vector<const engine::Text*> attack;
        textNodesUnder(*house->allianceAttackHelpGroup.group, attack);
        const auto section = house->allianceAttackHelpGroup.group->contentBounds();
        const auto darkPanel = house->allianceAttackHelpGroup.group->child(0)->contentBounds();
        for (const auto* text : attack) {
            const auto box = text->contentBounds();
            EXPECT_LE(box.yMax, darkPanel.yMax + 1) << text->text();
            const auto value = house->attackValue->contentBounds();
            const bool beside = box.yMax > value.yMin + 1 && box.yMin < value.yMax - 1;
            if (text != house->attackValue.get() && beside && box.xMin < value.xMin) {
                EXPECT_LE(box.xMax, value.xMin) << text->text();
            }
        }
        EXPECT_LE(section.yMax, house->allianceUnitsHelpGroup.group->contentBounds().yMin + 1);
        // The name in the main header stands between the picture and the upgrade button.
        std::vector<const engine::Text*> header;
        textNodesUnder(*house->mainWindowInterface, header);
        const auto name = std::find_if(header.begin(), header.end(), [](const engine::Text* text) { return text->text() == "Дом альянса"; });
        ASSERT_NE(name, header.end());
        EXPECT_GE((*name)->contentBounds().xMin, W * 0.273);
        EXPECT_LE((*name)->contentBounds().xMax, W * 0.65);
        house->hide();
        farm->remove();
        T.reset();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

using TallScreen = TownScreenshot<640, 1136>;
using SmallScreen = TownScreenshot<480, 800>;
TEST_F(TallScreen, TownAndBuildWindow) { shoot(); }
TEST_F(SmallScreen, TownAndBuildWindow) { shoot(); }

}  // namespace
}  // namespace client::testing
