/*
 * Gathers a description of the machine once, at construction: a persistent random id, the model,
 * the language, the architecture and the kernel release. The id is kept through Files; the rest is
 * read from the system, with defaults for the model and the language.
 */
#include "engine/services/DesktopDevice.h"

#include <cctype>
#include <cstdlib>
#include <random>
#include <sys/utsname.h>

#include <fmt/format.h>

#include "engine/services/DiskIo.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
constexpr const char* kDeviceIdFile = "deviceId";

std::string newDeviceId() {
    std::random_device random;
    std::string id;
    // Four 32-bit draws, each padded to 8 digits, give the 32 lowercase hex characters isDeviceId
    // demands; a draw of 255 becomes 000000ff.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", random());
    return id;
}

bool isDeviceId(const std::string& text) {
    return text.size() == 32 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string loadOrMakeDeviceId(Files& files) {
    try {
        // A missing or malformed id falls through to a new one, which replaces the stored text.
        if (auto stored = files.readFirstLine(kDeviceIdFile); stored && isDeviceId(*stored)) return *stored;
    } catch (const std::exception& e) {
        Log::warning("device id unreadable, making a new one: {}", e.what());
    }
    std::string id = newDeviceId();
    try {
        files.writeFileAtomic(kDeviceIdFile, id);
    } catch (const std::exception& e) {
        // The new id still serves this run, but the next start will make another.
        Log::warning("device id not stored: {}", e.what());
    }
    return id;
}

std::string dmiModel() {
    try {
        auto name = disk::readFirstLine("/sys/devices/virtual/dmi/id/product_name");
        if (name && !name->empty()) return *name;
    } catch (const std::exception&) {
    }
    return "Linux PC";
}

std::string localeName() {
    // The first non-empty variable wins, in the POSIX order of precedence.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return {};
}
}  // namespace

DesktopDevice::DesktopDevice(Files& files, std::string environment)
    : environment_(std::move(environment)),
      deviceId_(loadOrMakeDeviceId(files)),
      model_(dmiModel()),
      locale_(languageOf(localeName())) {
    utsname system{};
    if (::uname(&system) == 0) {
        architecture_ = system.machine;
        systemVersion_ = system.release;
    }
}

std::string DesktopDevice::languageOf(const std::string& localeName) {
    // "pt_BR.UTF-8" is cut to "pt"; "C.UTF-8" is cut to "C" and gives "en", as does an empty name.
    std::string language = localeName.substr(0, localeName.find_first_of("_.@"));
    if (language.empty() || language == "C" || language == "POSIX") return "en";
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return language;
}

}  // namespace engine
