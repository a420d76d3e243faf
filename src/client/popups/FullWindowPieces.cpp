/*
 * Draws the blocks that the information windows share. description, subtitle and addLine place
 * their block and push the window's `heightFromLine` down, so the order of the calls is the order
 * on the screen; pictureLine and levelBand only make an object for the caller to place. Apart from
 * levelBand, which may return an empty handle, a block that cannot be made throws, which ends the
 * caller's fillBody at that point.
 */
#include "client/popups/FullWindowPieces.h"
#include "client/uikit/ScreenMeasures.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/shell/ConstantClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/KitLooks.h"

namespace client::fullwindow {

namespace {
Colour grey() {
    const auto& colour = kit::constants().lightGreyTextColor;
    return Colour{colour[0], colour[1], colour[2]};
}
// The height after scaling: an object 40 high at a yScale of 0.5 counts as 20.
double shownHeight(const engine::DisplayObject& object) { return object.height() * object.yScale; }
}  // namespace

std::string option(const nlohmann::json& options, const char* name, const char* fallback) {
    if (!options.is_object()) return fallback;
    const auto found = options.find(name);
    // A null value counts as missing, but an empty string counts as given and does not bring the
    // fallback.
    return found == options.end() || found->is_null() ? fallback : jsonText(*found);
}

engine::Handle<engine::Text> description(DefaultFullWindowPopupClass& window, const std::string& text, double top) {
    const double W = config_data._W;
    auto made = window.createTitle({.group = window.body(), .x = W * 0.034, .y = top, .anchor_x = 0, .anchor_y = 0,
                                    .color = grey(), .txt = text, .txt_size = 21 * textScale(),
                                    .width = W * 0.931});
    if (!made) throw std::runtime_error("the description could not be made");
    // The growth is added to `heightFromLine`, not to `top`, so blocks below fit only when `top`
    // equals `heightFromLine` at the call.
    window.heightFromLine += shownHeight(*made);
    return made;
}

engine::Handle<engine::Text> subtitle(DefaultFullWindowPopupClass& window, const std::string& text) {
    const double W = config_data._W;
    auto made = window.createTitle({.group = window.body(), .x = window.width / 2,
                                    .y = window.heightFromLine + W * 0.02, .anchor_y = 0, .color = Colour{0, 0, 0},
                                    .txt = text, .txt_size = looks::fullWindowSubtitle()});
    if (!made) throw std::runtime_error("the subtitle could not be made");
    // At W = 640, from 100 with a text 30 high: the text spans 112.8 to 142.8 and the next block
    // starts at 187.6.
    window.heightFromLine += W * 0.04 + shownHeight(*made) + W * 0.05;
    return made;
}

engine::Handle<KitGroup> pictureLine(DefaultFullWindowPopupClass& window, const std::string& picture,
                                     const std::string& text) {
    const double W = config_data._W;
    auto line = window.createGroup();
    if (!line) throw std::runtime_error("the line could not be made");
    window.createImage({.group = line, .x = 0, .y = 0, .scale = W * 0.1, .scaleType = "x", .file = picture});
    window.createTitle({.group = line, .x = W * 0.05 + W * 0.025, .y = 0, .anchor_x = 0, .color = grey(), .txt = text,
                        .txt_size = looks::popupText()});
    return line;
}

void addLine(DefaultFullWindowPopupClass& window, const engine::Handle<KitGroup>& line) {
    auto* made = line.get();
    // A line whose maker failed arrives here as an empty handle.
    if (!made) throw std::runtime_error("no line to add");
    window.body()->insert(line);
    made->x = config_data._W * 0.309;
    made->y = window.heightFromLine;
    window.heightFromLine += config_data._W * 0.015 + made->height();
}

engine::Handle<engine::Rect> levelBand(DefaultFullWindowPopupClass& window, int level, double highlighted, double height) {
    const double W = config_data._W;
    auto band = window.createRect({.x = W * 0.034, .y = 0, .anchor_x = 0, .anchor_y = 0, .width = W * 0.931, .height = height});
    if (auto* shape = band.get()) {
        shape->name = "rowBackground";
        // Tested before the odd levels, so a highlighted level 3 turns teal, not grey. A
        // fractional `highlighted` such as 3.5 matches no level.
        if (highlighted != 0 && level == highlighted) {
            shape->setFillColor(0.235, 0.572, 0.603);
            shape->alpha = 0.57;
        } else if (level % 2 == 1) {
            shape->setFillColor(0.439, 0.419, 0.4);
            shape->alpha = 0.57;
        } else {
            shape->setFillColor(1, 1, 1);
            shape->alpha = 0.01;
        }
    }
    return band;
}

}  // namespace client::fullwindow
