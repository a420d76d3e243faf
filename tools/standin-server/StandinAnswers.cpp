#include "StandinAnswers.h"

#include "BoundedJson.h"
#include "SecretMask.h"

#include <cmath>

namespace standin {

namespace {

std::string textField(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) return {};
    auto field = record.find(name);
    return field != record.end() && field->is_string() ? field->get<std::string>() : std::string{};
}

double numberField(const nlohmann::json& record, const char* name) {
    if (!record.is_object()) return 0;
    auto field = record.find(name);
    if (field == record.end()) return 0;
    if (field->is_number()) return field->get<double>();
    if (field->is_string()) {
        try {
            return std::stod(field->get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

}  // namespace

StandinAnswers::StandinAnswers(const FixtureStore& fixtures, AccountBook& accounts, TownBook& towns, Log& log)
    : fixtures(fixtures), accounts(accounts), towns(towns), log(log) {}

std::string StandinAnswers::idText(const nlohmann::json& id) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number_integer()) return std::to_string(id.get<long long>());
    if (id.is_number_float()) {
        auto value = id.get<double>();
        if (std::isfinite(value) && value == std::floor(value)) return std::to_string(static_cast<long long>(value));
    }
    return {};
}

std::string StandinAnswers::answer(const std::string& route, const std::string& body) {
    auto request = parseBounded(body);
    if (request.is_discarded()) request = nlohmann::json::object();
    // A path that is no route name is shown quoted and escaped, so it cannot forge log lines.
    auto shownRoute = FixtureStore::isRouteName(route)
                          ? route
                          : nlohmann::json(route).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    log.info("POST /{} {}", shownRoute, describeBody(request, accounts.secrets()));
    if (!request.is_object()) request = nlohmann::json::object();

    if (route == "auth") return login(request);
    if (route == "checkUpdatesQueueOnServer") return updateQueue(request);
    if (route == "makeClientsErrorLogs") return errorReport(request);
    if (!FixtureStore::isRouteName(route)) return notFound;
    if (route == "getCellInfo" && cells && cells->enabled()) {
        auto answer = cells->answer(request);
        // The fields and camps of the generated world are told as the area answers drew them.
        if (world) world->describeCell(answer["p"]);
        // The asker's own castle tells the power his header shows, not a sample number.
        auto& info = answer["p"]["info"];
        const auto asker = idText(request.value("userId", nlohmann::json()));
        if (info.is_object() && !asker.empty() && idText(info.value("userId", nlohmann::json())) == asker)
            if (const auto power = towns.shownPower(asker)) info["power"] = *power;
        return answer.dump();
    }
    // A town changes only for the session that owns it.
    const auto userId = idText(request.value("userId", nlohmann::json()));
    if (accounts.isSession(userId, textField(request, "verifyHash"))) {
        if (route == "changeProfile" || route == "changeAccount" || route == "newAccount")
            return accountAnswer(userId, route, request);
        if (quests)
            if (auto answered = quests->answer(userId, route, request)) return answered->dump();
        auto answered = [&]() -> std::optional<nlohmann::json> {
            // A resource help is a march of the world to the member's castle.
            if (alliances && world && route == "allianceResourceHelpSend") {
                auto march = alliances->resourceHelpMarch(userId, request);
                if (!march) return nlohmann::json(404);
                (*march)["targetCellId"] = WorldBook::cellOf(static_cast<long long>((*march)["castleX"].get<double>()),
                                                             static_cast<long long>((*march)["castleY"].get<double>()));
                return world->answer(userId, "createMarch", *march);
            }
            if (world)
                if (auto answered = world->answer(userId, route, request)) {
                    // The alliance keeps the war blocks: the player's own, and the marches sent into one.
                    if (alliances && route == "createAllianceWarAttack") alliances->blockStarted(userId, *answered);
                    if (alliances && route == "createMarch") alliances->marchSent(userId, request, *answered);
                    return answered;
                }
            if (store)
                if (auto answered = store->answer(userId, route, request)) return answered;
            if (king)
                if (auto answered = king->answer(userId, route, request)) return answered;
            if (messenger)
                if (auto answered = messenger->answer(userId, route, request)) return answered;
            if (alliances)
                if (auto answered = alliances->answer(userId, route, request)) return answered;
            if (tutorial)
                if (auto answered = tutorial->answer(userId, route, request)) return answered;
            return towns.answer(userId, route, request);
        }();
        // What the player did may complete an empire quest.
        if (answered && quests && *answered != 404) quests->noteAction(userId, route, request);
        if (answered) return answered->dump();
        // What the books refuse gets the error answer, never a sample answer of another shape.
        if (TownBook::refuses(route)) return notFound;
    }
    return fixtures.routeAnswer(route).value_or(notFound);
}

// {"f": "authorization", "p": {"userId": 57, "verifyHash": "…", "autoConfigData": {…}, "data": {…},
//  "globalDataVersion": 18, "globalData": {…} only for a client holding older game data}}
std::string StandinAnswers::login(const nlohmann::json& request) {
    auto credentials = request.value("autoConfigData", nlohmann::json::object());
    auto account = accounts.logIn(textField(credentials, "email"), textField(credentials, "password"));
    if (account.refused) {
        log.info("login refused: wrong password for a known account");
        return fixtures.refusedLoginAnswer().dump();
    }

    auto answer = fixtures.loginAnswer();
    auto& p = answer["p"];
    p["userId"] = std::stol(account.userId);
    p["verifyHash"] = account.verifyHash;
    p["autoConfigData"] = account.newGuest ? nlohmann::json{{"email", account.email}, {"password", account.password}}
                                           : nlohmann::json::object();
    auto heldVersion = numberField(request, "globalDataVersion");
    auto fixtureVersion = numberField(p, "globalDataVersion");
    if (heldVersion < fixtureVersion)
        p["globalData"] = fixtures.gameData();
    else
        p.erase("globalData");

    // The sample events (the queue's entries, the attacks, the king's captivity) happen once per
    // account: the first fetch after its first login finds the queue's waiting.
    const bool firstEvents = accounts.firstEvents(account.userId);
    const bool firstLogin = account.newGuest || firstEvents;
    const bool newPlayer = newPlayersBare && tutorial && firstLogin;
    const bool sampleEvents = firstEvents && !newPlayer;
    if (sampleEvents) accounts.queueEntries(account.userId, fixtures.queueAnswer()["p"]);
    if (king) king->fillLogin(account.userId, p["data"], sampleEvents);
    if (quests) quests->fillLogin(account.userId, p["data"]);
    towns.fillLogin(account.userId, p["data"], newPlayer);
    if (alliances) alliances->fillLogin(account.userId, p["data"]);
    if (world) world->fillLogin(account.userId, p["data"], sampleEvents);
    if (quests) quests->noteNames(account.userId, p["data"]);
    // After the alliance: a player in an alliance gets its chat.
    if (messenger) messenger->fillLogin(account.userId, p["data"]);
    // A registered account logs in as one, under its own e-mail.
    p["data"]["userType"] = account.registered ? 2 : 1;
    if (account.registered) p["data"]["email"] = account.email;
    // An account met for the first time (a new guest, or credentials a fresh stand-in does not know yet)
    // starts the lesson.
    if (tutorial) tutorial->fillLogin(account.userId, p["data"], firstLogin);
    log.info("login of player {}{}, game data {}", account.userId, account.newGuest ? " (new guest)" : "",
             p.contains("globalData") ? "sent" : "not sent");
    return answer.dump();
}

std::string StandinAnswers::updateQueue(const nlohmann::json& request) {
    auto userId = idText(request.value("userId", nlohmann::json()));
    if (!accounts.isSession(userId, textField(request, "verifyHash")))
        log.info("queue fetch outside a session of this run (player \"{}\")", userId);
    auto answer = fixtures.queueAnswer();
    answer["p"] = accounts.takeQueue(userId);
    for (auto& finished : towns.finishedEntries(userId)) answer["p"].push_back(std::move(finished));
    if (king)
        for (auto& stage : king->dueEntries(userId)) answer["p"].push_back(std::move(stage));
    if (messenger)
        for (auto& entry : messenger->dueEntries(userId)) answer["p"].push_back(std::move(entry));
    if (alliances)
        for (auto& event : alliances->dueEntries(userId)) answer["p"].push_back(std::move(event));
    if (quests)
        for (auto& entry : quests->dueEntries(userId)) answer["p"].push_back(std::move(entry));
    return answer.dump();
}

// The client reads no answer to its error report; an empty payload is dropped there.
std::string StandinAnswers::errorReport(const nlohmann::json& request) {
    auto secrets = accounts.secrets();
    log.error("client error in {}: {} (client {}, player {})",
              scrubSecrets(textField(request, "functionName"), secrets),
              scrubSecrets(textField(request, "error"), secrets), textField(request, "clientVersion"),
              idText(request.value("userId", nlohmann::json())));
    return nlohmann::json{{"f", "makeClientsErrorLogs"}, {"p", nlohmann::json::object()}}.dump();
}

}  // namespace standin
