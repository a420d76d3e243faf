// Every handler of the answer table, called with fuzzed JSON payloads on a logged-in client.
// The first byte picks the handler; the rest is the payload's JSON text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/records/Records.h"
#include "support/FuzzClient.h"
#include "support/JsonMutator.h"

FUZZ_JSON_MUTATOR(1, 75)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& names = fuzz::FuzzClient::handlerNames();
    const std::string& name = names[data[0] % names.size()];
    auto payload = engine::records::parseJson(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!payload) return 0;
    auto& client = fuzz::FuzzClient::reusedLoggedIn();
    client.callHandler(name, *payload);
    // What the handler started (timers, requests, popups, a new login) runs too.
    client.advance(1100);
    return 0;
}
