/*
 * Gives answer handlers the player record, the shown screens and one another. Registration stores
 * each handler in the shared table together with a copy of its context. Screens are looked up at
 * each delivery, so a handler reaches what is shown at that moment.
 */
#include "client/link/AnswerContext.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/shell/RootClass.h"
#include "client/ports/ShopTopics.h"
#include "engine/records/Records.h"

namespace client {

UserClass& playerRecord() {
    if (!USER) throw std::runtime_error("there is no player record");
    return *USER;
}

void AnswerContext::add(const std::string& name, Handler handler) const {
    // The lambda below is never empty, so the table's own check would miss an empty handler.
    if (!handler) throw std::logic_error("answer handler \"" + name + "\" is empty");
    responses_.add(name, [context = *this, handler = std::move(handler)](nlohmann::json& p) { handler(context, p); });
}

bool AnswerContext::call(const std::string& name, nlohmann::json& p) const { return responses_.call(name, p); }

UserClass& AnswerContext::user() const {
    // The link's record is USER: one record, one failure.
    return playerRecord();
}

bool AnswerContext::closeSpeedUpListOn(double type, const nlohmann::json& id) {
    bool showsIt = false;
    // The return value of deliverUnique tells only that the topic was offered; the match itself
    // comes out through showsIt.
    deliverUnique<SpeedUpListTopic>(
        [&](SpeedUpListTopic& list) { showsIt = list.showsProcess(type, engine::records::number(id)); });
    if (showsIt) services().port<Navigation>().closeUniqueMenu();
    return showsIt;
}

ScreenClass* AnswerContext::shownMenu() { return services().port<Navigation>().shownMenu(); }
ScreenClass* AnswerContext::shownUniqueMenu() { return services().port<Navigation>().shownUniqueMenu(); }
RootClass* AnswerContext::shownMap() { return map && !map->isRemoved() ? map.get() : nullptr; }

}  // namespace client
