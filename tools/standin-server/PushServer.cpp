/*
 * Accepts loopback connections in one poll loop, learns from a client's first length-prefixed JSON
 * frame which player it serves, and from then on queues the sample entries in the account book and
 * sends a short frame telling the client to fetch them. `listenOn` has to succeed before `run`,
 * which polls the listener it opens. `stop` writes to a pipe whose read end sits in the same poll
 * set. The client list has no lock, because only the loop's thread uses it until the destructor
 * runs.
 */
#include "PushServer.h"

#include "BoundedJson.h"
#include "SecretMask.h"
#include "StandinAnswers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace standin {

namespace {

constexpr std::size_t prefixLength = 6;
const std::string fetchSignal = R"({"p":0})";

}  // namespace

PushServer::PushServer(Log& log, AccountBook& accounts, nlohmann::json entries, std::chrono::seconds every)
    : log(log), accounts(accounts), entries(std::move(entries)), every(every) {
    int pipeEnds[2];
    // Non-blocking, so `stop` cannot hang on a full pipe. If the pipe fails, both ends stay -1 and
    // `listenOn` refuses to start.
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = pipeEnds[0];
        wakeWrite = pipeEnds[1];
    }
}

PushServer::~PushServer() {
    for (auto& client : clients) close(client.socket);
    for (int socket : {listener, wakeRead, wakeWrite})
        if (socket >= 0) close(socket);
}

// {"p":0} is 7 bytes long and becomes 000007{"p":0}. The `std::min` keeps the unsigned subtraction
// from wrapping.
std::string PushServer::frame(const std::string& body) {
    auto length = std::to_string(body.size());
    return std::string(prefixLength - std::min(prefixLength, length.size()), '0') + length + body;
}

int PushServer::listenOn(int port) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || wakeRead < 0) {
        log.error("push: no socket: {}", std::strerror(errno));
        return -1;
    }
    int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0) {
        log.error("push: cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno));
        return -1;
    }
    // With port 0 the system picks the number at `bind`, so the real one is read back from the
    // socket.
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void PushServer::stop() {
    char wake = 1;
    // The loop never reads this byte, so the pipe stays readable and `run` returns even when
    // `stop` came first.
    [[maybe_unused]] auto written = write(wakeWrite, &wake, 1);
}

void PushServer::run() {
    for (;;) {
        // Slot 0 is the pipe and slot 1 the listener, so client `index` is found at `index + 2`.
        std::vector<pollfd> watched{{wakeRead, POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto& client : clients) watched.push_back({client.socket, POLLIN, 0});
        if (poll(watched.data(), watched.size(), pollTimeout(std::chrono::steady_clock::now())) < 0) {
            if (errno == EINTR) continue;
            log.error("push: poll failed: {}", std::strerror(errno));
            return;
        }
        if (watched[0].revents != 0) return;
        // Clients accepted below are polled from the next round on; the indices here stay valid.
        for (std::size_t index = clients.size(); index-- > 0;) {
            // Going backwards, an erase moves only clients already handled, and the lower indices
            // still match `watched`.
            if (watched[index + 2].revents == 0 || receive(clients[index])) continue;
            close(clients[index].socket);
            clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (watched[1].revents & POLLIN) accept();
        signalDue(std::chrono::steady_clock::now());
    }
}

void PushServer::accept() {
    int socket = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (socket < 0) return;
    Client client;
    client.socket = socket;
    clients.push_back(std::move(client));
    log.info("push: connection accepted");
}

bool PushServer::receive(Client& client) {
    char buffer[4096];
    // Identified clients are read too: unread bytes would make every `poll` return at once, and a
    // closed connection shows up only here.
    auto got = recv(client.socket, buffer, sizeof buffer, 0);
    if (got <= 0) {
        log.info("push: connection of player \"{}\" closed", client.userId);
        return false;
    }
    // After the first frame nothing the client sends is read.
    if (client.identified) return true;
    client.received.append(buffer, static_cast<std::size_t>(got));
    return readFirstFrame(client);
}

// {"userId": "57", "verifyHash": "…"}, possibly arriving in several pieces.
bool PushServer::readFirstFrame(Client& client) {
    if (client.received.size() < prefixLength) return true;
    auto prefix = client.received.substr(0, prefixLength);
    if (!std::all_of(prefix.begin(), prefix.end(), [](unsigned char c) { return std::isdigit(c); })) {
        log.error("push: first frame without a length prefix, connection closed");
        return false;
    }
    auto length = static_cast<std::size_t>(std::stoul(prefix));
    // True means "keep waiting": with prefix 000040 and 36 bytes received, 10 of the 46 are still
    // to come.
    if (client.received.size() < prefixLength + length) return true;

    auto body = parseBounded(client.received.substr(prefixLength, length));
    client.received.clear();
    if (!body.is_object()) {
        log.error("push: first frame is not a JSON record, connection closed");
        return false;
    }
    client.userId = StandinAnswers::idText(body.value("userId", nlohmann::json()));
    auto verifyHash = body.value("verifyHash", nlohmann::json());
    bool known = verifyHash.is_string() && accounts.isSession(client.userId, verifyHash.get<std::string>());
    log.info("push: player \"{}\" identified {}{}", client.userId, describeBody(body, accounts.secrets()),
             known ? "" : " (not a session of this run)");
    client.identified = true;
    client.nextSignal = std::chrono::steady_clock::now() + every;
    return true;
}

void PushServer::signalDue(std::chrono::steady_clock::time_point now) {
    if (every.count() <= 0) return;
    auto signal = frame(fetchSignal);
    for (auto& client : clients) {
        if (!client.identified || client.nextSignal > now) continue;
        // Counted from now, not from the missed time, so a late round sends one signal instead of
        // a burst.
        client.nextSignal = now + every;
        // Queued before the signal goes out, so a client that fetches at once finds the entries.
        accounts.queueEntries(client.userId, entries);
        if (send(client.socket, signal.data(), signal.size(), MSG_NOSIGNAL) < 0)
            log.info("push: signal to player \"{}\" not sent: {}", client.userId, std::strerror(errno));
        else
            log.info("push: player \"{}\" asked to fetch the update queue", client.userId);
    }
}

int PushServer::pollTimeout(std::chrono::steady_clock::time_point now) const {
    if (every.count() <= 0) return -1;
    int timeout = -1;
    for (const auto& client : clients) {
        if (!client.identified) continue;
        // Rounded up, since 0.4 ms cut to 0 would spin the loop until the signal is due. An
        // overdue signal gives 0, because a negative timeout would make `poll` wait without end.
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(client.nextSignal - now).count();
        int millis = static_cast<int>(std::max<long long>(0, wait));
        timeout = timeout < 0 ? millis : std::min(timeout, millis);
    }
    return timeout;
}

}  // namespace standin
