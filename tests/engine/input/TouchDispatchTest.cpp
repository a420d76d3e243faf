/*
 * Sends touches into a Stage through Input and records who hears them. A touch goes to the topmost
 * object under the point and on down until a listener returns true, unless an object holds focus
 * for that touch id, in which case later phases go straight to it. The tests then cover what makes
 * an object touchable, how hit tests follow transforms and clipping, and how a press and release
 * become a tap. Each touch id is a separate finger with its own state, so several tests use a new
 * id for each new touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/input/HitTest.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
// input refers into stage and must come after it.
struct TouchFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop};
    Input& input = stage.input();
    std::vector<std::string> log;

    // A square centred at (x, y) that logs "<name> <phase>" and answers `takes`.
    Handle<Rect> square(Group* parent, const std::string& name, double x, double y, bool takes, double size = 100) {
        auto rect = stage.newRect(parent, size, size);
        rect->name = name;
        rect->x = x;
        rect->y = y;
        // name and takes are copied because they are gone once square() returns, while the
        // listener lives on.
        rect->addTouchListener([this, name, takes](const TouchEvent& e) {
            log.push_back(name + " " + engine::toString(e.phase));
            return takes;
        });
        return rect;
    }
};
}  // namespace

TEST_F(TouchFixture, TopmostFirstUntilOneTakesTheTouchThenTheGroupUnderIt) {
    auto group = stage.newGroup();
    group->addTouchListener([&](const TouchEvent& e) {
        log.push_back("group " + engine::toString(e.phase));
        return false;
    });
    // bottom covers 50 to 150 and top 70 to 170 on both axes. (110, 110) therefore hits both, with
    // the later child uppermost, and (160, 160) hits top alone.
    square(group.get(), "bottom", 100, 100, true);
    square(group.get(), "top", 120, 120, false);
    square(nullptr, "elsewhere", 500, 500, true);

    EXPECT_TRUE(input.injectTouch(engine::TouchPhase::began, 110, 110));
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "bottom began"}));
    log.clear();
    // Where only "top" is, nobody takes it: it reaches the group and goes no further.
    EXPECT_FALSE(input.injectTouch(engine::TouchPhase::began, 160, 160, 2));
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "group began"}));
    log.clear();
    EXPECT_FALSE(input.injectTouch(engine::TouchPhase::began, 300, 300, 3));
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchFixture, FocusCapturesLaterPhasesAndHandsOffToAnotherObject) {
    auto scroller = square(nullptr, "scroller", 200, 200, true, 400);
    // The listener on the button needs a plain pointer to hand to setFocus.
    Rect* view = scroller.get();
    // Made after the scroller, so it lies on top in the middle of it.
    auto button = stage.newRect(nullptr, 100, 100);
    button->x = button->y = 200;
    button->addTouchListener([&](const TouchEvent& e) {
        log.push_back("button " + engine::toString(e.phase));
        // Claims the touch on the way down, which keeps later phases coming here even when the
        // finger leaves the button.
        if (e.phase == engine::TouchPhase::began) input.setFocus(e.target, e.id);
        // Once the finger has clearly moved, the scroller takes the touch over.
        if (e.phase == engine::TouchPhase::moved && std::abs(e.y - e.yStart) > 10) {
            // Focus moves first, so the next phase already goes to the scroller. The cancel is
            // sent straight to the button, as routing would no longer reach it.
            input.setFocus(view, e.id);
            e.target->dispatchTouch({engine::TouchPhase::cancelled, e.x, e.y, e.xStart, e.yStart, e.time, e.id, e.target});
        }
        return true;
    });

    input.injectTouch(engine::TouchPhase::began, 200, 200, 7);
    input.injectTouch(engine::TouchPhase::moved, 900, 205, 7);  // far outside the button: still the button's
    // The move before was 5 from the start, under the limit of 10; this one is 30 away and
    // triggers the hand-over.
    input.injectTouch(engine::TouchPhase::moved, 200, 230, 7);
    input.injectTouch(engine::TouchPhase::moved, 200, 260, 7);
    input.injectTouch(engine::TouchPhase::ended, 200, 260, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "button moved", "button moved", "button cancelled",
                                             "scroller moved", "scroller ended"}));
    EXPECT_FALSE(input.focus(7).alive()) << "focus ends with its touch";

    log.clear();
    input.injectTouch(engine::TouchPhase::began, 200, 200, 8);
    input.setFocus(nullptr, 8);
    // (350, 350) is outside the button, which covers 150 to 250, but inside the scroller, which
    // covers 0 to 400.
    input.injectTouch(engine::TouchPhase::ended, 350, 350, 8);
    EXPECT_EQ(log, (std::vector<std::string>{"button began", "scroller ended"})) << "released focus: hit test again";
}

TEST_F(TouchFixture, FocusDiesWithItsObjectAndTheRestOfTheTouchIsDropped) {
    square(nullptr, "under", 100, 100, true);
    auto owner = square(nullptr, "owner", 100, 100, true);
    input.injectTouch(engine::TouchPhase::began, 100, 100, 1);
    input.setFocus(owner.get(), 1);
    owner->removeSelf();
    // "under" lies at the same spot and would take the touch, yet it hears nothing: a touch whose
    // focused object is gone is not passed to someone else halfway through.
    EXPECT_FALSE(input.injectTouch(engine::TouchPhase::moved, 100, 100, 1));
    EXPECT_FALSE(input.injectTouch(engine::TouchPhase::ended, 100, 100, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"owner began"}));
    // The next touch is routed afresh.
    EXPECT_TRUE(input.injectTouch(engine::TouchPhase::began, 100, 100, 1));
    EXPECT_EQ(log.back(), "under began");
}

TEST_F(TouchFixture, VisibilityAlphaAndHitTestableDecideWhoIsTouched) {
    // touched is the expected outcome; the other flags are set on a group and on the one square
    // inside it.
    struct Case {
        const char* label;
        bool groupVisible, visible;
        double alpha;
        bool hitTestable, groupHitTestable, touched;
    };
    const Case cases[] = {
        {"shown", true, true, 1, false, false, true},
        {"hidden", true, false, 1, false, false, false},
        {"transparent", true, true, 0, false, false, false},
        {"hidden but hit-testable", true, false, 1, true, false, true},
        {"transparent but hit-testable", true, true, 0, true, false, true},
        {"in a hidden group", false, true, 1, false, false, false},
        {"hit-testable in a hidden group", false, true, 1, true, false, false},
        {"in a hidden hit-testable group", false, true, 1, false, true, true},
    };
    for (const Case& c : cases) {
        log.clear();
        auto group = stage.newGroup();
        auto rect = square(group.get(), "r", 50, 50, true);
        group->isVisible = c.groupVisible;
        group->isHitTestable = c.groupHitTestable;
        rect->isVisible = c.visible;
        rect->alpha = c.alpha;
        rect->isHitTestable = c.hitTestable;
        // The square takes every touch, so the result of tap tells whether it was reached. A
        // child's own isHitTestable does not get it past a hidden group, while the group's flag
        // does.
        EXPECT_EQ(input.tap(50, 50), c.touched) << c.label;
        EXPECT_EQ(!log.empty(), c.touched) << c.label;
        // Clears the spot, or the next case's tap could land on this square.
        group->removeSelf();
    }
}

TEST_F(TouchFixture, HitTestFollowsRotationScaleAnchorsPolygonsAndClipping) {
    auto group = stage.newGroup();
    group->x = 300;
    group->y = 300;
    group->rotation = 45;
    auto bar = stage.newRect(group.get(), 200, 20);
    bar->anchorX = 0;
    bar->xScale = 1.5;  // reaches 300 units along the diagonal
    // A point (d, d) from the anchor is 200 units along the diagonal, within the bar's 200 * 1.5 =
    // 300.
    const double d = 200 / std::sqrt(2.0);
    EXPECT_TRUE(hitsShape(*bar, 300 + d, 300 + d));
    EXPECT_FALSE(hitsShape(*bar, 300 + d, 300)) << "inside its unrotated box only";
    // About 28 units behind the anchor, where the bar would be if it were still centred on it.
    EXPECT_FALSE(hitsShape(*bar, 300 - 20, 300 - 20)) << "the anchor is its left end";

    auto triangle = stage.newPolygon(nullptr, {{0, 0}, {100, 0}, {0, 100}});
    triangle->x = triangle->y = 50;  // covers (0,0)-(100,100), hypotenuse from (100,0) to (0,100)
    EXPECT_TRUE(hitsShape(*triangle, 20, 20));
    // 80 + 80 is past the hypotenuse, where x + y = 100.
    EXPECT_FALSE(hitsShape(*triangle, 80, 80));

    auto clip = stage.newContainer(nullptr, 100, 100);
    clip->x = clip->y = 600;
    auto wide = square(clip.get(), "wide", 0, 0, true, 400);
    // "wide" spans 400 to 800, but the container shows only 550 to 650, so x = 700 misses and x =
    // 640 hits.
    EXPECT_FALSE(input.injectTouch(engine::TouchPhase::began, 700, 600, 1)) << "the part outside the container";
    EXPECT_TRUE(input.injectTouch(engine::TouchPhase::began, 640, 600, 2));

    // Topmost first, with each parent after its child and the root at the end. The container is
    // listed although it has no listener.
    const auto under = input.objectsAt(640, 600);
    ASSERT_EQ(under.size(), 3u);
    EXPECT_EQ(under[0].get(), wide.get());
    EXPECT_EQ(under[1].get(), clip.get());
    EXPECT_EQ(under[2].get(), &stage.root());

    // A reused result holds this point's objects only.
    std::vector<std::shared_ptr<DisplayObject>> reused = {triangle.lock()};
    // Filling a list that already has an entry must replace it, not add to it.
    input.objectsAt(640, 600, reused);
    EXPECT_EQ(reused, under);
}

TEST_F(TouchFixture, ATouchKeepsNoObjectItWentThroughAlive) {
    // Weak, so the test itself does not keep the object it is watching.
    std::weak_ptr<DisplayObject> gone;
    {
        auto square = stage.newRect(nullptr, 100, 100);
        square->x = square->y = 100;
        square->addTouchListener([](const TouchEvent&) { return true; });
        gone = square->handle().lock();
        EXPECT_TRUE(input.tap(100, 100));
        // The tap went through this object. After removal nothing may still hold it, neither the
        // tree nor whatever Input noted about the touch.
        square->removeSelf();
    }
    EXPECT_TRUE(gone.expired());
}

TEST_F(TouchFixture, TapsNeedDownAndUpOnTheSameObjectWithoutTravelling) {
    int taps = 0;
    auto button = stage.newRect(nullptr, 100, 100);
    button->name = "ok";
    button->x = button->y = 100;
    button->addTapListener([&](const TapEvent& e) {
        ++taps;
        EXPECT_EQ(e.target, button.get());
        return true;
    });
    auto other = square(nullptr, "other", 400, 100, false);

    EXPECT_TRUE(input.tap(100, 100));
    EXPECT_EQ(taps, 1);

    input.injectTouch(engine::TouchPhase::began, 100, 100);
    // 60 units away and then back to the start: the farthest point reached is what rules the tap
    // out, not the final position.
    input.injectTouch(engine::TouchPhase::moved, 160, 100);
    input.injectTouch(engine::TouchPhase::moved, 100, 100);
    input.injectTouch(engine::TouchPhase::ended, 100, 100);
    EXPECT_EQ(taps, 1) << "the finger travelled too far";

    // Goes down on "other" and comes up on the button, which is no tap for either.
    input.injectTouch(engine::TouchPhase::began, 400, 100);
    input.injectTouch(engine::TouchPhase::ended, 100, 100);
    EXPECT_EQ(taps, 1) << "went down elsewhere";

    EXPECT_TRUE(input.tapNamed("ok"));
    EXPECT_EQ(taps, 2);
    button->isVisible = false;
    // A hidden object cannot be tapped by name, and an unknown name gives false instead of an
    // error.
    EXPECT_FALSE(input.tapNamed("ok"));
    EXPECT_FALSE(input.tapNamed("missing"));
    // True although the listener on "other" returns false, so this result does not mean that the
    // touch was taken.
    EXPECT_TRUE(input.tapNamed("other"));
    // The first entry is from the press at (400, 100), whose release landed on the button and so
    // never reached "other". The other two are from tapNamed.
    EXPECT_EQ(log, (std::vector<std::string>{"other began", "other began", "other ended"}));
}
