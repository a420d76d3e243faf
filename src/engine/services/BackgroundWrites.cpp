#include "engine/services/BackgroundWrites.h"

#include <exception>
#include <stdexcept>

#include "engine/loop/EventLoop.h"

namespace engine {

struct BackgroundWrites::Shared {
    struct Finished {
        Done done;
        std::optional<std::string> failure;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::function<void()>, Done>> queued;  // guarded by mutex
    std::deque<Finished> finished;                               // guarded by mutex
    bool stopping = false;                                       // guarded by mutex
    // Loop side only.
    EventLoop* loop = nullptr;
    ListenerId poller = 0;
    int outstanding = 0;
    bool closed = false;
};

BackgroundWrites::~BackgroundWrites() {
    if (!shared_) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
    if (worker_.joinable()) worker_.join();
    // The poller may outlive this object inside the loop; it removes itself at its next turn.
    shared_->closed = true;
}

void BackgroundWrites::run(EventLoop& loop, std::function<void()> job, Done done) {
    if (!shared_) shared_ = std::make_shared<Shared>();
    Shared& shared = *shared_;
    if (shared.loop && shared.loop != &loop) throw std::logic_error("background writes answer on one loop only");
    shared.loop = &loop;
    if (shared.outstanding++ == 0) {
        // Polled only while something is outstanding, so an idle client pays nothing for it.
        shared.poller = loop.addPoller([state = shared_] {
            std::deque<Shared::Finished> ready;
            {
                std::lock_guard lock(state->mutex);
                ready.swap(state->finished);
            }
            if (state->closed) {
                state->loop->removePoller(state->poller);
                return;
            }
            for (auto& outcome : ready) {
                if (--state->outstanding == 0) state->loop->removePoller(state->poller);
                if (outcome.done) outcome.done(std::move(outcome.failure));
            }
        });
    }
    {
        std::lock_guard lock(shared.mutex);
        shared.queued.emplace_back(std::move(job), std::move(done));
    }
    if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    shared.wake.notify_one();
}

void BackgroundWrites::work() {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    for (;;) {
        shared.wake.wait(lock, [&] { return shared.stopping || !shared.queued.empty(); });
        if (shared.queued.empty()) return;  // stopping with nothing left to do
        auto [job, done] = std::move(shared.queued.front());
        shared.queued.pop_front();
        lock.unlock();
        std::optional<std::string> failure;
        try {
            job();
        } catch (const std::exception& error) {
            failure = error.what();
        } catch (...) {
            failure = "unknown failure";
        }
        // The job's captures (a snapshot of megabytes) are given back here, not on the loop.
        job = nullptr;
        lock.lock();
        shared.finished.push_back({std::move(done), std::move(failure)});
    }
}

}  // namespace engine
