/*
 * Runs the client's server link inside a test, with HTTP, credentials and shell replaced by
 * classes that read and write the harness's own members. A request leaving the link is parsed and
 * kept in `requests`; the test finds it with sent() or last(), and answer() or failTransport()
 * calls its listener, which may send more. boot() has to come first, since it makes the link and
 * the player record. USER and DATA are references to globals, so the harness clears them itself.
 */
#include "support/SessionHarness.h"
#include "client/ports/Shell.h"

namespace client::testing {

// Keeps each request with a listener in the link's terms, so a test answers it as the HTTP service would.
class SessionHarness::Http final : public engine::HttpClient {
public:
    explicit Http(SessionHarness& harness) : harness_(harness) {}
    engine::HttpRequestId request(engine::HttpRequest request, engine::HttpListener listener) override {
        const auto slash = request.url.find('/', request.url.find("://") + 3);
        HttpRequest kept{request.method, request.url, request.body, request.wantProgress};
        // Translates the link's event back into the engine's before calling the engine listener.
        // An error or a response ends the request; an event with neither counts as progress, so a
        // test can report partial transfers.
        HttpListener answer = [listener = std::move(listener)](const HttpEvent& event) {
            engine::HttpEvent out;
            out.isError = event.isError;
            out.errorMessage = event.errorText;
            out.bytesTransferred = event.bytesTransferred;
            out.responseHeaders = event.responseHeaders;
            out.phase = event.isError || event.response ? engine::HttpPhase::ended : engine::HttpPhase::progress;
            if (event.response) out.response = std::string(*event.response);
            listener(out);
        };
        // A body that is not JSON makes parse throw here, inside the client's own call, and
        // nothing is kept.
        harness_.requests.push_back(
            {request.url.substr(slash + 1), json::parse(request.body), std::move(kept), std::move(answer)});
        // The id is the count after adding, so the first request gets 1.
        return harness_.requests.size();
    }
    // Cancelling leaves the kept request in place, so a test can still deliver a late answer to
    // it.
    void cancel(engine::HttpRequestId) override {}
    size_t inFlight() const override { return 0; }

private:
    SessionHarness& harness_;
};

// Answers at once from the harness's map, or fails every read while `credentialsFailing`.
class SessionHarness::Credentials final : public engine::Credentials {
public:
    explicit Credentials(SessionHarness& harness) : harness_(harness) {}
    // The callback runs before load() returns. The failing flag outranks a stored value, while
    // store() and erase() succeed regardless of it.
    void load(const std::string& key, LoadCallback done) override {
        auto found = harness_.storedCredentials.find(key);
        if (harness_.credentialsFailing)
            done({Status::failed, ""});
        else
            done(found == harness_.storedCredentials.end() ? Result{Status::missing, ""}
                                                           : Result{Status::found, found->second});
    }
    void store(const std::string& key, const std::string& value, DoneCallback done) override {
        harness_.storedCredentials[key] = value;
        if (done) done(true);
    }
    void erase(const std::string& key, DoneCallback done) override {
        harness_.storedCredentials.erase(key);
        if (done) done(true);
    }
    std::string backendName() const override { return "harness"; }

private:
    SessionHarness& harness_;
};

class SessionHarness::HarnessShell final : public Shell {
public:
    explicit HarnessShell(SessionHarness& harness) : h(harness) {}
    int settingsGlobalDataVersion() override { return h.settingsGlobalDataVersion; }
    std::string translate(const std::string& key) override { return "T:" + key; }
    // Calls remove() while USER still holds the record, then lets go of it and sets the start
    // screen's bar back to 0, even if it had been taken away.
    void tearDown() override {
        ++h.tearDowns;
        if (h.USER) h.USER->remove();
        h.USER.reset();
        h.startScreenBar = 0.0;
    }
    void removeLocalNotifications() override { ++h.notificationRemovals; }
    std::optional<double> startScreenBar() override { return h.startScreenBar; }
    void startScreenProgress(int step) override {
        h.startScreenSteps.push_back(step);
        *h.startScreenBar = std::min(100.0, *h.startScreenBar + step);
    }
    void removeStartScreen() override { h.startScreenBar.reset(); }
    // Moves the game data out of the reply instead of copying it, so the reply no longer holds it
    // afterwards. Without a usable object in the reply the result depends on what DATA already
    // holds: true after an earlier filling, false when it is still empty.
    bool getGlobalData(json& reply) override {
        auto data = reply.find("globalData");
        if (data != reply.end() && data->is_object()) h.DATA = std::move(*data);
        return h.DATA.is_object() && !h.DATA.empty();
    }
    void updateFromServer(const json&) override {}
    void goToWebStore(const std::string& url) override { h.openedPages.push_back(url); }
    std::unique_ptr<PushConnection> makePushConnection() override {
        // Reachability is fixed when the connection is made; changing pushReachable later affects
        // only later connections.
        auto connection = std::make_shared<ScriptedPush>(h.loop, h.pushReachable);
        h.pushes.push_back(connection);
        // The link wants sole ownership, yet the test must still read the connection after the
        // link drops it. This wrapper is what the link owns, and the ScriptedPush behind it is
        // shared with `pushes`.
        struct Shared final : PushConnection {
            std::shared_ptr<ScriptedPush> inner;
            void connect(const std::string& host, int port, std::function<void(bool)> done) override {
                inner->connect(host, port, done);
            }
            bool send(std::string_view bytes) override { return inner->send(bytes); }
            std::string receive() override { return inner->receive(); }
            void close() override { inner->close(); }
            // Counts as open from its making, even before connect() has reported, until either
            // side's flag is set.
            bool isOpen() const override { return !inner->closed && !inner->lostByPeer; }
        };
        auto shared = std::make_unique<Shared>();
        shared->inner = connection;
        return shared;
    }
    RegistrationInfo registration() override { return h.device; }
    std::string deviceToken() override { return {}; }

private:
    SessionHarness& h;
};

SessionHarness::SessionHarness()
    : http_(std::make_unique<Http>(*this)),
      credentials_(std::make_unique<Credentials>(*this)),
      shell_(std::make_shared<HarnessShell>(*this)) {
    DATA = json::object();
    // `doubles` is constructed earlier and empties services() as it does so; installing here,
    // after it, keeps these entries from being wiped.
    services().platform.loop = &loop;
    services().platform.clock = &clock;
    services().platform.http = http_.get();
    services().platform.credentials = credentials_.get();
    services().install<Shell>(shell_);
}

SessionHarness::~SessionHarness() {
    // The record holds the link it was made with.
    if (USER) USER->remove();
    USER.reset();
    network.reset();
    DATA = json::object();
}

// Requests, pushes and `built` are not cleared, so after a second boot they still hold the first
// one's entries.
void SessionHarness::boot() {
    USER.reset();  // a test may boot several times; each boot is a fresh start-up
    network = std::make_unique<NetworkClass>(loop);
    SessionSteps& steps = services().sessionSteps;
    // The stored steps outlive this call, so they capture the harness and the name pointer by
    // value; the names are string literals and stay valid. A step only notes its name in `built`,
    // which gives the order they ran in.
    const auto record = [&steps, this](SessionStep step, const char* name) {
        steps.set(step, [this, name] { built.emplace_back(name); });
    };
    record(SessionStep::makeLayers, "globalGroup");
    record(SessionStep::makeTutorial, "TM");
    record(SessionStep::makeMusic, "musicManager");
    record(SessionStep::makeToasts, "NManager");
    record(SessionStep::makeLocalNotifications, "localNotificationManager");
    record(SessionStep::makeProcessPanel, "progressTimersMenu");
    record(SessionStep::makeTown, "farmManager");
    record(SessionStep::makeHeader, "headerManager");
    record(SessionStep::makeGoldButton, "buyGoldButton");
    record(SessionStep::makeGoldStore, "PM");
    record(SessionStep::makeBottomMenu, "bottomMenuManager");
    record(SessionStep::createAllianceHelpProcessButton, "createAllianceHelpProcessButton");
    record(SessionStep::setBonusItemsCounter, "bonusItemsCounter");
    record(SessionStep::startTutorial, "TM:start");
    // Comes last because the login goes out at once, and by then the link and the steps are in
    // place.
    USER = UserClass::create(*network, json::object());
}

// Null, {} and [] all count as empty and select loginReply(). The loop is advanced afterwards
// because callbacks queued with after(0), such as a push connection's result, wait for it to run.
void SessionHarness::bootAndLogIn(json reply) {
    boot();
    answer(last("auth"), json{{"f", "authorization"}, {"p", reply.empty() ? loginReply() : reply}});
    loop.advance(clock, 1);
}

// Resource ids start at 1 and the array at 0, so id 4 is variables[3], food. Building 7 gives its
// level 2 amount as the text "8" and the other levels' as numbers, so code reading it meets both
// forms.
json SessionHarness::gameData() {
    json resources;
    const char* variables[] = {"wood", "stone", "iron", "food", "silver", "gold"};
    for (int id = 1; id <= 6; ++id) resources[std::to_string(id)] = {{"variable", variables[id - 1]}};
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

// Uses the same resource ids, 1 to 6, as gameData(), which travels under the key that
// getGlobalData() looks up.
json SessionHarness::loginReply() {
    json resources, growth;
    for (int id = 1; id <= 6; ++id) {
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

// The pointers stay valid while answers add requests, because push_back on a deque does not move
// its elements.
std::vector<const SentRequest*> SessionHarness::sent(const std::string& route) const {
    std::vector<const SentRequest*> found;
    for (const auto& request : requests)
        if (request.route == route) found.push_back(&request);
    return found;
}

std::vector<json> SessionHarness::payloads(const std::string& route) const {
    std::vector<json> found;
    for (const SentRequest* request : sent(route)) {
        // Works on a copy, so the kept request still has its session fields.
        json body = request->body;
        body.erase("userId");
        body.erase("verifyHash");
        found.push_back(body);
    }
    return found;
}

const SentRequest& SessionHarness::last(const std::string& route) const {
    auto found = sent(route);
    if (found.empty()) throw std::runtime_error("no request \"" + route + "\" was sent");
    return *found.back();
}

void SessionHarness::answer(const SentRequest& request, const std::string& body,
                            std::map<std::string, std::string> headers) {
    // Set before the listener runs, so anything that looks at the request from inside it already
    // sees it as answered.
    const_cast<SentRequest&>(request).answered = true;
    HttpEvent event;
    event.bytesTransferred = static_cast<int64_t>(body.size());
    event.responseHeaders = std::move(headers);
    event.response = body;
    // Calls a copy, so the running function does not depend on the entry in `requests`.
    const HttpListener listener = request.listener;
    listener(event);
}

// Carries error text and no response; isError alone makes the listener treat the request as ended.
void SessionHarness::failTransport(const SentRequest& request, const std::string& error) {
    const_cast<SentRequest&>(request).answered = true;
    HttpEvent event;
    event.isError = true;
    event.errorText = error;
    const HttpListener listener = request.listener;
    listener(event);
}

void SessionHarness::answerQueueFetches() {
    // sent() takes its list before the first answer, so a fetch sent in reaction to one stays open
    // until the next call.
    for (const SentRequest* fetch : sent("checkUpdatesQueueOnServer"))
        if (!fetch->answered) answer(*fetch, json{{"f", "checkUpdatesQueueOnServerResponse"}, {"p", json::array()}});
}

std::vector<std::string> SessionHarness::reportedErrors() const {
    std::vector<std::string> texts;
    // A report without an `error` field still adds an entry, an empty text.
    for (const SentRequest* report : sent("makeClientsErrorLogs")) texts.push_back(report->body.value("error", ""));
    return texts;
}

void SessionHarness::press(size_t popup, const std::string& button) {
    // Copied out first: the action may show another popup, and the growing vector would move the
    // one it came from. An index past the last popup throws.
    auto action = popups.at(popup).actions.buttons.at(button);
    action();
}

}  // namespace client::testing
