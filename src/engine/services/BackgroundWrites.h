#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class EventLoop;

// One worker thread that runs jobs in the order they were given and hands each outcome back on the
// loop, in the same order. Dropping it finishes the jobs already given (a half-done install of
// game data is worth finishing) and then delivers nothing more.
class BackgroundWrites {
public:
    // Nothing when the job ran through, else why it failed.
    using Done = std::function<void(std::optional<std::string> failure)>;

    BackgroundWrites() = default;
    ~BackgroundWrites();
    BackgroundWrites(const BackgroundWrites&) = delete;
    BackgroundWrites& operator=(const BackgroundWrites&) = delete;

    // `job` runs on the worker and must touch nothing the loop's thread changes.
    void run(EventLoop& loop, std::function<void()> job, Done done);

private:
    struct Shared;
    void work();

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace engine
