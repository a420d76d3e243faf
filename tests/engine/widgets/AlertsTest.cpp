/*
 * Shows alerts on a real Stage and answers them by injected taps or by press. The overlay lies
 * above the other screens and swallows touches while an alert is open; the topmost alert takes the
 * answer and then makes way for the one beneath.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/widgets/Alerts.h"

using namespace engine;

namespace {
struct AlertsFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop};
    Alerts alerts{stage};
    std::vector<int> answers;

    Input& input() { return stage.input(); }
};
}  // namespace

TEST_F(AlertsFixture, AButtonClosesItsAlertAndAnswersWithItsIndex) {
    int tapsBelow = 0;
    Handle<Rect> screen = stage.newRect(nullptr, stage.width(), stage.height());
    // Positioned by its centre, the rectangle covers the whole stage, so a tap at (5, 5) would
    // reach it.
    screen->x = stage.width() / 2, screen->y = stage.height() / 2;
    screen->addTapListener([&](const TapEvent&) { return ++tapsBelow, true; });

    alerts.show("Brenvale", "A message", {"OK", "Cancel"}, [&](int index) { answers.push_back(index); });
    // A screen made after the alert still lies beneath it once a frame has run.
    Handle<Group> later = stage.newGroup();
    loop.advance(clock, 40);
    EXPECT_EQ(stage.root().children().back().get(), &alerts.overlay());

    input().tap(5, 5);  // on the backdrop: swallowed
    EXPECT_EQ(tapsBelow, 0);
    // Buttons count from 1, so "Cancel" answers 2.
    EXPECT_TRUE(input().tapNamed("alertButton2"));
    EXPECT_EQ(answers, (std::vector<int>{2}));
    EXPECT_EQ(alerts.count(), 0u);
    input().tap(5, 5);
    EXPECT_EQ(tapsBelow, 1) << "a closed alert takes no more touches";
}

TEST_F(AlertsFixture, AlertsStackAndTheTopOneAnswersFirst) {
    // The added tens tell which alert answered: 23 is the third button of the second, 11 the first
    // button of the first.
    alerts.show("First", "", {}, [&](int index) { answers.push_back(10 + index); });
    const AlertId second =
        alerts.show("Second", "", {"A", "B", "C"}, [&](int index) { answers.push_back(20 + index); });
    // A button number beyond the three is refused and leaves the alert open.
    EXPECT_FALSE(alerts.press(4));
    EXPECT_TRUE(alerts.press(3));
    EXPECT_FALSE(alerts.isShown(second));
    const AlertId third = alerts.show("Third", "", {"A"}, [&](int index) { answers.push_back(30 + index); });
    alerts.cancel(third);                           // closed by code: no answer
    EXPECT_TRUE(input().tapNamed("alertButton1"));  // the default "OK" of the first
    EXPECT_EQ(answers, (std::vector<int>{23, 11}));
    // With no alert left, a press finds nothing to answer.
    EXPECT_FALSE(alerts.press(1));
}
