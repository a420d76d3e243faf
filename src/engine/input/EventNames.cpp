// The names of the input enums, as SDL-free logs and the tests' inject helpers spell them.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/input/KeyEvent.h"
#include "engine/input/SystemEvent.h"
#include "engine/input/TouchEvent.h"

namespace engine {

namespace {
// An enum value is its name's index, so the enumerators must run from 0 without gaps in the order
// of the array. The match is exact: "Began" throws where "began" gives the first value.
template <class Enum, size_t N>
Enum named(const std::array<std::string, N>& names, std::string_view name, const char* what) {
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<Enum>(i);
    throw std::invalid_argument(std::string("no ") + what + " \"" + std::string(name) + "\"");
}

// Both directions use these positions: "ended" is at index 2, so it stands for the TouchPhase of
// value 2. A new or moved enumerator needs the same change here.
const std::array<std::string, 4> touchPhaseNames = {"began", "moved", "ended", "cancelled"};
const std::array<std::string, 2> keyPhaseNames = {"down", "up"};
const std::array<std::string, 4> systemEventNames = {"applicationStart", "applicationSuspend", "applicationResume",
                                                     "applicationExit"};
}  // namespace

// at() throws std::out_of_range for a value with no name. The reference is to an array element of
// static lifetime, so callers may keep it.
const std::string& toString(TouchPhase phase) { return touchPhaseNames.at(static_cast<size_t>(phase)); }
TouchPhase touchPhaseNamed(std::string_view name) { return named<TouchPhase>(touchPhaseNames, name, "touch phase"); }

const std::string& toString(KeyPhase phase) { return keyPhaseNames.at(static_cast<size_t>(phase)); }
KeyPhase keyPhaseNamed(std::string_view name) { return named<KeyPhase>(keyPhaseNames, name, "key phase"); }

const std::string& toString(SystemEventType type) { return systemEventNames.at(static_cast<size_t>(type)); }
SystemEventType systemEventNamed(std::string_view name) {
    return named<SystemEventType>(systemEventNames, name, "system event");
}

}  // namespace engine
