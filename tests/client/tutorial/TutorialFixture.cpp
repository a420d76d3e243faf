/*
 * Runs the whole client against a scripted server, so that a lesson can be played without a
 * network. logIn() shapes the login answer, registers the route answers, boots the client and lets
 * two seconds pass; the other helpers need it to have been called. After that run() moves time on
 * in frames, the touch helpers act on the stage, and the readers report what is shown or which
 * requests were made. The answer switches and the queue are read when a request arrives, so a test
 * can change them in the middle of a lesson.
 */
#include "TutorialFixture.h"

#include "client/Platform.h"
#include "client/shell/LoadingClass.h"
#include "engine/display/Text.h"
#include "engine/records/Records.h"
#include "engine/widgets/TextField.h"

namespace client::testing {

namespace records = engine::records;

namespace {
// Reduces a request to what a test wants to compare. A body {"f": "x", "p": {"phase": 5, "userId":
// 57}} becomes {"phase": 5}; a body without an inner p is used as it is, and one that is no object
// becomes {}.
json bodyOf(const support::ScriptedRequest& request) {
    json p = request.json.is_object() ? request.json : json::object();
    // Assigning a part of a JSON value to the value itself works because the assignment takes its
    // argument by value: the inner object is copied before the outer one is replaced.
    if (p.contains("p") && p["p"].is_object()) p = p["p"];
    p.erase("userId");
    p.erase("verifyHash");
    return p;
}
json envelope(const std::string& f, json p) { return {{"f", f}, {"p", std::move(p)}}; }
}  // namespace

// Used both for the entry that reaches the mail and for the getReportInfo answer, so the two agree
// on the id. The place, 1001 and 1000, is also the target in the createMarch answer.
json TutorialFixture::report() {
    return {{"reportId", 501}, {"type", 4}, {"sendTime", 1700000000}, {"readed", 0},
            {"params", {{"result", 4}, {"x", 1001}, {"y", 1000}}}};
}

void TutorialFixture::logIn(std::optional<int> count, const std::function<void(json& data)>& tweak) {
    // The new harness is built before the assignment destroys an earlier one. A test that logs in
    // more than once resets client first, so that two clients never exist together.
    client = std::make_unique<support::ClientHarness>(width_, height_);
    client->device.environmentName = "device";  // a native name field, not the simulator's box
    json login = support::ClientHarness::loginAnswer();
    json& data = login["p"]["data"];
    // A new town: the first resource building is still to be built.
    data["farm"]["buildings"].erase("5");
    // One completed quest whose trophies wait, and the two speed-up items of the lesson.
    data["empireQuests"] = {{"1", {{"1", {{"questId", "1"}, {"done", 0}}}}}};
    data["accelerators"] = {{"1", {{"count", 2}}}, {"3", {{"count", 1}}}};
    // Without a count the flag is left out altogether, which is not the same as 0: a login with 0
    // starts the lesson, a login without the flag starts none.
    if (count) data["tutorialFlag"] = *count;
    // Runs after all the preparation above, so a test can override any of it, the count included.
    if (tweak) tweak(data);
    // The login answer and the other routes must be in place before boot(), since the client
    // begins to send requests from there on.
    client->server.onRoute("auth", login);
    answerRoutes();
    client->boot();
    run(2000);
}

void TutorialFixture::answerRoutes() {
    auto& server = client->server;
    server.onRoute("checkUpdatesQueueOnServer", [this](const support::ScriptedRequest&) -> std::optional<support::ScriptedReply> {
        // Each entry is handed out once: the queue is copied and then emptied, so the next poll
        // gets an empty list and not the same report a second time.
        json entries = queue;
        queue = json::array();
        return support::ScriptedReply::withJson(envelope("checkUpdatesQueueOnServerResponse", entries));
    });
    server.onRoute("makeClientsErrorLogs", json(404));
    server.onRoute("setTutorialPhase", json(404));
    server.onRoute("startBuildUpgradeBuilding", [this](const support::ScriptedRequest&) -> std::optional<support::ScriptedReply> {
        // An empty optional leaves the request without an answer, but it is still recorded. A test
        // can so find the order in bodies() while the phase goes on waiting.
        if (!answerConstruction) return std::nullopt;
        return support::ScriptedReply::withJson(envelope("startBuildUpgradeBuildingResponse",
                                                         {{"buildingId", "5"}, {"level", 0}, {"userBuildingId", "12"},
                                                          {"slotId", "5"}, {"inBuildFlag", 1}, {"endBuiltClient", 60}}));
    });
    server.onRoute("accelerate", [this](const support::ScriptedRequest& request) -> std::optional<support::ScriptedReply> {
        const json p = bodyOf(request);
        // The ids in the branches below are those the starting routes gave out: building 12 on
        // plot 5 for type 1, unit row 90 for type 2 and march 700 for type 3. Changing one means
        // changing its partner.
        const std::string type = records::idText(records::at(p, "typeOfProgress"));
        if (type == "1")
            return support::ScriptedReply::withJson(envelope(
                "buildUpgradeBuildingResponse", {{"buildingId", "5"}, {"level", 1}, {"userBuildingId", "12"}, {"slotId", "5"}}));
        // The ended training removes row 90, the one startCreatingUnits added, and row 1 comes
        // back with its new count of 51.
        if (type == "2")
            return support::ScriptedReply::withJson(envelope(
                "endProgress", {{"func", "endCreatingUnitsResponse"},
                                {"params", {{"userUnitId", "1"}, {"unitId", "1"}, {"count", 51}, {"level", 1}, {"enable", 0},
                                            {"removeUserUnitsId", "90"}}},
                                {"acceleratorId", records::at(p, "acceleratorId")},
                                {"doAccelerate", 1}}));
        // Has to stand before the general branch for type 3, which would otherwise take this case
        // too. Here the march stays under way with 30 left, and no report is queued.
        if (type == "3" && !marchSpeedUpEnds)
            return support::ScriptedReply::withJson(envelope(
                "restartProgress", {{"typeOfProgress", "3"}, {"params", {{"id", "700"}, {"value", 30}}},
                                    {"acceleratorId", records::at(p, "acceleratorId")}, {"doAccelerate", 1}}));
        // The report is not part of this answer. It goes into the queue and reaches the client
        // with its next checkUpdatesQueueOnServer request, so a test has to let time pass before
        // it looks in the mail.
        if (type == "3") {
            // The march reaches the field at once and turns home; its report goes to the mail.
            queue.push_back({{"functionName", "newReportResponse"}, {"data", json::array({report()})}});
            return support::ScriptedReply::withJson(envelope(
                "endProgress", {{"func", "checkMarchEndResponse"},
                                {"params", {{"marchId", "700"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30}}},
                                {"acceleratorId", records::at(p, "acceleratorId")},
                                {"doAccelerate", 1}}));
        }
        return std::nullopt;
    });
    server.onRoute("getEmpireQuestsTrophies", [this](const support::ScriptedRequest& request) -> std::optional<support::ScriptedReply> {
        if (!answerTrophies) return std::nullopt;
        const json p = bodyOf(request);
        // Category and id are echoed from the request, so the answer names the quest that was
        // asked for; a missing one comes back as null.
        return support::ScriptedReply::withJson(envelope(
            "getEmpireQuestsTrophiesResponse", {{"questCategory", p.value("questCategory", json())},
                                                {"questId", p.value("questId", json())},
                                                {"items", json::object()}}));
    });
    server.onRoute("startCreatingUnits", [this](const support::ScriptedRequest&) -> std::optional<support::ScriptedReply> {
        // Counted before the switch is looked at, so trainings includes the orders that stay
        // unanswered. The same holds for marches below.
        ++trainings;
        if (!answerTraining) return std::nullopt;
        // A copy of the army as the client holds it now, with the new batch added: the answer
        // carries all the rows and not just row 90.
        json units = user()["farm"]["units"];
        units["90"] = {{"userUnitId", "90"}, {"unitId", "1"}, {"count", 1}, {"level", 1}, {"enable", -1}, {"remainingTime", 50}};
        return support::ScriptedReply::withJson(
            envelope("startCreatingUnitsResponse", {{"resources", json::object()}, {"units", units}, {"userUnitId", "90"}}));
    });
    server.onRoute("createMarch", [this](const support::ScriptedRequest& request) -> std::optional<support::ScriptedReply> {
        ++marches;
        if (!answerMarch) return std::nullopt;
        const json p = bodyOf(request);
        // The answer is a list with one march in it. Its units are those of the request, or an
        // empty object when the request named none.
        return support::ScriptedReply::withJson(envelope(
            "createMarchResponse",
            json::array({{{"marchId", "700"}, {"marchType", 9}, {"targetType", 9}, {"userId", 57},
                          {"sendUnits", p.value("sendUnits", json::object())}, {"remainingTime", 60}, {"maxValue", 60},
                          {"x", 1001}, {"y", 1000}}})));
    });
    server.onRoute("getReportInfo", [](const support::ScriptedRequest&) -> std::optional<support::ScriptedReply> {
        json full = report();
        full["loaded"] = 1;
        return support::ScriptedReply::withJson(envelope("getReportInfoResponse", full));
    });
    server.onRoute("checkLoginUnique", [this](const support::ScriptedRequest& request) -> std::optional<support::ScriptedReply> {
        const json p = bodyOf(request);
        const std::string login = p.value("login", "");
        // A name is free when it is not empty and equals none of takenNames. The
        // setHeroLoginInTutorial route repeats this test, so both have to follow the same rule.
        bool free = !login.empty();
        for (const auto& taken : takenNames) free = free && taken != login;
        json answer = {{"result", free}};
        // The flag is sent back only when the request carried one, and then as true whatever its
        // value was.
        if (p.contains("tutorialFlag")) answer["tutorialFlag"] = true;
        return support::ScriptedReply::withJson(envelope("checkLoginUniqueResponse", answer));
    });
    server.onRoute("setHeroLoginInTutorial", [this](const support::ScriptedRequest& request) -> std::optional<support::ScriptedReply> {
        const json p = bodyOf(request);
        const std::string login = p.value("login", "");
        bool free = !login.empty();
        for (const auto& taken : takenNames) free = free && taken != login;
        // The two outcomes differ in shape: success returns the login and no result, refusal
        // returns only a false result. The checkLoginUnique answer has a result in both cases.
        return support::ScriptedReply::withJson(
            envelope("setHeroLoginInTutorialResponse", free ? json{{"login", login}} : json{{"result", false}}));
    });
}

// Steps of 33 ms with a shorter last one, so the total is exact: run(100) advances by 33, 33, 33
// and 1. The eachFrame hook runs after each step, and run(0) does nothing.
void TutorialFixture::run(int64_t ms) {
    for (int64_t done = 0; done < ms; done += 33) {
        client->advance(std::min<int64_t>(33, ms - done));
        if (eachFrame) eachFrame();
    }
}

namespace {
// The shown speech's frame: the popup frame that holds the king.
const engine::Group* speechFrame(const engine::Stage& stage) {
    // The last match wins. The pointer is borrowed from the display tree, so it should be used at
    // once and not kept across frames.
    const engine::Group* found = nullptr;
    for (const auto& candidate : stage.root().findAllByName("poupGroup"))
        if (auto* group = dynamic_cast<const engine::Group*>(candidate.get());
            group && group->isShownInTree() && !group->findAllByName("tutorialHeroImage").empty())
            found = group;
    return found;
}
// Takes the first text of that name, shown or not. A missing text and an empty one both give "".
std::string textNamed(const engine::Group& within, const std::string& name) {
    for (const auto& object : within.findAllByName(name))
        if (auto* text = dynamic_cast<const engine::Text*>(object.get())) return text->text();
    return {};
}
}  // namespace

// Empty when the manager has no open speech, and also when the speech counts as open but its frame
// is not shown in the tree.
std::optional<engine::Bounds> TutorialFixture::speechBox() const {
    if (!speechShown()) return std::nullopt;
    const auto* frame = speechFrame(client->stage);
    if (!frame) return std::nullopt;
    return frame->contentBounds();
}

// Skips hidden objects of the same name and measures the first one shown, so a part that exists
// but is hidden counts as absent.
std::optional<engine::Bounds> TutorialFixture::speechPart(const std::string& name) const {
    const auto* frame = speechShown() ? speechFrame(client->stage) : nullptr;
    if (!frame) return std::nullopt;
    for (const auto& object : frame->findAllByName(name))
        if (object->isShownInTree()) return object->contentBounds();
    return std::nullopt;
}

// Title first, then the speech itself; both are empty when no speech is shown.
std::pair<std::string, std::string> TutorialFixture::speechTexts() const {
    const auto* frame = speechShown() ? speechFrame(client->stage) : nullptr;
    if (!frame) return {};
    return {textNamed(*frame, "mainTitle"), textNamed(*frame, "question")};
}

// The listener object can exist while it is fully transparent. It counts as a hole only once its
// alpha is above 0, so tests wait for this before they touch it.
bool TutorialFixture::holeShown() const {
    auto& TM = tutorialManager();
    return TM && TM->ui.listener && TM->ui.listener->alpha > 0;
}

// Checks nothing: call it only after holeShown() has returned true, or it reads through a null
// pointer.
engine::Bounds TutorialFixture::holeBox() const { return tutorialManager()->ui.listener->contentBounds(); }

void TutorialFixture::touchHole() {
    // A failed assertion returns from this helper only. The test is marked as failed but goes on,
    // so checks after the call may fail as well.
    ASSERT_TRUE(holeShown()) << "no hole at phase " << tutorialManager()->phaseNumber;
    // A speech whose continue puts on the hole's handler (phase 14) is read first; beside the other
    // speeches the hole is touched while they show.
    if (speechShown() && !tutorialManager()->listener && pressContinue()) run(50);
    // Measured only here, because continuing a speech runs frames and the hole's place is wanted
    // as it is at the moment of the tap.
    const auto centre = holeBox().centre();
    // Both edges of the screen count as inside. A hole outside them could not be reached by a
    // player, so the test stops here with the position and the phase in its message.
    ASSERT_TRUE(centre.x >= 0 && centre.x <= width_ && centre.y >= 0 && centre.y <= height_)
        << "the hole's centre " << centre.x << "," << centre.y << " lies off the screen at phase " << tutorialManager()->phaseNumber;
    client->stage.input().tap(centre.x, centre.y);
}

// The finger stays at one point while the frames run, so ms is the length of the press: 2400
// leaves the lesson open, 2500 closes it.
void TutorialFixture::holdCorner(int64_t ms) {
    auto& input = client->stage.input();
    input.injectTouch(engine::TouchPhase::began, 20, 20);
    run(ms);
    input.injectTouch(engine::TouchPhase::ended, 20, 20);
}

// Finds the name box as a text field, which is why logIn() sets the environment to a device. Null
// when no such field is on the stage.
engine::TextField* TutorialFixture::nameField() {
    for (const auto& object : client->stage.root().findAllByName("loginInput"))
        if (auto* field = dynamic_cast<engine::TextField*>(object.get())) return field;
    return nullptr;
}

bool TutorialFixture::pressContinue() { return client->stage.input().tapNamed("continue"); }

bool TutorialFixture::speechShown() const {
    auto& TM = tutorialManager();
    return TM && TM->popup && TM->popup->isOpen();
}

// Reads the requests recorded since the last logIn(), because each login builds a new server with
// an empty record. The phases are turned into numbers for comparison.
std::vector<int> TutorialFixture::stored() const {
    std::vector<int> phases;
    for (const auto* request : client->server.requestsTo("setTutorialPhase"))
        phases.push_back(static_cast<int>(records::number(records::at(bodyOf(*request), "phase"))));
    return phases;
}

// Also returns requests that were left without an answer, already reduced by bodyOf(), so expected
// values must not contain userId or verifyHash.
std::vector<json> TutorialFixture::bodies(const std::string& route) const {
    std::vector<json> found;
    for (const auto* request : client->server.requestsTo(route)) found.push_back(bodyOf(*request));
    return found;
}

}  // namespace client::testing
