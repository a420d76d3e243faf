#pragma once
#include <utility>

#include "engine/loop/EventLoop.h"
#include "engine/services/Credentials.h"

namespace engine {

// Calls a credentials callback on a later turn of the loop, so callers see one order whatever the backend.
inline void replyLater(EventLoop& loop, Credentials::LoadCallback done, Credentials::Result result) {
    if (!done) return;
    loop.after(0, [done = std::move(done), result = std::move(result)] { done(result); });
}

inline void replyLater(EventLoop& loop, Credentials::DoneCallback done, bool ok) {
    if (!done) return;
    loop.after(0, [done = std::move(done), ok] { done(ok); });
}

}  // namespace engine
