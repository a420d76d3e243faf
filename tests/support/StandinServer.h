#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace support {

// The stand-in server binary on free loopback ports, stopped with the object. `pushEverySeconds`
// is how often it asks the client to fetch its queue (0: never); `extraArguments` go on its command
// line (`--state <file>`).
class StandinServer {
public:
    explicit StandinServer(int pushEverySeconds = 1, std::vector<std::string> extraArguments = {});
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    bool running() const { return httpPort > 0 && pushPort > 0; }

    int httpPort = 0;
    int pushPort = 0;

private:
    pid_t pid_ = -1;
};

}  // namespace support
