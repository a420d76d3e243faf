#include "client/Services.h"

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "client/Registries.h"
#include "engine/records/Bounded.h"
#include "engine/services/Log.h"

namespace client {

namespace {
std::set<std::string, std::less<>>& reported() {
    // Never destroyed: objects torn down at exit after this function's first call (a test harness
    // kept in a static) still report through it.
    static auto* texts = new std::set<std::string, std::less<>>;
    return *texts;
}
}  // namespace

void reportMissing(std::string_view what) {
    // The name may come from the server (an answer's handler name): quoted cut, and only so many
    // names kept, so a server that names a new one in every answer grows neither the log nor memory.
    // Kept by their first bytes, so a piece asked for again (a port called every frame) is found
    // without building its text.
    constexpr size_t kKept = 512, kKeyBytes = 200;
    const std::string_view key = what.substr(0, kKeyBytes);
    auto& texts = reported();
    if (texts.find(key) != texts.end()) return;
    if (texts.size() == kKept) {
        texts.emplace(key);
        engine::Log::warning("more pieces are missing; they are not logged any more");
        return;
    }
    if (texts.size() > kKept) return;
    texts.emplace(key);
    engine::Log::warning("{} is missing", engine::records::quoted(what));
}

void resetMissingReports() { reported().clear(); }

namespace detail {
size_t nextPortIndex() {
    static std::atomic<size_t> next{0};
    return next++;
}
}  // namespace detail

Services& services() {
    static Services current;
    return current;
}

void resetServices() {
    services() = Services{};
    clearRegistries();
}

}  // namespace client
