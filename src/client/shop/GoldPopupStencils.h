#pragma once

namespace client {

class PopupStencilTable;

// The gold stencils, added by installGoldStore(): the out-of-gold offer ("opm") and the question
// before gold is spent ("abbg").
void registerGoldPopupStencils(PopupStencilTable& table);  // "opm", "abbg"

}  // namespace client
