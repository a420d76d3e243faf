/*
 * Prints one locked, flushed line to stderr, bounded by the view's length.
 */
#include "Log.h"

#include <cstdio>

namespace standin {

void Log::write(std::string_view line) {
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "standin-server: %.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

}  // namespace standin
