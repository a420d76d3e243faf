#pragma once

namespace client {

// Everything the troops folder brings: the answers on research, bonuses, food, counters and
// resources, and the makers of the barracks, academy, wall and hospital menus and of the unit sheet.
void installTroops();

}  // namespace client
