/*
 * Builds a tile in two steps: create makes the group and attaches its touch listener, then
 * createCloth, createMaterial or createCrystal fills it through draw. Marks are added afterwards
 * so that they lie above the pictures. Parts are held through handles that are locked at each use,
 * so tinting or showing a part that was never drawn does nothing. The methods that build parts run
 * under guard: a failure is reported and the tile keeps what was drawn before it.
 */
#include "client/shell/ItemsClass.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/shell/ItemPictures.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;

namespace {

// A count or a level as the marks read it: a whole number, `fallback` when it does not read as one.
long readNumber(const json& value, long fallback) {
    // The cast drops the fraction, so 2.9 reads as 2.
    return static_cast<long>(records::number(value, static_cast<double>(fallback)));
}

double textSize() { return 24 * textScale(); }

}  // namespace

// Gives a null pointer when building fails, since guard then returns an empty result.
std::shared_ptr<ItemsClass> ItemsClass::create(Options options) {
    return guard("ItemsClass:new", [&]() -> std::shared_ptr<ItemsClass> {
        auto tile = std::shared_ptr<ItemsClass>(new ItemsClass());
        tile->level = options.level;
        tile->clothId = options.clothId;
        tile->scaleType = options.scaleType;
        // The side comes from the options, then from CONSTANT, and from config_data._W while
        // CONSTANT is null: a _W of 640 gives 160.
        tile->scale = options.scale.value_or(CONSTANT ? CONSTANT->clothScale : config_data._W * 0.25);
        tile->interface = Interface{stage().newGroup(nullptr)};
        // The default listener takes a raw pointer because the tile itself stores that function; a
        // shared_ptr inside it would keep the tile alive forever.
        ItemsClass* self = tile.get();
        tile->listnerFunction = options.listnerFunction
                                    ? std::move(options.listnerFunction)
                                    : Listener([self](const engine::TouchEvent& event) { return self->listner(event); });
        // The watch is tested before fn runs, so the raw pointer is not followed once the tile is
        // gone. fn is a copy: assigning listnerFunction later does not change what the group
        // calls.
        tile->interface->group->addTouchListener(
            [alive = tile->watch(), fn = tile->listnerFunction](const engine::TouchEvent& event) {
                return !alive.expired() && fn(event);
            });
        return tile;
    });
}

// The empty scroll handle locks to nothing, which skips the drag check of listListener.
ItemsClass::Listener ItemsClass::slotListener(engine::LifeToken::Watch alive, std::function<void()> open) {
    return listListener(std::move(alive), {}, std::move(open));
}

ItemsClass::Listener ItemsClass::listListener(engine::LifeToken::Watch alive, engine::Handle<ScrollView> scroll,
                                              std::function<void()> select) {
    return [alive, scroll, select = std::move(select)](const engine::TouchEvent& event) {
        if (alive.expired()) return false;
        // The list is asked before the phase is looked at, so a touch it takes over neither clicks
        // nor selects.
        if (auto list = scroll.lock(); list && list->handOverWhenDragged(event)) return true;
        auto& input = stage().input();
        switch (event.phase) {
            case engine::TouchPhase::began:
            case engine::TouchPhase::moved:
                input.setFocus(event.target, event.id);
                break;
            case engine::TouchPhase::ended:
                // The focus is released before select runs, so it is not left behind if select
                // throws or closes the screen.
                input.releaseFocus(event.id);
                services().port<Sound>().playSound("buttonClick");
                if (select) select();
                break;
            default:
                // Any other phase gives the focus back without a click.
                input.releaseFocus(event.id);
        }
        return true;
    };
}

// Only takes the focus and clicks; a tile that should open something needs its own listener. A
// failure returns false.
bool ItemsClass::listner(const engine::TouchEvent& event) {
    return guard("ItemsClass:listner", [&] {
        auto& input = stage().input();
        if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
            input.setFocus(interface->group.get(), event.id);
        } else {
            input.releaseFocus(event.id);
            if (event.phase == engine::TouchPhase::ended) services().port<Sound>().playSound("buttonClick");
        }
        return true;
    });
}

// Creation order is stacking order: frame, picture, halo. `label` is the calling method's name, so
// reports tell which kind of tile failed. `kinds` is the table in which clothId is looked up.
void ItemsClass::draw(const char* label, const std::string& folder, const json& kinds) {
    guard(label, [&] {
        auto group = interface->group;
        const double middle = scale / 2;
        backGroundImage = createImage({.group = group, .x = middle, .y = middle, .scale = scale, .scaleType = "x",
                                       .file = pictures::inFolderOrPlaceholder(label, "images/items/levels/", level)});
        const json& image = records::at(kinds, clothId, "image");
        // Thrown after the frame is made, so an unknown clothId leaves a tile with its frame but
        // no picture and no halo.
        if (image.is_null()) throw std::invalid_argument("no picture in the game data for " + clothId);
        clothImage = createImage({.group = group, .x = middle, .y = middle, .scale = scale, .scaleType = scaleType,
                                  .file = pictures::inFolderOrPlaceholder(label, folder, records::idText(image))});
        // The halo starts at alpha 0; onOreol and offOreol only switch that alpha and never create
        // or remove the image.
        oreolImage = createImage({.group = group, .x = middle, .y = middle, .alpha = 0, .scale = scale,
                                  .scaleType = "x", .file = "images/items/levels/oreol.png"});
    });
}

void ItemsClass::createCloth() {
    draw("ItemsClass:createCloth", "images/items/clothes/", records::at(DATA, "clothesInfo", "clothes"));
}
void ItemsClass::createMaterial() {
    draw("ItemsClass:createMaterial", "images/items/materials/", records::at(DATA, "clothesInfo", "materials"));
}
void ItemsClass::createCrystal() { draw("ItemsClass:createCrystal", "images/items/crystals/", records::at(DATA, "crystals")); }

void ItemsClass::onOreol() {
    if (auto halo = oreolImage.lock()) halo->alpha = 1;
}
void ItemsClass::offOreol() {
    if (auto halo = oreolImage.lock()) halo->alpha = 0;
}

// Passing false sets full colour again, which also lifts the dimming createLock put on the frame
// and the picture.
void ItemsClass::isVisibleHeroCapturedBlock(bool captured) {
    const double shade = captured ? 0.5 : 1;
    setFillColor(shade, shade, shade);
}

void ItemsClass::createLock() {
    guard("ItemsClass:createLock", [&] {
        lockImage = createImage({.group = interface->group, .x = scale / 2, .y = scale / 2,
                                 .scale = config_data._W * 0.091, .scaleType = "x",
                                 .file = "images/buildingMenu/lock.png"});
        // Dims the parts directly instead of through setFillColor, which would darken the worn
        // tick as well. The pictures must already be drawn to be dimmed.
        for (auto* part : {&backGroundImage, &clothImage})
            if (auto node = part->lock()) node->setFillColor(0.5, 0.5, 0.5);
    });
}

void ItemsClass::createWearMark() {
    guard("ItemsClass:createWearMark", [&] {
        const double W = config_data._W;
        // The centre sits half the tick's width in from the right and bottom edges: with W 640 and
        // a side of 160 it is at 128, and the 64 wide tick ends exactly at 160.
        wearMarkImage = createImage({.group = interface->group, .x = scale - W * 0.05, .y = scale - W * 0.05,
                                     .scale = W * 0.1, .scaleType = "x",
                                     .file = "images/buildingMenu/infoLineImages/true.png"});
    });
}

// Replaces the mark held by the two handles, so a repeated call updates it instead of piling up
// boxes. With a side of 160, (0.8, 0.9) centres a 64 by 32 box at (128, 144), which fills the
// bottom-right corner.
void ItemsClass::markBox(engine::Handle<engine::Rect>& box, engine::Handle<engine::Text>& title, double x, double y,
                         const std::string& text) {
    if (auto node = box.lock()) node->removeSelf();
    if (auto node = title.lock()) node->removeSelf();
    box = createRect({.group = interface->group, .x = scale * x, .y = scale * y, .alpha = 0.5,
                      .color = Colour{1, 1, 1}, .width = scale * 0.4, .height = scale * 0.2});
    // Created after the box so that the text lies over it.
    title = createTitle({.group = interface->group, .x = scale * x, .y = scale * y, .color = Colour{0, 0, 0},
                         .txt = text, .txt_size = textSize(), .align = "center"});
}

void ItemsClass::createHeroLevelMark(const json& heroLevel) {
    guard("ItemsClass:createHeroLevelMark", [&] {
        const long needed = static_cast<long>(records::number(records::at(DATA, "clothesInfo", "clothes", clothId, "heroLevel")));
        markBox(HeroLevelMarkBackground, HeroLevelMarkTitle, 0.2, 0.1, std::to_string(needed) + translate("lv"));
        // markBox has just made the title in black, so red is set only when needed: for a cloth of
        // level 5, a hero of 4 gives red and 5 stays black. An unreadable hero level counts as 1.
        if (auto title = HeroLevelMarkTitle.lock(); title && readNumber(heroLevel, 1) < needed)
            title->setFillColor(1, 0, 0);
    });
}

void ItemsClass::createCountMark(const json& value) {
    guard("ItemsClass:createCountMark", [&] {
        // An unreadable count is stored and shown as 0; the box is drawn all the same.
        count = static_cast<int>(readNumber(value, 0));
        markBox(CountMarkBackground, CountMarkBackgroundTitle, 0.8, 0.9, std::to_string(count));
    });
}

// Uses the same handles and corner as createHeroLevelMark, so whichever is called last replaces
// the other's box. An unreadable level shows as 1.
void ItemsClass::createLevelMark(const json& value) {
    guard("ItemsClass:createLevelMark", [&] {
        markBox(HeroLevelMarkBackground, HeroLevelMarkTitle, 0.2, 0.1, std::to_string(readNumber(value, 1)) + translate("lv"));
    });
}

// Reaches only the parts that exist now; one created later does not get the tint.
void ItemsClass::setFillColor(double r, double g, double b) {
    for (auto* part : {&backGroundImage, &clothImage, &wearMarkImage})
        if (auto node = part->lock()) node->setFillColor(r, g, b);
}

}  // namespace client
