/*
 * Follows keys, system events and desktop input through Input to its listeners. Some events are
 * injected directly; others start as hand-built SDL events that SdlEventTranslator turns into
 * touches, keys and system events. The listeners write to a log, whose exact contents show both
 * what arrived and what was held back. The final test checks that event names convert to values
 * and back.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventTranslator.h"

using namespace engine;

namespace {
// input refers into stage, so it has to be declared after it.
struct EventsFixture : ::testing::Test {
    ManualClock clock;
    EventLoop loop{clock};
    Stage stage{loop};
    Input& input = stage.input();
    std::vector<std::string> log;
};

// SDL_Event is a union, so only the member that belongs to the type may be filled in: motion for
// moves, button for presses and releases. Coordinates are in window pixels.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}
}  // namespace

TEST_F(EventsFixture, LatestListenerFirstUntilOneTakesItAndOwnedListenersEnd) {
    // Stands for the owner of the second listener; ending it must end that listener.
    auto screen = std::make_unique<LifeToken>();
    input.addKeyListener([&](const KeyEvent& e) {
        log.push_back("base " + e.keyName + " " + engine::toString(e.phase));
        return true;
    });
    input.addKeyListener(
        [&](const KeyEvent& e) {
            log.push_back("screen " + e.keyName);
            // Takes "back" alone, so any other key goes on to the older listener.
            return e.keyName == "back";
        },
        screen->watch());
    EXPECT_TRUE(input.injectKey("back"));
    EXPECT_TRUE(input.injectKey("a", engine::KeyPhase::up));
    // "back" stops at the newer listener, while "a" passes through it and reaches both.
    EXPECT_EQ(log, (std::vector<std::string>{"screen back", "screen a", "base a up"}));
    log.clear();
    // With the owner ended, the same key now falls to the base listener. Its logged phase shows
    // that injectKey sends down by default.
    screen->end();
    input.injectKey("back");
    EXPECT_EQ(log, (std::vector<std::string>{"base back down"}));

    const InputListenerId id = input.addSystemListener([&](const SystemEvent& e) {
        log.push_back(engine::toString(e.type));
        return false;
    });
    EXPECT_FALSE(input.injectSystem(engine::SystemEventType::applicationSuspend));
    input.removeListener(id);
    input.injectSystem(engine::SystemEventType::applicationResume);
    // The resume sent after removal must leave no entry, so the suspend is still the last one.
    EXPECT_EQ(log.back(), "applicationSuspend");
}

TEST_F(EventsFixture, DesktopEventsBecomeTouchesKeysAndSystemEvents) {
    auto rect = stage.newRect(nullptr, 100, 100);
    rect->x = rect->y = 50;
    rect->addTouchListener([&](const TouchEvent& e) {
        log.push_back(engine::toString(e.phase) + " " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y)) + " #" +
                      std::to_string(e.id));
        return true;
    });
    input.addKeyListener([&](const KeyEvent& e) {
        log.push_back(e.keyName + " " + engine::toString(e.phase));
        return true;
    });
    input.addSystemListener([&](const SystemEvent& e) {
        log.push_back(engine::toString(e.type));
        return false;
    });

    SdlEventTranslator translator(input);
    // Window positions are divided by these factors: (20, 40) becomes (10, 20) and (60, 40)
    // becomes (30, 20), both inside the rect, which covers 0 to 100.
    translator.setContentMapping(2, 2);  // a window twice the content size
    translator.translate(mouse(SDL_MOUSEMOTION, 20, 20));  // no button down: nothing
    translator.translate(mouse(SDL_MOUSEBUTTONDOWN, 20, 40));
    translator.translate(mouse(SDL_MOUSEMOTION, 60, 40));
    translator.translate(mouse(SDL_MOUSEBUTTONUP, 60, 40));

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Escape reaches listeners under the name "back".
    key.key.keysym.sym = SDLK_ESCAPE;
    translator.translate(key);
    // A key held down repeats its event. The log has "back down" once, so the repeat is dropped.
    key.key.repeat = 1;
    translator.translate(key);

    translator.translate(window(SDL_WINDOWEVENT_RESTORED));  // not minimised: no resume
    translator.translate(window(SDL_WINDOWEVENT_MINIMIZED));
    // The same event that did nothing before the window was minimised now gives a resume.
    translator.translate(window(SDL_WINDOWEVENT_RESTORED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translator.quitRequested());
    // Quitting does two things: it sets the flag and sends applicationExit, the last log entry.
    translator.translate(quit);
    EXPECT_TRUE(translator.quitRequested());

    const std::string id = "#" + std::to_string(SdlEventTranslator::kMouseTouchId);
    EXPECT_EQ(log, (std::vector<std::string>{"began 10,20 " + id, "moved 30,20 " + id, "ended 30,20 " + id,
                                             "back down", "applicationSuspend", "applicationResume",
                                             "applicationExit"}));
}

TEST(InputEventNames, EveryKindHasOneNameAndAnUnknownNameIsRefused) {
    // Converting each value to its name and back catches two values that share a name, as well as
    // a name that is not recognised.
    for (TouchPhase phase : {TouchPhase::began, TouchPhase::moved, TouchPhase::ended, TouchPhase::cancelled})
        EXPECT_EQ(touchPhaseNamed(toString(phase)), phase) << toString(phase);
    for (KeyPhase phase : {KeyPhase::down, KeyPhase::up}) EXPECT_EQ(keyPhaseNamed(toString(phase)), phase);
    for (SystemEventType type : {SystemEventType::applicationStart, SystemEventType::applicationSuspend,
                                 SystemEventType::applicationResume, SystemEventType::applicationExit})
        EXPECT_EQ(systemEventNamed(toString(type)), type) << toString(type);
    EXPECT_EQ(toString(TouchPhase::cancelled), "cancelled");
    // The phases the engine never sends are no phases at all.
    for (const char* name : {"release", "tap", "Began", ""}) EXPECT_THROW(touchPhaseNamed(name), std::invalid_argument);
    EXPECT_THROW(keyPhaseNamed("pressed"), std::invalid_argument);
    EXPECT_THROW(systemEventNamed("applicationOpen"), std::invalid_argument);
}
