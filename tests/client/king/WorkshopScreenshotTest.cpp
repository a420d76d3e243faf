#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "WorkshopFixture.h"
#include "client/king/BuildingPrisonMenu.h"
#include "client/king/BuildingSmithyMenuClass.h"
#include "client/buildings/TownLayout.h"
#include "client/shell/TranslateClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

// The workshop's recipe window and inventory and the prison with a captive's window, drawn headless
// without art (placeholders show where the pictures go). The PNGs land in the test directory for a
// look; the checks keep every control inside the screen.
template <int W, int H>
class WorkshopScreenshot : public WorkshopFixture {
protected:
    WorkshopScreenshot() : WorkshopFixture(W, H) {}
    void TearDown() override {
        T.reset();  // the other tests read text keys
        WorkshopFixture::TearDown();
    }

    void shot(const std::string& name) {
        engine::SurfaceRenderer renderer{W, H};
        renderer.renderFrame(*stage);
        std::string error;
        const std::string path = ::testing::TempDir() + name + "-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
        ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        std::cout << "screenshot: " << path << "\n";
    }
    static void inside(const engine::DisplayObject& control, const char* name) {
        SCOPED_TRACE(name);
        const auto box = control.contentBounds();
        EXPECT_GE(box.xMin, -1);
        EXPECT_LE(box.xMax, W + 1);
        EXPECT_GE(box.yMin, 0);
        EXPECT_LE(box.yMax, H + 1);
    }

    void shoot() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        stack("1", "1", 3, 4);
        stack("2", "1", 1, 2);
        stack("3", "2", 2, 4);
        cloth("1", "3", 2, 100);
        cloth("2", "5", 4, 300);
        cloth("3", "1", 6, 200);
        user()["clothes"]["3"]["wear"] = 1;
        user()["clothesSlotsCount"] = 6;

        auto workshop = BuildingSmithyMenuClass::create();
        workshop->show({{"id", "12"}});
        workshop->showFlag = true;
        workshop->createOneRecipeMenu("1");
        frames(1);
        shot("workshop-recipe");
        inside(*workshop->recipe.create, "recipe.create");
        inside(*workshop->recipe.createInstantly, "recipe.createInstantly");
        inside(*workshop->recipe.silver, "recipe.silver");
        if (auto window = workshop->oRM.lock()) window->removeSelf();
        workshop->oRM = {};
        workshop->createInventoryMenu();
        frames(1);
        shot("workshop-inventory");
        inside(*workshop->iMInfoPanel.disassembleButton, "iMInfoPanel.disassembleButton");
        const auto screen = town::layout();
        EXPECT_LE(workshop->iMInfoPanel.disassembleButton->contentBounds().yMax, screen.headerHeight + screen.W * 0.42)
            << "the button stays on its panel";
        if (auto window = workshop->iM.lock()) window->removeSelf();
        workshop->iM = {};
        workshop->createMaterialsMenu();
        frames(1);
        shot("workshop-materials");
        const auto& panel = workshop->mMInfoPanel;
        inside(*panel.getMaterialsButton, "mMInfoPanel.getMaterialsButton");
        for (const auto* button : {&panel.buttonCombine, &panel.getMaterialsButton})
            EXPECT_FALSE(support::layout::overlap((*button)->contentBounds(), panel.materialImage->contentBounds()))
                << "the buttons stand under the picture";
        const auto& parts = panel.group->children();
        const auto at = [&](const engine::DisplayObject* part) {
            return std::find_if(parts.begin(), parts.end(), [&](const auto& child) { return child.get() == part; }) - parts.begin();
        };
        EXPECT_GT(at(panel.infoButton.get()), at(panel.materialImage.get())) << "the info button over the stack's picture";
        workshop->hide();

        user()["prison"] = {{"5001", {{"captiveId", "5001"}, {"name", "Bertrand"}, {"status", 2}, {"reward", 300},
                                      {"heroId", "2"}, {"loadInfoFlag", true},
                                      {"clothes", {{"1", {{"clothId", "1"}, {"clothLevel", 3}, {"wear", 1}, {"slotId", "1"}}}}}}},
                            {"5002", {{"captiveId", "5002"}, {"name", "Osric"}, {"status", 1}, {"reward", 0}, {"heroId", "3"}}}};
        doubles.panel->rows["15/5002"] = ProcessRow{100, 3700};
        auto prison = BuildingPrisonMenu::create();
        prison->show({{"id", "16"}});
        prison->showFlag = true;
        frames(1);
        shot("prison");
        prison->createHeroCellInterface("5001");
        frames(1);
        shot("prison-captive");
        inside(*prison->window.rescueButton, "window.rescueButton");
        inside(*prison->window.executeButton, "window.executeButton");
        EXPECT_LE(prison->window.executeButton->contentBounds().yMax, screen.headerHeight + screen.W * 0.209)
            << "the button stays on the header block";
        prison->hide();
    }
};

using WorkshopScreenshotTall = WorkshopScreenshot<640, 1136>;
using WorkshopScreenshotSmall = WorkshopScreenshot<480, 800>;
TEST_F(WorkshopScreenshotTall, RecipeInventoryAndPrison) { shoot(); }
TEST_F(WorkshopScreenshotSmall, RecipeInventoryAndPrison) { shoot(); }

}  // namespace
}  // namespace client::testing
