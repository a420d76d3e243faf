#include "client/popups/PopupStencils.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/popups/PopupClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitOptions.h"
#include "client/popups/PopupStencilTable.h"

namespace client {

void registerPopupStencils(PopupStencilTable& table) {
    // A client booted again in one process finds the families it added before.
    if (!table.has("opm")) registerGoldPopupStencils(table);
    if (!table.has("ma")) registerMapSearchPopupStencils(table);
    if (!table.has("t")) registerTutorialPopupStencils(table);
    if (!table.has("ri")) registerFieldPopupStencils(table);
    if (!table.has("ci")) registerCastlePopupStencils(table);
    if (!table.has("tcp")) registerReceivedItemsPopupStencils(table);
    if (!table.has("he")) registerCaptiveKingPopupStencils(table);
    if (!table.has("aidm")) registerAllianceRankPopupStencils(table);
    if (!table.has("sap")) registerChoiceListPopupStencils(table);
}

namespace stencil {

engine::Handle<engine::Text> centredText(PopupClass& popup, const std::string& text, double size) {
    auto made = popup.createTitle({.group = popup.body(),
                                   .x = popup.width / 2,
                                   .y = popup.contentY,
                                   .anchor_y = 0,
                                   .txt = text,
                                   .txt_size = size,
                                   .width = popup.width - 2 * popup.borderScale,
                                   .align = "center"});
    if (made) popup.contentY += made->height() * made->yScale + popup.interlineIndent;
    return made;
}

void openOutOfGold() {
    PopupOptions options;
    options.mainTitle = kit::translate("noGold");
    options.question = kit::translate("noGoldQuestion");
    options.stencil = "opm";
    PopupClass::create(std::move(options));
}

std::string gameName(const nlohmann::json& entry) {
    const std::string field = (T ? T->lang() : std::string("ru")) + "_name";
    if (!entry.is_object() || !entry.contains(field)) return {};
    return jsonText(entry[field]);
}

}  // namespace stencil
}  // namespace client
