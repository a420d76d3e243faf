/*
 * Builds controls through the kit on the fixture's stage and checks what comes back: sizes,
 * colours, defaults, touch handling and clean-up. Many tests pass a named options record, because
 * the create calls write the values they settled on back into it and the test then reads them
 * there. Refused input is followed through `errors`, while touches and time are driven by `touch`
 * and `advance`. The last two tests cover the text mirror, first by its single steps and then
 * against a plain text cut down one character at a time.
 */
#include "client/uikit/GameDesignClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "client/shell/GlobalHelpers.h"
#include "client/uikit/Retranslator.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GameDesignClassTest : public KitFixture {
protected:
    // GoogleTest builds a new fixture for each test, so a test may end its kit with remove()
    // without touching the kit of another.
    GameDesignClass kit;
};

// One row of the size table. Fields left out of `options` stay unset, which is what lets a row
// tell a missing side from a given one.
struct SizeCase {
    const char* name;
    ImageOptions options;
    double width, height;
};

TEST_F(GameDesignClassTest, PlacementRuleSizesBySideAndScaleType) {
    // The picture is 200 × 100. With `scale` and type "x" the width becomes 50 and the factor 0.25
    // gives a height of 25. Without a type, or with "y", the height becomes 50 and the factor 0.5
    // gives a width of 100. `scale_x` alone changes just the width, so the height stays 100, and
    // `scale` wins when both are given: 80 high, 160 wide.
    const SizeCase cases[] = {
        {"scale x", {.scale = 50, .scaleType = "x"}, 50, 25},
        {"scale", {.scale = 50}, 100, 50},
        {"scale y", {.scale = 50, .scaleType = "y"}, 100, 50},
        {"scale_x", {.scale_x = 50}, 50, 100},
        {"both sides", {.scale_x = 50, .scale_y = 10}, 50, 10},
        {"scale over scale_x", {.scale = 80, .scale_x = 50}, 160, 80},
        {"natural", {}, 200, 100},
    };
    for (const auto& sizeCase : cases) {
        // The table is const and the kit writes into the record it is given, so each row is copied
        // before the file is added.
        ImageOptions options = sizeCase.options;
        options.file = "images/test/200x100.png";
        auto image = kit.createImage(options);
        // ASSERT ends the test here, since the bounds below are read through the handle.
        ASSERT_TRUE(image) << sizeCase.name;
        const engine::Bounds box = image->contentBounds();
        EXPECT_NEAR(box.width(), sizeCase.width, 1e-9) << sizeCase.name;
        EXPECT_NEAR(box.height(), sizeCase.height, 1e-9) << sizeCase.name;
    }
}

TEST_F(GameDesignClassTest, PlacementRuleWritesAnchorsAndColoursBack) {
    // The zeros for x and alpha are given values, not missing ones: they must reach the image as 0
    // and not be replaced by a default. The anchors are left out so that their defaults can be
    // read back.
    ImageOptions options{
        .x = 0, .y = 30, .alpha = 0, .color = Colour{182, 185, 229}, .rotate = 90, .file = "images/test/200x100.png"};
    auto image = kit.createImage(options);
    EXPECT_EQ(options.anchor_x, 0.5);
    EXPECT_EQ(options.anchor_y, 0.5);
    EXPECT_DOUBLE_EQ(image->alpha, 0);
    EXPECT_DOUBLE_EQ(image->x, 0);
    EXPECT_DOUBLE_EQ(image->y, 30);
    EXPECT_DOUBLE_EQ(image->rotation, 90);
    EXPECT_NEAR(image->fill.r, 182.0 / 255, 1e-6);  // fill is stored as floats
    ASSERT_TRUE(options.color);
    // The record now holds the converted channel, 229 / 255 ≈ 0.898, and not the 229 that was
    // passed in.
    EXPECT_NEAR(options.color->b, 229.0 / 255, 1e-9);
    // A colour already on the 0–1 scale stays as it is when used again.
    const Colour reused = *options.color;
    // The same record goes in twice. Were its colour divided again, red would drop from 182 / 255
    // ≈ 0.714 to about 0.003 and the picture would turn almost black.
    kit.createImage(options);
    EXPECT_EQ(options.color, reused);

    struct ColourCase {
        Colour given;
        engine::Color expected;
    };
    // A missing channel becomes 0 and the opacity 1. The row 255, 1, 0 shows that channels are
    // judged one at a time: 255 becomes 1, while the 1 beside it stays 1 and does not shrink to 1
    // / 255. For the same reason 1, 1, 1 is white.
    for (const auto& colourCase : {ColourCase{{0.5}, {0.5, 0, 0, 1}}, ColourCase{{255, 1, 0}, {1, 1, 0, 1}},
                                   ColourCase{{1, 1, 1}, {1, 1, 1, 1}}}) {
        EXPECT_EQ(kit.createRect({.color = colourCase.given})->fill, colourCase.expected) << colourCase.given.r;
    }
}

TEST_F(GameDesignClassTest, AnEmptyTextIsNotScaledSoItShowsAtNaturalSizeWhenFilled) {
    // An empty text has no width from which a factor for 100 could be worked out, so the scale
    // must stay at 1.
    auto title = kit.createTitle({.scale_x = 100, .txt = "", .txt_size = 20});
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->xScale, 1);
    // Filling the text later does not bring the skipped scaling back: the width requested at
    // creation is not applied by setText.
    title->setText("Hello");
    EXPECT_GT(title->contentBounds().width(), 0);
    EXPECT_DOUBLE_EQ(title->xScale, 1);
}

TEST_F(GameDesignClassTest, AGroupGivenAColourIsReportedAndStillComesBackPlaced) {
    auto group = kit.createGroup();
    // The colour is reported and the rest of the record still applies, so x must be 40 after the
    // error. ElementsAre also requires that this is the only error.
    kit.changeObject(*group, {.x = 40, .color = Colour{1, 0, 0}});
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:changeObject")));
    EXPECT_DOUBLE_EQ(group->x, 40);
}

TEST_F(GameDesignClassTest, EmptyRecordsGiveTheScreenRectangleAndAnEmptyTitle) {
    RectOptions rect;
    auto cover = kit.createRect(rect);
    EXPECT_EQ(cover->contentBounds().width(), 640);
    EXPECT_EQ(cover->contentBounds().height(), 1136);
    // 320 and 568 are half of 640 and 1136: the default position is the middle of the screen,
    // which together with the default size covers it whole.
    EXPECT_DOUBLE_EQ(cover->x, 320);
    EXPECT_DOUBLE_EQ(cover->y, 568);
    EXPECT_EQ(rect.width, 640);

    TitleOptions title;
    auto text = kit.createTitle(title);
    EXPECT_EQ(text->text(), "");
    EXPECT_DOUBLE_EQ(text->fontSize(), 14);
    EXPECT_EQ(text->font(), config_data.gameFont);
    // The defaults are written into the record as well, so a caller can read the text and size
    // that were used.
    EXPECT_EQ(title.txt, "");
    EXPECT_EQ(title.txt_size, 14);
}

TEST_F(GameDesignClassTest, TouchBlockerSwallowsEveryTouchOverWhatLiesBelow) {
    int below = 0;
    // A full-screen rectangle with its own listener stands in for the content underneath. It is
    // made first, so the blocker created later lies above it.
    auto under = stage->newRect(nullptr, 640, 1136);
    under->x = 320;
    under->y = 568;
    under->addTouchListener([&](const engine::TouchEvent&) { return ++below > 0; });
    auto blocker = kit.createBgNotTouch({.alpha = 0.4, .color = Colour{0, 0, 0}});
    EXPECT_FLOAT_EQ(blocker->alpha, 0.4);
    EXPECT_EQ(blocker->fill, (engine::Color{0, 0, 0, 1}));
    // All three phases are sent, because a blocker that took just the press would still let the
    // move or the release through to the rectangle.
    for (const char* phase : {"began", "moved", "ended"}) touch(phase, 100, 100);
    EXPECT_EQ(below, 0);

    // Without options the blocker is nearly invisible, yet its alpha is 0.01 and not 0.
    EXPECT_FLOAT_EQ(kit.createBgNotTouch({})->alpha, 0.01);
}

TEST_F(GameDesignClassTest, ScrollViewDefaultsAreWrittenAndTheBarFollowsHideScrollBar) {
    // Just the size is given, so the four flags read below come from the kit: no bar, no
    // background, and scrolling up and down only.
    ScrollViewOptions hidden{.width = 300, .height = 200};
    auto quiet = kit.createScrollView(hidden);
    EXPECT_EQ(hidden.hideScrollBar, true);
    EXPECT_EQ(hidden.hideBackground, true);
    EXPECT_EQ(hidden.horizontalScrollDisabled, true);
    EXPECT_EQ(hidden.verticalScrollDisabled, false);

    auto bar = kit.createScrollView({.width = 300, .height = 200, .hideScrollBar = false});
    // Content 900 high in a view 200 high gives both views something to scroll, so a missing bar
    // can be put down to the flag and not to short content.
    for (auto* view : {quiet.get(), bar.get()}) view->insert(stage->newRect(nullptr, 300, 900));
    // Some time has to pass before the bars are looked at, as the views do their work while the
    // stage advances.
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
    // A handle that is still alive would not prove much by itself, so a new child is added to show
    // that the cleared group still takes content.
    stage->newRect(group.get(), 10, 10);
    EXPECT_EQ(group->numChildren(), 1u);
}

TEST_F(GameDesignClassTest, ImagesComeFromFilesOrSheetFramesAndAPathLeavingTheResourcesIsRefused) {
    // No file is given: the picture comes from the second of three 20 × 20 frames. Frame numbers
    // start at 1.
    auto frame = kit.createImage(
        {.frame_number = 2, .sheet = stage->newImageSheet("images/windowInterface/scrollBar.png", 20, 20, 3)});
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->frame(), 2);

    auto group = kit.createGroup();
    EXPECT_FALSE(kit.createImage({.group = group, .file = "../../etc/passwd"}));
    // The refusal must leave nothing behind in the target group, not even an empty picture, and
    // must be reported exactly once.
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:createImage")));
}

TEST_F(GameDesignClassTest, ARemovedObjectsTimersFramesTransitionsAndAnswersNeverRun) {
    // Each callback below leaves its own word here, so a failure names the one that ran after the
    // removal.
    std::vector<std::string> ran;
    auto dot = stage->newRect(nullptr, 10, 10);  // outside the object's group: it outlives the object
    kit.after(100, [&] { ran.push_back("timer"); });
    kit.every(100, [&](int) { ran.push_back("every"); });
    kit.everyFrame([&](int64_t) { ran.push_back("frame"); });
    engine::TransitionOptions fade;
    fade.timeMs = 200;
    fade.onComplete = [&] { ran.push_back("transition"); };
    kit.transition(dot.lock(), {{engine::TweenProperty::Alpha, 0}}, fade);
    // bound() wraps a callback for an answer that may arrive late. The wrapper itself stays
    // callable after the kit has ended, it just no longer reaches the callback.
    auto answer = kit.bound([&](const nlohmann::json&) { ran.push_back("answer"); });

    kit.remove();
    // 1000 ms is well past the 100 ms timers and the 200 ms transition, so anything still pending
    // would have run by now.
    advance(1000);
    answer(nlohmann::json::object());
    // The message is evaluated only when the check fails, so front() is not called on the empty
    // list.
    EXPECT_TRUE(ran.empty()) << ran.front();
    EXPECT_DOUBLE_EQ(dot->alpha, 1);  // the transition stopped where it was
    // Nothing new binds to an ended object either.
    kit.after(10, [&] { ran.push_back("late"); });
    advance(100);
    EXPECT_TRUE(ran.empty());
}

// --- controls -------------------------------------------------------------------------------------

TEST_F(GameDesignClassTest, CheckboxTogglesOnReleaseAfterTheClickAndGivesBackACancelledTouch) {
    std::vector<std::string> calls;
    // The click sound and the release handler write to the same list, which makes their order
    // visible: the sound comes first.
    ports.playSound = [&](const std::string& name) { calls.push_back(name); };
    CheckboxOptions options{.x = 100, .y = 100};
    options.onRelease = [&](const engine::TouchEvent& event) {
        // The handler reads the state from the event's target. It sees "on" at the first release,
        // so the box has to flip before the handler is called.
        calls.push_back(static_cast<Checkbox*>(event.target)->isOn ? "on" : "off");
    };
    auto box = kit.createCheckbox(options);
    EXPECT_EQ(options.type, "");
    // The default width is 5 % of the screen width, here 32, although a frame of the picture is 64
    // wide.
    EXPECT_NEAR(box->contentBounds().width(), 640 * 0.05, 1e-9);
    EXPECT_EQ(box->sequence(), "off");

    touch("began", 100, 100);
    touch("ended", 100, 100);
    EXPECT_THAT(calls, ElementsAre("buttonClick", "on"));
    EXPECT_EQ(box->sequence(), "on");

    // The box is on at this point. A cancelled touch must neither flip it nor keep the focus of
    // touch 0, or later touches would still be sent to the box.
    touch("began", 100, 100);
    touch("cancelled", 100, 100);
    EXPECT_TRUE(box->isOn);
    EXPECT_FALSE(stage->input().focus(0).alive());
}

TEST_F(GameDesignClassTest, SwitchAndSliderComeFromTheWidgetSet) {
    auto toggle = kit.createSwitch({.x = 100, .y = 100, .isOn = true});
    ASSERT_TRUE(toggle);
    EXPECT_TRUE(toggle->isOn());

    int heard = 0;
    auto slider = kit.createSlider({.x = 320,
                                    .y = 400,
                                    .orientation = "horizontal",
                                    .width = 300,
                                    .value = 30,
                                    .listener = [&](const engine::SliderEvent&) { ++heard; }});
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->value(), 30);
    // A press at the slider's own position is enough to reach the listener; no move or release is
    // needed.
    touch("began", 320, 400);
    EXPECT_GT(heard, 0);
}

TEST_F(GameDesignClassTest, ButtonLabelFollowsNeedLabelAndScalesWithThePicture) {
    // Asking for a label without giving a title yields an empty one. With neither given, as in the
    // next button, the label reads "Default".
    EXPECT_EQ(kit.createButton({.defaultFile = "images/windowInterface/backButton.png", .needLabel = true})->getLabel(),
              "");
    ButtonOptions plain{.defaultFile = "images/windowInterface/backButton.png"};
    auto button = kit.createButton(plain);
    EXPECT_EQ(button->getLabel(), "Default");
    EXPECT_EQ(plain.fontSize, 35);

    // The target width is 640 × 0.328 = 209.92 and a frame is 210 wide, so the factor is about
    // 0.9996. The font size stays 35 because the scale sits on the button as a whole.
    ButtonOptions scaled{.scale = 640 * 0.328,
                         .scaleType = "x",
                         .sheet = stage->newImageSheet("images/buttons/buttonSheet1.png", 210, 48, 2),
                         .defaultFrame = 1,
                         .title = "Go"};
    auto big = kit.createButton(scaled);
    EXPECT_NEAR(big->contentBounds().width(), 640 * 0.328, 1e-6);
    EXPECT_DOUBLE_EQ(big->_label->fontSize(), 35);
    EXPECT_NEAR(big->xScale, 640 * 0.328 / 210, 1e-9);  // the label grows with the picture

    // The rule measures the button as built: a label wider than the picture narrows the picture.
    auto narrowed = kit.createButton({.scale = 200,
                                      .scaleType = "x",
                                      .sheet = scaled.sheet,
                                      .defaultFrame = 1,
                                      .title = "A label far wider than its picture"});
    // The bounds of the whole button, label included, come to 200. The picture alone therefore
    // ends up below 200.
    EXPECT_NEAR(narrowed->contentBounds().width(), 200, 1e-6);
    EXPECT_LT(narrowed->_view->contentBounds().width(), 200);
}

TEST_F(GameDesignClassTest, EnableGreysThePriceGroupAndGivesItTheLabelColourBack) {
    auto button = kit.createButton({.defaultFile = "images/windowInterface/backButton.png"});
    button->createPriceGroup({});
    ASSERT_TRUE(button->priceTitle);
    // Until a price is set the title holds a single space, not an empty text.
    EXPECT_EQ(button->priceTitle->text(), " ");
    EXPECT_NEAR(button->priceImage->contentBounds().width(), 640 * 0.068, 1e-9);
    // A fresh price title is black. This matters below, since enabling the button does not return
    // to this black.
    EXPECT_EQ(button->priceTitle->fill, (engine::Color{0, 0, 0, 1}));
    button->changePriceGroup({.price = "150"});
    EXPECT_EQ(button->priceTitle->text(), "150");

    // Disabling greys the price picture and the price title together and records the state in
    // `_isEnabled`.
    button->enable(false);
    EXPECT_EQ(button->priceImage->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_EQ(button->priceTitle->fill, (engine::Color{0.5, 0.5, 0.5, 1}));
    EXPECT_FALSE(button->_isEnabled);
    button->enable(true);
    // After enabling, the title is white, the label's colour, and not the black it was created
    // with.
    EXPECT_EQ(button->priceTitle->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(button->priceImage->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(button->_isEnabled);

    // A button without a price group ignores the change. The empty `errors` shows that this is not
    // reported either.
    kit.createButton({.defaultFile = "images/windowInterface/backButton.png"})->changePriceGroup({.price = "5"});
    EXPECT_TRUE(errors.empty());
}

TEST_F(GameDesignClassTest, InputSizesByPlatformAndTheMirrorSitsWhereTheFieldWas) {
    InputOptions desktop;
    auto field = kit.createInput(desktop).textField();
    ASSERT_TRUE(field);
    EXPECT_EQ(desktop.width, 200);
    EXPECT_EQ(desktop.height, 50);
    EXPECT_EQ(desktop.fontSize, 18);

    // The default height and font size depend on the device name: 60 and 14 here against 50 and 18
    // above. It is set back to "win" before the mirrored field is built.
    config_data._DEVICE = "android";
    InputOptions android;
    kit.createInput(android);
    EXPECT_EQ(android.height, 60);
    EXPECT_EQ(android.fontSize, 14);
    config_data._DEVICE = "win";

    InputOptions mirrored{.x = 320, .y = 500, .width = 300, .retranslator = true, .placeholder = "Name"};
    auto input = kit.createInput(mirrored);
    ASSERT_TRUE(input.retranslator);
    // The real field is moved a full screen height above the top edge, out of sight, while the
    // mirror stands at the requested 320, 500. The field's handle is also written into the record.
    EXPECT_DOUBLE_EQ(input.field->y, -1136);
    EXPECT_TRUE(mirrored.input == input.field);
    EXPECT_EQ(input.retranslator->placeholder->text(), "Name");
    EXPECT_NEAR(input.retranslator->bgBack->contentBounds().width(), 300, 1e-9);
    // The front plate is 2 lower than the default height of 640 × 0.0875 = 56, so it measures 54
    // and leaves a rim of the back plate showing.
    EXPECT_NEAR(input.retranslator->bgFront->contentBounds().height(), 640 * 0.0875 - 2, 1e-9);
}

TEST_F(GameDesignClassTest, MirrorTapEditsShowsTheEndOfLongTextsAndMasksSecureOnes) {
    auto input = kit.createInput({.x = 320, .y = 500, .width = 120, .retranslator = true, .placeholder = "Name"});
    auto& mirror = *input.retranslator;
    // The tap lands on the mirror, yet the keyboard focus has to go to the hidden field, which
    // receives the typing.
    stage->input().tap(320, 500);
    EXPECT_TRUE(mirror.flag);
    EXPECT_FALSE(mirror.placeholder->isVisible);
    EXPECT_TRUE(mirror.blinkStripe->isVisible);
    EXPECT_EQ(keyboard.focused(), input.textField().get());
    advance(500);
    EXPECT_FALSE(mirror.blinkStripe->isVisible);  // blinking
    // The transition is kept to show that a second tap does not start another blink on top of the
    // running one.
    const auto blink = mirror.blinkTransition;
    mirror.tap();
    EXPECT_EQ(mirror.blinkTransition, blink);  // a second tap changes nothing

    const std::string longText = "Привет, это очень длинный текст для поля";
    mirror.setText(longText);
    EXPECT_EQ(mirror.allText, longText);
    const std::string shown = mirror.txt->text();
    // Sizes are in bytes and a Cyrillic letter takes two in UTF-8. Comparing the tail byte for
    // byte also shows that no letter was cut in half.
    EXPECT_LT(shown.size(), longText.size());
    EXPECT_EQ(longText.substr(longText.size() - shown.size()), shown);
    // The text has 118 of the 120 units, as the mirror keeps 2 free. The stripe then stands
    // directly behind the last visible letter.
    EXPECT_LE(mirror.txt->width(), 120 - 2);
    EXPECT_NEAR(mirror.blinkStripe->x, mirror.txt->x + mirror.txt->width(), 1e-9);

    // With an empty text, hide() brings the placeholder back. The password further down still
    // holds text, so there it must stay hidden.
    mirror.setText("");
    mirror.hide();
    EXPECT_FALSE(mirror.flag);
    EXPECT_TRUE(mirror.placeholder->isVisible);
    EXPECT_FALSE(mirror.blinkStripe->isVisible);

    auto password = kit.createInput({.x = 320, .y = 700, .retranslator = true, .isSecure = true});
    password.retranslator->setText("abc");
    // One mask character is shown for each of the three letters.
    EXPECT_EQ(password.retranslator->txt->text(), "\u2022\u2022\u2022");
    password.retranslator->hide();
    EXPECT_FALSE(password.retranslator->placeholder->isVisible);
}

// The mirror shows the longest end of the text that fits its box, as cutting one character after
// another off the front until the rest fits would leave it.
TEST_F(GameDesignClassTest, TheMirrorShowsTheSameEndOfAnyTextAsCuttingItCharacterByCharacter) {
    // `width` is the width of the input, of which the text may use 2 less. `secure` turns masking
    // on.
    struct Case {
        const char* name;
        std::string text;
        double width;
        bool secure = false;
    };
    // A phrase of 16 characters repeated 40 times gives 640 characters, far more than the box can
    // show.
    const std::string many = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "Ёж съел 12 щей; ";
        return text;
    }();
    // In the box 12 wide only 10 units remain for text, so not even one W fits and the result is
    // empty. The literal with stray bytes is split because a hex escape would otherwise swallow
    // the following a, b, c and so on as further digits.
    const Case cases[] = {
        {"empty", "", 120},
        {"short ASCII", "Hi", 120},
        {"ASCII sentence", "The quick brown fox jumps over the lazy dog", 120},
        {"Cyrillic", "Привет, это очень длинный текст для поля", 120},
        {"Cyrillic, wide box", "Съешь же ещё этих мягких французских булок, да выпей чаю", 400},
        {"wide glyphs", "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 150},
        {"narrow glyphs", "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 90},
        {"wide and narrow", "iWiWiWiWiWiWllMMllMMll.,;:WW", 110},
        {"kerning pairs", "AVAVAVAVAVAV To Ty Ta Yo LT AWAY VAVA", 130},
        {"outside the font", "Ура 🎉🙂🎉 ok 🙂🎉🙂 漢字漢字漢字", 120},
        {"spaces", "a                                          b", 100},
        {"no glyph fits", "WWW", 12},
        {"stray bytes", "\x80\xBF" "ab\xFF" "cdefghijklmnopqrstuvwxyz\xC0" " end", 80},
        {"long line", many, 300},
        {"secure", "пароль-пароль-пароль-пароль-пароль", 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto input = kit.createInput({.x = 320, .y = 500, .width = c.width, .retranslator = true, .isSecure = c.secure});
        ASSERT_TRUE(input.retranslator);
        auto& mirror = *input.retranslator;
        // Same font and size as the mirror's own text, since widths could not be compared
        // otherwise.
        auto reference = stage->newText(nullptr, {"", mirror.txt->font(), mirror.txt->fontSize()});
        std::string shown;
        // One mask per character, 34 for the secure row. Rows that are not secure add empty
        // strings, and `shown` is not used for them.
        for (size_t i = 0, n = string::length(c.text); i < n; ++i) shown += c.secure ? Retranslator::kMaskCharacter : "";
        reference->setText(c.secure ? shown : c.text);
        // This is the slow but obvious way to the expected result. The check for an empty text
        // ends the loop when no glyph fits.
        while (!reference->text().empty() && reference->width() > c.width - 2)
            reference->setText(string::cut(reference->text(), 1, true));

        mirror.setText(c.text);
        EXPECT_EQ(mirror.txt->text(), reference->text());
        // Cutting concerns the display alone: the full text is kept, unmasked in the secure row
        // too.
        EXPECT_EQ(mirror.allText, c.text);
        EXPECT_NEAR(mirror.blinkStripe->x, mirror.txt->x + mirror.txt->width(), 1e-9);
        // The reference belongs to no kit group, so it is taken off the stage by hand before the
        // next row.
        reference->removeSelf();
    }
}

}  // namespace
}  // namespace client::testing
