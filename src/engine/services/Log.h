#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

// A tiny process-wide log: lines go to stderr and, once the application named one, to a file.
// Tests capture lines with setCapture. Secrets must never be formatted into a line.
class Log {
public:
    enum class Level { debug = 0, info, warning, error };

    static void setLevel(Level level);
    static Level level();
    // Opens (appending) the file sink; false when it cannot be opened. An empty path closes it.
    static bool setFile(const std::string& path);
    static void setStderr(bool enabled);
    // Receives every line written (level and text); an empty function removes the capture.
    static void setCapture(std::function<void(Level, std::string_view)> capture);

    static void write(Level level, std::string_view text);

    template <class... Args>
    static void debug(fmt::format_string<Args...> format, Args&&... args) {
        emit(Level::debug, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void info(fmt::format_string<Args...> format, Args&&... args) {
        emit(Level::info, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void warning(fmt::format_string<Args...> format, Args&&... args) {
        emit(Level::warning, format, std::forward<Args>(args)...);
    }
    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        emit(Level::error, format, std::forward<Args>(args)...);
    }

private:
    template <class... Args>
    static void emit(Level lvl, fmt::format_string<Args...> format, Args&&... args) {
        if (lvl < level()) return;
        write(lvl, fmt::format(format, std::forward<Args>(args)...));
    }
};

}  // namespace engine
