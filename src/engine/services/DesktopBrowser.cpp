/*
 * Starts an external opener program for each address that passes the check, with that address as
 * its single argument. The pid of a started child goes into children_, and a poller on the loop
 * exists only while that list has entries: openUrl adds it with the first child, and reap removes
 * it after collecting the last one. The loop must outlive this object.
 */
#include "engine/services/DesktopBrowser.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/services/Log.h"

extern char** environ;

namespace engine {

DesktopBrowser::DesktopBrowser(EventLoop& loop, std::string opener) : loop_(loop), opener_(std::move(opener)) {}

DesktopBrowser::~DesktopBrowser() {
    if (poller_ != 0) loop_.removePoller(poller_);
    // Openers still running are left to finish on their own; init reaps them once we exit.
}

bool DesktopBrowser::openUrl(const std::string& url) {
    if (!isAllowedUrl(url)) {
        Log::warning("browser: refused an address that is not a web or store page");
        return false;
    }
    // argv needs writable char pointers, so both strings are copied into locals that live until
    // the spawn call returns.
    std::string program = opener_;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // The opener and the browser it starts get none of our descriptors (sockets, files) beyond stdio.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t child = 0;
    int error = ::posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (error != 0) {
        Log::warning("browser: cannot start {}: {}", opener_, std::strerror(error));
        return false;
    }
    Log::info("browser: opening {}", url);
    children_.push_back(child);
    if (poller_ == 0) poller_ = loop_.addPoller([this] { reap(); });
    return true;
}

void DesktopBrowser::reap() {
    for (auto child = children_.begin(); child != children_.end();) {
        int status = 0;
        pid_t done = ::waitpid(*child, &status, WNOHANG);
        // A result of 0 means the child still runs and stays listed. ECHILD means there is no such
        // child left to wait for, so the entry is dropped without a status.
        if (done == *child || (done < 0 && errno == ECHILD)) {
            if (done == *child && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
                // This is the raw wait status, not the exit code: an opener that exits with 3 is
                // logged as 768.
                Log::warning("browser: {} ended with status {}", opener_, status);
            }
            child = children_.erase(child);
        } else {
            ++child;
        }
    }
    if (children_.empty()) {
        loop_.removePoller(poller_);
        poller_ = 0;
    }
}

}  // namespace engine
