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

namespace {
std::string shownText(std::string_view text) {
    const auto& mask = installedMask();
    if (!mask) return std::string(text);
    try {
        return mask(text);
    } catch (const std::exception&) {
        return "(the failure text is hidden: it could not be checked for secrets)";
    }
}
}  // namespace

void reportError(std::string_view label, std::string_view text) {
    engine::Log::warning("error in {}: {}", label, shownText(text));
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
