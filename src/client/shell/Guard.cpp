#include "client/shell/Guard.h"

#include <fmt/core.h>

namespace client {

namespace {
ErrorReporter& installedReporter() {
    static ErrorReporter reporter;
    return reporter;
}
}  // namespace

void setErrorReporter(ErrorReporter reporter) { installedReporter() = std::move(reporter); }

void reportError(std::string_view label, std::string_view text) {
    auto& reporter = installedReporter();
    if (!reporter) {
        fmt::print(stderr, "error in {}: {}\n", label, text);
        return;
    }
    // A failure of the reporter itself must not escape into the guarded caller.
    try {
        reporter(label, text);
    } catch (const std::exception& failure) {
        fmt::print(stderr, "error report failed in {}: {}\n", label, failure.what());
    }
}

}  // namespace client
