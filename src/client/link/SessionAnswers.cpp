/*
 * Handles the answers that open, refuse or change the player's session. A login answer is either
 * refused with a popup or checked and passed to assembleSession, and a failure on the way leads to
 * the link's networkErrorListener. changeAccount and newAccount share switchAccount, which stores
 * the new credentials and logs in again, while changeProfile stores them and updates the running
 * user in place. Popup buttons act after the handler has returned, so their actions carry their
 * own guard and what they need.
 */
#include "client/link/SessionAnswers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>

#include "client/Services.h"
#include "client/ports/KingTopics.h"
#include "client/ports/Topics.h"
#include "client/link/AnswerContext.h"
#include "client/link/NetworkClass.h"
#include "client/link/SessionAssembly.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/Shell.h"
#include "client/ports/Tutorial.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenClass.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

namespace {

void showInformation(NetworkClass& link, const std::string& questionKey) {
    services().port<Popups>().showPopup({{"mainTitle", link.text("information")}, {"question", link.text(questionKey)}}, {});
}

void showOneButton(NetworkClass& link, const std::string& questionKey, const std::string& buttonKey,
                   std::function<void()> action) {
    // The key "1" here must match the key in actions.buttons below, which ties the shown button to
    // its action.
    const nlohmann::json options = {{"mainTitle", link.text("information")},
                                    {"question", link.text(questionKey)},
                                    {"buttons", {{"1", {{"title", link.text(buttonKey)}}}}}};
    PopupActions actions;
    actions.buttons["1"] = std::move(action);
    services().port<Popups>().showPopup(options, std::move(actions));
}

// A flag of an answer counts as set by the records' one rule: present and not null, false, 0 or empty.
bool flagSet(const nlohmann::json& p, const char* name) { return engine::records::isSet(engine::records::at(p, name)); }

// {email, password} when both are text: stored credentials are only ever text.
std::optional<nlohmann::json> accountOf(const nlohmann::json& p) {
    const nlohmann::json& email = engine::records::at(p, "email");
    const nlohmann::json& password = engine::records::at(p, "password");
    // Both or nothing: an answer with a text email but a numeric password yields no account.
    if (!email.is_string() || !password.is_string()) return std::nullopt;
    return nlohmann::json{{"email", email}, {"password", password}};
}

bool isUpdateAddress(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return false;
    std::string scheme = url.substr(0, schemeEnd);
    // The parameter is unsigned char because tolower is undefined for negative values other than
    // EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<const char*, 5> allowed = {"https", "itms", "itms-apps", "itms-appss", "market"};
    return std::find(allowed.begin(), allowed.end(), scheme) != allowed.end();
}

// The page a too-old client updates from: the address itself only when it is https or a store link,
// else the default web site (an empty address), so a player asked to update always can.
void openUpdatePage(const std::string& url) {
    if (!url.empty() && !isUpdateAddress(url)) {
        engine::Log::warning("the update address is neither https nor a store link; opening the web site");
        services().port<Shell>().goToWebStore("");
        return;
    }
    services().port<Shell>().goToWebStore(url);
}

// {"f":"authorization","p":{"incorrectFlag":1,"needNewClientVersion":1,"url":"https://…"}}
void refusedLogin(NetworkClass& link, const nlohmann::json& p) {
    // Tested before the general refusal, because a version answer carries incorrectFlag too; the
    // return keeps the offer of a new guest account from such a player.
    if (flagSet(p, "needNewClientVersion")) {
        const nlohmann::json& address = engine::records::at(p, "url");
        const std::string url = address.is_string() ? address.get<std::string>() : std::string();
        // The address is captured by value, since the button may be pressed long after the
        // answer's payload is gone.
        showOneButton(link, "incorrectClientVersion", "update", [url] {
            guard("NetworkClass.responses[\"authorization\"]", [&] { openUpdatePage(url); });
        });
        return;
    }
    // The action holds the link by reference, which relies on the link living for the whole
    // process. Nothing stored changes until the player presses the button.
    showOneButton(link, "popupChangeAccountNotSuccessfulQuestion", "newGuestAccount", [&link] {
        guard("NetworkClass.responses[\"authorization\"]", [&] {
            UserClass::storeAutoConfig(link, {{"email", ""}, {"password", ""}});
            link.relogin(NetworkClass::kReloginDelayMs, "the login was refused; a new guest account");
        });
    });
}

// {"f":"authorization","p":{"globalDataVersion":19,"globalData":{…},"data":{…},"userId":57,
//  "verifyHash":"…","login":"…","autoConfigData":{"email":"…","password":"…"}}}
void authorization(const AnswerContext& c, nlohmann::json& p) {
    NetworkClass& link = c.link();
    if (flagSet(p, "incorrectFlag")) {
        refusedLogin(link, p);
        return;
    }
    try {
        // Checked before anything is stored or started: half a session behind the popup helps nobody.
        const nlohmann::json& account = engine::records::at(p, "autoConfigData");
        // An absent or empty autoConfigData is accepted, so a login answer need not bring
        // credentials; an object with just one of the two, or with a value that is not text, is
        // turned down.
        if (account.is_object() && !account.empty() && !accountOf(account))
            throw std::runtime_error("the login answer's credentials are not text");
        assembleSession(link, p);
    } catch (const std::exception& failure) {
        // Whatever step failed, the player is offered a reconnect rather than a start screen that waits.
        reportError("NetworkClass.responses[\"authorization\"]", failure.what());
        link.networkErrorListener();
    }
}

// {"f":"changeProfile","p":{"email":"a@b.c","password":"…"}} or {"p":{"incorrectFlag":1}}
// An accepted account answer must bring the account as text; otherwise it is refused and reported.
std::optional<nlohmann::json> acceptedAccount(const nlohmann::json& p, const char* label) {
    // Callers get an empty result for both a refusal and a malformed answer and show the same
    // popup; the malformed one is reported as well, under the caller's label.
    if (flagSet(p, "incorrectFlag")) return std::nullopt;
    std::optional<nlohmann::json> account = accountOf(p);
    if (!account) reportError(label, "the account answer's email or password is not text");
    return account;
}

void changeProfile(const AnswerContext& c, nlohmann::json& p) {
    NetworkClass& link = c.link();
    const std::optional<nlohmann::json> accepted =
        acceptedAccount(p, "NetworkClass.responses[\"changeProfile\"]");
    if (!accepted) {
        showInformation(link, "popupChangeProfileNotSuccessfulQuestion");
        return;
    }
    const nlohmann::json& account = *accepted;
    // Credentials are stored even when there is no user record; the block below then has nothing
    // to update.
    UserClass::storeAutoConfig(link, account);
    if (UserClass* user = link.user()) {
        user->email = account["email"].get<std::string>();
        user->password = account["password"].get<std::string>();
        auto type = user->fields.find("userType");
        // A userType of 1 becomes 2 once the profile has credentials; another number, or a record
        // without the field, stays as it is.
        if (type != user->fields.end() && requireNumber(*type) == 1) *type = 2;
    }
    showInformation(link, "popupChangeProfileSuccessfulQuestion");
    services().port<Navigation>().closeMenu();
}

// Shared by the two answers that move the player to another account. A refused one leaves the
// stored credentials and the running session alone; an accepted one does not touch the current
// user's email or password, because relogin makes a new USER.
void switchAccount(NetworkClass& link, const nlohmann::json& p, const char* label, const char* refusedQuestion) {
    const std::optional<nlohmann::json> account = acceptedAccount(p, label);
    if (!account) {
        showInformation(link, refusedQuestion);
        return;
    }
    UserClass::storeAutoConfig(link, *account);
    link.relogin(NetworkClass::kReloginDelayMs, "the account changed");
}

// {"f":"checkLoginUniqueResponse","p":{"result":true,"tutorialFlag":1}}
void checkLoginUniqueResponse(const AnswerContext& c, nlohmann::json& p) {
    // The tutorial takes the whole answer when its flag is set, and the return keeps the king's
    // profile from handling it a second time.
    if (flagSet(p, "tutorialFlag")) {
        services().port<Tutorial>().checkLoginUnique(p);
        return;
    }
    // The king's profile offers the hook; another open menu, or none, leaves the answer unused.
    c.deliver<HeroTopic>([&](HeroTopic& king) { king.checkLoginUnique(p); });
}

// {"f":"changeAccount","p":{"email":"a@b.c","password":"…"}}
void changeAccount(const AnswerContext& c, nlohmann::json& p) {
    switchAccount(c.link(), p, "NetworkClass.responses[\"changeAccount\"]", "popupChangeAccountNotSuccessfulQuestion");
}

// {"f":"newAccount","p":{"email":"a@b.c","password":"…"}}
void newAccount(const AnswerContext& c, nlohmann::json& p) {
    switchAccount(c.link(), p, "NetworkClass.responses[\"newAccount\"]", "popupChangeProfileNotSuccessfulQuestion");
}

}  // namespace

// The names are the values of an answer's "f" field, as in the samples above the handlers, so they
// must match the server's spelling exactly.
void registerSessionAnswers(const AnswerContext& answers) {
    answers.add("authorization", authorization);
    answers.add("changeProfile", changeProfile);
    answers.add("changeAccount", changeAccount);
    answers.add("newAccount", newAccount);
    answers.add("checkLoginUniqueResponse", checkLoginUniqueResponse);
}

}  // namespace client
