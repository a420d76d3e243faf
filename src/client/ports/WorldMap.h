#pragma once
#include <optional>
#include <string>

namespace client {

// The world map as the popups and windows use it (`map`). The defaults stand in while the map does
// not exist: `shown` is false and every operation is logged as missing.
class WorldMap {
public:
    virtual ~WorldMap() = default;

    // Whether the map is the current view (the map object exists and is not empty).
    virtual bool shown();
    // Rebuilds the cells around {cellX, cellY} (each absent: the player's castle), centres the map on
    // that cell and hides the busy overlay.
    virtual void goToCell(std::optional<double> cellX, std::optional<double> cellY);
    // The pool index of the cell showing the cell key (x, ".", y), if it is in view.
    virtual std::optional<int> allCellsByCoordinat(const std::string& key);
    // Closes the open popup of the pooled cell `cellId`, if any.
    virtual void closeCellInfoPopup(int cellId);
};

}  // namespace client
