#include "AccountBook.h"

#include <fmt/core.h>

namespace standin {

AccountBook::AccountBook(long firstUserId) : random(std::random_device{}()), nextUserId(firstUserId) {}

std::string AccountBook::randomHex(std::size_t digits) {
    std::string text;
    while (text.size() < digits) text += fmt::format("{:016x}", random());
    return text.substr(0, digits);
}

AccountBook::Account& AccountBook::openAccount(const std::string& email, const std::string& password) {
    auto& account = accountsByEmail[email];
    account.userId = std::to_string(nextUserId++);
    account.password = password;
    issuedSecrets.push_back(password);
    return account;
}

AccountBook::Login AccountBook::logIn(const std::string& email, const std::string& password) {
    std::lock_guard lock(mutex);
    Login login;
    if (email.empty() && password.empty()) {
        login.newGuest = true;
        login.email = fmt::format("guest{}.{}@standin.invalid", nextUserId, randomHex(6));
        login.password = randomHex(16);
        login.userId = openAccount(login.email, login.password).userId;
    } else {
        auto known = accountsByEmail.find(email);
        if (known != accountsByEmail.end() && known->second.password != password) {
            login.refused = true;
            return login;
        }
        login.email = email;
        login.password = password;
        login.userId = known != accountsByEmail.end() ? known->second.userId : openAccount(email, password).userId;
    }
    login.verifyHash = randomHex(32);
    verifyHashByUser[login.userId] = login.verifyHash;
    issuedSecrets.push_back(login.verifyHash);
    return login;
}

bool AccountBook::isSession(const std::string& userId, const std::string& verifyHash) const {
    std::lock_guard lock(mutex);
    auto session = verifyHashByUser.find(userId);
    return session != verifyHashByUser.end() && session->second == verifyHash;
}

void AccountBook::queueEntries(const std::string& userId, const nlohmann::json& entries) {
    std::lock_guard lock(mutex);
    auto& queue = queueByUser[userId];
    if (!queue.is_array()) queue = nlohmann::json::array();
    for (const auto& entry : entries) queue.push_back(entry);
}

nlohmann::json AccountBook::takeQueue(const std::string& userId) {
    std::lock_guard lock(mutex);
    auto pending = queueByUser.extract(userId);
    return pending.empty() ? nlohmann::json::array() : std::move(pending.mapped());
}

bool AccountBook::firstEvents(const std::string& userId) {
    std::lock_guard lock(mutex);
    return eventsGiven.insert(userId).second;
}

std::vector<std::string> AccountBook::secrets() const {
    std::lock_guard lock(mutex);
    return issuedSecrets;
}

nlohmann::json AccountBook::save() const {
    std::lock_guard lock(mutex);
    nlohmann::json accounts = nlohmann::json::object();
    for (const auto& [email, account] : accountsByEmail)
        accounts[email] = {{"userId", account.userId}, {"password", account.password}};
    return {{"nextUserId", nextUserId}, {"accounts", accounts}, {"eventsGiven", eventsGiven}};
}

void AccountBook::load(const nlohmann::json& saved) {
    std::lock_guard lock(mutex);
    if (!saved.is_object()) return;
    const auto next = saved.find("nextUserId");
    if (next != saved.end() && next->is_number_integer()) nextUserId = std::max(nextUserId, next->get<long>());
    if (const auto given = saved.find("eventsGiven"); given != saved.end() && given->is_array())
        for (const auto& id : *given)
            if (id.is_string()) eventsGiven.insert(id.get<std::string>());
    const auto accounts = saved.find("accounts");
    if (accounts == saved.end() || !accounts->is_object()) return;
    for (const auto& [email, account] : accounts->items()) {
        if (!account.is_object() || !account.value("userId", nlohmann::json()).is_string() ||
            !account.value("password", nlohmann::json()).is_string())
            continue;
        accountsByEmail[email] = {account["userId"].get<std::string>(), account["password"].get<std::string>()};
        issuedSecrets.push_back(account["password"].get<std::string>());
    }
}

}  // namespace standin
