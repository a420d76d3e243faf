#include "client/uikit/GameDesignClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"

namespace client::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GameDesignClassTest : public KitFixture {
protected:
    GameDesignClass kit;
};

struct SizeCase {
    nlohmann::json fields;
    double width, height;
};

TEST_F(GameDesignClassTest, PlacementRuleSizesBySideAndScaleType) {
    const SizeCase cases[] = {
        {{{"scale", 50}, {"scaleType", "x"}}, 50, 25},  {{{"scale", 50}}, 100, 50},
        {{{"scale", 50}, {"scaleType", "y"}}, 100, 50}, {{{"scale_x", 50}}, 50, 100},
        {{{"scale_x", 50}, {"scale_y", 10}}, 50, 10},   {{{"scale", 80}, {"scale_x", 50}}, 160, 80},
        {nlohmann::json::object(), 200, 100},
    };
    for (const auto& sizeCase : cases) {
        KitOptions options(sizeCase.fields);
        options.fields["file"] = "images/test/200x100.png";
        auto image = kit.createImage(options);
        ASSERT_TRUE(image) << sizeCase.fields.dump();
        const engine::Bounds box = image->contentBounds();
        EXPECT_NEAR(box.width(), sizeCase.width, 1e-9) << sizeCase.fields.dump();
        EXPECT_NEAR(box.height(), sizeCase.height, 1e-9) << sizeCase.fields.dump();
    }
}

TEST_F(GameDesignClassTest, PlacementRuleWritesAnchorsAndColoursBack) {
    KitOptions options({{"file", "images/test/200x100.png"},
                        {"x", 0},
                        {"y", 30},
                        {"alpha", 0},
                        {"rotate", 90},
                        {"color", {182, 185, 229}}});
    auto image = kit.createImage(options);
    EXPECT_EQ(options.fields["anchor_x"], 0.5);
    EXPECT_EQ(options.fields["anchor_y"], 0.5);
    EXPECT_DOUBLE_EQ(image->alpha, 0);
    EXPECT_DOUBLE_EQ(image->x, 0);
    EXPECT_DOUBLE_EQ(image->y, 30);
    EXPECT_DOUBLE_EQ(image->rotation, 90);
    EXPECT_NEAR(image->fill.r, 182.0 / 255, 1e-9);
    EXPECT_NEAR(options.fields["color"][2].get<double>(), 229.0 / 255, 1e-9);
    // A list already on the 0–1 scale stays as it is when used again.
    const nlohmann::json reused = options.fields["color"];
    kit.createImage(options);
    EXPECT_EQ(options.fields["color"], reused);

    struct ColourCase {
        nlohmann::json given;
        engine::Color expected;
    };
    for (const auto& colourCase : {ColourCase{{0.5}, {0.5, 0, 0, 1}}, ColourCase{{255, 1, 0}, {1, 1, 0, 1}},
                                   ColourCase{{1, 1, 1, 0.2}, {1, 1, 1, 1}}}) {
        KitOptions rect(nlohmann::json{{"color", colourCase.given}});
        EXPECT_EQ(kit.createRect(rect)->fill, colourCase.expected) << colourCase.given.dump();
    }
}

TEST_F(GameDesignClassTest, AnEmptyTextIsNotScaledSoItShowsAtNaturalSizeWhenFilled) {
    KitOptions options({{"txt", ""}, {"txt_size", 20}, {"scale_x", 100}});
    auto title = kit.createTitle(options);
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->xScale, 1);
    title->setText("Hello");
    EXPECT_GT(title->contentBounds().width(), 0);
    EXPECT_DOUBLE_EQ(title->xScale, 1);
}

TEST_F(GameDesignClassTest, AGroupGivenAColourIsReportedAndStillComesBackPlaced) {
    KitOptions options({{"color", {1, 0, 0}}, {"x", 40}});
    auto group = kit.createGroup();
    kit.changeObject(*group, options);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:changeObject")));
    EXPECT_DOUBLE_EQ(group->x, 40);
}

TEST_F(GameDesignClassTest, EmptyRecordsGiveTheScreenRectangleAndAnEmptyTitle) {
    KitOptions rect;
    auto cover = kit.createRect(rect);
    EXPECT_EQ(cover->contentBounds().width(), 640);
    EXPECT_EQ(cover->contentBounds().height(), 1136);
    EXPECT_DOUBLE_EQ(cover->x, 320);
    EXPECT_DOUBLE_EQ(cover->y, 568);
    EXPECT_EQ(rect.fields["width"], 640);

    KitOptions title;
    auto text = kit.createTitle(title);
    EXPECT_EQ(text->text(), "");
    EXPECT_DOUBLE_EQ(text->fontSize(), 14);
    EXPECT_EQ(text->font(), config_data.gameFont);
    EXPECT_EQ(title.fields["txt"], "");
    EXPECT_EQ(title.fields["txt_size"], 14);
}

TEST_F(GameDesignClassTest, TouchBlockerSwallowsEveryTouchOverWhatLiesBelow) {
    int below = 0;
    auto under = stage->newRect(nullptr, 640, 1136);
    under->x = 320;
    under->y = 568;
    under->addTouchListener([&](const engine::TouchEvent&) { return ++below > 0; });
    KitOptions options({{"alpha", 0.4}, {"color", {0, 0, 0}}, {"startX", 5}});
    auto blocker = kit.createBgNotTouch(options);
    EXPECT_DOUBLE_EQ(blocker->alpha, 0.4);
    EXPECT_EQ(blocker->fill, (engine::Color{0, 0, 0, 1}));
    for (const char* phase : {"began", "moved", "ended"}) touch(phase, 100, 100);
    EXPECT_EQ(below, 0);

    KitOptions faint;
    EXPECT_DOUBLE_EQ(kit.createBgNotTouch(faint)->alpha, 0.01);
}

TEST_F(GameDesignClassTest, ScrollViewDefaultsAreWrittenAndTheBarFollowsHideScrollBar) {
    KitOptions hidden({{"width", 300}, {"height", 200}, {"hideScrollBar", ""}});
    auto quiet = kit.createScrollView(hidden);
    EXPECT_EQ(hidden.fields["hideScrollBar"], true);
    EXPECT_EQ(hidden.fields["hideBackground"], true);
    EXPECT_EQ(hidden.fields["horizontalScrollDisabled"], true);
    EXPECT_EQ(hidden.fields["verticalScrollDisabled"], false);

    KitOptions shown({{"width", 300}, {"height", 200}, {"hideScrollBar", false}});
    auto bar = kit.createScrollView(shown);
    for (auto* view : {quiet.get(), bar.get()}) view->insert(stage->newRect(nullptr, 300, 900));
    advance(5);
    EXPECT_FALSE(quiet->scrollBar());
    EXPECT_TRUE(bar->scrollBar());
    EXPECT_EQ(bar->scrollBar()->numChildren(), 3u);
}

TEST_F(GameDesignClassTest, GroupClearEmptiesItAndKeepsItUsable) {
    auto group = kit.createGroup();
    for (int i = 0; i < 3; ++i) stage->newRect(group.get(), 10, 10);
    group->clear();
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_TRUE(group.alive());
    stage->newRect(group.get(), 10, 10);
    EXPECT_EQ(group->numChildren(), 1u);
}

TEST_F(GameDesignClassTest, ImagesComeFromFilesOrSheetFramesAndAPathLeavingTheResourcesIsRefused) {
    KitOptions framed(nlohmann::json{{"frame_number", 2}});
    framed.sheet = stage->newImageSheet("images/windowInterface/scrollBar.png", 20, 20, 3);
    auto frame = kit.createImage(framed);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->frame(), 2);

    auto group = kit.createGroup();
    KitOptions refused(nlohmann::json{{"file", "../../etc/passwd"}});
    refused.group = group;
    EXPECT_FALSE(kit.createImage(refused));
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:createImage")));
}

// --- controls -------------------------------------------------------------------------------------

TEST_F(GameDesignClassTest, CheckboxTogglesOnReleaseAfterTheClickAndGivesBackACancelledTouch) {
    std::vector<std::string> calls;
    kitSeams().playClickSound = [&] { calls.push_back("click"); };
    KitOptions options({{"x", 100}, {"y", 100}});
    options.onRelease = [&](const engine::TouchEvent& event) {
        calls.push_back(static_cast<Checkbox*>(event.target)->isOn ? "on" : "off");
    };
    auto box = kit.createCheckbox(options);
    EXPECT_EQ(options.fields["type"], "");
    EXPECT_NEAR(box->contentBounds().width(), 640 * 0.05, 1e-9);
    EXPECT_EQ(box->sequence(), "off");

    touch("began", 100, 100);
    touch("ended", 100, 100);
    EXPECT_THAT(calls, ElementsAre("click", "on"));
    EXPECT_EQ(box->sequence(), "on");

    touch("began", 100, 100);
    touch("cancelled", 100, 100);
    EXPECT_TRUE(box->isOn);
    EXPECT_FALSE(stage->input().focus(0).alive());
}

TEST_F(GameDesignClassTest, SwitchAndSliderComeFromTheWidgetSet) {
    KitOptions switchOptions({{"x", 100}, {"y", 100}, {"isOn", true}});
    auto toggle = kit.createSwitch(switchOptions);
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn());

    int heard = 0;
    KitOptions sliderOptions({{"orientation", "horizontal"}, {"width", 300}, {"x", 320}, {"y", 400}, {"value", 30}});
    sliderOptions.sliderListener = [&](const engine::SliderEvent&) { ++heard; };
    auto slider = kit.createSlider(sliderOptions);
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 30);
    touch("began", 320, 400);
    EXPECT_GT(heard, 0);
}

TEST_F(GameDesignClassTest, ButtonLabelFollowsNeedLabelAndScalesWithThePicture) {
    KitOptions silent({{"needLabel", false}, {"defaultFile", "images/windowInterface/backButton.png"}});
    EXPECT_EQ(kit.createButton(silent)->getLabel(), "");
    KitOptions plain(nlohmann::json{{"defaultFile", "images/windowInterface/backButton.png"}});
    auto button = kit.createButton(plain);
    EXPECT_EQ(button->getLabel(), "Default");
    EXPECT_EQ(plain.fields["fontSize"], 35);

    KitOptions scaled({{"scale", 640 * 0.328}, {"scaleType", "x"}, {"title", "Go"}});
    scaled.sheet = stage->newImageSheet("images/buttons/buttonSheet1.png", 210, 48, 2);
    scaled.fields["defaultFrame"] = 1;
    auto big = kit.createButton(scaled);
    EXPECT_NEAR(big->contentBounds().width(), 640 * 0.328, 1e-6);
    EXPECT_DOUBLE_EQ(big->_label->fontSize(), 35);
    EXPECT_NEAR(big->xScale, 640 * 0.328 / 210, 1e-9);  // the label grows with the picture

    // The rule measures the button as built: a label wider than the picture narrows the picture.
    KitOptions wide({{"scale", 200}, {"scaleType", "x"}, {"title", "A label far wider than its picture"}});
    wide.sheet = scaled.sheet;
    wide.fields["defaultFrame"] = 1;
    auto narrowed = kit.createButton(wide);
    EXPECT_NEAR(narrowed->contentBounds().width(), 200, 1e-6);
    EXPECT_LT(narrowed->_view->contentBounds().width(), 200);
}

TEST_F(GameDesignClassTest, EnableGreysThePriceGroupAndGivesItTheLabelColourBack) {
    KitOptions options(nlohmann::json{{"defaultFile", "images/windowInterface/backButton.png"}});
    auto button = kit.createButton(options);
    button->createPriceGroup(nlohmann::json::object());
    ASSERT_TRUE(button->priceTitle);
    EXPECT_EQ(button->priceTitle->text(), " ");
    EXPECT_NEAR(button->priceImage->contentBounds().width(), 640 * 0.068, 1e-9);
    EXPECT_EQ(button->priceTitle->fill, (engine::Color{0, 0, 0, 1}));
    button->changePriceGroup({{"price", 150}});
    EXPECT_EQ(button->priceTitle->text(), "150");

    button->enable(false);
    EXPECT_EQ(button->priceImage->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(button->priceTitle->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_FALSE(button->_isEnabled);
    button->enable(true);
    EXPECT_EQ(button->priceTitle->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(button->priceImage->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(button->_isEnabled);

    KitOptions bare(nlohmann::json{{"defaultFile", "images/windowInterface/backButton.png"}});
    kit.createButton(bare)->changePriceGroup({{"price", 5}});
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameDesignClassTest, InputSizesByPlatformAndTheMirrorSitsWhereTheFieldWas) {
    KitOptions desktop;
    auto field = kit.createInput(desktop).textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(desktop.fields["width"], 200);
    EXPECT_EQ(desktop.fields["height"], 50);
    EXPECT_EQ(desktop.fields["fontSize"], 18);

    config_data._DEVICE = "android";
    KitOptions android;
    kit.createInput(android);
    EXPECT_EQ(android.fields["height"], 60);
    EXPECT_EQ(android.fields["fontSize"], 14);
    config_data._DEVICE = "win";

    KitOptions mirrored({{"x", 320}, {"y", 500}, {"width", 300}, {"retranslator", true}, {"placeholder", "Name"}});
    auto input = kit.createInput(mirrored);
    ASSERT_TRUE(input.retranslator);
    EXPECT_DOUBLE_EQ(input.field->y, -1136);
    EXPECT_TRUE(mirrored.input == input.field);
    EXPECT_EQ(input.retranslator->placeholder->text(), "Name");
    EXPECT_NEAR(input.retranslator->bgBack->contentBounds().width(), 300, 1e-9);
    EXPECT_NEAR(input.retranslator->bgFront->contentBounds().height(), 640 * 0.0875 - 2, 1e-9);
}

TEST_F(GameDesignClassTest, MirrorTapEditsShowsTheEndOfLongTextsAndMasksSecureOnes) {
    KitOptions options({{"x", 320}, {"y", 500}, {"width", 120}, {"retranslator", true}, {"placeholder", "Name"}});
    auto input = kit.createInput(options);
    auto& mirror = *input.retranslator;
    stage->input().tap(320, 500);
    EXPECT_TRUE(mirror.flag);
    EXPECT_FALSE(mirror.placeholder->isVisible);
    EXPECT_TRUE(mirror.blinkStripe->isVisible);
    EXPECT_EQ(keyboard.focused(), input.textField().get());
    advance(500);
    EXPECT_FALSE(mirror.blinkStripe->isVisible);  // blinking
    const auto blink = mirror.blinkTransition;
    mirror.tap();
    EXPECT_EQ(mirror.blinkTransition, blink);  // a second tap changes nothing

    const std::string longText = "Привет, это очень длинный текст для поля";
    mirror.setText(longText);
    EXPECT_EQ(mirror.allText, longText);
    const std::string shown = mirror.txt->text();
    EXPECT_LT(shown.size(), longText.size());
    EXPECT_EQ(longText.substr(longText.size() - shown.size()), shown);
    EXPECT_LE(mirror.txt->width(), 120 - 2);
    EXPECT_NEAR(mirror.blinkStripe->x, mirror.txt->x + mirror.txt->width(), 1e-9);

    mirror.setText("");
    mirror.hide();
    EXPECT_FALSE(mirror.flag);
    EXPECT_TRUE(mirror.placeholder->isVisible);
    EXPECT_FALSE(mirror.blinkStripe->isVisible);

    KitOptions secret({{"x", 320}, {"y", 700}, {"retranslator", true}, {"isSecure", true}});
    auto password = kit.createInput(secret);
    password.retranslator->setText("abc");
    EXPECT_EQ(password.retranslator->txt->text(), "\u2022\u2022\u2022");
    password.retranslator->hide();
    EXPECT_FALSE(password.retranslator->placeholder->isVisible);
}

}  // namespace
}  // namespace client::test
