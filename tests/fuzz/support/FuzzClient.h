#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace support {
class ClientHarness;
}

namespace fuzz {

// The one place the fuzz targets reach the whole client: the test harness and the answer table.
// Everything is headless, on the manual clock, against the scripted in-process server.
class FuzzClient {
public:
    // Booted, with the first login sent and not answered yet.
    static std::unique_ptr<FuzzClient> fresh();
    // Booted and logged in as the stand-in's guest, the push connection open; aborts when the login
    // does not take, since every later input would then test nothing.
    static std::unique_ptr<FuzzClient> loggedIn();
    // A logged-in client kept across inputs: a new one is made after `inputsPerClient` inputs and
    // whenever an input left it logged out, which bounds what piles up between inputs. Booting and
    // logging in is most of an input's cost. BRENVALE_FUZZ_FRESH=1 makes one per input, for replaying
    // a crash that depends on what earlier inputs left behind.
    static FuzzClient& reusedLoggedIn(int inputsPerClient = 4096);
    ~FuzzClient();

    // The handler names the code registers (generated from the sources at build time), each checked
    // against the live table: a name the table does not know aborts, so the list cannot go stale. The
    // first call logs a client in for the check, so it comes before reusedLoggedIn() keeps one.
    static const std::vector<std::string>& handlerNames();
    bool knowsHandler(const std::string& name) const;
    void callHandler(const std::string& name, nlohmann::json& payload);

    // Answers the pending login request with these bytes as the body.
    void answerLogin(std::string body);
    // Serves the bytes as the next update-queue answer and makes the client fetch it by a push signal.
    void serveQueueAnswer(std::string body);
    // Sends the bytes to the client as one push frame body (cut to the longest a frame can hold).
    void pushFrame(std::string_view body);
    // Moves the clock `ms` on, running every timer at its due time but a frame only where a timer woke
    // the loop (and once at the start): an input needs the work it started, not 33 idle frames a second.
    void advance(int64_t ms);

    // The screens the screens target opens before an answer: those whose handlers draw straight from
    // the answer while they are shown. The first call checks on a new client that each opens, both
    // for a member of an alliance and for an outsider (aborting when one does not, since its inputs
    // would then test nothing), so it comes before reusedLoggedIn() keeps one.
    static const std::vector<std::string>& answerScreens();
    // Closes what is open, makes the player a member of an alliance (its leader) or an outsider, and
    // opens the screen of that name (a menu or a unique menu) with no data; true when it is shown.
    bool openScreen(const std::string& name, bool member);

    // Still logged in (a handler may have logged out or asked for a new login).
    bool isLoggedIn() const;

private:
    FuzzClient();
    std::unique_ptr<support::ClientHarness> harness_;
};

}  // namespace fuzz
