/*
 * Builds small display trees on a Stage whose EventLoop runs on a manual clock, then checks what
 * each edit leaves behind: object lifetimes, parentage, child order, geometry and child counts.
 * Two kinds of reference are set against each other: a handle, which goes dead once its object is
 * removed from the tree, and a shared pointer, which only keeps the memory. Timers, frame
 * listeners and transitions are bound to objects and move only when a test advances the loop. The
 * last test runs a table of edits, each on a fresh copy of the same tree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {
// The order of the members matters: the loop is built on the clock and the stage on the loop, so
// each must be declared after what it refers to.
struct TreeFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop};
    std::vector<std::string> log;
};

// Compares within a small tolerance, since rotated coordinates carry rounding that an exact
// comparison could trip over.
void expectNear(const Point& actual, double x, double y) {
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}
}  // namespace

TEST_F(TreeFixture, RemovedObjectsWorkNeverRunsAndEveryHandleReportsItGone) {
    auto group = stage.newGroup();
    auto rect = stage.newRect(group.get(), 100, 100);
    auto inner = stage.newGroup(group.get());
    auto deep = stage.newRect(inner.get(), 10, 10);

    // Due at 100 ms, so this is still waiting when the group is removed at 40 ms; the frame
    // listener bound to rect has already run by then.
    loop.after(100, [&] { log.push_back("timer"); }, deep->watch());
    loop.onFrame([&](int64_t) { log.push_back("frame"); }, rect->watch());
    bool completed = false;
    TransitionOptions options;
    options.timeMs = 200;
    options.onComplete = [&] { completed = true; };
    const TransitionId moving = loop.transitions().to(rect.lock(), {{TweenProperty::X, 300}}, options);
    loop.advance(clock, 40);
    // Proves the frame listener was really running, without which the silence checked after
    // removal would mean nothing.
    ASSERT_FALSE(log.empty());
    // The move to 300 takes 200 ms and is stopped 40 ms in; x must stay at whatever it had
    // reached.
    const double xWhenRemoved = rect->x;
    log.clear();

    // Someone still holding the object keeps it valid, but not alive.
    std::shared_ptr<Rect> kept = rect.lock();
    std::shared_ptr<Group> keptInner = inner.lock();  // never watched while alive
    // Only the group is removed by name, yet rect, inner and deep go with it, two levels down.
    group->removeSelf();
    // Work bound to an object already removed is dropped too.
    loop.after(10, [&] { log.push_back("bound late"); }, kept->watch());
    // keptInner had no watcher before its removal, so its first watch() has to report an end that
    // already happened.
    loop.after(10, [&] { log.push_back("bound late, first watch"); }, keptInner->watch());
    // Goes well past the 10 ms and 100 ms timers and the 200 ms transition, so an empty log cannot
    // come from work that was not yet due.
    loop.advance(clock, 1000);

    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(loop.transitions().isRunning(moving));
    EXPECT_DOUBLE_EQ(kept->x, xWhenRemoved);
    // The last entry is a handle made after the removal from a pointer that still holds the
    // object: holding the memory does not make it alive again.
    for (bool alive : {group.alive(), rect.alive(), inner.alive(), deep.alive(), Handle<DisplayObject>(kept).alive()})
        EXPECT_FALSE(alive);
    // The handle gives null, and access through it throws, even though kept still owns the rect.
    // It follows the object's place in the tree, not its memory.
    EXPECT_EQ(rect.get(), nullptr);
    EXPECT_THROW(rect->x = 1, std::logic_error);
    EXPECT_EQ(stage.root().numChildren(), 0u);
    EXPECT_FALSE(stage.root().insert(kept).alive()) << "a removed object cannot come back";
}

TEST_F(TreeFixture, ObjectRemovedInsideItsOwnListenerStaysValidUntilTheListenerReturns) {
    auto button = stage.newRect(nullptr, 100, 100);
    button->x = button->y = 50;
    // A raw pointer is needed inside the listener: after removeSelf the handle is dead, and going
    // through it would throw.
    Rect* self = button.get();
    button->addTouchListener([&](const TouchEvent& event) {
        self->removeSelf();
        // The object is still there to read while its listener runs.
        log.push_back(engine::toString(event.phase) + " " + std::to_string(static_cast<int>(self->width())));
        return false;
    });
    button->addTouchListener([&](const TouchEvent&) {
        log.push_back("second listener");
        return true;
    });
    // The second listener would have taken the touch by returning true. It is skipped because the
    // first one removed the button, so the touch ends untaken.
    EXPECT_FALSE(stage.input().injectTouch(engine::TouchPhase::began, 50, 50));
    EXPECT_EQ(log, (std::vector<std::string>{"began 100"}));
    EXPECT_FALSE(button.alive());
    EXPECT_FALSE(stage.input().injectTouch(engine::TouchPhase::ended, 50, 50));
}

TEST_F(TreeFixture, InsertReparentsAndOrdersChildren) {
    auto a = stage.newGroup();
    auto b = stage.newGroup();
    auto first = stage.newRect(a.get(), 1, 1);
    auto second = stage.newRect(a.get(), 1, 1);
    auto third = stage.newRect(a.get(), 1, 1);
    first->name = "first";
    second->name = "second";
    third->name = "third";

    // Inserting into b takes the rect out of a, whose count drops from 3 to 2. A move is not a
    // removal, so the handle stays alive.
    b->insert(second);
    EXPECT_EQ(a->numChildren(), 2u);
    EXPECT_EQ(second->parent(), b.get());
    EXPECT_TRUE(second.alive());

    // a now holds first and third. Index 0 puts third ahead of first; toFront then moves it to the
    // highest index, 1 here, and toBack returns it to 0, so later children are nearer the front.
    a->insertAt(0, third);
    EXPECT_TRUE(a->child(0) == third);
    third->toFront();
    EXPECT_TRUE(a->child(1) == third);
    third->toBack();
    EXPECT_TRUE(a->child(0) == third);
    // An index past the end gives a dead handle instead of throwing.
    EXPECT_FALSE(a->child(5).alive());

    // A group cannot go inside itself or its own descendants.
    auto inner = stage.newGroup(b.get());
    // A refused insert answers with a dead handle and changes nothing: b still hangs under the
    // root afterwards.
    EXPECT_FALSE(inner->insert(b).alive());
    EXPECT_FALSE(b->insert(b).alive());
    EXPECT_EQ(b->parent(), &stage.root());

    inner->insert(first);
    first->name = "twin";
    stage.newRect(b.get(), 1, 1)->name = "twin";
    // The search goes depth first. b holds second, inner and then the new twin, so first, one
    // level deeper inside inner, is met before the twin that is a direct child of b.
    EXPECT_TRUE(stage.root().findByName("twin") == first);
    EXPECT_EQ(stage.root().findAllByName("twin").size(), 2u);
    EXPECT_TRUE(stage.root().findByName<Rect>("second").alive());
    // The type argument filters too: the name matches, but the object is a Rect, so asking for a
    // Text finds nothing.
    EXPECT_FALSE(stage.root().findByName<Text>("second").alive());
}

TEST_F(TreeFixture, ContentGeometryFollowsAnchorsScaleAndRotation) {
    auto group = stage.newGroup();
    group->x = 100;
    group->y = 50;
    group->xScale = group->yScale = 2;
    auto rect = stage.newRect(group.get(), 40, 20);
    rect->anchorX = 0;
    rect->anchorY = 0;
    rect->x = 10;

    // With both anchors at 0, the rect's top-left corner sits at (10, 0) in the group. Doubling
    // and shifting by (100, 50) gives x from 100 + 2 * 10 = 120 to 100 + 2 * 50 = 200, and y from
    // 50 to 50 + 2 * 20 = 90.
    Bounds bounds = rect->contentBounds();
    EXPECT_DOUBLE_EQ(bounds.xMin, 120);
    EXPECT_DOUBLE_EQ(bounds.yMin, 50);
    EXPECT_DOUBLE_EQ(bounds.xMax, 200);
    EXPECT_DOUBLE_EQ(bounds.yMax, 90);
    // The local origin is the centre of the box.
    expectNear(rect->localToContent(0, 0), 160, 70);
    expectNear(rect->contentToLocal(160, 70), 0, 0);

    rect->rotation = 90;  // turns clockwise about the anchor (its top-left corner)
    // The box is 80 by 40 in content units and turns about its corner at (120, 50). A clockwise
    // quarter turn swings it to the left: 40 wide, from 80 to 120, and 80 high, from 50 to 130.
    bounds = rect->contentBounds();
    EXPECT_NEAR(bounds.xMin, 80, 1e-9);
    EXPECT_NEAR(bounds.xMax, 120, 1e-9);
    EXPECT_NEAR(bounds.yMin, 50, 1e-9);
    EXPECT_NEAR(bounds.yMax, 130, 1e-9);
    // An off-centre point with unequal coordinates, so that a swapped axis or a wrong sign would
    // show in the round trip.
    const Point p = rect->localToContent(7, -3);
    expectNear(rect->contentToLocal(p.x, p.y), 7, -3);

    // A group's bounds are its children's.
    EXPECT_NEAR(group->contentBounds().xMin, 80, 1e-9);
    // width() is measured before the group's own scale: 40 content units at a scale of 2 is 20.
    // Setting it to 60 changes the scale, so the content width becomes 60.
    EXPECT_NEAR(group->width(), 20, 1e-9);
    group->setWidth(60);
    EXPECT_NEAR(group->contentBounds().width(), 60, 1e-9);
}

TEST_F(TreeFixture, ContainerAnchorPlacesItsBoxAndChildren) {
    auto container = stage.newContainer(nullptr, 200, 100);
    // The box then runs from (10, 20) to (210, 120), which puts its centre, and so the child, at
    // (110, 70).
    container->anchorX = container->anchorY = 0;
    container->x = 10;
    container->y = 20;
    auto child = stage.newRect(container.get(), 10, 10);
    // The children's origin is the box centre wherever the anchor puts the box.
    expectNear(child->localToContent(0, 0), 110, 70);
    const Bounds box = container->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 10);
    EXPECT_DOUBLE_EQ(box.yMax, 120);
}

TEST_F(TreeFixture, PolygonLineAndMaskGeometry) {
    auto triangle = stage.newPolygon(nullptr, {{0, 0}, {100, 0}, {0, 50}});
    EXPECT_DOUBLE_EQ(triangle->width(), 100);
    EXPECT_DOUBLE_EQ(triangle->height(), 50);
    // Local points count from the centre of the 100 by 50 box, so (-40, -20) is (10, 5) in the
    // coordinates of the outline, and (40, 20) is (90, 45), beyond the slanted side.
    EXPECT_TRUE(triangle->containsLocal(-40, -20));
    EXPECT_FALSE(triangle->containsLocal(40, 20)) << "inside the box, outside the outline";

    auto line = stage.newLine(nullptr, 10, 10, 30, 10);
    line->strokeWidth = 4;
    line->append(30, 50);
    // Appending a point leaves the line placed at its first one. The bounds take in half the
    // stroke on each side: 10 - 2 = 8 and 50 + 2 = 52.
    EXPECT_DOUBLE_EQ(line->x, 10);
    const Bounds lineBounds = line->contentBounds();
    EXPECT_DOUBLE_EQ(lineBounds.xMin, 8);
    EXPECT_DOUBLE_EQ(lineBounds.yMax, 52);

    auto masked = stage.newGroup();
    masked->setMask(stage.assets().image("images/masks/none.png"));  // a placeholder of the default size
    masked->mask()->x = 10;
    masked->mask()->xScale = 2;
    TransitionOptions options;
    options.timeMs = 100;
    loop.transitions().to(masked.lock(), {{TweenProperty::MaskY, 40}}, options);
    loop.advance(clock, 200);
    const Bounds box = masked->maskBounds();
    // Half the image lies left of the mask's centre, and xScale 2 doubles that half to one whole
    // image size.
    EXPECT_DOUBLE_EQ(box.xMin, 10 - Assets::kDefaultImageSize);
    EXPECT_DOUBLE_EQ(box.centre().y, 40);
}

namespace {
// Every group of the subtree counts the children it holds.
void expectCountsTrue(const Group& group, const std::string& edit) {
    // The label goes into every failure message, because one loop runs all the edits.
    EXPECT_EQ(group.numChildren(), group.children().size()) << edit;
    for (const auto& child : group.children())
        if (const Group* inner = Group::from(child.get())) expectCountsTrue(*inner, edit);
}
}  // namespace

TEST_F(TreeFixture, EveryTreeEditKeepsEachGroupsCountOfItsChildren) {
    // root: a [r1, r2, inner [r3]], b []
    struct Tree {
        // Filled by position where the tree is built, so the order of these members has to match
        // that initializer.
        Stage& stage;
        EventLoop& loop;
        Handle<Group> a, b, inner;
        Handle<Rect> r1, r2, r3;
    };
    const struct {
        const char* edit;
        std::function<void(Tree&)> apply;
    } cases[] = {
        {"append", [](Tree& t) { t.b->insert(std::make_shared<Rect>(1, 1)); }},
        {"add a made object", [](Tree& t) { t.a->add<Group>()->add<Rect>(2, 2); }},
        {"insert first, between, past the end",
         [](Tree& t) {
             // a starts with three children. Each insert adds one, so index 99 is asked for when
             // it holds five.
             t.a->insertAt(0, std::make_shared<Rect>(1, 1));
             t.a->insertAt(2, std::make_shared<Rect>(1, 1));
             t.a->insertAt(99, std::make_shared<Rect>(1, 1));
         }},
        {"made by the stage into a group", [](Tree& t) { t.stage.newRect(t.inner.get(), 1, 1); }},
        {"re-parented", [](Tree& t) { t.b->insert(t.r1); }},
        {"moved within its own group", [](Tree& t) { t.a->insertAt(0, t.inner); }},
        {"a group moved with its children", [](Tree& t) { t.b->insertAt(0, t.inner); }},
        {"refused: into itself, its descendant, removed",
         [](Tree& t) {
             t.a->insert(t.a);
             t.inner->insert(t.a);
             // The pointer has to be taken before the removal, since the handle gives nothing back
             // afterwards.
             const std::shared_ptr<Rect> gone = t.r2.lock();
             t.r2->removeSelf();
             t.b->insert(gone);
         }},
        {"to front and back",
         [](Tree& t) {
             t.r1->toFront();
             t.inner->toBack();
             t.r3->toFront();
         }},
        {"a child removed", [](Tree& t) { t.r2->removeSelf(); }},
        {"the whole group removed", [](Tree& t) { t.a->removeSelf(); }},
        {"an inner group removed", [](Tree& t) { t.inner->removeSelf(); }},
        {"children cleared", [](Tree& t) { t.a->removeChildren(); }},
        {"the root cleared", [](Tree& t) { t.stage.root().removeChildren(); }},
        {"removed from inside its own touch listener, with a sibling",
         [](Tree& t) {
             // Raw pointers again, because both handles die inside the listener. All the rects
             // overlap at the origin, and as r2 and r3 have no listeners the touch falls through
             // to r1.
             Rect* self = t.r1.get();
             Rect* sibling = t.r2.get();
             self->addTouchListener([self, sibling](const TouchEvent&) {
                 sibling->removeSelf();
                 self->removeSelf();
                 return true;
             });
             t.stage.input().injectTouch(TouchPhase::began, 0, 0);
         }},
        {"the listener's group cleared and refilled from inside it",
         [](Tree& t) {
             Group* group = t.a.get();
             t.r1->addTouchListener([group](const TouchEvent&) {
                 // Empties the group whose child is being called at that moment, then adds one, so
                 // the count must end at exactly 1.
                 group->removeChildren();
                 group->add<Rect>(1, 1);
                 return true;
             });
             t.stage.input().injectTouch(TouchPhase::began, 0, 0);
         }},
        {"moved and removed by a frame listener",
         [](Tree& t) {
             Group* a = t.a.get();
             Group* b = t.b.get();
             Handle<Group> inner = t.inner;
             // Bound to b because the loop is shared by all the cases and the listener should end
             // with its tree. The raw a stays valid after its removal because the loop over the
             // cases holds the groups.
             t.loop.onFrame([a, b, inner](int64_t) {
                 if (!inner.alive()) return;
                 b->insert(inner);
                 a->removeSelf();
             }, b->watch());
         }},
    };
    for (const auto& c : cases) {
        Stage edited{loop};
        // The four empty handles are filled in below, since each child needs its parent to exist
        // first.
        Tree tree{edited, loop, edited.newGroup(), edited.newGroup(), {}, {}, {}, {}};
        tree.r1 = edited.newRect(tree.a.get(), 100, 100);
        tree.r2 = edited.newRect(tree.a.get(), 100, 100);
        tree.inner = edited.newGroup(tree.a.get());
        tree.r3 = edited.newRect(tree.inner.get(), 100, 100);
        // Removed groups are held, so their counts are read after they left the tree.
        const std::vector<std::shared_ptr<Group>> groups{tree.a.lock(), tree.b.lock(), tree.inner.lock()};
        c.apply(tree);
        // Gives the frame-listener case time to run; the other edits are complete by now.
        loop.advance(clock, 40);
        expectCountsTrue(edited.root(), c.edit);
        // The walk from the root cannot reach groups that an edit took out, so these are checked
        // from their held pointers.
        for (const auto& group : groups) expectCountsTrue(*group, c.edit);
    }
}
