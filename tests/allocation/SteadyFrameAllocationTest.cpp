// Steady play allocates nothing: the events that recur while a player watches the town or the HUD
// (a motion restarted from its own completion, a fade that starts the next one, a timer re-armed from
// its callback, a second of the game clock) and whole frames of the town and the HUD. The heap is
// counted by the replaced operator new of bench/HeapCounter.h, which only this test binary links.
// The open chat's memory for the lines it receives is counted the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeapCounter.h"
#include "HudScene.h"
#include "MapScene.h"
#include "MessengerScene.h"
#include "TownScene.h"
#include "WorkshopScene.h"
#include "client/Globals.h"
#include "client/hud/BottomMenuClass.h"
#include "client/player/UserClass.h"
#include "client/town/FarmClass.h"
#include "client/tutorial/TutorialClass.h"
#include "engine/loop/Clock.h"
#include "engine/loop/EventLoop.h"
#include "engine/loop/LifeToken.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/widgets/TextField.h"

namespace client::testing {
namespace {

// With BENCH_ALLOCATION_SITES=1 a failing count prints its call stacks (bench/allocation-sites.sh).
template <class Work>
size_t allocationsDuring(Work&& work) {
    heap::traceSites(true);
    const size_t before = heap::allocations.load();
    work();
    const size_t made = heap::allocations.load() - before;
    heap::traceSites(false);
    if (made) heap::printSites(1);
    return made;
}

struct Dot final : engine::Tweenable {
    double y = 0, alpha = 1;
    double tweenValue(engine::TweenProperty property) const override {
        return property == engine::TweenProperty::Alpha ? alpha : y;
    }
    void setTweenValue(engine::TweenProperty property, double value) override {
        (property == engine::TweenProperty::Alpha ? alpha : y) = value;
    }
    bool tweenAlive() const override { return true; }
};

// The shapes the screens use: a bounce restarted from its own completion (a pointer, a flag and two
// numbers captured), rows whose fade-out starts their fade-in, swapped by a timer that re-arms itself.
struct SteadyMotion {
    engine::ManualClock clock;
    engine::EventLoop loop{clock};
    engine::LifeToken life;
    std::shared_ptr<Dot> arrow = std::make_shared<Dot>();
    std::vector<std::shared_ptr<Dot>> rows;
    int bounces = 0, fadesIn = 0, swaps = 0;

    SteadyMotion() {
        for (int i = 0; i < 60; ++i) rows.push_back(std::make_shared<Dot>());
    }
    void bounce(bool up) {
        const double rise = 12, start = 300;
        loop.transitions().to(arrow, {{engine::TweenProperty::Y, start - (up ? rise : 0)}},
                              {.timeMs = 500, .onComplete = [this, up, rise, start] {
                                   ++bounces;
                                   if (rise > 0 && start > 0) bounce(!up);
                               }},
                              life.watch());
    }
    void swapDescriptions() {
        ++swaps;
        for (auto& row : rows) {
            std::weak_ptr<Dot> shown = row;
            loop.transitions().to(row, {{engine::TweenProperty::Alpha, 0}},
                                  {.timeMs = 500, .onComplete = [this, shown] {
                                       if (auto target = shown.lock()) {
                                           ++fadesIn;
                                           loop.transitions().to(target, {{engine::TweenProperty::Alpha, 1}}, {.timeMs = 500});
                                       }
                                   }},
                                  life.watch());
        }
        loop.after(5000, [this] { swapDescriptions(); }, life.watch());
    }
};

TEST(SteadyPlayAllocation, RestartedTransitionsAndReArmedTimersAllocateNothing) {
    SteadyMotion motion;
    motion.bounce(true);
    motion.swapDescriptions();
    motion.loop.advance(motion.clock, 6000);  // one swap through, the records' room grown once
    const int bouncesBefore = motion.bounces, fadesBefore = motion.fadesIn, swapsBefore = motion.swaps;
    EXPECT_EQ(allocationsDuring([&] { motion.loop.advance(motion.clock, 20000); }), 0u);
    EXPECT_GE(motion.bounces - bouncesBefore, 30);  // each takes 500 ms and the frame it ends in
    EXPECT_EQ(motion.fadesIn - fadesBefore, 4 * 60);
    EXPECT_EQ(motion.swaps - swapsBefore, 4);
}

TEST(SteadyPlayAllocation, ACompletionOfAFewPointersIsKeptInPlaceAndABigOneIsBoxed) {
    std::string text = "kept";
    engine::Completion small = [&text, a = 1.0, b = 2.0, c = 3.0, d = 4.0, e = 5.0] {
        if (a + b + c + d + e > 0) text += "!";
    };
    engine::Completion function = std::function<void()>([&text] { text += "?"; });
    EXPECT_FALSE(small.boxed());
    EXPECT_FALSE(function.boxed());
    engine::Completion copied;
    EXPECT_EQ(allocationsDuring([&] { copied = small; }), 0u);
    copied();
    function();
    EXPECT_EQ(text, "kept!?");

    struct Big {
        double values[8];
    };
    engine::Completion big = [&text, big = Big{}] { text += std::to_string(int(big.values[0])); };
    EXPECT_TRUE(big.boxed());
    engine::Completion bigCopy = big;
    bigCopy();
    EXPECT_EQ(text, "kept!?0");
}

// The second of the game clock over a player with a growth bonus and an army that eats: the numbers
// change in place.
TEST(SteadyPlayAllocation, TheGameClockTickCountsResourcesWithoutAllocating) {
    bench::HudScene scene(0);
    ASSERT_TRUE(USER);
    DATA["resources"]["4"] = nlohmann::json::object();
    DATA["units"]["7"]["levels"]["1"]["expendFood"] = 2;
    USER->fields["resources"]["4"] = {{"value", 100}, {"maxValue", 1000}};
    USER->fields["resourcesGrowth"]["4"] = {{"value", 1}};
    USER->fields["bonuses"]["woodGrowth"] = {{"value", 50}};
    USER->fields["bonuses"]["savingFood"] = {{"value", 50}};
    USER->fields["farm"]["expendFoodUnits"]["7"] = {{"count", 3}};
    USER->globalTimerCorrectiveValue = 1;
    USER->recountResources();
    EXPECT_EQ(allocationsDuring([&] { USER->recountResources(); }), 0u);
    EXPECT_DOUBLE_EQ(USER->fields["resources"]["1"]["value"].get<double>(), 103);  // 100 + 2 × 1.5
    EXPECT_DOUBLE_EQ(USER->fields["resources"]["4"]["value"].get<double>(), 96);   // 100 - 2 × (1 - 3 × 2 × 0.5)
}

// Frames after the first clock tick (its one-time work: the first update-queue request, first
// reports) and two description swaps of the rows, over eight seconds: clock ticks, a swap, hidden
// descriptions let go of and drawn again, the marquee's restarts, the bars.
TEST(SteadyPlayAllocation, HudFramesWithSixtyRowsAllocateNothing) {
    bench::HudScene scene(60, true);
    ASSERT_TRUE(scene.panel && scene.header && scene.bar);
    for (int i = 0; i < 330; ++i) scene.frame();  // as the benchmark: a tick and two swaps before
    const double woodBefore = USER->fields["resources"]["1"]["value"].get<double>();
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 240; ++i) scene.frame();
              }),
              0u);
    EXPECT_GT(USER->fields["resources"]["1"]["value"].get<double>(), woodBefore + 6);
}

TEST(SteadyPlayAllocation, IdleAndGlidingTownFramesAllocateNothing) {
    bench::TownScene scene;
    ASSERT_TRUE(scene.makeTown() && scene.addHud());
    scene.settle();
    size_t gliding = 0;
    for (int i = 0; i < 150; ++i) {
        if (!scene.farm->gliding()) scene.fling();  // the touches are not steady play
        gliding += allocationsDuring([&] { scene.frame(); });
    }
    EXPECT_EQ(gliding, 0u);
    while (scene.farm->gliding()) scene.frame();
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 150; ++i) scene.frame();
              }),
              0u);
}

// The world map gliding a column a frame, east and back over 60 columns: the glide step, the strip
// of cells re-targeted from the areas kept, the monsters turning, the frame drawn. The first lap asks
// for the areas (the server's answers come between frames); the second is steady play.
TEST(SteadyPlayAllocation, MapGlideFramesAllocateNothing) {
    bench::MapScene scene;
    ASSERT_TRUE(scene.makeMap());
    const long long west = scene.view->minX, east = scene.view->maxX + 60;
    long long columnsMoved = 0;
    // A lap's allocations, their sites over the lap (the answers between frames left out).
    auto lap = [&] {
        size_t made = 0;
        columnsMoved = 0;
        heap::traceSites(true);
        for (int i = 0; i < 130; ++i) {
            heap::pauseSites(true);
            const long long firstColumn = scene.view->minX;
            scene.glideACellAFrame(west, east);
            scene.answerAreas();
            heap::pauseSites(false);
            const size_t before = heap::allocations.load();
            scene.frame();
            made += heap::allocations.load() - before;
            columnsMoved += std::llabs(scene.view->minX - firstColumn);
        }
        heap::traceSites(false);
        return made;
    };
    EXPECT_GT(lap(), 0u) << "new areas were asked for";
    const size_t steady = lap();
    if (steady) heap::printSites(130);
    EXPECT_EQ(steady, 0u);
    EXPECT_GE(columnsMoved, 100) << "a strip of cells was re-targeted nearly every frame";
    EXPECT_EQ(scene.view->cells.size(), 160u);
}

// The tutorial's overlay over the town: the dark mask around its hole and the arrow bobbing from
// leg to leg, frame after frame, allocate nothing.
TEST(SteadyPlayAllocation, TheTutorialOverlayWithItsBobbingArrowAllocatesNothing) {
    bench::TownScene scene;
    ASSERT_TRUE(scene.makeTown() && scene.addHud());
    USER->fields["tutorialFlag"] = 4;
    auto tutorial = TutorialClass::create();
    tutorial->buildOverlay();
    tutorial->changeArrowMaskListener({.maskX = -64, .maskY = 500, .maskWidth = 101, .maskHeight = 116});
    for (int i = 0; i < 90; ++i) scene.frame();  // the fade and the first legs
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 150; ++i) scene.frame();  // 5 s: two and a half bobs
              }),
              0u);
    tutorial->remove();
}

// The recipe window follows the player every frame (its buttons, the gold price, the silver line):
// while nothing it shows changes, that refresh allocates nothing; the materials are checked again
// when the stacks change, and only then.
TEST(SteadyPlayAllocation, TheRecipeWindowsRefreshAllocatesNothing) {
    bench::WorkshopScene scene;
    ASSERT_TRUE(scene.openRecipe());
    for (int i = 0; i < 3; ++i) scene.frame();
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 60; ++i) scene.workshop->smithEnterFrame();
              }),
              0u);
    auto& stacks = USER->fields["clothesMaterials"];
    ASSERT_FALSE(stacks.empty());
    const std::string before = scene.workshop->recipe.materials.dump();
    for (auto& [id, stack] : stacks.items()) stack["count"] = 0;  // spent by a craft the window missed
    scene.workshop->smithEnterFrame();
    EXPECT_NE(scene.workshop->recipe.materials.dump(), before) << "checked again when the stacks changed";
    EXPECT_FALSE(scene.workshop->recipe.gates.create);
}

// Typing in the chat's input line: a keystroke grows the text (the field's, the mirror's, the
// message kept to send) and lays it out again; the frames that show it, the caret blinking, allocate
// nothing.
TEST(SteadyPlayAllocation, FramesWhileTypingInTheChatsInputLineAllocateNothing) {
    bench::MessengerScene scene;
    scene.chat = std::make_shared<ChatClass>();
    scene.chat->show(nlohmann::json::object());
    auto field = scene.chat->messageInput.textField();
    ASSERT_TRUE(field);
    engine::KeyboardFocus& keyboard = scene.keyboard;
    ASSERT_TRUE(scene.chat->messageInput.retranslator);
    scene.chat->messageInput.retranslator->tap();  // as a person starts writing
    ASSERT_EQ(keyboard.focused(), field.get());
    // Past the first clock tick (its one-time requests), the lifted bar, the caret and the first
    // texts drawn once.
    for (int i = 0; i < 60; ++i) {
        if (i % 6 == 0) keyboard.typeText("w");
        scene.frame();
    }
    size_t duringFrames = 0;
    for (int i = 0; i < 90; ++i) {
        if (i % 3 == 0) keyboard.typeText(i % 2 ? "a" : "\xD0\xAF");
        duringFrames += allocationsDuring([&] { scene.frame(); });
    }
    EXPECT_EQ(duringFrames, 0u);
    EXPECT_EQ(field->text().size(), 10u + 15u + 30u) << "every keystroke reached the line";
    EXPECT_EQ(scene.chat->message, field->text());
}

// Lines received while the chat is open: the store keeps each, and the chat keeps for a line only
// what its bubble shows and where it stands, less than the stored record itself takes; the bubbles
// out of view are released.
TEST(ChatMemory, AnOpenChatKeepsLessForALineReceivedThanTheStoreDoes) {
    bench::MessengerScene scene;
    scene.chat = std::make_shared<ChatClass>();
    scene.chat->show(nlohmann::json::object());
    scene.frame();
    const size_t before = heap::liveBytes.load();
    size_t stored = 0;
    for (int id = 100; id < 2100; id += 10) {
        nlohmann::json lines = nlohmann::json::array();
        for (int line = id; line < id + 10; ++line) lines.push_back(bench::chatLine(line));
        auto& chat = USER->fields["chat"].get_ref<nlohmann::json::array_t&>();
        const size_t storeBefore = heap::liveBytes.load();
        chat.insert(chat.begin(), lines.rbegin(), lines.rend());
        stored += heap::liveBytes.load() - storeBefore;
        scene.chat->addChatMessage(lines);
        scene.frame();
    }
    for (int i = 0; i < 60; ++i) scene.frame();
    const size_t chatOwn = heap::liveBytes.load() - before - stored;
    EXPECT_LT(chatOwn, stored) << "the chat's " << chatOwn << " bytes against the store's " << stored;
    const auto& list = scene.chat->lists.at("state");
    EXPECT_EQ(list.lines.size(), 2010u) << "every line stays reachable";
    EXPECT_LT(list.message.size(), 40u) << "only the bubbles near the view are kept";
}

}  // namespace
}  // namespace client::testing
