#pragma once

#include <fmt/core.h>

#include <mutex>
#include <string_view>

namespace standin {

// Lines to stderr from the HTTP workers and the push thread, never interleaved. `--quiet` keeps only errors.
class Log {
public:
    explicit Log(bool quiet) : quiet(quiet) {}

    template <typename... Args>
    void info(fmt::format_string<Args...> format, Args&&... args) {
        if (!quiet) write(fmt::format(format, std::forward<Args>(args)...));
    }

    template <typename... Args>
    void error(fmt::format_string<Args...> format, Args&&... args) {
        write(fmt::format(format, std::forward<Args>(args)...));
    }

private:
    void write(std::string_view line);

    bool quiet;
    std::mutex mutex;
};

}  // namespace standin
