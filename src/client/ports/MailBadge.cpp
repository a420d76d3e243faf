/*
 * Stands in for the mail button: each default reports its call, and mailButton then returns a
 * default-constructed handle.
 */
#include "client/ports/MailBadge.h"

#include "client/Services.h"

namespace client {

void MailBadge::setMailCounterValue(double) { reportMissing("bottomMenuManager:setMailCounterValue"); }
engine::Handle<engine::DisplayObject> MailBadge::mailButton() {
    reportMissing("bottomMenuManager:mailButton");
    return {};
}

}  // namespace client
