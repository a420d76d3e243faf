#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace standin {

// The accounts, sessions and pending queue entries of this run, shared by the HTTP workers and the
// push thread. The accounts survive a restart only through the state file (save, load); a client
// that comes back with credentials the server does not know gets an account under them, so a
// restarted stand-in does not lock its client out.
class AccountBook {
public:
    struct Login {
        bool refused = false;
        bool newGuest = false;  // the credentials below were made for this login and go back to the client
        std::string userId;
        std::string email;
        std::string password;
        std::string verifyHash;
        bool registered = false;  // the player gave the account an e-mail of their own
    };
    // What an account route ("changeProfile", "changeAccount", "newAccount") did.
    enum class Change { done, refused };

    explicit AccountBook(long firstUserId);

    // Empty credentials open a new guest account; a known e-mail with another password is refused.
    Login logIn(const std::string& email, const std::string& password);

    bool isSession(const std::string& userId, const std::string& verifyHash) const;

    // The session's account takes this e-mail and password (a guest becomes registered); refused
    // when another account has the e-mail.
    Change changeProfile(const std::string& userId, const std::string& email, const std::string& password);
    // The credentials name a known account with that password.
    Change checkAccount(const std::string& email, const std::string& password);
    // A new registered account under these credentials; refused when the e-mail is taken.
    Change newAccount(const std::string& email, const std::string& password);

    void queueEntries(const std::string& userId, const nlohmann::json& entries);
    // The entries waiting for the player, in the order they were queued; the queue is empty afterwards.
    nlohmann::json takeQueue(const std::string& userId);

    // True once for each account, at its first login ever (kept in the state file): the sample
    // events of the fixtures (attacks, the king's captivity, the queue's entries) happen once.
    bool firstEvents(const std::string& userId);

    // Every password and session token seen or handed out in this run, also those since replaced,
    // so that log texts can be scrubbed of them.
    std::vector<std::string> secrets() const;

    // The accounts (e-mail, player id, the password's salted hash, never the password) and the next
    // player id, for the state file; sessions and queues are not kept: a client logs in anew after
    // a restart.
    nlohmann::json save() const;
    void load(const nlohmann::json& saved);

private:
    struct Account {
        std::string userId;
        std::string salt;
        std::string passwordHash;  // hex SHA-256 of salt + password
        bool registered = false;
        bool matches(const std::string& password) const;
    };
    void setPassword(Account& account, const std::string& password);

    std::string randomHex(std::size_t digits);
    Account& openAccount(const std::string& email, const std::string& password);

    mutable std::mutex mutex;
    std::mt19937_64 random;
    long nextUserId;
    std::map<std::string, Account> accountsByEmail;
    std::map<std::string, std::string> verifyHashByUser;
    std::map<std::string, nlohmann::json> queueByUser;
    std::set<std::string> eventsGiven;
    std::vector<std::string> issuedSecrets;
};

}  // namespace standin
