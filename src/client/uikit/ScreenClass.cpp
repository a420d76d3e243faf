/*
 * Keeps a screen's showFlag and its group's visibility in step: madeHidden() sets both off, then
 * show() and hide() switch them together.
 */
#include "client/uikit/ScreenClass.h"

#include "client/shell/Guard.h"

namespace client {

void ScreenClass::show(const nlohmann::json&) {
    guard("ScreenClass:show", [&] {
        if (isRemoved()) return;
        // The group may be gone; the flag is still set, so showFlag alone does not prove that
        // something is drawn.
        if (interface && interface->group) interface->group->isVisible = true;
        showFlag = true;
    });
}

void ScreenClass::hide() {
    guard("ScreenClass:hide", [&] {
        if (interface && interface->group) interface->group->isVisible = false;
        showFlag = false;
    });
}

void ScreenClass::madeHidden(const engine::Handle<engine::Group>& group) {
    interface = Interface{group};
    if (auto* shown = group.get()) shown->isVisible = false;
    showFlag = false;
}

}  // namespace client
