#include "support/StandinServer.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <vector>
#include "support/BuildPaths.h"

extern char** environ;

namespace support {

StandinServer::StandinServer(int pushEverySeconds, std::vector<std::string> extraArguments) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> words = {support::paths::standinBinary(), "--http-port", "0", "--push-port", "0",
                                      "--push-every", std::to_string(pushEverySeconds), "--quiet"};
    words.insert(words.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `words`, which must not change from here until the
    // spawn.
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent's write end is closed, read() reports the end when the child is gone.
    close(out[1]);
    // The server names its ports on its first line: "http <port> push <port>".
    std::string line;
    // The ten seconds below apply to each byte, not the whole line.
    pollfd ready{out[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10'000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    std::string httpWord, pushWord;
    std::istringstream(line) >> httpWord >> httpPort >> pushWord >> pushPort;
}

StandinServer::~StandinServer() {
    // Without a child pid_ is -1, and kill(-1) would signal every process it may reach.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

}  // namespace support
