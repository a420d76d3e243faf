#pragma once

namespace client {

class PopupStencilTable;

// The world map's popup stencils, added by installMap(): the cells' ("ri", "fli", "ni") and the
// search's ("ma", "msc").
void registerFieldPopupStencils(PopupStencilTable& table);      // "ri", "fli", "ni"
void registerMapSearchPopupStencils(PopupStencilTable& table);  // "msc", "ma"

}  // namespace client
