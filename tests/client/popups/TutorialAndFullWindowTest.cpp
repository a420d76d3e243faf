/*
 * Tests two kinds of window by tapping them: the tutorial's speech, which may be left only through
 * its continue button, and the full window, which lies over the popups. Taps go to screen
 * positions where it matters what lies on top or is hidden, and by name elsewhere.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"
#include "client/popups/DefaultFullWindowPopupClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TutorialAndFullWindowTest : public StencilFixture {};

TEST_F(TutorialAndFullWindowTest, SpeechLeavesOnlyByContinueWhichRunsThePhaseActionFirst) {
    // One text of a few letters and one with a single word of 600 letters, to try both ends of the
    // frame's height.
    for (const std::string& text : std::vector<std::string>{"Short.", std::string(600, 'w') + " end"}) {
        std::vector<std::string> ran;
        PopupOptions options;
        options.mainTitle = "tutorialTitle1";
        options.question = text;
        options.stencil = "t";
        options.bgAlpha = 0;
        // Declared before the lambda, which holds it by reference and reads it only when the popup
        // closes; by then open() has filled it.
        std::shared_ptr<PopupClass> popup;
        options.closeFunc = [&] { ran.push_back(popup->isOpen() ? "action while open" : "action after close"); };
        popup = open(std::move(options));
        ASSERT_TRUE(popup);
        // The king stands on the frame's bottom edge, however long the text.
        EXPECT_NEAR(popup->ui.tutorialHeroImage->contentBounds().yMax, popup->poupGroup()->contentBounds().yMax, 1.0);
        EXPECT_FALSE(popup->ui.closeButton->isVisible);
        // The hidden button still has bounds, so the tap lands where it would be and must do
        // nothing.
        const auto close = popup->ui.closeButton->contentBounds().centre();
        stage->input().tap(close.x, close.y);
        EXPECT_TRUE(popup->isOpen());
        ASSERT_TRUE(tapNamed("continue"));
        EXPECT_THAT(ran, ElementsAre("action while open"));
        EXPECT_FALSE(popup->isOpen());
    }
    EXPECT_THAT(errors, IsEmpty());
}

struct EmptyWindow : DefaultFullWindowPopupClass {
    void fillBody(const nlohmann::json& options) override {
        mainTitle = options.value("title", "");
        createHeader();
    }
};

// The popup is opened first and stays open throughout, so the test can tell which of the two a tap
// reaches.
TEST_F(TutorialAndFullWindowTest, FullWindowFillsTheScreenAboveThePopupsAndItsCloseButtonRemovesIt) {
    auto popup = openStencil("opm");
    auto window = DefaultFullWindowPopupClass::open<EmptyWindow>({{"title", "Levels"}});
    ASSERT_TRUE(window);
    const auto frame = window->ui.poupGroup->contentBounds();
    EXPECT_NEAR(frame.yMin, 0, 1e-6);
    EXPECT_NEAR(frame.yMax, kH, 1e-6);
    EXPECT_NEAR(frame.width(), kW, 1e-6);
    EXPECT_EQ(window->ui.mainTitle->text(), "Levels");
    EXPECT_NEAR(window->heightFromLine, kW * 0.129, 1e-9);
    // Above the popup: a tap on the popup's yes button lands on the window's dimmer.
    const auto yes = popup->interfaceButtons.at("1")->_view->contentBounds().centre();
    stage->input().tap(yes.x, yes.y);
    // No visit to the gold store means the popup's button did not get the tap.
    EXPECT_EQ(store->shows, 0);
    const auto close = window->ui.closeButton->contentBounds().centre();
    stage->input().tap(close.x, close.y);
    EXPECT_FALSE(window->isOpen());
    EXPECT_TRUE(popup->isOpen());
    // One click for two taps: the tap on the dimmer does not count as one.
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
