#include "client/player/UserClass.h"

#include "client/Globals.h"

#include <stdexcept>

#include "client/link/NetworkClass.h"
#include "engine/records/Records.h"
#include "client/shell/Guard.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

const nlohmann::json& playerFields() {
    static const nlohmann::json empty = nlohmann::json::object();
    return USER ? USER->fields : empty;
}

namespace {

// Empire quests whose reward is not yet taken: {category: {questId: {"done": 0, …}}}.
int countNoCompletedEmpireQuests(const nlohmann::json& fields) {
    auto quests = fields.find("empireQuests");
    if (quests == fields.end() || !quests->is_structured()) return 0;
    int count = 0;
    for (const auto& category : *quests) {
        if (!category.is_structured()) continue;
        for (const auto& quest : category) {
            if (quest.is_object() && quest.contains("done") && requireNumber(quest["done"]) == 0) ++count;
        }
    }
    return count;
}

}  // namespace

UserClass::UserClass(NetworkClass& link) : link_(link), loop_(link.loop()) {}

UserClass::~UserClass() { stopClock(); }

void UserClass::stopClock() {
    if (globalTimer) loop_.cancel(*globalTimer);
    globalTimer.reset();
}

bool UserClass::authorization(nlohmann::json& session) {
    return guard("UserClass:authorization", [&] {
        if (auto data = session.find("data"); data != session.end() && data->is_object()) {
            for (auto& [name, value] : data->items()) fields[name] = std::move(value);
        }
        fields["noCompletedEmpireQuestsCount"] = countNoCompletedEmpireQuests(fields);

        nlohmann::json& queues = requireField(fields, "queuesRange");
        nlohmann::json ownQueues = nlohmann::json::object();
        if (queues.is_object()) ownQueues = queues;
        queues = std::move(ownQueues);

        if (auto id = session.find("userId"); id != session.end() && !id->is_null()) userId = *id;
        userId = engine::records::idText(userId);
        if (auto hash = session.find("verifyHash"); hash != session.end() && hash->is_string()) verifyHash = *hash;

        // A record is filled once; should it be filled again, its first clock must not keep running.
        stopClock();
        loggedInOnce_ = true;
        globalTimerLastEventTime = loop_.clock().wallSeconds();
        globalTimer = loop_.every(
            1000, guarded("UserClass.timerLisnter", [this](int count) { timerLisnter(count); }), 0, life_.watch());

        if (auto account = session.find("autoConfigData");
            account != session.end() && account->is_object() && !account->empty()) {
            // Stored credentials are only ever text.
            const nlohmann::json& newEmail = engine::records::at(*account, "email");
            const nlohmann::json& newPassword = engine::records::at(*account, "password");
            if (!newEmail.is_string() || !newPassword.is_string())
                throw std::runtime_error("the credentials of the login answer are not text");
            setAutoConfig({{"email", newEmail}, {"password", newPassword}});
            email = newEmail.get<std::string>();
            password = newPassword.get<std::string>();
        }
        return true;
    });
}

void UserClass::remove() {
    guard("UserClass:remove", [&] {
        removed_ = true;
        stopClock();
        // The push connection belongs to this record's login; the next login opens its own.
        if (loggedInOnce_) link_.closeSocket();
        life_.end();
        fields = nlohmann::json::object();
        email.reset();
        password.reset();
        userId = nullptr;
        verifyHash.clear();
        globalTimerLastEventTime.reset();
        globalTimerCorrectiveValue = 0;
    });
}

const nlohmann::json& UserClass::gameData() const {
    if (!DATA.is_object()) throw std::runtime_error("there is no game data");
    return DATA;
}

}  // namespace client
