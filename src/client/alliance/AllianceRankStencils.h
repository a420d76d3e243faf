#pragma once

namespace client {

class PopupStencilTable;

// The rank change of a member, added by installAlliance().
void registerAllianceRankPopupStencils(PopupStencilTable& table);  // "aidm"

}  // namespace client
