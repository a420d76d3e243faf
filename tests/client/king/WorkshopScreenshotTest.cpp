/*
 * Walks the smithy and prison menus through one long session per screen size, saving a picture of
 * each state and checking that chosen controls stay within bounds. The size is a template
 * parameter, so the two aliases at the end run the same shoot() at 640x1136 and 480x800. shoot()
 * first fills the user record, then opens and closes windows on the same menu object, so its steps
 * depend on their order. A frame is run before each picture and its bounds checks, so both see a
 * freshly laid out window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "WorkshopFixture.h"
#include "client/king/BuildingPrisonMenu.h"
#include "client/king/BuildingSmithyMenuClass.h"
#include "client/uikit/ScreenMeasures.h"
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
    // gtest calls this even when an ASSERT in shoot() returned early, so the real translator does
    // not outlive its test.
    void TearDown() override {
        T.reset();  // the other tests read text keys
        WorkshopFixture::TearDown();
    }


    // Returns void because the ASSERT macros leave the function with a bare return.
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
        // Three clothes against six slots leave free cells in the inventory picture, and one of
        // the clothes is marked as worn.
        user()["clothes"]["3"]["wear"] = 1;
        user()["clothesSlotsCount"] = 6;

        auto workshop = BuildingSmithyMenuClass::create();
        workshop->show({{"id", "12"}});
        workshop->showFlag = true;
        frames(1);
        screenshot("workshop-main");
        workshop->createOneRecipeMenu("1");
        frames(1);
        screenshot("workshop-recipe");
        expectOnScreen(*workshop->recipe.create, "recipe.create");
        expectOnScreen(*workshop->recipe.createInstantly, "recipe.createInstantly");
        expectOnScreen(*workshop->recipe.silver, "recipe.silver");
        // oRM is a weak handle, so it is locked before use. The recipe window goes away here so
        // that it does not cover the inventory in the next picture.
        if (auto window = workshop->oRM.lock()) window->removeSelf();
        workshop->oRM = {};
        workshop->createInventoryMenu();
        frames(1);
        screenshot("workshop-inventory");
        expectOnScreen(*workshop->iMInfoPanel.disassembleButton, "iMInfoPanel.disassembleButton");
        const auto screen = measures();
        // The limit scales with the width: for a W of 640 it lies 268.8 below the header, for 480
        // it lies 201.6 below.
        EXPECT_LE(workshop->iMInfoPanel.disassembleButton->contentBounds().yMax, screen.headerHeight + screen.W * 0.42)
            << "the button stays on its panel";
        if (auto window = workshop->iM.lock()) window->removeSelf();
        workshop->iM = {};
        workshop->createMaterialsMenu();
        frames(1);
        screenshot("workshop-materials");
        const auto& panel = workshop->mMInfoPanel;
        expectOnScreen(*panel.getMaterialsButton, "mMInfoPanel.getMaterialsButton");
        for (const auto* button : {&panel.buttonCombine, &panel.getMaterialsButton})
            EXPECT_FALSE(support::layout::overlap((*button)->contentBounds(), panel.materialImage->contentBounds()))
                << "the buttons stand under the picture";
        const auto& parts = panel.group->children();
        const auto at = [&](const engine::DisplayObject* part) {
            return std::find_if(parts.begin(), parts.end(), [&](const auto& child) { return child.get() == part; }) - parts.begin();
        };
        // at() gives a part's index among the group's children. A later child is drawn over an
        // earlier one, so the button needs the higher index.
        EXPECT_GT(at(panel.infoButton.get()), at(panel.materialImage.get())) << "the info button over the stack's picture";
        workshop->hide();

        user()["prison"] = {{"5001", {{"captiveId", "5001"}, {"name", "Bertrand"}, {"status", 2}, {"reward", 300},
                                      {"heroId", "2"}, {"loadInfoFlag", true},
                                      {"clothes", {{"1", {{"clothId", "1"}, {"clothLevel", 3}, {"wear", 1}, {"slotId", "1"}}}}}}},
                            {"5002", {{"captiveId", "5002"}, {"name", "Osric"}, {"status", 1}, {"reward", 0}, {"heroId", "3"}}}};
        // The key joins a process id and the captive's id, so this row belongs to the second
        // captive, not to the one opened below.
        doubles.panel->rows["15/5002"] = ProcessRow{100, 3700};
        auto prison = BuildingPrisonMenu::create();
        prison->show({{"id", "16"}});
        prison->showFlag = true;
        frames(1);
        screenshot("prison");
        prison->createHeroCellInterface("5001");
        frames(1);
        screenshot("prison-captive");
        expectOnScreen(*prison->window.rescueButton, "window.rescueButton");
        expectOnScreen(*prison->window.executeButton, "window.executeButton");
        // At a W of 640 this allows 133.76 below the header, at 480 it allows 100.32.
        EXPECT_LE(prison->window.executeButton->contentBounds().yMax, screen.headerHeight + screen.W * 0.209)
            << "the button stays on the header block";
        prison->hide();
    }
};

using WorkshopScreenshotTall = WorkshopScreenshot<640, 1136>;
using WorkshopScreenshotSmall = WorkshopScreenshot<480, 800>;
// The aliases are needed because TEST_F builds a class name from its first argument, and a
// template's angle brackets and comma cannot go there.
TEST_F(WorkshopScreenshotTall, RecipeInventoryAndPrison) { shoot(); }
TEST_F(WorkshopScreenshotSmall, RecipeInventoryAndPrison) { shoot(); }

}  // namespace
}  // namespace client::testing
