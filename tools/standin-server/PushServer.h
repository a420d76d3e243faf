#pragma once

#include "AccountBook.h"
#include "Log.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace standin {

// The push side on loopback. A frame is 6 zero-padded decimal digits giving the byte length of the JSON
// that follows. A client first sends {"userId", "verifyHash"}; from then on, every `every` seconds, it
// gets {"p": 0} (fetch your update queue) and the sample entries are queued for it. Runs on its own thread.
class PushServer {
public:
    PushServer(Log& log, AccountBook& accounts, nlohmann::json entries, std::chrono::seconds every);
    ~PushServer();
    PushServer(const PushServer&) = delete;
    PushServer& operator=(const PushServer&) = delete;

    // Listens on 127.0.0.1; port 0 takes a free one. Returns the port, or -1 with the reason logged.
    int listenOn(int port);
    // Serves until stop(), from any thread, wakes it.
    void run();
    void stop();

    static std::string frame(const std::string& body);

private:
    struct Client {
        int socket = -1;
        std::string received;
        std::string userId;
        bool identified = false;
        std::chrono::steady_clock::time_point nextSignal;
    };

    void accept();
    // False when the connection is over: closed by the peer, or a first frame that is not one.
    bool receive(Client& client);
    bool readFirstFrame(Client& client);
    void signalDue(std::chrono::steady_clock::time_point now);
    int pollTimeout(std::chrono::steady_clock::time_point now) const;

    Log& log;
    AccountBook& accounts;
    nlohmann::json entries;
    std::chrono::seconds every;
    int listener = -1;
    int wakeRead = -1;
    int wakeWrite = -1;
    std::vector<Client> clients;
};

}  // namespace standin
