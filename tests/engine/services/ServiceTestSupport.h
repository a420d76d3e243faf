#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/loop/EventLoop.h"
#include "engine/services/Log.h"
#include "support/RunUntil.h"

namespace engine {

// A fresh directory under the system's temp directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brenvale-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs turns of the loop, with real time passing between them, until `done` or the time is up.
inline bool runUntil(EventLoop& loop, const std::function<bool()>& done, int timeoutMs = 5000) {
    return support::runUntil(loop, done, std::chrono::milliseconds(timeoutMs));
}

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::setLevel(Log::Level::debug);
        Log::setCapture([this](Log::Level, std::string_view line) { text += std::string(line) + "\n"; });
    }
    ~LogCapture() {
        Log::setCapture({});
        Log::setLevel(Log::Level::info);
    }
    std::string text;
};

}  // namespace engine
