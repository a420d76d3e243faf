#include <iostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../town/TownFixture.h"
#include "client/hud/BottomMenuClass.h"
#include "client/hud/HeaderClass.h"
#include "client/player/UserClass.h"
#include "client/shell/TranslateClass.h"
#include "client/town/FarmClass.h"
#include "client/shell/ProgressBarClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/PlainDrawing.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

// The frame of the game over the town, drawn headless without art: header on top, the bar with the
// chest at the foot. The PNGs land in the test directory for a look.
template <int W, int H>
class FrameScreenshot : public TownFixture {
protected:
    FrameScreenshot() : TownFixture(W, H) {}

    void shoot() {
        // The shipped texts, so the captions are measured as the player reads them.
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        user()["hero"]["heroLevel"] = "3";
        user()["alliance"]["allianceWarCount"] = 1;  // the alliance button shows its war icon
        user()["temporaryChest"] = {{"endTime", 700}, {"currentTime", 100}};
        user()["hero"]["status"] = 1;
        user()["alliance"] = {{"inAllianceFlag", true},
                              {"process", {{"1", {{"9", {{"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 5}}}}}}}};
        farmManager = FarmClass::create();
        auto header = HeaderClass::create();
        auto registry = BottomMenuClass::create();
        ASSERT_TRUE(farmManager && header && registry);
        bottomMenuManager = registry;
        header->createAllianceHelpProcessButton();
        header->setBonusesItemsCounter(12);
        frames(2);
        support::expectDrawnAsPlainly(*stage, "the HUD");
        engine::SurfaceRenderer renderer{W, H};
        renderer.renderFrame(*stage);
        const std::string file = ::testing::TempDir() + "hud-frame-" + std::to_string(W) + "x" + std::to_string(H) + ".png";
        std::string error;
        ASSERT_TRUE(renderer.writeScreenshot(file, &error)) << error;
        std::cout << "screenshot: " << file << "\n";

        // The layout check of every screen: texts on the screen and whole words per line, labels
        // inside their buttons, no two buttons on top of each other.
        const engine::Bounds screen{0, 0, double(W), double(H)};
        EXPECT_THAT(support::layout::problems(*header->group, screen), ::testing::IsEmpty()) << "header at " << W;
        EXPECT_THAT(support::layout::problems(*registry->rootGroup, screen), ::testing::IsEmpty()) << "bar at " << W;

        // The six button places stand side by side inside the screen, on its bottom edge.
        std::vector<engine::Bounds> places;
        for (const char* key : {"map", "mail", "alliance", "quest", "settingsMenu", "shop"})
            places.push_back(registry->buttons.at(key)->button->contentBounds());
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(places[i].xMin, -0.5);
            EXPECT_LE(places[i].xMax, W + 0.5);
            EXPECT_NEAR(places[i].yMax, H, 0.5);
            // 0.165 W wide at a 0.164 W pitch: neighbours touch, less than a pixel over.
            if (i > 0) {
                EXPECT_LE(places[i - 1].xMax, places[i].xMin + 1);
            }
        }
        // Captions stay inside their buttons, and the quest caption clear of the scrolling name.
        for (const auto& [key, button] : registry->buttons) {
            const auto caption = button->buttonNameTitle->contentBounds();
            const auto picture = button->button->contentBounds();
            EXPECT_GE(caption.xMin, picture.xMin) << key;
            EXPECT_LE(caption.xMax, picture.xMax) << key;
        }
        EXPECT_LE(registry->CurrentEmpireQuestTitle->contentBounds().xMax,
                  registry->CurrentEmpireQuestMarqueeMaskGroup->contentBounds().xMin - 0.01 * W);
        // The chest hangs above the buttons; the header's resource bar stays in the top part.
        EXPECT_LE(registry->commonChest->commonChestBg->contentBounds().yMax, places[0].yMin + 0.5);
        EXPECT_LT(header->resourceGroup->contentBounds().yMax, 0.3 * W);

        // The header's numbers stay on their plates and badges.
        const std::pair<const engine::DisplayObject*, const engine::DisplayObject*> onPlates[] = {
            {header->heroButton->levelText.get(), header->heroButton->levelBg.get()},
            {header->godsHelpValue.get(), header->ghOff.get()},
            {header->bonusesItemsButton->counter->counterValue.get(), header->bonusesItemsButton->counter->counterBg.get()},
            {header->bonusesItemsButton->counter->counterBg.get(), header->bonusesItemsButton->image.get()},
            {header->allianceHelpProcessCounterTitle.get(), header->allianceHelpProcessCounterBg.get()},
            {header->allianceHelpProcessCounterBg.get(), header->allianceHelpProcessButton.get()},
            {header->heroButton->kingExp->interface.back.get(), header->heroButton->background.get()},
        };
        for (size_t i = 0; i < std::size(onPlates); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(onPlates[i].first && onPlates[i].second);
            const auto inner = onPlates[i].first->contentBounds(), outer = onPlates[i].second->contentBounds();
            EXPECT_GE(inner.xMin, outer.xMin - 0.5);
            EXPECT_LE(inner.xMax, outer.xMax + 0.5);
            EXPECT_GE(inner.yMin, outer.yMin - 0.5);
            EXPECT_LE(inner.yMax, outer.yMax + 0.5);
        }

        registry->remove();
        bottomMenuManager.reset();
        header->remove();
        farmManager->remove();
        farmManager.reset();
        T.reset();
        EXPECT_TRUE(errors.empty()) << errors.front();
    }
};

using TallFrame = FrameScreenshot<640, 1136>;
using SmallFrame = FrameScreenshot<480, 800>;
TEST_F(TallFrame, HeaderAndBottomBar) { shoot(); }
TEST_F(SmallFrame, HeaderAndBottomBar) { shoot(); }

}  // namespace
}  // namespace client::testing
