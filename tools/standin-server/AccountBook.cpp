/*
 * Keeps the accounts, their sessions and their waiting entries in maps that share one mutex. A
 * login finds or opens an account and issues a verify hash, which isSession compares on later
 * requests. Entries gather per player in queueEntries until takeQueue removes them together. Each
 * public method takes the lock itself, while randomHex, setPassword and openAccount expect it to
 * be held already. The mutex is not recursive, so no public method may call another.
 */
#include "AccountBook.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <openssl/evp.h>

namespace standin {

AccountBook::AccountBook(long firstUserId) : random(std::random_device{}()), nextUserId(firstUserId) {}

// One draw of the generator gives 16 zero-padded hex digits, and the surplus is cut off: 6 digits
// take one draw, 32 take two. The draws change shared state, so the caller must hold the mutex.
std::string AccountBook::randomHex(std::size_t digits) {
    std::string text;
    while (text.size() < digits) text += fmt::format("{:016x}", random());
    return text.substr(0, digits);
}

namespace {
std::string sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest reports success with 1. Going on after a failure would store an empty hash.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("no SHA-256 digest");
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) hex += fmt::format("{:02x}", digest[i]);
    return hex;
}
}  // namespace

// An account without a hash matches no password, not even an empty one.
bool AccountBook::Account::matches(const std::string& password) const {
    return !passwordHash.empty() && sha256Hex(salt + password) == passwordHash;
}

// Each call draws a fresh salt, so the same password gives another hash every time. The plain
// password goes to issuedSecrets for secrets().
void AccountBook::setPassword(Account& account, const std::string& password) {
    account.salt = randomHex(16);
    account.passwordHash = sha256Hex(account.salt + password);
    issuedSecrets.push_back(password);
}

// An e-mail already in the map would have its id and password overwritten, so callers with given
// credentials look it up first.
AccountBook::Account& AccountBook::openAccount(const std::string& email, const std::string& password) {
    auto& account = accountsByEmail[email];
    account.userId = std::to_string(nextUserId++);
    setPassword(account, password);
    return account;
}

AccountBook::Login AccountBook::logIn(const std::string& email, const std::string& password) {
    std::lock_guard lock(mutex);
    Login login;
    // Both fields must be empty for a guest. With just one empty, the pair is looked up like any
    // other credentials.
    if (email.empty() && password.empty()) {
        login.newGuest = true;
        // nextUserId is read before openAccount raises it, so the number in the address is the
        // guest's own id: at 57 the address starts with guest57 and the userId is "57".
        login.email = fmt::format("guest{}.{}@standin.invalid", nextUserId, randomHex(6));
        login.password = randomHex(16);
        login.userId = openAccount(login.email, login.password).userId;
    } else {
        auto known = accountsByEmail.find(email);
        // A refusal returns before a verify hash is made, so the account's running session stays
        // valid.
        if (known != accountsByEmail.end() && !known->second.matches(password)) {
            login.refused = true;
            return login;
        }
        login.email = email;
        login.password = password;
        Account& account = known != accountsByEmail.end() ? known->second : openAccount(email, password);
        login.userId = account.userId;
        login.registered = account.registered;
    }
    login.verifyHash = randomHex(32);
    // One hash is held per player: a new login ends the earlier session.
    verifyHashByUser[login.userId] = login.verifyHash;
    issuedSecrets.push_back(login.verifyHash);
    return login;
}

AccountBook::Change AccountBook::changeProfile(const std::string& userId, const std::string& email,
                                               const std::string& password) {
    std::lock_guard lock(mutex);
    auto own = std::find_if(accountsByEmail.begin(), accountsByEmail.end(),
                            [&](const auto& entry) { return entry.second.userId == userId; });
    if (own == accountsByEmail.end() || email.empty() || password.empty()) return Change::refused;
    auto taken = accountsByEmail.find(email);
    // Finding the player's own entry is no conflict, so he can change the password and keep the
    // e-mail.
    if (taken != accountsByEmail.end() && taken != own) return Change::refused;
    // The e-mail is the map's key, so the account is copied out, erased and stored again. Its
    // userId stays the same, which keeps sessions and queued entries attached.
    Account account = own->second;
    accountsByEmail.erase(own);
    account.registered = true;
    setPassword(account, password);
    accountsByEmail[email] = std::move(account);
    return Change::done;
}

AccountBook::Change AccountBook::checkAccount(const std::string& email, const std::string& password) {
    std::lock_guard lock(mutex);
    issuedSecrets.push_back(password);
    auto known = accountsByEmail.find(email);
    return known != accountsByEmail.end() && known->second.matches(password) ? Change::done : Change::refused;
}

AccountBook::Change AccountBook::newAccount(const std::string& email, const std::string& password) {
    std::lock_guard lock(mutex);
    if (email.empty() || password.empty() || accountsByEmail.count(email)) return Change::refused;
    openAccount(email, password).registered = true;
    return Change::done;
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
    // extract unlinks the queue in one step. Without a queue the node is empty and the result is
    // an empty array.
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
        accounts[email] = {{"userId", account.userId}, {"salt", account.salt}, {"passwordHash", account.passwordHash},
                           {"registered", account.registered}};
    return {{"nextUserId", nextUserId}, {"accounts", accounts}, {"eventsGiven", eventsGiven}};
}

void AccountBook::load(const nlohmann::json& saved) {
    std::lock_guard lock(mutex);
    if (!saved.is_object()) return;
    const auto next = saved.find("nextUserId");
    // The counter never moves back: started at 57, a saved 60 gives 60 and a saved 50 leaves 57.
    if (next != saved.end() && next->is_number_integer()) nextUserId = std::max(nextUserId, next->get<long>());
    if (const auto given = saved.find("eventsGiven"); given != saved.end() && given->is_array())
        for (const auto& id : *given)
            if (id.is_string()) eventsGiven.insert(id.get<std::string>());
    const auto accounts = saved.find("accounts");
    if (accounts == saved.end() || !accounts->is_object()) return;
    for (const auto& [email, saved] : accounts->items()) {
        // An entry without a text userId is skipped and the rest still load.
        if (!saved.is_object() || !saved.value("userId", nlohmann::json()).is_string()) continue;
        Account account;
        account.userId = saved["userId"].get<std::string>();
        account.registered = saved.value("registered", false);
        // Salt and hash are taken over as a pair, since the hash only fits the salt it was made
        // with.
        if (saved.value("passwordHash", nlohmann::json()).is_string() && saved.value("salt", nlohmann::json()).is_string()) {
            account.salt = saved["salt"].get<std::string>();
            account.passwordHash = saved["passwordHash"].get<std::string>();
        } else if (saved.value("password", nlohmann::json()).is_string()) {
            setPassword(account, saved["password"].get<std::string>());  // a state file of an older run
        } else {
            continue;
        }
        accountsByEmail[email] = std::move(account);
    }
}

}  // namespace standin
