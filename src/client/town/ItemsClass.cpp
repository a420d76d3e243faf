/*
 * Draws one square crystal tile as a stack of images and texts inside a single group. create
 * stores the options and makes the empty group; createCrystal then fills it, and the mark methods
 * add their parts to the same group. Positions and widths are fractions of `size`, so it has to be
 * set before anything is drawn. The node handles are kept so that the halo, the count and the tint
 * can change later without rebuilding the tile.
 */
#include "client/town/ItemsClass.h"

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/buildings/TownLayout.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;

std::shared_ptr<ItemsClass> ItemsClass::create(Options options) {
    return guard("ItemsClass:new", [&]() -> std::shared_ptr<ItemsClass> {
        auto tile = std::shared_ptr<ItemsClass>(new ItemsClass());
        tile->clothId = options.clothId;
        tile->level = options.level;
        tile->listener_ = std::move(options.listnerFunction);
        // The width falls back in steps: the caller's scale, then CONSTANT's clothScale, then a
        // quarter of the layout width while CONSTANT does not exist, so a width of 800 gives 200.
        tile->size = options.scale.value_or(CONSTANT ? CONSTANT->clothScale : town::layout().W * 0.25);
        tile->interface = Interface{stage().newGroup(nullptr)};
        return tile;
    });
}

void ItemsClass::createCrystal() {
    guard("ItemsClass:createCrystal", [&] {
        auto group = interface->group;
        frame = createImage({.group = group, .x = size / 2, .y = size / 2, .scale = size, .scaleType = "x",
                             .file = "images/items/levels/" + level + ".png"});
        const nlohmann::json& image = records::at(DATA, "crystals", clothId, "image");
        // An image field that is not a string gives "0.png". At 80% of the tile the picture leaves
        // the frame visible around it.
        picture = createImage({.group = group, .x = size / 2, .y = size / 2, .scale = size * 0.8, .scaleType = "x",
                               .file = "images/items/crystals/" + (image.is_string() ? image.get<std::string>() : "0") +
                                       ".png"});
        oreol = createImage({.group = group, .x = size / 2, .y = size / 2, .scale = size, .scaleType = "x",
                             .file = "images/items/oreol.png"});
        if (oreol) oreol->isVisible = false;
        if (frame && listener_) {
            // The frame node can outlive the tile object, so the listener holds a watch on the
            // tile and its own copy of the callback; a touch after the tile is gone answers false.
            frame->addTouchListener([alive = watch(), fn = listener_](const engine::TouchEvent& event) {
                return !alive.expired() && fn(event);
            });
        }
    });
}

void ItemsClass::onOreol() {
    if (oreol) oreol->isVisible = true;
}
void ItemsClass::offOreol() {
    if (oreol) oreol->isVisible = false;
}

void ItemsClass::createLevelMark(const std::string& markLevel) {
    guard("ItemsClass:createLevelMark", [&] {
        levelMark = createTitle({.group = interface->group, .x = size * 0.06, .y = size * 0.04, .anchor_x = 0,
                                 .anchor_y = 0, .txt = markLevel + translate("lv"),
                                 .txt_size = 20 * town::layout().textScale});
    });
}

void ItemsClass::createWearMark() {
    guard("ItemsClass:createWearMark", [&] {
        wearMark = createImage({.group = interface->group, .x = size * 0.96, .y = size * 0.96, .anchor_x = 1,
                                .anchor_y = 1, .scale = size * 0.3, .scaleType = "x",
                                .file = "images/items/wearMark.png"});
    });
}

void ItemsClass::createCountMark(int value) {
    guard("ItemsClass:createCountMark", [&] {
        count = value;
        // The old number goes first, so repeated calls do not stack texts on each other.
        if (auto old = countMark.lock()) old->removeSelf();
        countMark = createTitle({.group = interface->group, .x = size * 0.94, .y = size * 0.96, .anchor_x = 1,
                                 .anchor_y = 1, .txt = std::to_string(value), .txt_size = 22 * town::layout().textScale});
    });
}

void ItemsClass::setFillColor(double r, double g, double b) {
    // The halo and the texts keep their colours. A part that was not made, or is already removed,
    // fails the lock and is skipped.
    for (auto* part : {&frame, &picture, &wearMark})
        if (auto node = part->lock()) node->setFillColor(r, g, b);
}

}  // namespace client
