#pragma once
#include <functional>
#include <memory>
#include <string>

#include "client/uikit/GameDesignClass.h"

namespace client {

// The equipment tile, here drawing crystals: a square whose group has its origin at the top-left
// corner, with the quality level's frame, the crystal's picture, a hidden halo and optional level,
// worn and count marks. `listnerFunction` gets every touch on the tile.
//
//   auto tile = ItemsClass::create({.clothId = "12", .level = "3", .listnerFunction = onTouch});
//   tile->createCrystal();
//   tile->createCountMark(5);
//   list->insert(tile->interface->group);
class ItemsClass : public GameDesignClass {
public:
    struct Options {
        std::string clothId;  // the crystal type id
        std::string level;    // the quality level
        std::function<bool(const engine::TouchEvent&)> listnerFunction;
        std::optional<double> scale;  // the tile's width; CONSTANT's clothScale when absent
        std::string scaleType = "x";
    };
    static std::shared_ptr<ItemsClass> create(Options options);

    void createCrystal();
    void onOreol();
    void offOreol();
    void createLevelMark(const std::string& level);
    void createWearMark();
    void createCountMark(int count);
    void setFillColor(double r, double g, double b);

    std::string clothId, level;
    int count = 0;
    double size = 0;
    engine::Handle<engine::Image> frame, picture, oreol, wearMark;
    engine::Handle<engine::Text> levelMark, countMark;

private:
    ItemsClass() = default;
    std::function<bool(const engine::TouchEvent&)> listener_;
};

}  // namespace client
