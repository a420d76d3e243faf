/*
 * Filters and escapes log texts and delivers them to a capture function, stderr and a file, all
 * held in one process-wide state. write() drops a text below the level, escapes it once, then
 * gives the bare text to the capture and the "[level] text" line to the other two.
 */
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
    // Built on first use, so logging works even from the constructors of other static objects.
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

// A text as one line: line feeds, carriage returns, ESC, NUL and the other control characters but
// the tab are written as escapes, so a text from the server can neither start a forged line nor
// drive the terminal.
std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xC3 would then be negative, fall below
        // 0x20 and be escaped. As unsigned it passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') line += "\\n";
        else if (c == '\r') line += "\\r";
        else if ((byte < 0x20 && c != '\t') || byte == 0x7f) line += fmt::format("\\x{:02x}", byte);
        else line += c;
    }
    return line;
}
}  // namespace

void Log::setLevel(Level level) { state().level = level; }
Log::Level Log::level() { return state().level; }
void Log::setStderr(bool enabled) { state().toStderr = enabled; }

bool Log::setFile(const std::string& path) {
    LogState& s = state();
    // The old file is closed before the new one is tried, so a failed open leaves no file sink.
    if (s.file != nullptr) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    // The "e" closes the descriptor on exec, so a program started from here does not inherit the
    // log.
    s.file = std::fopen(path.c_str(), "ae");
    return s.file != nullptr;
}

void Log::setCapture(std::function<void(Level, std::string_view)> capture) { state().capture = std::move(capture); }

void Log::write(Level level, std::string_view text) {
    LogState& s = state();
    if (level < s.level) return;
    const std::string escaped = oneLine(text);
    if (s.capture) s.capture(level, escaped);
    const std::string line = fmt::format("[{}] {}\n", levelName(level), escaped);
    if (s.toStderr) std::fwrite(line.data(), 1, line.size(), stderr);
    if (s.file != nullptr) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        // Flushed line by line, so the lines already written survive a crash of the process.
        std::fflush(s.file);
    }
}

}  // namespace engine
