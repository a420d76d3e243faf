#pragma once

namespace client {

class PopupStencilTable;

// The captive king's stencils, added by installKing().
void registerCaptiveKingPopupStencils(PopupStencilTable& table);  // "he", "sr"

}  // namespace client
