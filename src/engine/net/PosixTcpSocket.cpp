/*
 * Drives a non-blocking socket from connecting to connected and on to closed or failed. connect()
 * first takes the host as a numeric address and otherwise starts a lookup thread, whose result
 * progress() collects on the loop. startConnect() and checkConnect() then work through the
 * addresses, and bytes queued meanwhile leave through flush() once one connects. Changes of state
 * or queue are followed by updatePoller(), which keeps progress() scheduled just while something
 * is pending.
 */
#include "engine/net/PosixTcpSocket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/format.h>

namespace engine {

namespace {

struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// Callers free the getaddrinfo list right afterwards, so each address is copied out by value;
// sockaddr_storage has room for IPv4 and IPv6 alike.
std::vector<Address> copyAddresses(const addrinfo* list) {
    std::vector<Address> out;
    for (const addrinfo* entry = list; entry; entry = entry->ai_next) {
        Address address;
        std::memcpy(&address.storage, entry->ai_addr, entry->ai_addrlen);
        address.length = entry->ai_addrlen;
        out.push_back(address);
    }
    return out;
}

addrinfo streamHints(int flags) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    return hints;
}

std::string systemError(int code) { return std::strerror(code); }

}  // namespace

struct PosixTcpSocket::AddressList {
    std::vector<Address> addresses;
    // Index of the next address to try; it lets checkConnect() resume where startConnect()
    // stopped.
    size_t next = 0;
};

// Filled by the resolver thread; the socket may be gone by then, so the thread shares ownership.
struct PosixTcpSocket::Resolution {
    std::mutex mutex;
    bool done = false;
    int code = 0;
    std::vector<Address> addresses;
};

PosixTcpSocket::PosixTcpSocket(EventLoop& loop, int64_t connectTimeoutMs)
    : loop_(loop), connectTimeoutMs_(connectTimeoutMs), addresses_(std::make_unique<AddressList>()) {}

// The poller's callback captures this, so close() has to remove it before the object goes.
PosixTcpSocket::~PosixTcpSocket() { close(); }

bool PosixTcpSocket::connect(const std::string& host, int port) {
    close();
    lastError_.clear();
    host_ = host;
    port_ = port;
    state_ = TcpState::connecting;
    // One deadline covers the lookup and all address attempts together: started at 5000 with a
    // timeout of 10000, it expires at 15000.
    deadlineMs_ = loop_.now() + connectTimeoutMs_;
    *addresses_ = {};

    const std::string service = std::to_string(port);
    addrinfo hints = streamHints(AI_NUMERICHOST | AI_NUMERICSERV);
    addrinfo* list = nullptr;
    const int code = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (code == 0) {
        addresses_->addresses = copyAddresses(list);
        freeaddrinfo(list);
        startConnect();
    } else if (code == EAI_NONAME) {
        // A name, not an address: a lookup may take seconds, so it runs beside the loop.
        auto resolution = std::make_shared<Resolution>();
        resolution_ = resolution;
        // The thread captures copies and the shared record, not this, so it may outlive the
        // socket. It only stores the result; descriptors and state stay with the loop thread.
        std::thread([resolution, host, service] {
            addrinfo nameHints = streamHints(AI_NUMERICSERV);
            addrinfo* found = nullptr;
            const int result = getaddrinfo(host.c_str(), service.c_str(), &nameHints, &found);
            std::lock_guard lock(resolution->mutex);
            resolution->code = result;
            if (result == 0) {
                resolution->addresses = copyAddresses(found);
                freeaddrinfo(found);
            }
            resolution->done = true;
        }).detach();
    } else {
        fail(fmt::format("{}:{}: {}", host, port, gai_strerror(code)));
    }
    updatePoller();
    return state_ != TcpState::failed;
}

void PosixTcpSocket::progress() {
    if (state_ == TcpState::connecting && resolution_) {
        std::unique_lock lock(resolution_->mutex);
        if (resolution_->done) {
            const int code = resolution_->code;
            addresses_->addresses = std::move(resolution_->addresses);
            // Unlocked before the reset, which destroys the mutex if the thread has already
            // dropped its share.
            lock.unlock();
            resolution_.reset();
            if (code == 0) {
                startConnect();
            } else {
                fail(fmt::format("{}:{}: {}", host_, port_, gai_strerror(code)));
            }
        }
    }
    if (state_ == TcpState::connecting && fd_ >= 0) checkConnect();
    // Tested after checkConnect(), so a connection found complete in this pass is kept even when
    // the deadline has passed.
    if (state_ == TcpState::connecting && loop_.now() >= deadlineMs_)
        fail(fmt::format("{}:{}: no connection within {} ms", host_, port_, connectTimeoutMs_));
    if (state_ == TcpState::connected) flush();
    updatePoller();
}

// Tries the remaining addresses in turn until one connects or is in progress.
void PosixTcpSocket::startConnect() {
    std::string lastProblem = "no address";
    while (addresses_->next < addresses_->addresses.size()) {
        const Address& address = addresses_->addresses[addresses_->next++];
        fd_ = ::socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd_ < 0) {
            lastProblem = systemError(errno);
            continue;
        }
        if (::connect(fd_, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
            state_ = TcpState::connected;
            break;
        }
        // The descriptor stays open and the state stays connecting; checkConnect() picks up the
        // outcome on a later pass.
        if (errno == EINPROGRESS) return;
        lastProblem = systemError(errno);
        closeDescriptor();
    }
    if (state_ == TcpState::connected) {
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        flush();
        return;
    }
    fail(fmt::format("{}:{}: {}", host_, port_, lastProblem));
}

void PosixTcpSocket::checkConnect() {
    pollfd entry{fd_, POLLOUT, 0};
    if (::poll(&entry, 1, 0) <= 0) return;
    int error = 0;
    socklen_t length = sizeof error;
    // A failed connect also makes the descriptor ready, so SO_ERROR has to tell failure from
    // success.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
    if (error == 0) {
        state_ = TcpState::connected;
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        flush();
        return;
    }
    closeDescriptor();
    // With two addresses, a refusal of the first finds next at 1 and tries the second; if that is
    // refused too, next is 2 and the error is final.
    if (addresses_->next < addresses_->addresses.size()) {
        startConnect();
    } else {
        fail(fmt::format("{}:{}: {}", host_, port_, systemError(error)));
    }
}

bool PosixTcpSocket::send(std::string_view bytes) {
    if (state_ != TcpState::connecting && state_ != TcpState::connected) return false;
    outgoing_.append(bytes);
    if (state_ == TcpState::connected) flush();
    updatePoller();
    return true;
}

void PosixTcpSocket::flush() {
    while (!outgoing_.empty()) {
        // MSG_NOSIGNAL makes a write to a broken connection return an error instead of raising
        // SIGPIPE, whose default action ends the process.
        const ssize_t sent = ::send(fd_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            // The kernel may take only part: 4000 of 10000 bytes sent leaves 6000 at the front for
            // the next round.
            outgoing_.erase(0, static_cast<size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            fail(fmt::format("{}:{}: {}", host_, port_, systemError(errno)));
            return;
        }
    }
}

std::string PosixTcpSocket::receiveAvailable() {
    if (state_ == TcpState::connecting) progress();
    std::string received;
    if (state_ != TcpState::connected) return received;
    char buffer[16 * 1024];
    // Bounded, so a peer that keeps sending cannot hold up the loop; the rest waits for the next call.
    constexpr size_t kMostPerCall = 1024 * 1024;
    // The size is tested before each read, so one call can return up to 1048575 + 16384 bytes.
    while (received.size() < kMostPerCall) {
        const ssize_t count = ::recv(fd_, buffer, sizeof buffer, 0);
        if (count > 0) {
            received.append(buffer, static_cast<size_t>(count));
        } else if (count == 0) {
            // Zero marks the end of the peer's stream; bytes read earlier in this call are still
            // returned.
            closeDescriptor();
            outgoing_.clear();
            state_ = TcpState::closed;
            lastError_ = "closed by the peer";
            break;
        } else if (errno == EINTR) {
            continue;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            break;
        } else {
            fail(fmt::format("{}:{}: {}", host_, port_, systemError(errno)));
            break;
        }
    }
    updatePoller();
    return received;
}

void PosixTcpSocket::close() {
    closeDescriptor();
    resolution_.reset();
    outgoing_.clear();
    // idle and failed are kept, so a failure and its lastError_ remain visible after close().
    if (state_ != TcpState::idle && state_ != TcpState::failed) state_ = TcpState::closed;
    updatePoller();
}

// Does not touch the poller; the calls that lead here finish with updatePoller().
void PosixTcpSocket::fail(const std::string& why) {
    lastError_ = why;
    closeDescriptor();
    resolution_.reset();
    outgoing_.clear();
    state_ = TcpState::failed;
}

void PosixTcpSocket::closeDescriptor() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Acts only on a change, with 0 standing for no poller, so repeated calls neither add a second one
// nor remove one twice.
void PosixTcpSocket::updatePoller() {
    const bool needed = state_ == TcpState::connecting || (state_ == TcpState::connected && !outgoing_.empty());
    if (needed && poller_ == 0) {
        poller_ = loop_.addPoller([this] { progress(); });
    } else if (!needed && poller_ != 0) {
        loop_.removePoller(poller_);
        poller_ = 0;
    }
}

}  // namespace engine
