#include "client/Services.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/services/Log.h"

namespace client {

namespace {
std::set<std::string, std::less<>>& reported() {
    static std::set<std::string, std::less<>> texts;
    return texts;
}
}  // namespace

void reportMissing(std::string_view what) {
    auto& texts = reported();
    if (texts.find(what) != texts.end()) return;
    texts.emplace(what);
    engine::Log::warning("{} is missing", what);
}

void resetMissingReports() { reported().clear(); }

Services& services() {
    static Services current;
    return current;
}

void resetServices() { services() = Services{}; }

}  // namespace client
