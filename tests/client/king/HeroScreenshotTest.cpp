#include <gmock/gmock.h>

#include "HeroFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "engine/records/Records.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

// The king's profile with worn clothes, the wardrobe's comparison table after a cloth is chosen, the
// rename window and the captivity panel, drawn headless without art. The PNGs land in the test
// directory for a look; the layout check keeps texts and buttons inside the screen and apart.
template <int W, int H>
class HeroScreenshot : public HeroFixture {
protected:
    HeroScreenshot() : HeroFixture(W, H) {}
    void TearDown() override {
        T.reset();
        HeroFixture::TearDown();
    }
    // The window on top: a sub-window covers the main window and its controls.
    void laidOut(const engine::Group& window, const char* what) {
        EXPECT_THAT(support::layout::problems(window, {0, 0, double(W), double(H)}), ::testing::IsEmpty()) << what;
        labelsReadable(window, what);
    }
    // A label is drawn at its fontSize times its button's scale: each shown label of the window must
    // reach a readable size on this screen (8 px labels at 480 × 800 could not be read).
    void labelsReadable(const engine::Group& window, const char* what) {
        const double least = looks::popupSmallText() * 0.6;  // 12 px on the tall screen, 9 px on the small one
        std::vector<const engine::DisplayObject*> pending = {&window};
        while (!pending.empty()) {
            const auto* object = pending.back();
            pending.pop_back();
            if (!support::layout::shown(*object)) continue;
            if (const auto* group = dynamic_cast<const engine::Group*>(object))
                for (const auto& child : group->children()) pending.push_back(child.get());
            const auto* button = dynamic_cast<const KitButton*>(object);
            if (!button || !button->_label || button->_label->text().empty() || button->_label->height() <= 0) continue;
            const auto& label = *button->_label;
            EXPECT_GE(label.fontSize() * label.contentBounds().height() / label.height(), least)
                << what << ": \"" << label.text() << "\"";
        }
    }
    void shoot() {
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        ASSERT_TRUE(T);
        open();
        screenshot("hero-profile");
        laidOut(*menu->interface->group, "profile");
        press(*menu->slots.at("1").heroMenuCloth->backGroundImage);
        press(*menu->cCWTiles.at("cloth102")->backGroundImage);
        screenshot("hero-wardrobe");
        laidOut(*menu->clothCategoryWindow, "wardrobe");
        menu->closeClothCategoryWindow();
        menu->createChangeLoginMenu();
        screenshot("hero-rename");
        laidOut(*menu->changeLoginAvatarMenu, "rename");
        menu->hide();
        user()["hero"].update({{"status", 1}, {"reward", 1250}, {"captorName", "Мордред"}, {"captorId", "8"}});
        doubles.panel->rows["15/" + engine::records::idText(USER->userId)] = {.currentValue = 40, .maxValue = 3600};
        open();
        screenshot("hero-captivity");
        laidOut(*menu->interface->group, "captivity");
    }
};

using HeroScreenshot640 = HeroScreenshot<640, 1136>;
using HeroScreenshot480 = HeroScreenshot<480, 800>;
TEST_F(HeroScreenshot640, TheProfileAndTheWardrobeFitTheTallScreen) { shoot(); }
TEST_F(HeroScreenshot480, TheProfileAndTheWardrobeFitTheSmallScreen) { shoot(); }

}  // namespace
}  // namespace client::testing
