#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/display/Handle.h"
#include "engine/display/Text.h"
#include "client/uikit/KitButton.h"

namespace client {

class PopupClass;
class PopupStencilTable;

// Each family of stencils adds its builders from its own file. A folder's own stencils are added by
// its install (the map's cells and search, the gold store's, the captive king's, the alliance rank's,
// the tutorial's speech); these are the shared ones, which several folders open.
void registerCastlePopupStencils(PopupStencilTable& table);     // "ci", "cisp", "kic"
void registerReceivedItemsPopupStencils(PopupStencilTable& table);  // "tcp", "oc", "gm"
void registerChoiceListPopupStencils(PopupStencilTable& table);     // "sap", "hck", "rf"
// Every shared family (the popups' install); a code added twice throws.
void registerPopupStencils(PopupStencilTable& table);

namespace stencil {

// A text centred across the popup and wrapped to its inner width, top at `contentY`;
// `contentY` moves below it by its height and `interlineIndent`.
engine::Handle<engine::Text> centredText(PopupClass& popup, const std::string& text, double size);

// The out-of-gold offer ("opm") that every screen short of gold opens.
void openOutOfGold();

// The long "buyAndApply" button centred on the popup, top at `top`: frames 8 and 7, a black label in
// a box left of the gold price group showing `goldPrice`. On release: the out-of-gold popup when the
// gold held is below the price, else `use`; then the popup closes.
engine::Handle<KitButton> buyAndApplyButton(PopupClass& popup, double top, double goldPrice,
                                            std::function<void()> use);

}  // namespace stencil
}  // namespace client
