#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "client/popups/PopupClass.h"

// What the map-cell stencils share: the notes button, the picture column, their buttons, the request
// they send and the pictures named from server data.
namespace client::cell {

// `info` of the cell record (an empty record when absent).
nlohmann::json& info(PopupClass& popup);
// The player's record field (null when there is no player record or no such field).
const nlohmann::json& userField(const char* name);
std::string userIdText();
// Sends `route` with `p` to the server; logged as missing before the server link exists.
void send(const std::string& route, nlohmann::json p);

// A picture whose path is built from server data: through the asset lookup, which refuses paths
// leaving the resource directory; a refused one is reported and a grey placeholder box of `width`
// stands in.
engine::Handle<engine::DisplayObject> outsidePicture(PopupClass& popup, const std::string& path, double x, double y,
                                                     double width);
// The same in `group` of any kit object.
engine::Handle<engine::DisplayObject> outsidePicture(GameDesignClass& kit, const engine::Handle<engine::Group>& group,
                                                     const std::string& path, double x, double y, double width);
// Sets `text` on one line, cut by characters (with "…") until it is no wider than `room`.
void fitOneLine(engine::Text& line, const std::string& text, double room);

// The plus-sign notes button at the frame's top left: below the notes limit it sends "addMapNotes"
// {x, y, title} and greys itself, at the limit it opens the limit popup.
engine::Handle<KitButton> notesButton(PopupClass& popup, bool startGreyed);
// Background and picture W × 0.215625 wide at (W × 0.14375, W × 0.2296875), the info button at the
// background's top right (running `dataActions["infoListener"]`), the coordinate line under it;
// `contentY` moves below the line.
void pictureColumn(PopupClass& popup, const std::string& background, const std::string& picture,
                   bool infoButton = true);

// How far a title of more than one line pushes the picture column and its rows down.
double columnShift(const PopupClass& popup);
// Row `row` right of the picture: an icon W × 0.05625 high and a one-line 25-point text at W × 0.34375,
// cut by characters to the frame (names from other players are drawn as plain text). The icon is
// named `name` + "Icon", the text `name`.
engine::Handle<engine::Text> infoRow(PopupClass& popup, int row, const std::string& icon, const std::string& text,
                                     const char* name);
// Sets a row's text again, cut the same way.
void setRowText(PopupClass& popup, engine::Text& row, const std::string& text);

enum class Width { small, wide };
// A button of the cell popups at (x, top) — x its left edge, or its centre when `centred`. With
// `closes` the press runs `action` and closes the popup; otherwise the popup stays.
engine::Handle<KitButton> button(PopupClass& popup, Width width, const char* key, double x, double top, bool centred,
                                 bool closes, std::function<void()> action, int frame = 0);
// Row positions: the left button at `buttonIndent`, the right one `smallButtonScale` + `interlineIndent` on.
double leftX(const PopupClass& popup);
double rightX(const PopupClass& popup);

// Sets `commonMarchFlag` (and for a camp `objectType` 7) and opens the send-march window with the record.
void openMarchMenu(PopupClass& popup, bool monsterCamp = false);

}  // namespace client::cell

namespace client::cell {

// The player is in an alliance whose id equals `allianceId` as numbers.
bool checkComrade(const nlohmann::json& allianceId);
// The player is in an alliance with a rank above 2.
bool checkCreateAllianceInvite();
// The player's research "1" (scouting) level, 0 without one.
double scoutingLevel();

}  // namespace client::cell
