#include <gtest/gtest.h>

#include <iostream>

#include "HeroFixture.h"
#include "client/shell/TranslateClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

// The king's profile with worn clothes, the wardrobe's comparison table after a cloth is chosen and
// the rename window, drawn headless without art. The PNGs land in the test directory for a look; the
// checks keep every control inside the screen.
template <int W, int H>
class HeroScreenshot : public HeroFixture {
protected:
    HeroScreenshot() : HeroFixture(W, H) {}
    void TearDown() override {
        T.reset();
        HeroFixture::TearDown();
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
        open();
        shot("hero-profile");
        for (const auto& [id, slot] : menu->slots) inside(*slot.heroMenuSlot, ("slot " + id).c_str());
        inside(*menu->trophyClothesButton, "trophyClothesButton");
        inside(*menu->royalWorkshopButton, "royalWorkshopButton");
        inside(*menu->changeAvatarLoginButton, "changeAvatarLoginButton");
        press(*menu->slots.at("1").heroMenuCloth->backGroundImage);
        press(*menu->cCWTiles.at("cloth102")->backGroundImage);
        shot("hero-wardrobe");
        inside(*menu->buttonOn, "buttonOn");
        inside(*menu->buttonOff, "buttonOff");
        menu->closeClothCategoryWindow();
        menu->createChangeLoginMenu();
        shot("hero-rename");
        inside(*menu->changeButton, "changeButton");
    }
};

using HeroScreenshot640 = HeroScreenshot<640, 1136>;
using HeroScreenshot480 = HeroScreenshot<480, 800>;
TEST_F(HeroScreenshot640, TheProfileAndTheWardrobeFitTheTallScreen) { shoot(); }
TEST_F(HeroScreenshot480, TheProfileAndTheWardrobeFitTheSmallScreen) { shoot(); }

}  // namespace
}  // namespace client::testing
