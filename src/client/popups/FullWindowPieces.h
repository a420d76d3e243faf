#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/DefaultFullWindowPopupClass.h"
#include "client/uikit/KitGroup.h"
#include "engine/display/Text.h"

// The blocks the information windows stack under their header, from `heightFromLine` down.
namespace client::fullwindow {

// The option `name` as text, `fallback` when the options lack it.
std::string option(const nlohmann::json& options, const char* name, const char* fallback);

// A grey explanation across the window (21 points, W × 0.931 wide from W × 0.034), top at `top`;
// `heightFromLine` grows by its height.
engine::Handle<engine::Text> description(DefaultFullWindowPopupClass& window, const std::string& text, double top);
// A black 29-point title centred on the window, W × 0.02 below `heightFromLine`; `heightFromLine`
// moves W × 0.04 + its height further, then W × 0.05 more for the lines that follow.
engine::Handle<engine::Text> subtitle(DefaultFullWindowPopupClass& window, const std::string& text);
// A picture W × 0.1 wide centred on the group's origin and, W × 0.025 to its right and centred on it,
// a grey 25-point text. Not yet in the body.
engine::Handle<KitGroup> pictureLine(DefaultFullWindowPopupClass& window, const std::string& picture,
                                     const std::string& text);
// A level row's band across a level table (W × 0.931 wide from W × 0.034, `height` high): the
// highlighted level teal, odd levels grey, even ones clear (a `highlighted` of 0 marks none). Not yet
// in the row.
engine::Handle<engine::Rect> levelBand(DefaultFullWindowPopupClass& window, int level, double highlighted, double height);
// Puts `line` into the body at x = W × 0.309 with its middle on `heightFromLine`, which then moves
// W × 0.015 + the line's height down.
void addLine(DefaultFullWindowPopupClass& window, const engine::Handle<KitGroup>& line);

}  // namespace client::fullwindow
