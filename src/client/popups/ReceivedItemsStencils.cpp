// What the player has just received: a free-chest prize ("tcp"), an opened chest ("oc") and one
// material from a broken-up cloth ("gm"). None of them sends anything.
#include <algorithm>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/player/UserClass.h"
#include "client/popups/CellPopupPieces.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"
#include "engine/records/Records.h"

namespace client {
namespace {

using engine::records::at;
using engine::records::idText;
using engine::records::numberText;
using engine::records::number;
using nlohmann::json;

// A catalog entry that must exist; a missing one fails the builder with the catalog's name.
const json& entry(const json& catalog, const std::string& key, const char* what) {
    const auto& found = at(catalog, key);
    if (!found.is_object()) throw std::runtime_error(std::string("no ") + what + " " + key);
    return found;
}

const json& materialEntry(const std::string& materialId) {
    return entry(at(DATA, "clothesInfo", "materials"), materialId, "material");
}
std::string materialPicture(const json& material) {
    return "images/items/materials/" + idText(material["image"]) + ".png";
}

std::string levelText(const json& level) { return " (" + idText(level) + " " + translate("lv") + ")"; }

// The bottom edge in the body's coordinates.
double bottomOf(const engine::DisplayObject* object) {
    return object ? object->y + (1 - object->anchorY) * object->height() * object->yScale : 0;
}

// A text wrapped to the room between `left` and the frame's inner edge, its top at `top`.
engine::Handle<engine::Text> wrapped(PopupClass& popup, const std::string& text, double left, double top, double size,
                                     const std::string& name) {
    auto made = popup.createTitle({.group = popup.body(), .x = left, .y = top, .anchor_x = 0, .anchor_y = 0,
                                   .txt = text, .txt_size = size * textScale(),
                                   .width = popup.width - left - popup.borderScale});
    if (auto* drawn = made.get()) drawn->name = name;
    return made;
}

// The free chest's prize: one row per item, stacked one under another (picture at the left; name,
// description and quantity to its right). A "materials" prize is a material of the cloth catalog.
//   {"items": [{"itemType": "bonusesItems", "itemId": "41", "count": 2}, …]}
void createPopupStencil_tcp(PopupClass& popup) {
    const double W = config_data._W;
    const double pictureWidth = W * 0.2, left = popup.borderScale;
    const double textLeft = left + pictureWidth + popup.interlineIndent;
    int row = 0;
    for (const auto& item : at(*popup.data, "items")) {
        const std::string type = idText(at(item, "itemType")), id = idText(at(item, "itemId"));
        const bool material = type == "materials";
        const json& record = material ? materialEntry(id) : entry(at(DATA, type), id, "item");
        const std::string picture = material ? materialPicture(record)
                                             : "images/items/" + type + "/" + idText(record["imageId"]) + ".png";
        const std::string suffix = std::to_string(++row);
        const double top = popup.contentY;
        auto image = cell::outsidePicture(popup, picture, left + pictureWidth / 2, top + pictureWidth / 2, pictureWidth);
        if (auto* drawn = image.get()) drawn->name = "itemPicture" + suffix;
        auto name = wrapped(popup, gameName(record), textLeft, top, 28, "itemName" + suffix);
        auto description = wrapped(popup, gameDescription(record), textLeft, bottomOf(name.get()), 22,
                                   "itemDescription" + suffix);
        auto quantity = wrapped(popup, translate("quantity") + ": " + numberText(number(at(item, "count"))),
                                textLeft, bottomOf(description.get()), 22, "itemCount" + suffix);
        popup.contentY = std::max(bottomOf(image.get()), bottomOf(quantity.get())) + popup.interlineIndent;
    }
}

// An opened chest: the chest picture and, to its right, one row per received material, per item of
// the chest's contents (only when it gave items) and per crystal, in that order.
//   {"chestId": "3", "material": [{"id": "12", "materialLevel": 2}], "items": [], "crystals": [{"id": "5", "levelId": 1}]}
void createPopupStencil_oc(PopupClass& popup) {
    const double W = config_data._W;
    const auto& data = *popup.data;
    const double pictureWidth = W * 0.2, left = popup.borderScale, top = popup.contentY;
    auto chest = popup.createImage({.group = popup.body(), .x = left, .y = top, .anchor_x = 0, .anchor_y = 0,
                                    .scale = pictureWidth, .scaleType = "x", .file = "images/items/chests/0.png"});
    if (auto* drawn = chest.get()) drawn->name = "chestPicture";
    popup.contentY = std::max(popup.contentY, bottomOf(chest.get()) + popup.interlineIndent);

    const double iconWidth = W * 0.0623, rowHeight = iconWidth * 1.1;
    const double iconLeft = left + pictureWidth + popup.interlineIndent, textLeft = iconLeft + iconWidth + W * 0.01;
    int index = 0;
    auto addRow = [&](const std::string& picture, const std::string& text) {
        const double y = top + index * rowHeight;
        const std::string suffix = std::to_string(++index);
        auto icon = cell::outsidePicture(popup, picture, iconLeft + iconWidth / 2, y + iconWidth / 2, iconWidth);
        if (auto* drawn = icon.get()) drawn->name = "rowIcon" + suffix;
        auto line = popup.createTitle({.group = popup.body(), .x = textLeft, .y = y + iconWidth / 2, .anchor_x = 0,
                                       .txt = text, .txt_size = looks::listText()});
        if (auto* drawn = line.get()) {
            drawn->name = "rowText" + suffix;
            cell::setRowText(popup, *drawn, text);  // one line, cut by characters to the frame
        }
        popup.contentY = std::max(popup.contentY, y + rowHeight + popup.interlineIndent);
    };
    const json& owned = USER ? USER->fields : engine::records::emptyObject();
    for (const auto& received : at(data, "material")) {
        const std::string materialId = idText(at(owned, "clothesMaterials", idText(at(received, "id")), "materialId"));
        const json& material = materialEntry(materialId);
        addRow(materialPicture(material), gameName(material) + levelText(at(received, "materialLevel")));
    }
    if (engine::records::isSet(at(data, "items"))) {
        const json& filling = at(entry(at(DATA, "chests"), idText(at(data, "chestId")), "chest"), "filling", "2");
        for (const auto& content : filling) {
            const std::string type = idText(at(content, "data", "itemType"));
            const json& item = entry(at(DATA, type), idText(at(content, "objectId")), "item");
            addRow("images/items/" + type + "/" + idText(item["imageId"]) + ".png",
                   gameName(item) + " x " + numberText(number(at(content, "count"))));
        }
    }
    for (const auto& received : at(data, "crystals")) {
        const std::string crystalId = idText(at(owned, "crystals", idText(at(received, "id")), "crystalId"));
        const json& crystal = entry(at(DATA, "crystals"), crystalId, "crystal");
        addRow("images/items/crystals/" + idText(crystal["image"]) + ".png",
               gameName(crystal) + levelText(at(received, "levelId")));
    }
}

// One material: its quality frame with the picture over it, the name and level to the right.
//   {"id": "12", "materialId": "4", "materialLevel": 6}
void createPopupStencil_gm(PopupClass& popup) {
    const double W = config_data._W;
    const auto& data = *popup.data;
    const json& material = materialEntry(idText(at(data, "materialId")));
    const double pictureWidth = W * 0.2, left = popup.borderScale, top = popup.contentY;
    const double centreX = left + pictureWidth / 2, centreY = top + pictureWidth / 2;
    const std::string level = idText(at(data, "materialLevel"));
    auto frame = cell::outsidePicture(popup, "images/items/levels/" + level + ".png", centreX, centreY, pictureWidth);
    if (auto* drawn = frame.get()) drawn->name = "qualityFrame";
    auto picture = cell::outsidePicture(popup, materialPicture(material), centreX, centreY, pictureWidth);
    if (auto* drawn = picture.get()) drawn->name = "materialPicture";
    auto name = wrapped(popup, gameName(material) + levelText(at(data, "materialLevel")),
                        left + pictureWidth + popup.interlineIndent, top, 26, "materialName");
    popup.contentY = std::max(bottomOf(frame.get()), bottomOf(name.get())) + popup.interlineIndent;
}

}  // namespace

void registerReceivedItemsPopupStencils(PopupStencilTable& table) {
    table.add("tcp", createPopupStencil_tcp);
    table.add("oc", createPopupStencil_oc);
    table.add("gm", createPopupStencil_gm);
}

}  // namespace client
