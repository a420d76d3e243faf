#pragma once

namespace client {

class PopupStencilTable;

// The tutorial's speech popup, added by installTutorial().
void registerTutorialPopupStencils(PopupStencilTable& table);  // "t"

}  // namespace client
