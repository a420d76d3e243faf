/*
 * Gives the kit's builders checked access to CONSTANT and reads the gold confirmation setting from
 * it.
 */
#include "client/uikit/KitConstants.h"

#include <stdexcept>

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitOptions.h"

namespace client::kit {

ConstantClass& constants() {
    if (!CONSTANT) throw std::runtime_error("CONSTANT is absent");
    return *CONSTANT;
}

bool askBeforeSpendingGold() {
    const auto& settings = constants().settings;
    if (!settings.is_object() || !settings.contains("saveBuyByGoldPopup")) return true;
    // A boolean true counts as 1 and asks; any number but 1 skips the question.
    return jsonNumber(settings.at("saveBuyByGoldPopup")) == 1;
}

}  // namespace client::kit
