#include "client/link/SessionAnswers.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

#include "client/Services.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/link/SessionAssembly.h"
#include "client/player/RecordValues.h"
#include "client/player/UserClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenClass.h"

namespace client {

namespace {

void showInformation(NetworkClass& link, const std::string& questionKey) {
    services().popups->showPopup({{"mainTitle", link.text("information")}, {"question", link.text(questionKey)}}, {});
}

void showOneButton(NetworkClass& link, const std::string& questionKey, const std::string& buttonKey,
                   std::function<void()> action) {
    const nlohmann::json options = {{"mainTitle", link.text("information")},
                                    {"question", link.text(questionKey)},
                                    {"buttons", {{"1", {{"title", link.text(buttonKey)}}}}}};
    PopupActions actions;
    actions.buttons["1"] = std::move(action);
    services().popups->showPopup(options, std::move(actions));
}

nlohmann::json accountOf(const nlohmann::json& p) {
    return {{"email", p.value("email", std::string())}, {"password", p.value("password", std::string())}};
}

bool isUpdateAddress(const std::string& url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) return false;
    std::string scheme = url.substr(0, schemeEnd);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    static constexpr std::array<const char*, 5> allowed = {"https", "itms", "itms-apps", "itms-appss", "market"};
    return std::find(allowed.begin(), allowed.end(), scheme) != allowed.end();
}

// The page a too-old client updates from: the default web site for an empty address, the address
// itself only when it is https or a store link.
void openUpdatePage(NetworkClass& link, const std::string& url) {
    if (!url.empty() && !isUpdateAddress(url))
        throw std::runtime_error("the update address is neither https nor a store link");
    services().shell->goToWebStore(url);
}

// {"f":"authorization","p":{"incorrectFlag":1,"needNewClientVersion":1,"url":"https://…"}}
void refusedLogin(NetworkClass& link, const nlohmann::json& p) {
    if (p.contains("needNewClientVersion")) {
        const std::string url = p.value("url", std::string());
        showOneButton(link, "incorrectClientVersion", "update", [&link, url] {
            guard("NetworkClass.responses[\"authorization\"]", [&] { openUpdatePage(link, url); });
        });
        return;
    }
    showOneButton(link, "popupChangeAccountNotSuccessfulQuestion", "newGuestAccount", [&link] {
        guard("NetworkClass.responses[\"authorization\"]", [&] {
            UserClass::storeAutoConfig(link, {{"email", ""}, {"password", ""}});
            link.relogin();
        });
    });
}

// {"f":"authorization","p":{"globalDataVersion":19,"globalData":{…},"data":{…},"userId":57,
//  "verifyHash":"…","login":"…","autoConfigData":{"email":"…","password":"…"}}}
void authorization(NetworkClass& link, nlohmann::json& p) {
    if (p.contains("incorrectFlag")) {
        refusedLogin(link, p);
        return;
    }
    try {
        assembleSession(link, p);
    } catch (const std::exception& failure) {
        // Whatever step failed, the player is offered a reconnect rather than a start screen that waits.
        reportError("NetworkClass.responses[\"authorization\"]", failure.what());
        link.networkErrorListener();
    }
}

// {"f":"changeProfile","p":{"email":"a@b.c","password":"…"}} or {"p":{"incorrectFlag":1}}
void changeProfile(NetworkClass& link, const nlohmann::json& p) {
    if (p.contains("incorrectFlag")) {
        showInformation(link, "popupChangeProfileNotSuccessfulQuestion");
        return;
    }
    const nlohmann::json account = accountOf(p);
    UserClass::storeAutoConfig(link, account);
    if (UserClass* user = link.user()) {
        user->email = account["email"].get<std::string>();
        user->password = account["password"].get<std::string>();
        auto type = user->fields.find("userType");
        if (type != user->fields.end() && numberOf(*type) == 1) *type = 2;
    }
    showInformation(link, "popupChangeProfileSuccessfulQuestion");
    services().navigation->closeMenu();
}

void switchAccount(NetworkClass& link, const nlohmann::json& p, const char* refusedQuestion) {
    if (p.contains("incorrectFlag")) {
        showInformation(link, refusedQuestion);
        return;
    }
    UserClass::storeAutoConfig(link, accountOf(p));
    link.relogin();
}

// {"f":"checkLoginUniqueResponse","p":{"result":true,"tutorialFlag":1}}
void checkLoginUniqueResponse(nlohmann::json& p) {
    if (p.contains("tutorialFlag")) {
        services().tutorial->checkLoginUnique(p);
        return;
    }
    // The king's profile offers the hook; another open menu, or none, leaves the answer unused.
    if (ScreenClass* menu = services().navigation->shownMenu()) menu->checkLoginUnique(p);
}

}  // namespace

void registerSessionAnswers(AnswerTable& responses, NetworkClass& link) {
    responses.add("authorization", [&link](nlohmann::json& p) { authorization(link, p); });
    responses.add("changeProfile", [&link](nlohmann::json& p) { changeProfile(link, p); });
    // {"f":"changeAccount","p":{"email":"a@b.c","password":"…"}}
    responses.add("changeAccount", [&link](nlohmann::json& p) {
        switchAccount(link, p, "popupChangeAccountNotSuccessfulQuestion");
    });
    // {"f":"newAccount","p":{"email":"a@b.c","password":"…"}}
    responses.add("newAccount", [&link](nlohmann::json& p) {
        switchAccount(link, p, "popupChangeProfileNotSuccessfulQuestion");
    });
    responses.add("checkLoginUniqueResponse", [](nlohmann::json& p) { checkLoginUniqueResponse(p); });
}

}  // namespace client
