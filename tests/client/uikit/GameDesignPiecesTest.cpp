/*
 * Checks the larger pieces the kit assembles: window frame, layered panel, backgrounds, counter,
 * popup and nine-slice button. Positions are compared as shares of the 640 wide screen. Calls that
 * leave the kit, such as sounds, menus and popups, are caught by replacing functions in `ports`,
 * and the order in which they are logged is part of what is checked.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "client/uikit/GameDesignClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GameDesignPiecesTest : public KitFixture {
protected:
    GameDesignClass kit;
    // One log for port calls and the test's own functions, so that their order relative to each
    // other can be compared.
    std::vector<std::string> calls;

    // Call this before the first touch: it replaces the sound port and both menu ports with
    // functions that just log their name.
    void recordMenus() {
        ports.playSound = [this](const std::string& name) { calls.push_back(name); };
        ports.closeMenu = [this] { calls.push_back("closeMenu"); };
        ports.closeUniqueMenu = [this] { calls.push_back("closeUniqueMenu"); };
    }
};

TEST_F(GameDesignPiecesTest, WindowFrameButtonsRemoveItThenRunTheirFunctions) {
    recordMenus();
    // The frame is opened twice, once for each button, because either button removes it. The
    // functions reach the log through the fixture and not through a local of this lambda, so they
    // remain valid after it returns.
    auto open = [&] {
        WindowInterfaceOptions options{.closeFunction = [&] { calls.push_back("closeFunction"); },
                                       .removeFunction = [&] { calls.push_back("removeFunction"); }};
        auto frame = kit.createWindowInterface(options);
        EXPECT_EQ(options.headerTitle, "Title");
        return frame;
    };
    auto frame = open();
    ASSERT_TRUE(frame->backButton);
    const engine::Bounds back = frame->backButton->contentBounds();
    EXPECT_NEAR(back.width(), 640 * 0.191, 1e-6);
    EXPECT_NEAR(back.yMin, 0, 1e-6);
    // The centres are about 61 for the back button and 579 for the close button, the same distance
    // from either side. The touches at x 60 and x 580 below rely on this.
    EXPECT_NEAR((back.xMin + back.xMax) / 2, 640 * 0.0953, 1e-6);
    EXPECT_NEAR((frame->closeButton->contentBounds().xMin + frame->closeButton->contentBounds().xMax) / 2, 640 * 0.9047,
                1e-6);

    touch("began", 320, 600);  // no content there: the frame still takes it
    touch("ended", 320, 600);
    EXPECT_TRUE(calls.empty());

    touch("began", 60, 40);
    touch("ended", 60, 40);
    EXPECT_FALSE(frame.alive());
    // Going back runs `closeFunction` alone; neither menu port is called.
    EXPECT_THAT(calls, ElementsAre("buttonClick", "closeFunction"));

    calls.clear();
    frame = open();
    touch("began", 580, 40);
    touch("ended", 580, 40);
    EXPECT_FALSE(frame.alive());
    // The close button closes both kinds of menu through the ports first and runs `removeFunction`
    // last.
    EXPECT_THAT(calls, ElementsAre("buttonClick", "closeMenu", "closeUniqueMenu", "removeFunction"));
}

TEST_F(GameDesignPiecesTest, BlueDivLayersAndTheirSwitches) {
    BlueDivOptions options;
    auto div = kit.createBlueDiv(options);
    // 640 × 0.528 = 337.92, so the default height is rounded to 338. Whole heights are also what
    // the record gets back.
    const double height = std::round(640 * 0.528);
    EXPECT_EQ(options.height, height);
    const engine::Bounds light = div->firstBackgroundTop->contentBounds();
    EXPECT_NEAR(light.width(), 640, 1e-9);
    EXPECT_NEAR(div->firstBackgroundBottom->contentBounds().yMax, height, 1e-9);
    const engine::Bounds darkTop = div->secondBackgroundTop->contentBounds();
    // The dark layer is inset by 640 × 0.008 = 5.12 on the left and at the top, and its lower edge
    // lies at 338 − 5.12 = 332.88.
    EXPECT_NEAR(darkTop.xMin, 640 * 0.008, 1e-9);
    EXPECT_NEAR(darkTop.yMin, 640 * 0.008, 1e-9);
    EXPECT_NEAR(div->secondBackgroundBottom->contentBounds().yMax, height - 640 * 0.008, 1e-9);

    div->hideBackGround(2);
    EXPECT_DOUBLE_EQ(div->secondBackgroundCenter->alpha, 0);
    EXPECT_DOUBLE_EQ(div->firstBackgroundCenter->alpha, 1);
    // There are two layers, so the number 3 matches none and the first layer stays visible.
    div->hideBackGround(3);
    EXPECT_DOUBLE_EQ(div->firstBackgroundTop->alpha, 1);

    // 100.4 is rounded to 100. The second layer is built with alpha 0, and showBackGround(2) must
    // still bring it to 1.
    BlueDivOptions faint{.height = 100.4, .secondAlpha = 0};
    auto faded = kit.createBlueDiv(faint);
    EXPECT_EQ(faint.height, 100);
    EXPECT_NEAR(faded->firstBackgroundBottom->contentBounds().yMax, 100, 1e-9);
    faded->showBackGround(2);
    EXPECT_DOUBLE_EQ(faded->secondBackgroundBottom->alpha, 1);
    EXPECT_TRUE(faded->contentGroup);
}

TEST_F(GameDesignPiecesTest, BackgroundsCoverTheScreenBelowTheHeader) {
    auto background = kit.createBackground({});
    const engine::Bounds box = background->contentBounds();
    // The background starts 77.44 below the top, which leaves room for the header, and runs to the
    // lower edge.
    EXPECT_NEAR(box.yMin, 640 * 0.121, 1e-9);
    EXPECT_NEAR(box.yMax, 1136, 1e-9);
    EXPECT_NEAR(box.width(), 640, 1e-9);

    // With anchor_y 1 the given y is the lower edge, so a border 40 high covers 860 to 900.
    auto border = kit.createBorderBackground({.y = 900, .anchor_y = 1, .type = "top"});
    EXPECT_NEAR(border->contentBounds().yMax, 900, 1e-9);
    EXPECT_NEAR(border->contentBounds().height(), 40, 1e-9);

    // The type becomes part of a picture path, so a bad one is refused by createImage, which is
    // where the error comes from.
    EXPECT_FALSE(kit.createBorderBackground({.type = "../../secret"}));
    EXPECT_THAT(errors, ElementsAre(HasSubstr("GameDesignClass:createImage")));
}

TEST_F(GameDesignPiecesTest, CounterShowsAndReadsItsValue) {
    auto counter = kit.createCounter();
    EXPECT_EQ(counter->counterValue->text(), "0");
    counter->setValue(5);
    EXPECT_EQ(counter->counterValue->text(), "5");
    EXPECT_EQ(counter->getValue(), 5);
    counter->setValue("many");
    // setValue takes any text, but getValue returns a value only when the text reads as a number.
    EXPECT_FALSE(counter->getValue().has_value());
    EXPECT_EQ(kit.createCounter({.value = 12})->counterValue->text(), "12");
}

TEST_F(GameDesignPiecesTest, PopupsForUnofferedFeatures) {
    std::vector<nlohmann::json> popups;
    ports.openPopup = [&](const std::string& title, const std::string& stencil, const nlohmann::json& data,
                          std::function<void()>) {
        // The record is built as a JSON object, so the checks can look fields up by name.
        popups.push_back({{"title", title}, {"stencil", stencil}, {"data", data}});
    };
    kit.inDevelopingPopup();
    // at() throws if no popup was opened, which fails the test instead of reading past the list.
    EXPECT_EQ(popups.at(0)["title"], "inDeveloping");
    EXPECT_EQ(popups.at(0)["data"]["question"], "inDevelopingQuestion");
    kit.inDevelopingPopup({.question = "casinoTempText"});
    EXPECT_EQ(popups.at(1)["data"]["question"], "casinoTempText");
}

TEST_F(GameDesignPiecesTest, BluePanelIsANineSliceButtonOfTheChosenSheet) {
    std::vector<std::string> phases;
    // xScale and yScale are the wanted width and height here, not factors: the panel comes out 640
    // wide.
    auto panel = kit.createBluePanel({.x = 320,
                                      .y = 200,
                                      .xScale = 640,
                                      .yScale = 80,
                                      .onEvent = [&](const engine::TouchEvent& event) { phases.push_back(engine::toString(event.phase)); }});
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->contentBounds().width(), 640, 1e-9);
    EXPECT_EQ(panel->piece(0)->frame(), 1);
    // Pieces count from 0 and frames from 1. The normal state uses frames 1 to 9 and the pressed
    // one 10 to 18, so the last pressed piece is 8 + 9 + 1 = 18.
    EXPECT_EQ(panel->piece(8, true)->frame(), 18);
    touch("began", 320, 200);
    touch("ended", 320, 200);
    EXPECT_THAT(phases, ElementsAre("began", "ended"));
}

}  // namespace
}  // namespace client::testing
