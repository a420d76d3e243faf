#include "client/link/UpdateQueueAnswers.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/shell/Guard.h"
#include "engine/services/Log.h"

namespace client {

namespace {

constexpr const char* kLabel = "NetworkClass.responses[\"checkUpdatesQueueOnServerResponse\"]";

// A list, or what a server sends when it removed entries from one: {"0": {…}, "2": {…}, "3": {…}},
// walked in the numeric order of its keys. Any other shape is reported (once by the report's repeat
// rule) and nothing runs.
std::vector<nlohmann::json*> entriesInOrder(nlohmann::json& entries) {
    std::vector<nlohmann::json*> ordered;
    if (entries.is_array()) {
        for (nlohmann::json& entry : entries) ordered.push_back(&entry);
        return ordered;
    }
    if (entries.is_object()) {
        std::vector<std::pair<unsigned long long, nlohmann::json*>> keyed;
        for (auto& [key, entry] : entries.items()) {
            const bool digits = !key.empty() && key.size() <= 18 &&
                                std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
            if (!digits) {
                keyed.clear();
                break;
            }
            keyed.emplace_back(std::stoull(key), &entry);
        }
        if (!keyed.empty()) {
            std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (auto& [index, entry] : keyed) ordered.push_back(entry);
            return ordered;
        }
    }
    reportError(kLabel, std::string("the update queue is neither a list nor a record keyed by numbers but a ") +
                            (entries.is_object() ? "record keyed otherwise" : entries.type_name()));
    return ordered;
}

// [{"functionName":"endResearchResponse","data":{…}}, {"functionName":"newReportResponse","data":[…]}]
// Entries run back to back, in order, each finishing before the next is looked at.
void checkUpdatesQueueOnServerResponse(const AnswerContext& c, nlohmann::json& entries) {
    for (nlohmann::json* each : entriesInOrder(entries)) {
        nlohmann::json& entry = *each;
        if (!entry.is_object()) {
            // One unreadable entry must not cost the events queued after it.
            reportError(kLabel, std::string("an update queue entry is not a record but ") + entry.type_name());
            continue;
        }
        auto name = entry.find("functionName");
        auto data = entry.find("data");
        if (name == entry.end() || !name->is_string() || data == entry.end() || data->is_null()) continue;
        const std::string handler = name->get<std::string>();
        // Only the answer to the current login request logs in.
        if (handler == "authorization") {
            engine::Log::warning("dropped an authorization entry of the update queue");
            continue;
        }
        if (!c.call(handler, *data)) engine::Log::debug("skipped an update queue entry with no handler: \"{}\"", handler);
    }
}

}  // namespace

void registerUpdateQueueAnswers(const AnswerContext& answers) {
    answers.add("checkUpdatesQueueOnServerResponse", checkUpdatesQueueOnServerResponse);
}

}  // namespace client
