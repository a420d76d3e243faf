#include "client/shell/Guard.h"


#include "engine/services/Log.h"

namespace client {

namespace {
ErrorReporter& installedReporter() {
    static ErrorReporter reporter;
    return reporter;
}
SecretMask& installedMask() {
    static SecretMask mask;
    return mask;
}
}  // namespace

void setErrorReporter(ErrorReporter reporter) { installedReporter() = std::move(reporter); }
void setSecretMask(SecretMask mask) { installedMask() = std::move(mask); }

void reportError(std::string_view label, std::string_view text) {
    const auto& mask = installedMask();
    engine::Log::warning("error in {}: {}", label, mask ? mask(text) : std::string(text));
    auto& reporter = installedReporter();
    if (!reporter) return;
    // A failure of the reporter itself must not escape into the guarded caller.
    try {
        reporter(label, text);
    } catch (const std::exception& failure) {
        engine::Log::warning("error report failed in {}", label);
    }
}

}  // namespace client
