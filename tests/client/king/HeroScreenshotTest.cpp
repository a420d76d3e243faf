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
    void shoot() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        open();
        screenshot("hero-profile");
        for (const auto& [id, slot] : menu->slots) expectOnScreen(*slot.heroMenuSlot, ("slot " + id).c_str());
        expectOnScreen(*menu->trophyClothesButton, "trophyClothesButton");
        expectOnScreen(*menu->royalWorkshopButton, "royalWorkshopButton");
        expectOnScreen(*menu->changeAvatarLoginButton, "changeAvatarLoginButton");
        press(*menu->slots.at("1").heroMenuCloth->backGroundImage);
        press(*menu->cCWTiles.at("cloth102")->backGroundImage);
        screenshot("hero-wardrobe");
        expectOnScreen(*menu->buttonOn, "buttonOn");
        expectOnScreen(*menu->buttonOff, "buttonOff");
        menu->closeClothCategoryWindow();
        menu->createChangeLoginMenu();
        screenshot("hero-rename");
        expectOnScreen(*menu->changeButton, "changeButton");
    }
};

using HeroScreenshot640 = HeroScreenshot<640, 1136>;
using HeroScreenshot480 = HeroScreenshot<480, 800>;
TEST_F(HeroScreenshot640, TheProfileAndTheWardrobeFitTheTallScreen) { shoot(); }
TEST_F(HeroScreenshot480, TheProfileAndTheWardrobeFitTheSmallScreen) { shoot(); }

}  // namespace
}  // namespace client::testing
