// The answers target with a screen open: the screens whose handlers draw what an answer says while they
// are shown. An input is the screen's line, the handler's name and the payload's JSON text:
// "chatMenu\nallianceChatSendMessageResponse\n[{…}]". The player is a member of an alliance (its leader)
// unless the screen's line ends in " outsider". A screen line or a handler name that is not known (a
// mutated one) picks one by its hash, so such an input still tests something.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "engine/records/Records.h"
#include "support/FuzzClient.h"
#include "support/JsonMutator.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

const std::vector<std::string>& screenLines() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> all;
        for (const auto& screen : fuzz::FuzzClient::answerScreens()) {
            all.push_back(screen);
            all.push_back(screen + " outsider");
        }
        return all;
    }();
    return lines;
}

}  // namespace

// The screen's line is kept and the rest mutated as the answers target does; one call in sixteen puts
// another screen's line in front instead.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    const auto* newline = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    if (!newline) return LLVMFuzzerMutate(data, size, maxSize);
    const size_t head = static_cast<size_t>(newline - data) + 1;
    if (seed % 16 == 0) return fuzz::replaceFirstLine(data, size, maxSize, screenLines()[(seed / 16) % screenLines().size()]);
    return head + fuzz::mutateNamedJsonInput(data + head, size - head, maxSize - head, seed, 75,
                                             fuzz::FuzzClient::handlerNames());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto first = input.find('\n');
    if (first == std::string_view::npos) return 0;
    const auto second = input.find('\n', first + 1);
    if (second == std::string_view::npos) return 0;
    std::string screen(input.substr(0, first));
    const std::string name(input.substr(first + 1, second - first - 1));
    auto payload = engine::records::parseJson(input.substr(second + 1));
    if (!payload) return 0;
    const auto& names = fuzz::FuzzClient::handlerNames();
    const auto& lines = screenLines();
    bool known = false;
    for (const auto& line : lines) known = known || line == screen;
    if (!known) screen = lines[std::hash<std::string>{}(screen) % lines.size()];
    const bool outsider = screen.size() > 9 && screen.compare(screen.size() - 9, 9, " outsider") == 0;
    if (outsider) screen.resize(screen.size() - 9);

    auto& client = fuzz::FuzzClient::reusedLoggedIn();
    client.openScreen(screen, !outsider);
    client.callHandler(client.knowsHandler(name) ? name : names[std::hash<std::string>{}(name) % names.size()],
                       *payload);
    client.advance(1100);
    return 0;
}
