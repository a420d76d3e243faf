#include "client/shell/Guard.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "engine/records/Bounded.h"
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

// How often each failure (label and text) came, for the failures seen most recently: a failure in
// per-frame work comes thirty times a second, and the log says it once, then again with its count
// at 10, 100, 1000… times.
class RepeatedFailures {
public:
    static constexpr size_t kKept = 256;

    // The count of this failure including this time.
    uint64_t count(std::string_view label, std::string_view text) {
        std::string key;
        key.reserve(label.size() + 1 + text.size());
        key.append(label).push_back('\0');
        key.append(text);
        auto [it, added] = counts_.try_emplace(std::move(key), 0);
        if (added) {
            order_.push_back(it->first);
            if (order_.size() > kKept) {
                counts_.erase(order_.front());
                order_.pop_front();
            }
        }
        return ++it->second;
    }

private:
    std::unordered_map<std::string, uint64_t> counts_;
    std::deque<std::string> order_;
};

bool isPowerOfTen(uint64_t n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

// Never destroyed: a client torn down by another static's destructor at exit still reports through it.
RepeatedFailures& repeatedFailures() {
    static RepeatedFailures* failures = new RepeatedFailures;
    return *failures;
}

// The failure text as the log and the report may carry it: masked, then cut (a secret cut in half
// would escape the mask). Secrets are short, so masking a generous head finds every one that reaches
// the part kept, and a megabyte text is not scanned whole on every frame it fails.
std::string boundedShown(std::string_view text) {
    constexpr size_t limit = engine::records::kFailureTextBytes;
    if (text.size() <= limit) return engine::records::quoted(shownText(text), limit);
    return engine::records::quoted(shownText(text.substr(0, 4 * limit)), limit, text.size());
}
}  // namespace

void forgetRepeatedFailures() { repeatedFailures() = RepeatedFailures(); }

void reportError(std::string_view label, std::string_view text) {
    // A failure text may quote server data whole: the log and the report get a bounded one.
    const std::string bounded = boundedShown(text);
    const uint64_t times = repeatedFailures().count(label, bounded);
    if (times == 1)
        engine::Log::warning("error in {}: {}", label, bounded);
    else if (isPowerOfTen(times))
        engine::Log::warning("error in {} ({} times): {}", label, times, bounded);
    auto& reporter = installedReporter();
    if (!reporter) return;
    // A failure of the reporter itself must not escape into the guarded caller.
    try {
        reporter(label, bounded);
    } catch (const std::exception& failure) {
        engine::Log::warning("error report failed in {}", label);
    }
}

}  // namespace client
