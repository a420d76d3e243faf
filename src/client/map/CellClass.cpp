/*
 * Draws one map cell: the ground, at most one object on it (castle, resource field or monster),
 * the object's plate and the tap that opens its info popup. createInterface makes the pictures
 * once, and later changes only switch alpha, frame, place and text, so rebuild can point the same
 * cell at another place on the map. addObject and updateCellObject choose the drawing by
 * objectType; a drawing fills objectName first, then has updateTitleObject place the plate, and a
 * monster's health is placed from that plate. A tap runs through playTouchAnimation to askInfo,
 * which opens the popup itself for an empty cell and asks the server for an occupied one.
 */
#include "client/map/CellClass.h"

#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/map/MapPictures.h"
#include "client/map/PerlinClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

namespace {

// Without a present player this yields a lasting empty object, so callers can look fields up and
// get their fallbacks without testing USER.
const json& userFields() {
    static const json none = json::object();
    return USER && USER->isPresent() ? USER->fields : none;
}

// A kind's entry in a game-data table ("mapBuildingsResources", "mapNpc").
const json& kindEntry(const char* table, const std::string& kind) {
    // An unknown kind throws here, which ends the drawing or popup step that asked for it inside
    // that method's guard.
    const json& entry = engine::records::at(DATA, table, kind);
    if (!entry.is_object()) throw std::runtime_error(std::string("no ") + table + " kind " + kind);
    return entry;
}

// The plate under a field or a monster, "name(level)", written into the cell's own text: a glide
// names a strip of cells a frame, and the text keeps its room.
void nameKind(std::string& plate, const char* table, const std::string& kind, const char* open,
              const std::string& level) {
    // Looked up before the plate is cleared, so a throw leaves the old text whole. With open as
    // "(" and level "3" a kind named Farm reads "Farm(3)"; monsters pass " (" and read "Farm (3)".
    const json& entry = kindEntry(table, kind);
    plate.clear();
    appendGameName(plate, entry);
    plate += open;
    plate += level;
    plate += ')';
}

// A field's text without a copy of the record's value: a number or other value as its id text.
void assignText(std::string& out, const json& value) {
    // Assigning from a reference lets the target string reuse its buffer; null counts as no text,
    // not as the word null.
    if (value.is_string())
        out.assign(value.get_ref<const std::string&>());
    else if (value.is_null())
        out.clear();
    else
        out = idText(value);
}

// Pictures are hidden by alpha and stay in place for the next object. An empty handle is skipped,
// as a picture may not have been made.
template <class T>
void hide(const engine::Handle<T>& object) {
    if (object) object->alpha = 0;
}

}  // namespace

// The coordinates are set before createInterface, which already places the pictures by them, and
// changeBackground comes last because it needs those pictures. Without a noise source the ground
// is frame 1.
std::shared_ptr<CellClass> CellClass::create(Options options) {
    return guard("CellClass:new", [&]() -> std::shared_ptr<CellClass> {
        auto cell = std::make_shared<CellClass>();
        cell->options_ = std::move(options);
        cell->id = cell->options_.id;
        cell->x = cell->options_.x;
        cell->y = cell->options_.y;
        cell->k = cell->options_.k;
        cell->areaId = world::areaId(cell->x, cell->y);
        cell->createInterface();
        cell->changeBackground(perlinNoise ? perlinNoise->count(cell->x, cell->y) : 1);
        return cell;
    });
}

void CellClass::createInterface() {
    engine::Stage& stage = client::stage();
    const world::Geometry& g = options_.geometry;
    const double w = g.cellWidth;
    interface.emplace();
    // Made in the map layer; the map moves it into the row group of its row.
    parts.group = stage.newGroup(options_.mainGroup.get());
    interface->group = parts.group;
    engine::Group* group = parts.group.get();

    // Fits a picture to the cell's width and keeps its proportions: 256 by 128 in a cell 100 wide
    // becomes 100 by 50. The ratio is taken before the width changes. A picture without a height
    // gets ratio 1, and one without a width is measured against the cell's width.
    auto sized = [w](const engine::Handle<engine::Image>& image) {
        if (!image) return;
        const double natural = image->width() > 0 ? image->width() : w;
        const double ratio = image->height() > 0 ? image->height() / natural : 1;
        image->setWidth(w);
        image->setHeight(w * ratio);
        image->alpha = 0;
    };
    parts.background = stage.newImage(group, options_.imageSheet, 1);
    sized(parts.background);
    // Half the height of the touch rhombus. With a ground picture 200 high q is 50: the rhombus is
    // 100 high, and placeObjects moves it down by 50, so it spans 0 to 100 in the group. Both
    // places must use the same formula.
    const double q = parts.background ? parts.background->height() / 4 : g.cellHeight / 2;
    parts.touchBackground = stage.newPolygon(group, {{0, q}, {w / 2, 0}, {0, -q}, {-w / 2, 0}});
    parts.touchBackground->alpha = 0.01f;
    parts.touchBackground->fill = {1, 1, 1, 1};
    // The listener keeps only a watch on the cell, so a touch that comes after the cell is gone is
    // declined before this is used.
    parts.touchBackground->addTouchListener([alive = watch(), this](const engine::TouchEvent& event) {
        if (alive.expired()) return false;
        guard("CellClass.backgroundTouch", [&] { backgroundTouch(event); });
        return true;
    });
    // The keys "1" to "3" are the castle bands, and each equals its frame on the objects sheet;
    // updateCastleObject looks them up by the same text.
    for (int band = 1; band <= 3; ++band) sized(parts.castles[std::to_string(band)] = stage.newImage(group, options_.objectsSheet, band));
    for (const auto& [kind, sheet] : options_.npcSheets) {
        // Each sequence plays once in 700 ms, and swapSheet starts the other one every 1200 ms, so
        // the monster rests about 500 ms between moves. The two names must match those in
        // swapSheet.
        auto sprite = stage.newSprite(group, sheet,
                                      {{.name = "forward", .start = 1, .count = 6, .timeMs = 700, .loopCount = 1},
                                       {.name = "back", .frames = {6, 5, 4, 3, 2, 1}, .timeMs = 700, .loopCount = 1}});
        // A sheet without a size falls back to two thirds of the width as height.
        const double ratio = sprite->height() > 0 && sprite->width() > 0 ? sprite->height() / sprite->width() : 2.0 / 3;
        sprite->setWidth(w);
        sprite->setHeight(w * ratio);
        sprite->alpha = 0;
        parts.npc[kind] = sprite;
    }
    const json& fields = engine::records::asMap(engine::records::at(DATA, "mapBuildingsResources"));
    for (const auto& [kind, entry] : fields.items()) {
        // Field kinds 1 to 6 use frames 6 to 11. Kind 0 would land on frame 5, the shield, and
        // kind 7 on frame 12, a flag, so kinds outside the range get no picture and
        // updateResourceObject throws for them.
        const int frame = 5 + world::wholeInt(number(json(kind), 0));
        if (frame < 6 || frame > 11) continue;
        sized(parts.resourcesBuildings[kind] = stage.newImage(group, options_.objectsSheet, frame));
    }
    sized(parts.cellObjectFlag["b"] = stage.newImage(group, options_.objectsSheet, 12));
    sized(parts.cellObjectFlag["r"] = stage.newImage(group, options_.objectsSheet, 13));
    sized(parts.cellObjectFlag["y"] = stage.newImage(group, options_.objectsSheet, 14));
    sized(parts.cellObjectShield = stage.newImage(group, options_.objectsSheet, 5));
    sized(parts.cellObjectFire = stage.newImage(group, options_.objectsSheet, 4));

    // The plate and the health go into the map layer and not into the cell's group. They therefore
    // do not move with the group: updateTitleObject and showNpcStrength give them layer
    // coordinates, and remove must take them away separately.
    engine::Group* layer = options_.mainGroup.get();
    parts.cellObjectTitleGroup = stage.newGroup(layer);
    parts.cellObjectTitleGroup->alpha = 0;
    // Font sizes are given for a screen 640 wide: size 16 becomes 8 at 320 and 32 at 1280.
    const double textScale = g.screenWidth / 640;
    parts.cellObjectTitleBg =
        stage.newRoundedRect(parts.cellObjectTitleGroup.get(), w * 0.5, g.screenHeight * 0.02, 5);
    parts.cellObjectTitleBg->fill = {0, 0, 0, 0.3};
    parts.cellObjectTitle =
        stage.newText(parts.cellObjectTitleGroup.get(), {"", config_data.gameFont, 16 * textScale});
    parts.godsHelpIcon = stage.newImage(parts.cellObjectTitleGroup.get(), "images/map/godsPower.png");
    parts.heroesInPrisonIcon = stage.newImage(parts.cellObjectTitleGroup.get(), "images/map/heroInprison.png");
    for (auto* icon : {&parts.godsHelpIcon, &parts.heroesInPrisonIcon}) {
        (*icon)->setWidth(g.screenWidth * 0.054);
        (*icon)->setHeight(g.screenWidth * 0.054);
        (*icon)->alpha = 0;
    }
    parts.npcHpGroup = stage.newGroup(layer);
    parts.npcHpGroup->alpha = 0;
    auto health = stage.newImage(parts.npcHpGroup.get(), "images/map/health.png");
    health->setWidth(g.screenWidth * 0.05);
    health->setHeight(g.screenWidth * 0.05);
    parts.npcHpText = stage.newText(parts.npcHpGroup.get(), {"100%", config_data.gameFont, 13 * textScale});
    placeObjects();
}

// Every picture of the cell sits at the cell's place: the group moves, its children stay at 0, 0.
void CellClass::placeObjects() {
    const world::Point centre = world::cellCentre(options_.geometry, x, y);
    parts.group->x = centre.x;
    parts.group->y = centre.y;
    // Read again on each placement, since the rhombus hangs a quarter of the ground picture's
    // height below the group's origin.
    const double q = parts.background ? parts.background->height() / 4 : options_.geometry.cellHeight / 2;
    parts.touchBackground->y = q;
}

void CellClass::changeBackground(int groundImage) {
    guard("CellClass:changeBackground", [&] {
        // Checked before anything changes, so a bad number leaves the old ground and its place
        // untouched.
        if (groundImage < 1 || groundImage > 20) throw std::runtime_error("no ground picture " + std::to_string(groundImage));
        currentBackgroundImage = groundImage;
        placeObjects();
        parts.background->setFrame(groundImage);
        const bool inside = world::insideWorld(x, y);
        const json& castle = engine::records::at(userFields(), "castle");
        // The fallback of -1e9 keeps a player without castle coordinates from matching cell 0, 0.
        // The test runs only when the ground is drawn, so a castle that moves is tinted anew at
        // the next call.
        const bool ownCastle = number(engine::records::at(castle, "X"), -1e9) == static_cast<double>(x) &&
                               number(engine::records::at(castle, "Y"), -1e9) == static_cast<double>(y);
        const engine::Color ownTint{1, 0.3, 0.2, 1};
        if (parts.background->isPlaceholder()) {
            // Without art the rhombus is the ground, shaded by its frame, so the map can still be read.
            parts.background->alpha = 0;
            parts.touchBackground->fill = ownCastle ? ownTint : mapart::groundTint(*parts.background, groundImage);
            // Cells beyond the world's edge are dimmed. restAlpha_ is also the value the tap
            // animation fades back to, so both branches must set it.
            restAlpha_ = inside ? 1.0f : 0.45f;
        } else {
            parts.background->alpha = 1;
            parts.background->fill = ownCastle ? ownTint : engine::Color{1, 1, 1, 1};
            // With art present the rhombus is only a touch surface and the tap's flash, so it goes
            // back to white and almost clear; an earlier placeholder tint would otherwise show in
            // the flash.
            parts.touchBackground->fill = {1, 1, 1, 1};
            restAlpha_ = inside ? 0.01f : 0.001f;
        }
        parts.touchBackground->alpha = restAlpha_;
    });
}

// The new coordinates must be in place before the last two calls: changeBackground reads them for
// the position, the noise, the own castle test and the world's edge. The cell comes out empty, and
// its object has to be added again.
void CellClass::rebuild(const std::string& newId, long long newX, long long newY, double newXScale, double newYScale) {
    guard("CellClass:rebuild", [&] {
        id = newId;
        x = newX;
        y = newY;
        areaId = world::areaId(x, y);
        xScale = newXScale;
        yScale = newYScale;
        cleanObject();
        changeBackground(perlinNoise ? perlinNoise->count(x, y) : 1);
    });
}

// Brings the cell back to bare state without touching the ground, which callers redraw themselves.
// objectLevel and tag keep their old values here; addObject overwrites both.
void CellClass::cleanObject() {
    guard("CellClass:cleanObject", [&] {
        empty = true;
        objectId.clear();
        objectType = 0;
        objectName.clear();
        npcCount_ = nullptr;
        for (auto& [key, image] : parts.castles) hide(image);
        for (auto& [key, image] : parts.resourcesBuildings) hide(image);
        for (auto& [key, sprite] : parts.npc) {
            hide(sprite);
            // Alpha alone does not stop a sprite, so a hidden monster is paused as well.
            if (sprite) sprite->pause();
        }
        // The sheet timer stays for the next monster this cell shows (a glide re-targets cells by the
        // strip): without one to animate it does nothing.
        animatedNpc_ = nullptr;
        // With no sequence remembered, the next monster starts with "forward".
        npcSequence_.clear();
        for (auto& [key, image] : parts.cellObjectFlag) hide(image);
        hide(parts.cellObjectShield);
        hide(parts.cellObjectFire);
        hide(parts.godsHelpIcon);
        hide(parts.heroesInPrisonIcon);
        hide(parts.cellObjectTitleGroup);
        hide(parts.npcHpGroup);
    });
}

void CellClass::addObject(const json& record) {
    guard("CellClass:addObject", [&] {
        // A cell shows one object: whatever it drew before goes first.
        if (!empty) cleanObject();
        empty = false;
        // For fields and monsters objectId is the kind, used as the key of both the picture maps
        // and the game-data tables, so it must be set before updateCellObject draws.
        assignText(objectId, engine::records::at(record, "objectId"));
        objectType = world::wholeInt(number(engine::records::at(record, "objectType"), 0));
        assignText(objectLevel, engine::records::at(record, "objectLevel"));
        const json& recordTag = engine::records::at(record, "tag");
        if (recordTag.is_string())
            tag.assign(recordTag.get_ref<const std::string&>());
        else
            tag.clear();
        objectName.clear();
        // An occupied cell stands on ground 1 whatever the noise says; removeObject brings the
        // noise's ground back. This call also places the group, from which the plate takes its
        // position.
        changeBackground(1);
        updateCellObject(record);
    });
}

// Serves a fresh object and a later change to the same one. The type and the id are not read
// again, so a record for another object has to come through addObject.
void CellClass::updateCellObject(const json& record) {
    guard("CellClass:updateCellObject", [&] {
        // Kept so that showInfo can pass the strength on to a popup opened later.
        npcCount_ = engine::records::at(record, "count");
        // A partial record without a level keeps the one already known. The test is also needed
        // because operator[] on a const json object must not be given a missing key.
        if (record.contains("objectLevel")) assignText(objectLevel, record["objectLevel"]);
        // The numbers are castle, resource field and monster; any other type draws nothing over
        // the ground.
        switch (objectType) {
            case 1: updateCastleObject(record); break;
            case 2: updateResourceObject(record); break;
            case 3: updateNpcObject(record); break;
            default: break;
        }
    });
}

void CellClass::updateCastleObject(const json& record) {
    guard("CellClass:updateCastleObject", [&] {
        using engine::records::at;
        const int band = world::castleBand(number(at(record, "objectLevel"), 0));
        // All bands are hidden first, because a new level can move the castle into another band
        // and the old picture would stay visible.
        for (auto& [key, image] : parts.castles) hide(image);
        auto& castle = parts.castles.at(std::to_string(band));
        castle->alpha = 1;
        castle->toFront();
        parts.cellObjectShield->alpha = isSet(at(record, "shieldFlag")) ? 1 : 0;
        const bool inFire = isSet(at(record, "castleInFireFlag"));
        parts.cellObjectFire->alpha = inFire ? 1 : 0;
        // Raised after the castle, so that the fire is drawn over it.
        if (inFire) parts.cellObjectFire->toFront();
        // Read in place: the record stays in the map's area cache.
        static const std::string none;
        const json& tagValue = at(record, "tag");
        const std::string& recordTag = tagValue.is_string() ? tagValue.get_ref<const std::string&>() : none;
        const json& nameValue = at(record, "objectName");
        // A name that is not text is converted into the member nameText_, which outlives this
        // statement; the reference to it stays valid for the plate below.
        const std::string& name = nameValue.is_string() ? nameValue.get_ref<const std::string&>() : (nameText_ = idText(nameValue));
        world::castlePlate(objectName, recordTag, name, idText(at(record, "objectLevel")));
        const std::string ownTag = idText(at(userFields(), "alliance", "tag"));
        // An empty tag is never an ally's: a player and a castle both without an alliance would
        // otherwise match and turn the plate green.
        const bool ally = !recordTag.empty() && recordTag == ownTag;
        updateTitleObject(ally ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1});
        parts.godsHelpIcon->alpha = isSet(at(record, "godsHelpFlag")) ? 1 : 0;
        parts.heroesInPrisonIcon->alpha = isSet(at(record, "heroesInPrisonFlag")) ? 1 : 0;
    });
}

void CellClass::updateResourceObject(const json& record) {
    guard("CellClass:updateResourceObject", [&] {
        // The picture map holds only the kinds createInterface accepted, so the lookup can fail
        // even for a kind that is in the game data.
        auto found = parts.resourcesBuildings.find(objectId);
        if (found == parts.resourcesBuildings.end()) throw std::runtime_error("no picture of field kind " + objectId);
        found->second->alpha = 1;
        found->second->toFront();
        nameKind(objectName, "mapBuildingsResources", objectId, "(", objectLevel);
        using engine::records::at;
        // A flag needs both a player and a march on the field, and a march that is not being
        // called back.
        if (number(at(record, "userId"), 0) != 0 && number(at(record, "marchId"), 0) != 0 &&
            !isSet(at(record, "retrieveMarchFlag"))) {
            // checkResourceFieldFlag writes allianceId into its argument, so it gets a copy and
            // the caller's record stays as it was.
            json copy = record;
            checkResourceFieldFlag(copy);
        }
        updateTitleObject({0, 0.749, 1, 1});
    });
}

void CellClass::checkResourceFieldFlag(json& record) {
    guard("CellClass:checkResourceFieldFlag", [&] {
        // Records may name the alliance in either of two fields; from here on only allianceId is
        // read.
        if (!record.contains("allianceId") || record["allianceId"].is_null())
            record["allianceId"] = record.value("userAllianceId", json());
        // Hiding comes before the early return, so a march that leaves the field takes its flag
        // with it.
        for (auto& [key, image] : parts.cellObjectFlag) hide(image);
        if (isSet(record.value("retrieveMarchFlag", json())) || isSet(record.value("removeMarchFlag", json()))) return;
        const json& user = userFields();
        // Red is for everyone else, yellow for the player's own march and blue for the alliance's.
        // Own is tested first, since the player's march usually has the player's alliance too.
        // Alliance "0" or empty means none: two players who both have 0 see red, not blue.
        std::string flag = "r";
        const std::string alliance = idText(record["allianceId"]);
        if (idText(record.value("userId", json())) == idText(USER ? USER->userId : json()))
            flag = "y";
        else if (!alliance.empty() && alliance != "0" && alliance == idText(engine::records::at(user, "alliance", "allianceId")))
            flag = "b";
        parts.cellObjectFlag.at(flag)->alpha = 1;
        parts.cellObjectFlag.at(flag)->toFront();
    });
}

void CellClass::updateNpcObject(const json& record) {
    guard("CellClass:updateNpcObject", [&] {
        auto found = parts.npc.find(objectId);
        if (found == parts.npc.end()) throw std::runtime_error("no sheet of monster kind " + objectId);
        found->second->alpha = 1;
        found->second->toFront();
        nameKind(objectName, "mapNpc", objectId, " (", objectLevel);
        // A plain pointer into parts.npc, which owns the sprite; cleanObject resets it when the
        // monster goes.
        animatedNpc_ = found->second.get();
        // One repeating timer serves the cell for all its monsters; starting another at each
        // update would swap the sequences too often.
        if (!npcChangeTimer) npcChangeTimer = every(1200, [this](int) { swapSheet(); });
        // The plate must be set first, because the health mark is placed from its position and
        // width.
        updateTitleObject({1, 0.441, 0, 1});
        updateNpcHealth(record);
    });
}

void CellClass::swapSheet() {
    guard("CellClass.swapSheet", [&] {
        // The group can be removed while the timer still runs; the timer then cancels itself, and
        // resetting the id lets updateNpcObject start a new one.
        if (!parts.group || parts.group->isRemoved()) {
            if (npcChangeTimer) loop().cancel(*npcChangeTimer);
            npcChangeTimer.reset();
            return;
        }
        if (!animatedNpc_) return;  // no monster on the cell now
        // Starting from empty, the calls give forward, back, forward and so on.
        npcSequence_ = npcSequence_ == "forward" ? "back" : "forward";
        animatedNpc_->setSequence(npcSequence_);
        animatedNpc_->play();
    });
}

void CellClass::updateNpcHealth(const json& record) {
    guard("CellClass:updateNpcHealth", [&] { showNpcStrength(engine::records::at(record, "count")); });
}

void CellClass::showNpcStrength(const json& strength) {
    guard("CellClass:showNpcStrength", [&] {
        // Health belongs to monsters only; for another object the call changes nothing.
        if (objectType != 3) return;
        const double full =
            number(engine::records::at(DATA, "mapNpc", objectId, "levels", objectLevel, "count"), 0);
        // A record without a count means an unhurt monster, so the full strength of its kind and
        // level stands in.
        const double count = number(strength, full);
        parts.npcHpText->setText(std::to_string(world::strengthPercent(count, full)) + "%");
        const auto& title = parts.cellObjectTitleGroup;
        // The health group is centred half its own height right of the plate: a plate 80 wide at x
        // 300 ends at 340, and a group 20 high goes to 350.
        const double plateRight = title->x + parts.cellObjectTitleBg->width() / 2;
        parts.npcHpGroup->x = plateRight + parts.npcHpGroup->height() / 2;
        parts.npcHpGroup->y = title->y;
        parts.npcHpGroup->alpha = 1;
        parts.npcHpGroup->toFront();
        // An open popup follows the same numbers, so its bar and the mark on the map agree.
        if (infoPopupOpen()) infoPopup->setProgress(count, full);
    });
}

void CellClass::updateTitleObject(const engine::Color& colour) {
    guard("CellClass:updateTitleObject", [&] {
        const world::Geometry& g = options_.geometry;
        // The text goes in before anything is measured, because the plate's width and the icons'
        // places follow from the text's size.
        parts.cellObjectTitle->setText(objectName);
        parts.cellObjectTitle->fill = colour;
        const double groundHeight = parts.background->height();
        const double textWidth = parts.cellObjectTitle->width();
        const double textHeight = parts.cellObjectTitle->height();
        auto& title = parts.cellObjectTitleGroup;
        title->x = parts.group->x;
        // Puts the plate at the ground picture's lower edge: with the group at 500, a ground 100
        // high and text 20 high, y is 500 + 50 - 12 = 538.
        title->y = parts.group->y + groundHeight / 2 - 0.6 * textHeight;
        parts.cellObjectTitleBg->setWidth(textWidth + g.screenWidth * 0.018);
        const double half = parts.cellObjectTitleBg->width() / 2;
        // The icons are children of the plate's group, so their x counts from its centre: beside a
        // plate 80 wide, icons 30 wide stand at -55 and 55.
        parts.godsHelpIcon->x = -half - parts.godsHelpIcon->width() / 2;
        parts.heroesInPrisonIcon->x = half + parts.heroesInPrisonIcon->width() / 2;
        title->alpha = 1;
        title->toFront();
    });
}

void CellClass::removeObject() {
    guard("CellClass:removeObject", [&] {
        cleanObject();
        // Drawn after the cleaning, this replaces the ground 1 that addObject put under the
        // object.
        changeBackground(perlinNoise ? perlinNoise->count(x, y) : 1);
        // The popup describes an object that is no longer there, so it closes with it.
        if (infoPopupOpen()) infoPopup->close();
    });
}

void CellClass::backgroundTouch(const engine::TouchEvent& event) {
    engine::Input& input = stage().input();
    switch (event.phase) {
        case engine::TouchPhase::began:
            touchMoved_ = false;
            // Focus keeps the later phases of this touch coming to the rhombus even when the
            // finger leaves it.
            input.setFocus(parts.touchBackground.get(), event.id);
            break;
        case engine::TouchPhase::moved:
            // More than 10 units on either axis makes a drag: 8 across and 11 down is one, while
            // exactly 10 is still a tap.
            if (std::abs(event.x - event.xStart) > 10 || std::abs(event.y - event.yStart) > 10) {
                touchMoved_ = true;
                // Focus is given up before the map gets the touch, so that the map can take it
                // over. It receives a copy that looks like a new touch on the map layer, as it
                // never saw the real beginning.
                input.releaseFocus(event.id);
                engine::TouchEvent began = event;
                began.phase = engine::TouchPhase::began;
                began.target = options_.mainGroup.get();
                if (options_.handOver) options_.handOver(began);
            }
            break;
        case engine::TouchPhase::ended:
            input.releaseFocus(event.id);
            // A touch that became a drag must not open the popup when it ends.
            if (touchMoved_) break;
            // Cells beyond the world's edge take no taps; they only hand drags on.
            if (!world::insideWorld(x, y)) break;
            services().port<Sound>().playSound("buttonClick");
            playTouchAnimation();
            break;
        case engine::TouchPhase::cancelled:
            input.releaseFocus(event.id);
            break;
    }
}

void CellClass::playTouchAnimation() {
    guard("CellClass:playTouchAnimation", [&] {
        auto rhombus = parts.touchBackground.lock();
        // Two fades of 250 ms each come before askInfo, so the question goes out about half a
        // second after the tap. restAlpha_ is read when the first fade ends, so a ground changed
        // meanwhile gets its own resting value.
        transition(rhombus, {{engine::TweenProperty::Alpha, 0.4}},
                   {.timeMs = 250, .onComplete = [this, rhombus] {
                        transition(rhombus, {{engine::TweenProperty::Alpha, restAlpha_}},
                                   {.timeMs = 250, .onComplete = [this] { askInfo(); }});
                    }});
    });
}

void CellClass::askInfo() {
    guard("CellClass:askInfo", [&] {
        // An empty cell needs nothing from the server: showInfo fills the blank record with the
        // coordinates.
        if (empty) {
            showInfo(std::make_shared<json>(json::object()));
            return;
        }
        if (!networkManager) throw std::runtime_error("there is no server link");
        json envelope = {{"route", "getCellInfo"},
                         {"p", {{"cellId", id}, {"areaId", areaId}, {"x", x}, {"y", y}, {"k", k}, {"objectType", objectType}}}};
        networkManager->send(envelope);
    });
}

// The popup and infoRecord share one record, so the fields written into r below are visible to the
// popup although popup.data was set before them.
void CellClass::showInfo(std::shared_ptr<json> record) {
    guard("CellClass:showInfo", [&] {
        if (!record || !record->is_object()) throw std::runtime_error("a cell info record is no record");
        json& r = *record;
        KeptPopupOptions popup;
        popup.data = record;
        // Tested before the type, as an empty cell has type 0 and would otherwise fall to the last
        // branch and open nothing. Its title reads like "[X: 12, Y: 7]".
        if (empty) {
            r["x"] = x;
            r["y"] = y;
            popup.mainTitle = "[X: " + std::to_string(x) + ", Y: " + std::to_string(y) + "]";
            popup.stencil = "fli";
        } else if (objectType == 1) {
            r["objectType"] = 1;
            r["name"] = objectName;
            popup.mainTitle = objectName;
            popup.stencil = "ci";
        } else if (objectType == 2) {
            r["objectType"] = 2;
            // The kind comes from the record's own info and not from objectId; one that is not in
            // the game data throws before a popup opens.
            r["name"] = gameName(kindEntry("mapBuildingsResources", idText(engine::records::at(r, "info", "id"))));
            popup.mainTitle = r["name"].get<std::string>() + " (" + idText(engine::records::at(r, "info", "level")) + " " +
                              translate("lv") + ")";
            if (r.contains("bgAlpha")) popup.bgAlpha = number(r["bgAlpha"], 0.4);
            popup.stencil = "ri";
            // The listener captures nothing of the cell, so it does not depend on the cell still
            // being there when it is pressed.
            popup.dataActions["infoListener"] = [] {
                services().port<Popups>().openPopup(translate("resourceFieldInfoTitle"), "",
                                             {{"question", translate("resourceFieldInfoText")}}, {});
            };
        } else if (objectType == 3) {
            r["objectType"] = 3;
            r["name"] = objectName;
            popup.mainTitle = objectName;
            popup.stencil = "ni";
            popup.dataActions["infoListener"] = [] {
                services().port<Popups>().openPopup(translate("npcInfoTitle"), "",
                                             {{"question", translate("npcInfoText")}}, {});
            };
        } else {
            // An unknown type opens nothing and leaves the previous infoRecord and infoPopup as
            // they were.
            return;
        }
        infoRecord = record;
        infoPopup = services().port<Popups>().openKeptPopup(std::move(popup));
        // showNpcStrength sets the bar only on an open popup, so this has to follow the opening;
        // it repeats the last count the map received.
        if (objectType == 3 && !empty) showNpcStrength(npcCount_);
    });
}

void CellClass::remove() {
    // The loop may already be gone at shutdown, so it is tested before the timer is cancelled; the
    // id is dropped either way.
    if (npcChangeTimer && platform().loop) loop().cancel(*npcChangeTimer);
    npcChangeTimer.reset();
    // These two groups are not children of the cell's group and would stay on the map without
    // their own removal.
    if (parts.cellObjectTitleGroup) parts.cellObjectTitleGroup->removeSelf();
    if (parts.npcHpGroup) parts.npcHpGroup->removeSelf();
    GameDesignClass::remove();
}

}  // namespace client
