// The map's cell popups and the gold question with the shipped Russian texts and no art, at both
// supported sizes: the title stands above its rule, a button's label and price fit the button, and
// the screenshots show what a player reads.
#include <gmock/gmock.h>

#include <iostream>

#include "StencilFixture.h"
#include "client/shell/TranslateClass.h"
#include "engine/render/SurfaceRenderer.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

// Used as the test parameter; both numbers go unchanged to the display, the renderer and the
// bounds the layout is checked against.
struct ScreenSize {
    int width, height;
};

// Runs the popups on the real translations, at the size given by the test parameter. The
// constructor prepares display, texts and player, a test opens a popup and lets a frame pass, and
// only then reads bounds or calls shoot.
class CellPopupScreenshotTest : public StencilFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    CellPopupScreenshotTest() {
        useDisplay(GetParam().width, GetParam().height);
        // The language files are put in place before TranslateClass is created, so the Russian
        // texts are there when it looks for them.
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        DATA["bonusesItems"] = {{"41", {{"bonusType", 10}, {"imageId", "41"}, {"goldPrice", 80}}}};
        DATA["mapBuildingsResources"]["3"] = {{"ru_name", "Каменоломня"}};
        USER->fields["mapNotes"] = nlohmann::json::array();
        // 500 gold covers the item's price of 80, and no held count is set for item 41, so the
        // teleport popup offers to buy.
        USER->fields["resources"]["6"]["value"] = 500;
    }
    // T lives outside this class, so it is reset here; otherwise the shipped translations would
    // outlast the test.
    ~CellPopupScreenshotTest() override { T.reset(); }
    // Renders the stage as it stands into a PNG in the temp directory, such as
    // popup-field-640x1136.png. The size in the name keeps the two parameter runs from overwriting
    // each other. A failed ASSERT leaves only this helper, so the calling test goes on.
    void shoot(const std::string& name) {
        engine::SurfaceRenderer renderer{GetParam().width, GetParam().height};
        renderer.renderFrame(*stage);
        const std::string path = ::testing::TempDir() + name + "-" + std::to_string(GetParam().width) + "x" +
                                 std::to_string(GetParam().height) + ".png";
        std::string error;
        ASSERT_TRUE(renderer.writeScreenshot(path, &error)) << error;
        std::cout << "screenshot: " << path << "\n";
    }
    engine::Bounds screen() const { return {0, 0, double(GetParam().width), double(GetParam().height)}; }
};

TEST_P(CellPopupScreenshotTest, EveryFieldsTitleStandsAboveItsRuleAndClearOfTheCloseButton) {
    // The shipped fields' names ("Месторождение: серебро") with a level of two figures, as the map
    // titles the popup.
    const auto fields = shippedGameData().at("mapBuildingsResources");
    // With no fields the loop below would run zero times and the test would pass without measuring
    // anything.
    ASSERT_FALSE(fields.empty());
    for (const auto& [id, field] : fields.items()) {
        SCOPED_TRACE("field " + id);
        // The popup's data carries only the field's id, so its record has to be in DATA before the
        // popup opens.
        DATA["mapBuildingsResources"][id] = field;
        PopupOptions options;
        options.mainTitle = gameName(field) + " (10 " + translate("lv") + ")";
        options.stencil = "ri";
        options.data = std::make_shared<nlohmann::json>(nlohmann::json{
            {"x", 5}, {"y", 3}, {"info", {{"id", id}, {"level", 10}, {"userId", 0}, {"value", 1000}}}});
        auto popup = open(std::move(options));
        ASSERT_TRUE(popup);
        frames(1);
        // One field is enough for a picture; the others are only measured.
        if (id == "5") shoot("popup-field");
        ASSERT_TRUE(popup->ui.mainTitle && popup->ui.line);
        // y grows downwards, so the gap is the rule's top minus the title's bottom. The least gap
        // scales with the width: 5.12 at 640 and 3.84 at 480.
        const auto title = popup->ui.mainTitle->contentBounds(), rule = popup->ui.line->contentBounds();
        // A clear gap, so the last line's "(10 ур.)" does not sit on the rule.
        EXPECT_GE(rule.yMin - title.yMax, GetParam().width * 0.008) << popup->ui.mainTitle->text();
        // Half a unit of slack on either side absorbs rounding in the measured text.
        EXPECT_GE(title.xMin, rule.xMin - 0.5) << popup->ui.mainTitle->text();
        EXPECT_LE(title.xMax, rule.xMax + 0.5) << popup->ui.mainTitle->text();
        // Every line keeps clear of the close button, which is drawn at its picture's own size.
        ASSERT_TRUE(popup->ui.closeButton);
        const auto close = popup->ui.closeButton->contentBounds();
        // The margin is 9.6 at width 640 and 7.2 at 480.
        EXPECT_LE(title.xMax, close.xMin - GetParam().width * 0.015) << popup->ui.mainTitle->text();
        EXPECT_THAT(support::layout::problems(stage->root(), screen()), IsEmpty());
        // The layout check covers the whole stage, so this popup has to be gone before the next
        // field's opens.
        popup->close();
        frames(1);
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(CellPopupScreenshotTest, TheTeleportsBuyAndApplyLabelAndPriceFitTheButton) {
    auto popup = openStencil("fli", {{"x", 5}, {"y", 3}});
    ASSERT_TRUE(popup);
    frames(1);
    shoot("popup-teleport");
    auto* button = named<KitButton>("buyAndApply");
    // The parts are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(button && button->_view && button->_label && button->priceTitle && button->priceImage);
    const auto face = button->_view->contentBounds();
    // The three parts have different static types; the casts give the list one common element
    // type.
    for (const engine::DisplayObject* part : {static_cast<const engine::DisplayObject*>(button->_label.get()),
                                              static_cast<const engine::DisplayObject*>(button->priceTitle.get()),
                                              static_cast<const engine::DisplayObject*>(button->priceImage.get())}) {
        const auto box = part->contentBounds();
        EXPECT_GE(box.xMin, face.xMin) << "left of the button";
        EXPECT_LE(box.xMax, face.xMax) << "right of the button";
        EXPECT_GE(box.yMin, face.yMin) << "above the button";
        EXPECT_LE(box.yMax, face.yMax) << "below the button";
    }
    // Label and price may touch, with half a unit of overlap allowed for rounding.
    EXPECT_LE(button->_label->contentBounds().xMax, button->priceTitle->contentBounds().xMin + 0.5)
        << "the label runs into the price";
    EXPECT_THAT(errors, IsEmpty());
}

TEST_P(CellPopupScreenshotTest, TheGoldQuestionReadsOverItsPlaceholders) {
    // The payment function is empty because nothing is tapped here; only the look counts.
    auto popup = openStencil("abbg", {{"goldPrice", 80}}, [] {});
    ASSERT_TRUE(popup);
    frames(1);
    shoot("popup-gold-question");
    EXPECT_THAT(support::layout::problems(stage->root(), screen()), IsEmpty());
    EXPECT_THAT(errors, IsEmpty());
}

// Each test runs once per size, with a name ending such as 640x1136, which keeps to the letters
// and digits gtest accepts.
INSTANTIATE_TEST_SUITE_P(Sizes, CellPopupScreenshotTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace client::testing
