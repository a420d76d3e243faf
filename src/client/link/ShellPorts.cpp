/*
 * Gives the ports that are still empty a closure over the process-wide objects. The objects are
 * looked up at each call, not at wiring time, so a port set before CONSTANT or T exists starts to
 * work once it does; until then it answers 0, false or the key itself, or does nothing.
 */
#include "client/link/ShellPorts.h"

#include <algorithm>
#include <limits>

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Lifecycle.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client {

namespace {
template <class Port, class Wiring>
void keepOrSet(Port& port, Wiring wiring) {
    if (!port) port = std::move(wiring);
}
}  // namespace

void addShellPorts(SessionPorts& ports) {
    keepOrSet(ports.settingsGlobalDataVersion, [] {
        if (!CONSTANT) return 0;
        // The version is the server's number; one beyond the range of int must not wrap around.
        const double version = engine::records::number(engine::records::at(CONSTANT->settings, "globalDataVersion"));
        // Clamped while still a double, because casting one outside int's range is undefined: -3
        // gives 0 and 5e9 gives 2147483647.
        return static_cast<int>(std::clamp(version, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
    });
    keepOrSet(ports.getGlobalData, [](nlohmann::json& reply) {
        if (!CONSTANT) return false;
        std::optional<nlohmann::json> data = CONSTANT->getGlobalData(reply);
        if (!data) return false;
        // DATA is replaced even by an empty result; the caller then learns of it from the false
        // below.
        DATA = std::move(*data);
        return DATA.is_object() && !DATA.empty();
    });
    keepOrSet(ports.updateFromServer, [](const nlohmann::json&) {
        if (CONSTANT) CONSTANT->updateFromServer();
    });
    keepOrSet(ports.goToWebStore, [](const std::string& url) {
        if (CONSTANT) CONSTANT->goToWebStore(url);
    });
    keepOrSet(ports.translate, [](const std::string& key) {
        if (!T) return key;
        return T->translate(key).value_or(key);
    });
    keepOrSet(ports.tearDown, [] { lifecycle::onSuspend(); });
    keepOrSet(ports.removeLocalNotifications, [] { lifecycle::removeLocalNotifications(); });
}

}  // namespace client
