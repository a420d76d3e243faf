/*
 * Stands in for everything a client session needs from outside, so that a test can play server,
 * device and player. ports() builds functions that record what the session asks for or answer it
 * from the harness's own fields; boot() hands them to a new NetworkClass and creates the user
 * record, which sends the first auth request. Tests then pick a request with last() and reply
 * through answer(), or press a popup's button. Nothing replies or moves time by itself, so a test
 * must do both in the order it wants.
 */
#include "SessionHarness.h"

namespace client::testing {

// The functions hold a bare pointer to the harness and read its fields when called. A test can
// therefore change a field such as device after the boot, but the harness must outlive the network
// it hands them to.
SessionPorts SessionHarness::ports() {
    SessionPorts ports;
    ports.post = [this](const HttpRequest& request, HttpListener listener) {
        const auto slash = request.url.find('/', request.url.find("://") + 3);
        requests.push_back({request.url.substr(slash + 1), json::parse(request.body), request, std::move(listener)});
    };
    ports.makePushConnection = [this]() -> std::unique_ptr<PushConnection> {
        auto connection = std::make_shared<ScriptedPush>(loop, pushReachable);
        pushes.push_back(connection);
        // The session wants to own its connection, while the test must go on reading its counters
        // after the session lets it go. This thin wrapper is what the session owns; the scripted
        // connection behind it is shared with the pushes list.
        struct Shared final : PushConnection {
            std::shared_ptr<ScriptedPush> inner;
            void connect(const std::string& h, int p, std::function<void(bool)> d) override { inner->connect(h, p, d); }
            bool send(std::string_view b) override { return inner->send(b); }
            std::string receive() override { return inner->receive(); }
            void close() override { inner->close(); }
        };
        auto shared = std::make_unique<Shared>();
        shared->inner = connection;
        return shared;
    };
    ports.readCredentials = [this](const std::string& name, engine::Credentials::LoadCallback done) {
        using Status = engine::Credentials::Status;
        auto found = storedCredentials.find(name);
        // A failing store wins over stored text, so a test can simulate a read error without
        // emptying the store. Every branch calls done before returning.
        if (credentialsFailing)
            done({Status::failed, ""});
        else
            done(found == storedCredentials.end() ? engine::Credentials::Result{Status::missing, ""}
                                                  : engine::Credentials::Result{Status::found, found->second});
    };
    ports.writeCredentials = [this](const std::string& name, const std::string& text) {
        storedCredentials[name] = text;
    };
    ports.registration = [this] { return device; };
    ports.deviceToken = [] { return std::string(); };
    ports.log = [this](std::string_view line) { logLines.emplace_back(line); };
    ports.config = [] { return LinkConfig{}; };
    ports.settingsGlobalDataVersion = [this] { return settingsGlobalDataVersion; };
    ports.translate = [](const std::string& key) { return "T:" + key; };
    ports.showPopup = [this](const json& options, PopupActions actions) {
        popups.push_back({options, std::move(actions)});
    };
    ports.tearDown = [this] {
        ++tearDowns;
        // USER may be empty here, as a tear-down can come before any record exists. Otherwise the
        // record is removed first and released after. The bar at 0.0 means that the start screen
        // shows again from its beginning.
        if (USER) USER->remove();
        USER.reset();
        startScreenBar = 0.0;
    };
    ports.removeLocalNotifications = [this] { ++notificationRemovals; };
    ports.startScreenBar = [this] { return startScreenBar; };
    ports.startScreenProgress = [this](int step) {
        startScreenSteps.push_back(step);
        *startScreenBar = std::min(100.0, *startScreenBar + step);
    };
    ports.removeStartScreen = [this] { startScreenBar.reset(); };
    ports.getGlobalData = [this](json& reply) {
        auto data = reply.find("globalData");
        // Moves the data out of the reply, which saves a copy but leaves the reply without it. If
        // the reply has none, earlier data stays and still counts, so the result is false just
        // when there was never any.
        if (data != reply.end() && data->is_object()) DATA = std::move(*data);
        return DATA.is_object() && !DATA.empty();
    };
    ports.data = [this]() -> const json* { return &DATA; };
    ports.goToWebStore = [this](const std::string& url) { openedPages.push_back(url); };
    // Hands over the address of the slot, not the record, so the session sees each reset and each
    // new record.
    ports.user = &USER;
    return ports;
}

void SessionHarness::boot() {
    USER.reset();  // a test may boot several times; each boot is a fresh start-up
    network = std::make_unique<NetworkClass>(loop, ports());
    auto& steps = network->sessionBuilders;
    // Makes a step that does nothing but note its label. It keeps the bare pointer to the name,
    // which is fine for the string literals passed below.
    const auto record = [this](const char* name) { return [this, name] { built.emplace_back(name); }; };
    steps.makeLayers = record("globalGroup");
    steps.makeTutorial = record("TM");
    steps.makeMusic = record("musicManager");
    steps.makeToasts = record("NManager");
    steps.makeLocalNotifications = record("localNotificationManager");
    steps.makeProcessPanel = record("progressTimersMenu");
    steps.makeTown = record("farmManager");
    steps.makeHeader = record("headerManager");
    steps.makeGoldButton = record("buyGoldButton");
    steps.makeGoldStore = record("PM");
    steps.makeBottomMenu = record("bottomMenuManager");
    steps.createAllianceHelpProcessButton = record("createAllianceHelpProcessButton");
    steps.setBonusItemsCounter = record("bonusItemsCounter");
    steps.startTutorial = record("TM:start");
    // Comes last because creating the record starts the login: once it returns, the auth request
    // is already in the list, and callers answer it at once.
    USER = UserClass::create(*network, json::object());
}

void SessionHarness::bootAndLogIn(json reply) {
    boot();
    // An empty reply stands for the normal login, so an empty object cannot be tested as an answer
    // through this method.
    answer(last("auth"), json{{"f", "authorization"}, {"p", reply.empty() ? loginReply() : reply}});
    loop.advance(clock, 1);
}

json SessionHarness::gameData() {
    json resources;
    const char* variables[] = {"wood", "stone", "iron", "food", "silver", "gold"};
    // Ids count from 1 and the array from 0, so id 4 takes variables[3], "food". Ids become text
    // because JSON object keys are text.
    for (int id = 1; id <= 6; ++id) resources[std::to_string(id)] = {{"variable", variables[id - 1]}};
    // The levels of building 7 differ in shape on purpose for lookups: level 2 gives resource 1 as
    // the text "8" where levels 1 and 3 have the numbers 5 and 9, and no level carries every
    // value.
    return {{"resources", resources},
            {"units", {{"1", {{"levels", {{"1", {{"expendFood", 0.01}}}, {"2", {{"expendFood", 0.5}}}}}}}}},
            {"queuesRange", {{"3", {{"queueName", "marchesQueue"}}}}},
            {"buildings",
             {{"7",
               {{"levels",
                 {{"1", {{"giveResources", {{"1", 5}}}, {"values", {{"maxResourceValue", 2000}}}}},
                  {"2", {{"giveResources", {{"1", "8"}}}, {"values", {{"maxSecureResourceValue", 300}}}}},
                  {"3",
                   {{"giveResources", {{"1", 9}}},
                    {"values", {{"maxSecureResourceValue", 500}, {"marchesQueueValue", 1}}}}}}}}}}}};
}

json SessionHarness::loginReply() {
    json resources, growth;
    for (int id = 1; id <= 6; ++id) {
        // Uses the same six ids as gameData(), so every resource in the record has its description
        // in the game data.
        resources[std::to_string(id)] = {{"value", 100}, {"maxValue", 1000}, {"secureValue", 0}};
        growth[std::to_string(id)] = {{"value", 1}};
    }
    return {{"globalDataVersion", 19},
            {"globalData", gameData()},
            {"userId", 57},
            {"verifyHash", "hash-5f3a9c"},
            {"login", "Aldric"},
            {"autoConfigData", {{"email", "guest57@brenvale"}, {"password", "pw-71c2e8"}}},
            {"data",
             {{"resources", resources},
              {"resourcesGrowth", growth},
              {"bonuses", {{"savingFood", {{"value", 0}}}}},
              {"queuesRange", {{"buildingsQueue", 1}, {"marchesQueue", 2}}},
              {"farm", {{"buildings", json::object()}, {"units", json::object()}, {"expendFoodUnits", json::object()}}},
              {"userType", 1},
              {"login", "Aldric"}}}};
}

std::vector<const SentRequest*> SessionHarness::sent(const std::string& route) const {
    std::vector<const SentRequest*> found;
    for (const auto& request : requests)
        if (request.route == route) found.push_back(&request);
    return found;
}

const SentRequest& SessionHarness::last(const std::string& route) const {
    auto found = sent(route);
    // Throws with the route's name, so a test that expected a request fails with a readable reason
    // instead of reading an empty list.
    if (found.empty()) throw std::runtime_error("no request \"" + route + "\" was sent");
    return *found.back();
}

void SessionHarness::answer(const SentRequest& request, const std::string& body,
                            std::map<std::string, std::string> headers) {
    HttpEvent event;
    event.bytesTransferred = static_cast<int64_t>(body.size());
    event.responseHeaders = std::move(headers);
    event.response = body;
    // Calls a copy, since the listener may send a new request and so change the list that holds
    // the original. The original stays in place, which lets a test answer the same request twice.
    const HttpListener listener = request.listener;
    listener(event);
}

void SessionHarness::failTransport(const SentRequest& request, const std::string& error) {
    HttpEvent event;
    // No body and no headers are set: the request broke on the way, unlike an answer whose content
    // is bad.
    event.isError = true;
    event.errorText = error;
    const HttpListener listener = request.listener;
    listener(event);
}

std::vector<std::string> SessionHarness::reportedErrors() const {
    std::vector<std::string> texts;
    for (const SentRequest* report : sent("makeClientsErrorLogs")) texts.push_back(report->body.value("error", ""));
    return texts;
}

void SessionHarness::press(size_t popup, const std::string& button) {
    // Copied before the call for the same reason as a listener: the action may change the popups
    // list it came from. An unknown popup or button throws.
    auto action = popups.at(popup).actions.buttons.at(button);
    action();
}

}  // namespace client::testing
