/*
 * Drives a ButtonWidget through simulated touches and checks which phases its listener receives,
 * which picture and label colour show, and when the button lets go of its touch focus and image
 * sheet. Most tests build a sheet button with makeButton, send touches in order and compare the
 * phases recorded by the fixture's listener. That record grows over the whole test, so a test that
 * checks a second gesture clears it first. The remaining tests cover label placement, buttons made
 * of two image files, and the errors for incomplete options.
 */
#include "client/uikit/ButtonWidget.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

class ButtonWidgetTest : public KitFixture {
protected:
    // A 210 × 48 sheet button whose picture spans (100, 100)–(310, 148).
    engine::Handle<ButtonWidget> makeButton(const std::function<void(ButtonWidgetOptions&)>& adjust = {}) {
        // Two frames side by side in the sheet, numbered from 1: frame 1 starts at x 0 and frame 2
        // at x 210.
        sheet = stage->newImageSheet("images/buttons/buttonSheet1.png",
                                     std::vector<engine::SheetFrame>{{0, 462, 210, 48}, {210, 462, 210, 48}});
        ButtonWidgetOptions options{.sheet = sheet,
                                    .defaultFrame = 1,
                                    .overFrame = 2,
                                    .label = "Go",
                                    .labelColor = LabelColor{.normal = {1, 1, 1, 1}, .over = engine::Color{0, 0, 0, 0.5}},
                                    .fontSize = 20};
        // adjust runs before the listener is set, so an onEvent it assigns would be replaced. A
        // test that wants its own reaction sets the fixture's onEvent, which is looked up at each
        // event and so may be set after the button is made.
        if (adjust) adjust(options);
        options.onEvent = [this](const engine::TouchEvent& event) {
            phases.push_back(engine::toString(event.phase));
            if (onEvent) onEvent(event);
        };
        auto button = newButton(options);
        button->x = 100;
        button->y = 100;
        return button;
    }
    // Valid only for sheet buttons, whose single image changes frame; a button of two files swaps
    // two objects instead.
    int shownFrame(const engine::Handle<ButtonWidget>& button) { return button->_view.as<engine::Image>()->frame(); }

    // The fixture's own share of the sheet, which keeps it alive until a test resets it.
    std::shared_ptr<engine::ImageSheet> sheet;
    std::vector<std::string> phases;
    std::function<void(const engine::TouchEvent&)> onEvent;
};

TEST_F(ButtonWidgetTest, PressAndReleaseInsideShowsThePressedLookThenActs) {
    auto button = makeButton();
    touch("began", 200, 120);
    EXPECT_EQ(shownFrame(button), 2);
    EXPECT_EQ(button->_getState(), "over");
    EXPECT_DOUBLE_EQ(button->_label->fill.a, 0.5);
    touch("ended", 200, 120);
    EXPECT_THAT(phases, ElementsAre("began", "ended"));
    EXPECT_EQ(shownFrame(button), 1);
    EXPECT_EQ(button->_label->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(button->_isFocus);
}

// Holding the button through a shared_ptr keeps it from being destroyed, so the sheet can only
// expire because removeSelf drops it. The fixture's share goes first, and the check before the
// removal shows that the button still holds one.
TEST_F(ButtonWidgetTest, ARemovedSheetButtonLetsGoOfItsSheetThoughSomeoneStillHoldsTheButton) {
    auto button = makeButton();
    const std::shared_ptr<ButtonWidget> kept = button.lock();
    std::weak_ptr<engine::ImageSheet> watched = sheet;
    sheet.reset();
    ASSERT_FALSE(watched.expired());
    kept->removeSelf();
    EXPECT_TRUE(watched.expired());
}

TEST_F(ButtonWidgetTest, ReleaseOutsideArrivesCancelledAndSlidingBackInRestoresThePress) {
    auto button = makeButton();
    touch("began", 200, 120);
    // y 400 is below the picture, which ends at 148, so the look goes back to frame 1 while the
    // finger is still down. Lifting there reaches the listener as cancelled, not ended.
    touch("moved", 200, 400);
    EXPECT_EQ(shownFrame(button), 1);
    touch("ended", 200, 400);
    EXPECT_THAT(phases, ElementsAre("began", "moved", "cancelled"));

    phases.clear();
    touch("began", 200, 120);
    // x 400 is past the right edge at 310. Coming back to (210, 125) before the lift shows frame 2
    // again, and the gesture finishes with ended.
    touch("moved", 400, 120);
    touch("moved", 210, 125);
    EXPECT_EQ(shownFrame(button), 2);
    touch("ended", 210, 125);
    EXPECT_THAT(phases, ElementsAre("began", "moved", "moved", "ended"));
}

// The listener can't tell press, move and lift apart while the button is disabled, since all three
// arrive as began.
TEST_F(ButtonWidgetTest, DisabledButtonPassesEveryPhaseAsBeganAndKeepsItsLook) {
    auto button = makeButton();
    button->setEnabled(false);
    touch("began", 200, 120);
    touch("moved", 220, 120);
    touch("ended", 220, 120);
    EXPECT_THAT(phases, ElementsAre("began", "began", "began"));
    EXPECT_EQ(shownFrame(button), 1);

    button->setEnabled(true);
    phases.clear();
    touch("began", 200, 120);
    touch("ended", 200, 120);
    EXPECT_THAT(phases, ElementsAre("began", "ended"));
}

// The button is disabled from inside its own began, after the press has taken the touch focus. The
// lift is then reported as began, yet it must still clear the focus, or later touches would keep
// going to this button.
TEST_F(ButtonWidgetTest, DisabledWhileHeldReleasesTheTouchOnLift) {
    auto button = makeButton();
    onEvent = [&](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::began) button->setEnabled(false);
    };
    touch("began", 200, 120);
    EXPECT_TRUE(stage->input().focus(0).alive());
    touch("ended", 200, 120);
    EXPECT_THAT(phases, ElementsAre("began", "began"));
    EXPECT_FALSE(stage->input().focus(0).alive());
    EXPECT_FALSE(button->_isFocus);

    // Another control takes the next touch.
    auto other = stage->newRect(nullptr, 100, 100);
    other->x = 500;
    other->y = 500;
    int otherTouches = 0;
    // Counts the touch and returns true in one expression, as the count is above 0 from the first
    // call.
    other->addTouchListener([&](const engine::TouchEvent&) { return ++otherTouches > 0; });
    touch("began", 500, 500);
    EXPECT_EQ(otherTouches, 1);
}

// The press at (600, 600) misses the button, so no began is recorded and the lift over it is the
// only phase delivered.
TEST_F(ButtonWidgetTest, TouchThatBeganElsewhereAndEndsOverTheButtonDeliversEnded) {
    makeButton();
    touch("began", 600, 600);
    touch("ended", 200, 120);
    EXPECT_THAT(phases, ElementsAre("ended"));
}

TEST_F(ButtonWidgetTest, LabelIsPlacedOnThePictureByItsAlignment) {
    auto centred = makeButton();
    centred->setLabel("A much longer label");
    // The middle of the 210 × 48 picture, relative to the button: 210 / 2 = 105 and 48 / 2 = 24. A
    // longer text leaves it there.
    EXPECT_DOUBLE_EQ(centred->_label->x, 105);
    EXPECT_DOUBLE_EQ(centred->_label->y, 24);
    EXPECT_EQ(centred->getLabel(), "A much longer label");

    // labelAlignText moves the text within its 180 wide box, while the box itself stays centred at
    // 105. The offset lowers it from 24 to 27.
    auto boxed = makeButton([](ButtonWidgetOptions& o) {
        o.labelWidth = 180;
        o.labelAlignText = "left";
        o.labelYOffset = 3;
    });
    EXPECT_DOUBLE_EQ(boxed->_label->width(), 180);
    EXPECT_DOUBLE_EQ(boxed->_label->x, 105);
    EXPECT_DOUBLE_EQ(boxed->_label->y, 27);
    EXPECT_EQ(boxed->_label->align(), engine::TextAlign::Left);

    auto left = makeButton([](ButtonWidgetOptions& o) {
        o.labelAlign = "left";
        o.labelWidth = 50;
        o.labelXOffset = 2;
    });
    // labelAlign moves the box itself: a margin of 10, half the width of 50 because x is the
    // label's centre, and the offset of 2, giving 37.
    EXPECT_DOUBLE_EQ(left->_label->x, 10 + 25 + 2);
}

TEST_F(ButtonWidgetTest, TwoImageButtonSwapsItsPictures) {
    ButtonWidgetOptions options{.defaultFile = "images/windowInterface/backButton.png",
                                .overFile = "images/windowInterface/backButton_pressed.png",
                                .width = 100,
                                .height = 40,
                                .labelColor = LabelColor{.normal = {0, 0, 0, 1}}};
    auto button = newButton(options);
    EXPECT_DOUBLE_EQ(button->_view->width(), 100);
    // No over colour was given, so the normal one stands in for it.
    EXPECT_EQ(button->_labelColor.over, button->_labelColor.normal);
    touch("began", 50, 20);
    EXPECT_FALSE(button->_view->isVisible);
    EXPECT_TRUE(button->_over->isVisible);
    // A cancelled touch must bring the normal picture back just as a lift does.
    touch("cancelled", 50, 20);
    EXPECT_TRUE(button->_view->isVisible);
    EXPECT_FALSE(button->_over->isVisible);
}

TEST_F(ButtonWidgetTest, MissingDefinitionsFailNamingThem) {
    // Returns the error's text, or an empty string when the button is made without one, which then
    // fails the HasSubstr checks. The options come by value so that a sheet can be added to them
    // here.
    auto failure = [&](ButtonWidgetOptions options, bool withSheet) -> std::string {
        if (withSheet) options.sheet = stage->newImageSheet("images/buttons/buttonSheet1.png", 10, 10, 2);
        try {
            newButton(options);
        } catch (const std::exception& error) {
            return error.what();
        }
        return "";
    };
    const LabelColor colours{.normal = {1, 1, 1, 1}};
    // Each call leaves out one needed option, and the message has to name it.
    EXPECT_THAT(failure({.overFrame = 2, .labelColor = colours}, true), ::testing::HasSubstr("defaultFrame"));
    EXPECT_THAT(failure({.defaultFrame = 1, .labelColor = colours}, false), ::testing::HasSubstr("sheet"));
    EXPECT_THAT(failure({.overFile = "b.png", .labelColor = colours}, false), ::testing::HasSubstr("defaultFile"));
    EXPECT_THAT(failure({.defaultFrame = 1}, true), ::testing::HasSubstr("labelColor"));
}

}  // namespace
}  // namespace client::testing
