/*
 * Gives the player's fields by reference, or a shared null JSON while no player is present.
 */
#include "client/Globals.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "engine/records/Records.h"

namespace client {

const nlohmann::json& playerRecordForChecks() {
    if (!USER || !USER->isPresent()) return engine::records::nullJson();
    return USER->fields;
}

}  // namespace client
