// The account routes of the game menu's account form: the request carries the credentials, the
// answer gives them back when the account took them. Neither reaches the log: the request's line
// masks its password like every other.
#include "StandinAnswers.h"

namespace standin {

namespace {
std::string textOf(const nlohmann::json& record, const char* name) {
    auto found = record.find(name);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}
}  // namespace

// {"f":"changeProfile","p":{"email":"a@b.cd","password":"…"}} or {"f":"changeProfile","p":{"incorrectFlag":1}}
std::string StandinAnswers::accountAnswer(const std::string& userId, const std::string& route,
                                          const nlohmann::json& request) {
    const auto credentials = request.is_object() ? request.value("autoConfigData", nlohmann::json::object())
                                                 : nlohmann::json::object();
    const std::string email = textOf(credentials, "email"), password = textOf(credentials, "password");
    AccountBook::Change change = AccountBook::Change::refused;
    if (route == "changeProfile")
        change = accounts.changeProfile(userId, email, password);
    else if (route == "changeAccount")
        change = accounts.checkAccount(email, password);
    else if (route == "newAccount")
        change = accounts.newAccount(email, password);
    nlohmann::json p = change == AccountBook::Change::done ? nlohmann::json{{"email", email}, {"password", password}}
                                                           : nlohmann::json{{"incorrectFlag", 1}};
    log.info("{}: {}", route, change == AccountBook::Change::done ? "done" : "refused");
    return nlohmann::json{{"f", route}, {"p", std::move(p)}}.dump();
}

}  // namespace standin
