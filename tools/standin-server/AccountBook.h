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
    };

    explicit AccountBook(long firstUserId);

    // Empty credentials open a new guest account; a known e-mail with another password is refused.
    Login logIn(const std::string& email, const std::string& password);

    bool isSession(const std::string& userId, const std::string& verifyHash) const;

    void queueEntries(const std::string& userId, const nlohmann::json& entries);
    // The entries waiting for the player, in the order they were queued; the queue is empty afterwards.
    nlohmann::json takeQueue(const std::string& userId);

    // True once for each account, at its first login ever (kept in the state file): the sample
    // events of the fixtures (attacks, the king's captivity, the queue's entries) happen once.
    bool firstEvents(const std::string& userId);

    // Every password and session token seen or handed out in this run, also those since replaced,
    // so that log texts can be scrubbed of them.
    std::vector<std::string> secrets() const;

    // The accounts (e-mail, player id, password) and the next player id, for the state file;
    // sessions and queues are not kept: a client logs in anew after a restart.
    nlohmann::json save() const;
    void load(const nlohmann::json& saved);

private:
    struct Account {
        std::string userId;
        std::string password;
    };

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
