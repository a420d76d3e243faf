#include "client/link/UpdateQueueAnswers.h"

#include "client/Services.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/shell/Guard.h"

namespace client {

namespace {

// [{"functionName":"endResearchResponse","data":{…}}, {"functionName":"newReportResponse","data":[…]}]
// Entries run back to back, in order, each finishing before the next is looked at.
void checkUpdatesQueueOnServerResponse(const AnswerTable& responses, nlohmann::json& entries) {
    if (!entries.is_array()) return;
    for (nlohmann::json& entry : entries) {
        if (!entry.is_object()) {
            // One unreadable entry must not cost the events queued after it.
            reportError("NetworkClass.responses[\"checkUpdatesQueueOnServerResponse\"]",
                        std::string("an update queue entry is not a record but ") + entry.type_name());
            continue;
        }
        auto name = entry.find("functionName");
        auto data = entry.find("data");
        if (name == entry.end() || !name->is_string() || data == entry.end() || data->is_null()) continue;
        const std::string handler = name->get<std::string>();
        if (!responses.call(handler, *data)) reportMissing("answer handler \"" + handler + "\"");
    }
}

}  // namespace

void registerUpdateQueueAnswers(AnswerTable& responses, NetworkClass&) {
    responses.add("checkUpdatesQueueOnServerResponse",
                  [&responses](nlohmann::json& entries) { checkUpdatesQueueOnServerResponse(responses, entries); });
}

}  // namespace client
