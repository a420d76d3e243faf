// The speed-up list at both sizes: its title lies under the header band (where the gold button, in
// front of every menu, would cover it) and its bar's type icon leaves the time readable.
#include <gmock/gmock.h>

#include "ShopFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/ShopRules.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

struct ScreenSize {
    int width, height;
};

// Each test runs once for every size listed at the end. GetParam() already works in the
// constructor, so the size can go straight to ShopFixture.
class SpeedUpListLayoutTest : public ShopFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    SpeedUpListLayoutTest() : ShopFixture(GetParam().width, GetParam().height) {}
    void SetUp() override {
        ShopFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        user()["farm"]["buildings"]["4"] = {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"}};
        user()["accelerators"] = {{"1", {{"count", 2}}}};
    }
    void TearDown() override {
        T.reset();
        ShopFixture::TearDown();
    }
};

TEST_P(SpeedUpListLayoutTest, TheTitleIsUnderTheHeaderBandAndTheIconBesideTheTime) {
    // A construction (type 1) and a training (type 2), with short and long times left.
    for (const auto& [type, current, total] : {std::tuple{"1", 100.0, 3600.0}, std::tuple{"2", 5.0, 36.0}}) {
        SCOPED_TRACE(type);
        // The key joins type and id, giving "1/4" and then "2/4"; the list is opened with the same
        // pair and times.
        shop.panel->rows[std::string(type) + "/4"] = ProcessRow{current, total};
        AcceleratorsListMenuClass list;
        list.show({{"typeOfProgress", type}, {"id", "4"}, {"currentValue", current}, {"maxValue", total}});
        frames(1);
        // The title is looked up by its translated text among all objects on the stage. The last
        // match wins, and no match leaves null, which ends the test before it is dereferenced.
        const engine::Text* title = nullptr;
        for (const auto& object : stage->allObjects())
            if (auto* text = dynamic_cast<engine::Text*>(object.get());
                text && text->text() == translate(*shop::speedUpTitleKey(type)))
                title = text;
        ASSERT_TRUE(title) << "no title";
        // yMin is the upper edge: the title may touch the band's end but not begin above it.
        EXPECT_GE(title->contentBounds().yMin, CONSTANT->headerHeight);

        ASSERT_TRUE(list.progress);
        const auto& bar = list.progress->interface;
        ASSERT_TRUE(bar.typeImage && bar.timerTitle);
        // The time is measured by its inkPart, not by the whole box of the text object.
        EXPECT_FALSE(support::layout::overlap(bar.typeImage->contentBounds(), support::layout::inkPart(*bar.timerTitle)))
            << bar.timerTitle->text();
        // The search starts at the stage's root, so it covers everything on show and not just the
        // list.
        EXPECT_THAT(support::layout::problems(stage->root(), {0, 0, double(GetParam().width), double(GetParam().height)}),
                    IsEmpty());
        // Hidden before the next pass, so that its title search does not run with this list still
        // open.
        list.hide();
    }
    EXPECT_THAT(errors, IsEmpty());
}

// Names the cases by size, such as 640x1136. gtest takes only letters, digits and underscores
// here, so a dash or a space would not do.
INSTANTIATE_TEST_SUITE_P(Sizes, SpeedUpListLayoutTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
