/*
 * Drives a scroll view with simulated touches and stepped time, then checks where its content
 * comes to rest and what its listener hears. makeView builds the view, inserts a column and lets
 * the delayed measurement run, which has to happen before a test relies on the content's height.
 * drag presses and moves but leaves the finger down, so a test can end the touch at once for a
 * flick or let time pass first for a held drag. Positions are read through contentY, which is 0 at
 * the top and negative further down the list.
 */
#include "client/uikit/ScrollView.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "client/uikit/ButtonWidget.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;

// A 400 × 600 area with its top-left corner at (100, 200), holding a column `contentHeight` tall.
class ScrollViewTest : public KitFixture {
protected:
    // The view is returned and also kept in `view`, which contentY reads. With the default column
    // the content rests between 0 and 600 - 2000 = -1400.
    engine::Handle<ScrollView> makeView(double contentHeight = 2000) {
        ScrollViewOptions options{.left = 100,
                                  .top = 200,
                                  .width = 400,
                                  .height = 600,
                                  .hideBackground = true,
                                  .horizontalScrollDisabled = true,
                                  .scrollBarOptions = ScrollBarOptions{.topFrame = 1, .middleFrame = 2, .bottomFrame = 3},
                                  .sheet = stage->newImageSheet("images/windowInterface/scrollBar.png", 20, 20, 3)};
        options.listener = [this](const ScrollEvent& event) {
            // The listener hears touches and limit reports alike, so they are sorted into two
            // lists here.
            if (event.limitReached)
                limits.push_back(event.direction);
            else
                directions.push_back(engine::toString(event.touch.phase) + ":" + event.direction);
        };
        view = newScrollView(options);
        auto column = stage->newRect(nullptr, 400, contentHeight);
        // With its anchor at the corner the column spans 0 to contentHeight in the content,
        // instead of being centred on the origin.
        column->anchorX = column->anchorY = 0;
        view->insert(column);
        advance(5);  // the measurement (1 ms) and the scroll bar (2 ms)
        return view;
    }
    double contentY() { return view->getContentPosition().y; }
    // A vertical drag from y0 to y1 in `steps` moves, one per frame.
    void drag(double y0, double y1, int steps, double x = 300) {
        // For drag(700, 600, 3) the moves come at about 666.7, 633.3 and 600. The time between
        // them is what gives the view a speed to measure.
        touch("began", x, y0);
        for (int i = 1; i <= steps; ++i) {
            advance(34);
            touch("moved", x, y0 + (y1 - y0) * i / steps);
        }
    }

    engine::Handle<ScrollView> view;
    std::vector<std::string> limits;
    std::vector<std::string> directions;  // "phase:direction" of each touch the listener heard
};

TEST_F(ScrollViewTest, QuickFlickGlidesWithFrictionAndAHeldDragStopsDead) {
    makeView();
    drag(700, 600, 3);
    touch("ended", 300, 600);
    const double released = contentY();
    // The content went up, so its speed is negative; one frame later it must have been multiplied
    // by the friction exactly once.
    const double velocity = view->velocity();
    EXPECT_LT(velocity, 0);
    EXPECT_TRUE(view->isGliding());
    advance(34);
    EXPECT_NEAR(view->velocity(), velocity * ScrollView::kFriction, 1e-9);
    advance(300);
    EXPECT_LT(contentY(), released - 50);

    view->scrollToPosition({0.0, -300.0, 0, {}});
    drag(700, 600, 3);
    advance(300);  // held past the stop threshold
    touch("ended", 300, 600);
    const double held = contentY();
    advance(500);
    EXPECT_DOUBLE_EQ(contentY(), held);
    EXPECT_TRUE(limits.empty());
}

TEST_F(ScrollViewTest, GlidePastTheEndSpringsBackAndReportsOneLimit) {
    makeView();
    // The end at -1400 is 50 units away, so the first of the four 50-unit moves reaches it and the
    // other three pull beyond. The limits are checked 200 ms and again 600 ms after the release,
    // to show that the spring back adds no second report.
    view->scrollToPosition({0.0, -1350.0, 0, {}});
    drag(700, 500, 4);
    touch("ended", 300, 500);
    advance(200);
    EXPECT_THAT(limits, ElementsAre("up"));
    advance(400);
    EXPECT_DOUBLE_EQ(contentY(), 600 - 2000);
    EXPECT_THAT(limits, ElementsAre("up"));
}

TEST_F(ScrollViewTest, ContentShorterThanTheAreaDragsAtHalfSpeedAndRestsAtTheTop) {
    makeView(300);
    view->setScrollHeight(300.0);
    advance(5);
    drag(500, 700, 10);
    // A full-speed drag would give 200, and counting the first 20-unit move in full would give 20
    // + 180 / 2 = 110. The bound excludes both, as short content is slowed from the first move on.
    EXPECT_GT(contentY(), 0);
    EXPECT_LT(contentY(), 110);
    touch("ended", 300, 700);
    advance(500);
    EXPECT_DOUBLE_EQ(contentY(), 0);
    EXPECT_THAT(limits, ElementsAre("down"));
}

TEST_F(ScrollViewTest, DragPastTheStartFollowsAtHalfSpeedAndSpringsBackIn400Ms) {
    makeView();
    drag(500, 600, 10);  // the first 10 units within the limits, the other 90 past the start
    EXPECT_DOUBLE_EQ(contentY(), 10 + 90 / 2.0);
    // The pause takes the drag's speed away, so no glide mixes with the way back. That is checked
    // 34, 334 and 468 ms after the release; a 400 ms return starting one frame late ends at about
    // 434 ms.
    advance(300);
    touch("ended", 300, 600);
    advance(34);
    EXPECT_GT(contentY(), 20);  // on its way back, which takes 400 ms from the next frame
    advance(300);
    EXPECT_GT(contentY(), 0);
    advance(134);
    EXPECT_DOUBLE_EQ(contentY(), 0);
}

TEST_F(ScrollViewTest, TapOnALongListNeitherMovesNorReportsALimit) {
    makeView();
    touch("began", 300, 500);
    advance(50);
    touch("ended", 300, 500);
    advance(500);
    EXPECT_DOUBLE_EQ(contentY(), 0);
    EXPECT_TRUE(limits.empty());
}

TEST_F(ScrollViewTest, ContentFollowsFromTheFirstMoveAndTheBarShowsFromTheLock) {
    makeView();
    ASSERT_TRUE(view->scrollBar());
    EXPECT_DOUBLE_EQ(view->scrollBar()->alpha, 0);
    EXPECT_NEAR(view->scrollBar()->contentBounds().width(), 640 * 0.015, 1e-9);
    EXPECT_NEAR(view->scrollBar()->length(), 600 * 100.0 / 2000, 1e-9);
    touch("began", 300, 700);
    // 8 units already move the content but don't show the bar; at 20 units the direction is locked
    // and the bar appears.
    touch("moved", 300, 692);
    EXPECT_DOUBLE_EQ(contentY(), -8);
    EXPECT_DOUBLE_EQ(view->scrollBar()->alpha, 0);
    touch("moved", 300, 680);
    EXPECT_DOUBLE_EQ(contentY(), -20);
    EXPECT_DOUBLE_EQ(view->scrollBar()->alpha, 1);
    touch("moved", 300, 690);
    touch("ended", 300, 690);
    EXPECT_THAT(directions, ElementsAre("began:", "moved:up", "moved:up", "moved:down", "ended:"));
    advance(2000);
    EXPECT_DOUBLE_EQ(view->scrollBar()->alpha, 0);  // faded once the content stopped
}

TEST_F(ScrollViewTest, ButtonInsideHandsADragOverAndActsOnAShortPress) {
    makeView();
    std::vector<std::string> phases;
    auto sheet = stage->newImageSheet("images/buttons/buttonSheet1.png", 210, 48, 2);
    ButtonWidgetOptions options{
        .sheet = sheet, .defaultFrame = 1, .overFrame = 2, .labelColor = LabelColor{.normal = {1, 1, 1, 1}}};
    options.onEvent = [&](const engine::TouchEvent& event) {
        // The view is asked first: once it takes the touch over, the button must not act on it as
        // well.
        if (view->handOverWhenDragged(event)) return;
        phases.push_back(engine::toString(event.phase));
    };
    auto button = newButton(options);
    view->insert(button);
    advance(5);
    // The button's picture spans (100, 200)–(310, 248) on the stage.
    touch("began", 200, 220);
    // 11 units hand the touch over, while the 9 units tried further down don't. The list counts
    // from the hand-over point, 150 - 209 = -59; counting from the press would give -70.
    touch("moved", 200, 209);
    EXPECT_EQ(button->_getState(), "default");
    touch("moved", 200, 150);
    touch("ended", 200, 150);
    EXPECT_THAT(phases, ElementsAre("began"));
    EXPECT_DOUBLE_EQ(contentY(), -59);  // the list follows the finger from the hand-over

    view->scrollToPosition({0.0, 0.0, 0, {}});
    phases.clear();
    touch("began", 200, 220);
    touch("moved", 200, 229);
    touch("ended", 200, 229);
    EXPECT_THAT(phases, ElementsAre("began", "moved", "ended"));
    EXPECT_DOUBLE_EQ(contentY(), 0);
}

TEST_F(ScrollViewTest, InsertDuringAGlideStopsItWhereItIs) {
    makeView();
    drag(700, 550, 3);
    touch("ended", 300, 550);
    advance(34);
    ASSERT_TRUE(view->isGliding());
    const double now = contentY();
    view->insert(stage->newRect(nullptr, 10, 10));
    advance(200);
    EXPECT_FALSE(view->isGliding());
    EXPECT_DOUBLE_EQ(contentY(), now);
}

TEST_F(ScrollViewTest, RemovingAnInsertedObjectShrinksTheContent) {
    makeView();
    auto extra = stage->newRect(nullptr, 400, 1000);
    extra->anchorX = extra->anchorY = 0;
    extra->y = 2000;
    view->insert(extra);
    advance(5);
    EXPECT_DOUBLE_EQ(view->scrollHeight(), 3000);
    // The object is removed directly, without a call to the view, which has to notice the change
    // and measure again.
    extra->removeSelf();
    advance(40);
    EXPECT_DOUBLE_EQ(view->scrollHeight(), 2000);
}

TEST_F(ScrollViewTest, LockingFreezesTheListButTheListenerStillHearsTouches) {
    int touches = 0;
    makeView();
    view->setIsLocked(true);
    EXPECT_FALSE(view->scrollBar());
    view->setIsLocked("yes");  // not a flag: ignored
    EXPECT_TRUE(view->isLocked());

    // Count the listener's touches from here on.
    auto counting = [&](const ScrollEvent& event) {
        if (!event.limitReached) ++touches;
    };
    ScrollViewOptions options{.width = 400,
                              .height = 600,
                              .verticalScrollDisabled = true,
                              .sheet = stage->newImageSheet("images/windowInterface/scrollBar.png", 20, 20, 3),
                              .listener = counting};
    view->removeSelf();
    view = newScrollView(options);
    view->insert(stage->newRect(nullptr, 400, 3000));
    view->setIsLocked(true);
    advance(5);
    drag(500, 300, 3);
    touch("ended", 300, 300);
    EXPECT_DOUBLE_EQ(contentY(), 0);
    // One press, three moves and one release.
    EXPECT_EQ(touches, 5);

    view->setIsLocked(false);  // enables vertical scrolling also on a view made without it
    advance(5);
    EXPECT_TRUE(view->scrollBar());
    drag(500, 300, 3);
    EXPECT_LT(contentY(), -100);
}

TEST_F(ScrollViewTest, ContentPositionRoundTripsThroughScrollToPosition) {
    makeView();
    drag(700, 400, 3);
    advance(300);
    touch("ended", 300, 400);
    advance(500);
    const engine::Point kept = view->getContentPosition();
    ASSERT_LT(kept.y, -100);
    view->scrollTo("top", {{}, {}, 0, {}});
    EXPECT_DOUBLE_EQ(contentY(), 0);
    bool done = false;
    view->scrollToPosition({kept.x, kept.y, 0, [&] { done = true; }});
    // With a time of 0 the callback has run before the call returns.
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(contentY(), kept.y);

    view->scrollTo("top", {{}, {}, 400, {}});
    advance(200);
    EXPECT_GT(contentY(), kept.y);
    advance(250);
    EXPECT_DOUBLE_EQ(contentY(), 0);
}

TEST_F(ScrollViewTest, OnAndroidSmallWanderingNeverStartsADrag) {
    config_data._DEVICE = "android";
    makeView();
    touch("began", 300, 500);
    // Up to 18 units from the press leave the content still, though without this device setting 8
    // units are enough to move it.
    for (double y : {505.0, 512.0, 518.0, 510.0}) touch("moved", 300, y);
    EXPECT_DOUBLE_EQ(contentY(), 0);
    touch("moved", 300, 470);  // out of the square: the drag goes on from the last restart (510)
    touch("moved", 300, 460);
    // 460 - 510 = -50; counting from the press at 500 would give -40.
    EXPECT_DOUBLE_EQ(contentY(), -50);
}

}  // namespace
}  // namespace client::testing
