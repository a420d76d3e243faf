// The whole client, logged in, fed the same bytes twice: as the update queue's answer and as a push
// frame, the clock advanced after each so that everything they start runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/FuzzClient.h"
#include "support/JsonMutator.h"

FUZZ_JSON_MUTATOR(0, 75)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto& client = fuzz::FuzzClient::reusedLoggedIn();
    client.serveQueueAnswer(bytes);
    client.advance(300);
    client.pushFrame(bytes);
    client.advance(1100);
    return 0;
}
