#include "engine/services/Log.h"

namespace engine {

namespace {
struct LogState {
    Log::Level level = Log::Level::info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::function<void(Log::Level, std::string_view)> capture;
    ~LogState() {
        if (file != nullptr) std::fclose(file);
    }
};

LogState& state() {
    static LogState instance;
    return instance;
}

const char* levelName(Log::Level level) {
    switch (level) {
        case Log::Level::debug: return "debug";
        case Log::Level::info: return "info";
        case Log::Level::warning: return "warning";
        case Log::Level::error: return "error";
    }
    return "";
}
}  // namespace

void Log::setLevel(Level level) { state().level = level; }
Log::Level Log::level() { return state().level; }
void Log::setStderr(bool enabled) { state().toStderr = enabled; }

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "ae");
    return s.file != nullptr;
}

void Log::setCapture(std::function<void(Level, std::string_view)> capture) { state().capture = std::move(capture); }

void Log::write(Level level, std::string_view text) {
    LogState& s = state();
    if (level < s.level) return;
    if (s.capture) s.capture(level, text);
    const std::string line = fmt::format("[{}] {}\n", levelName(level), text);
    if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file != nullptr) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fflush(s.file);
    }
}

}  // namespace engine
