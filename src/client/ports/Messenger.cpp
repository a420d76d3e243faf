/*
 * Reports each call by name and gives back nothing usable: an empty id list or a
 * default-constructed handle. getReportInfo drops the report id and requests nothing itself.
 */
#include "client/ports/Messenger.h"

#include "client/Services.h"

namespace client {

std::vector<std::string> Messenger::reportRowIds() {
    reportMissing("mailMenu:reportRowIds");
    return {};
}
engine::Handle<engine::DisplayObject> Messenger::reportRow(const std::string&) {
    reportMissing("mailMenu:reportRow");
    return {};
}
engine::Handle<engine::DisplayObject> Messenger::closeButton() {
    reportMissing("mailMenu:closeButton");
    return {};
}
void Messenger::getReportInfo(const std::string&) { reportMissing("mailMenu:getReportInfo"); }

}  // namespace client
