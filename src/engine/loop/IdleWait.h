#pragma once
#include <cstdint>

namespace engine {

class EventLoop;

// How long EventLoop::run() sleeps after a turn: not at all while a timer is due, else until the
// next frame (a timer falling before it runs in that frame's turn, so an idle screen wakes at the
// frame rate and no more often); but within kLivelyPollMs of activity (a touch, an answer, a lively
// transition: more answers and touches follow) at most kLivelyPollCapMs, so the pollers take the
// next answer of a chain at once. Away from activity what arrives is taken at the next turn, still
// before the frame that shows it.
int64_t idleWaitMs(const EventLoop& loop);
constexpr int64_t kLivelyPollMs = 300;
constexpr int64_t kLivelyPollCapMs = 5;

}  // namespace engine
