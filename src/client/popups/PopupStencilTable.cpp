/*
 * Keeps stencil builders by code and runs them on request. Registration mistakes throw at once,
 * while an unknown code at build time is only reported.
 */
#include "client/popups/PopupStencilTable.h"

#include <stdexcept>

#include "client/Services.h"
#include "client/shell/Guard.h"

namespace client {

void PopupStencilTable::add(const std::string& code, Builder builder) {
    if (code.empty()) throw std::logic_error("popup stencil without a code");
    if (!builder) throw std::logic_error("popup stencil \"" + code + "\" without a builder");
    // try_emplace leaves an existing entry untouched, so a duplicate throws without replacing the
    // first builder.
    const auto [where, added] =
        builders_.try_emplace(code, Entry{"PopupClass:createPopupStencil_" + code, std::move(builder)});
    if (!added) throw std::logic_error("popup stencil \"" + code + "\" added twice");
}

bool PopupStencilTable::has(const std::string& code) const { return builders_.find(code) != builders_.end(); }

bool PopupStencilTable::build(const std::string& code, PopupClass& popup) const {
    const auto found = builders_.find(code);
    if (found == builders_.end()) return reportMissing("popup stencil \"" + code + "\""), false;
    // Copied: a builder may add stencils or clear the table while it runs.
    const Entry entry = found->second;
    guard(entry.label.c_str(), [&] { entry.builder(popup); });
    // True means that a builder was found; it says nothing about how its run inside guard went.
    return true;
}

PopupStencilTable& popupStencils() {
    static PopupStencilTable table;
    return table;
}

}  // namespace client
