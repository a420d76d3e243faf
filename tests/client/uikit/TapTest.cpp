/*
 * Checks that a callback made by kit::onTap ignores the other touch phases and, when a touch ends,
 * plays the button sound through the sound port before it runs its action.
 */
#include "client/uikit/Tap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/PortDoubles.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Only the touch's end acts, and the click sounds before the action runs.
TEST(TapTest, OnlyTheEndOfATouchActsAfterTheClick) {
    PortDoubles ports;
    std::vector<std::string> calls;
    // The sound and the action write to one list, so the final check covers their order too.
    ports.playSound = [&](const std::string& name) { calls.push_back(name); };
    const TouchCallback onEvent = kit::onTap([&] { calls.push_back("action"); });

    engine::TouchEvent event;
    for (const auto phase : {engine::TouchPhase::began, engine::TouchPhase::moved, engine::TouchPhase::cancelled}) {
        event.phase = phase;
        onEvent(event);
        EXPECT_FALSE(kit::tapped(event)) << engine::toString(phase);
    }
    EXPECT_THAT(calls, IsEmpty());

    event.phase = engine::TouchPhase::ended;
    onEvent(event);
    EXPECT_THAT(calls, ElementsAre("buttonClick", "action"));
}

}  // namespace
}  // namespace client::testing
