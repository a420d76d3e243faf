// The login answer's body, any bytes, on a fresh client; then the time for what it starts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/FuzzClient.h"
#include "support/JsonMutator.h"

FUZZ_JSON_MUTATOR(0, 75)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto client = fuzz::FuzzClient::fresh();
    client->answerLogin(std::string(reinterpret_cast<const char*>(data), size));
    client->advance(1100);
    return 0;
}
