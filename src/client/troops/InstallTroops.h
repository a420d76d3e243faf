#pragma once

namespace client {

class NetworkClass;

// Everything the troops folder brings: the research answers in the link's table, and the screen
// makers of the barracks, academy, wall and hospital menus and of the unit information sheet.
void installTroops(NetworkClass& link);

}  // namespace client
