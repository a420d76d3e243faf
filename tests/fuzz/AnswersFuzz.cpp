// Every handler of the answer table, called with fuzzed JSON payloads on a logged-in client.
// An input is the handler's name, a newline and the payload's JSON text: "restartProgress\n{…}".
// Named inputs keep reaching their handler however the table grows; a name the table does not know
// (a mutated one) picks a handler by its hash, so such an input still tests something.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "engine/records/Records.h"
#include "support/FuzzClient.h"
#include "support/JsonMutator.h"

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    return fuzz::mutateNamedJsonInput(data, size, maxSize, seed, 75, fuzz::FuzzClient::handlerNames());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string name(input.substr(0, newline));
    auto payload = engine::records::parseJson(input.substr(newline + 1));
    if (!payload) return 0;
    const auto& names = fuzz::FuzzClient::handlerNames();
    auto& client = fuzz::FuzzClient::reusedLoggedIn();
    client.callHandler(client.knowsHandler(name) ? name : names[std::hash<std::string>{}(name) % names.size()],
                       *payload);
    // What the handler started (timers, requests, popups, a new login) runs too.
    client.advance(1100);
    return 0;
}
