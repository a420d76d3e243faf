#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/player/GameIds.h"

// The world map's decisions as plain functions of numbers and records: ids and keys of cells and
// areas, where a cell and a march point lie, how the layer may be dragged and glides, how the cell
// window shifts strip by strip, how an army faces and where it stands, and the send-march window's
// cap and sharing rules. The views only draw what these decide.
namespace client::world {

inline constexpr int worldCells = 2000;   // cells per row and per column
inline constexpr int areaCells = 10;      // cells per area side
inline constexpr int areasPerRow = 200;

// A whole number from a server number, kept within +-1e9 (NaN gives 0), so no cast overflows.
long long whole(double value);
int wholeInt(double value);

// --- ids and keys -------------------------------------------------------------------------------------

// (y - 1) x 2000 + x, for any whole x and y.
long long cellId(long long x, long long y);
// Back from an id: y = ceil(id / 2000), x = id - (y - 1) x 2000; no id (0) gives 0, 0.
std::pair<long long, long long> cellCoordinates(long long id);
// (ceil(y / 10) - 1) x 200 + ceil(x / 10) as decimal text; cells beyond the edge give 0, negative
// ids, ids above 40000 or the id of an area of the next row of areas.
std::string areaId(long long x, long long y);
// "x.y" with both as whole decimal numbers ("-3.5").
std::string cellKey(long long x, long long y);
// Whether the cell lies in the world (1..2000 on both axes).
bool insideWorld(long long x, long long y);

// --- geometry ------------------------------------------------------------------------------------------

// The sizes the map is laid out with (the map geometry of CONSTANT).
struct Geometry {
    double screenWidth = 640, screenHeight = 1136;
    double cellWidth = 256, cellHeight = 128;
    int cellsInRowInScreen = 3, cellsInColInScreen = 17;
    int cellInRow = 7, cellInCol = 19;
    double cityWidth = 0, cityHeight = 0;
};

struct Point {
    double x = 0, y = 0;
};

// The remainder of y divided by 2 with the sign of y: 1, 0 or -1.
int rowRemainder(long long y);
// Centre of cell (x, y) in layer coordinates; rows are half a cell apart, even rows shifted right.
Point cellCentre(const Geometry& g, long long x, long long y);
// Where marches start and end on a cell: 0.07 cell widths left of the centre, 0.7 heights below.
Point marchPoint(const Geometry& g, long long x, long long y);
// The layer position that centres cell (X, Y) on the screen.
Point layerPositionFor(const Geometry& g, long long cellX, long long cellY);

// The cells of the window: minX..maxX by minY..maxY.
struct Window {
    long long minX = 0, maxX = 0, minY = 0, maxY = 0;
};
// The window of a jump to (X, Y): X - ceil(cellInRow / 2) .. + cellInRow, the same for rows.
Window windowAround(const Geometry& g, long long cellX, long long cellY);

// The cell at the screen's centre for a layer position (the coordinate line while moving).
std::pair<long long, long long> centreCell(const Geometry& g, double layerX, double layerY);

// --- drag and glide ------------------------------------------------------------------------------------

// The allowed layer positions: [minX, maxX] by [minY, maxY].
struct DragBounds {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
};
DragBounds dragBounds(const Geometry& g);
// A move is applied only when the layer then lies strictly inside the range; one that would reach
// or pass a bound is not applied at all, so the layer never stops exactly at the bound.
bool moveAllowed(double position, double delta, double lowest, double highest);

inline constexpr double restFriction = 0.97;
inline constexpr double endVelocity = 0.01;

// The release: duration = 3 x (event time - last time); factor 0.02 for no duration, else
// 1 / duration but at most 0.02; velocity = the finger's travel since the touch began x factor.
Point releaseVelocity(double travelX, double travelY, double durationMs);

struct Glide {
    double velocityX = 0, velocityY = 0;
    double friction = restFriction;
    double lastTime = 0;
};
struct GlideFrame {
    double dx = 0, dy = 0;
    bool stopped = false;  // both speeds below 0.01: the glide ends and the friction is reset
};
// One glide frame at `now` (ms): speeds below 0.01 become 0; with both 0 the glide stops; else each
// velocity is multiplied by the friction, moves velocity x elapsed, and the friction by 0.999.
GlideFrame glideFrame(Glide& glide, double now);

// --- strip shifts --------------------------------------------------------------------------------------

// One axis of the window: its first and last line, how far the layer moved since the last shift,
// and the lines it covers (cellInRow or cellInCol).
struct AxisShift {
    int lines = 0;          // lines that moved (the window moved by this many)
    long long oldFirst = 0; // first line of the strip that leaves
    long long newFirst = 0; // first line of the strip that enters
    int strip = 0;          // lines re-targeted: the lines moved, at most the window's width
};
// The shift check of one axis after an applied move. `step` is one line in layer units; `lastDelta`
// the last applied move (negative: the far side comes into view). Whole steps of `ourDelta` are
// consumed even when the shift is cut or refused at the window limit (-ceil(span/2) and
// ceil(2000 + span/2)). A shift of more lines than the window holds re-targets the whole window.
AxisShift shiftAxis(double& ourDelta, double lastDelta, double step, long long& first, long long& last, int span);

// --- marches -------------------------------------------------------------------------------------------

struct Pose {
    std::string d;   // "s", "se", "e", "ne", "n"
    int koef = 1;    // -1 mirrors the sprite
};
struct MarchPoses {
    double rotation = 0;  // of the line, degrees clockwise
    Pose direction;       // towards the target
    Pose antiDirection;   // towards home
};
// From start B to target E (screen y grows downwards).
MarchPoses marchPoses(Point begin, Point end);

// Where an army stands when drawn and where it heads.
struct ArmyPlacement {
    Point position;
    Point heading;
    bool facingHome = false;
};
// Outgoing: from B towards E by the part of the leg done; returning or gathering: from E towards B
// (a gathering march waits at the field: remaining counts as the whole leg). A leg of length 0 puts
// the army at the point it heads for.
ArmyPlacement armyPlacement(Point begin, Point end, double leg, double remaining, bool returning, bool gathering);

// The line's colour word ("mine", "alliance", "enemy") and whether its middle is hidden: a stored
// march is the player's own when its sender is the logged-in player; a march not stored is an
// alliance one or a stranger's, whose middle stays hidden.
struct MarchLine {
    std::string word = "enemy";
    bool hideMiddle = false;
};
MarchLine marchLine(bool stored, const std::string& senderId, const std::string& ownId, bool sameAlliance);

// The army sheet of a march type: path, frame size, frames, frames per pose.
struct ArmySheet {
    std::string path;
    int frameSize = 100;
    int frames = 35;
    int perPose = 7;
};
ArmySheet armySheet(int marchType);
// The five poses in the sheet's order.
inline const std::vector<std::string> armyPoses = {"s", "se", "e", "ne", "n"};

// --- cells ------------------------------------------------------------------------------------------

// The kind of the tutorial's field (its `objectId`, a key of DATA.mapBuildingsResources).
inline constexpr const char* tutorialFieldKind = ids::field::wood;
// The tutorial's field beside the castle at (X, Y): one column left and one whole cell up, same row
// parity (X - 1, Y - 2); in column 1 it keeps the column and goes two cells up (X, Y - 4); too near
// the top edge it goes below instead (Y + 2, Y + 4).
std::pair<long long, long long> tutorialFieldCell(long long castleX, long long castleY);
// 1 below level 5, 2 from 5 to 14, 3 from 15.
int castleBand(double level);
// "[tag]name(level)", the tag part only with a tag; the second form writes it into `plate`, whose
// room is kept (the map names cells while it glides).
std::string castlePlate(const std::string& tag, const std::string& name, const std::string& level);
void castlePlate(std::string& plate, const std::string& tag, const std::string& name, const std::string& level);
// The camp's strength as shown: ceil(count / full x 100).
long long strengthPercent(double count, double full);

// --- send-march window ----------------------------------------------------------------------------

// The cap of a march: 1 without a castle record; the castle level's `maxUnitsOnOneMarch`, 1000 when
// its level lacks it; a smaller opener limit wins.
double marchCap(const nlohmann::json& buildings, const nlohmann::json& dataBuildings, std::optional<double> opener);

// One row of the window: what it offers, what is chosen, the capacity of one unit.
struct MarchRow {
    double offered = 0;
    double chosen = 0;
    double capacity = 0;
};
struct MarchChoice {
    std::vector<MarchRow> rows;
    double cap = 0;
    double currentCount = 0;
    double currentCapacity = 0;
};
// Sets row i to `add`. Below the cap the totals grow by the difference; at or above it the excess is
// taken in equal whole shares from the other chosen rows (none below 0) and what remains from row i;
// the count is then the cap.
void selectUnits(MarchChoice& choice, size_t i, double add);
// Every row in order takes all it offers until the cap is reached; the row that reaches it takes the
// room left on top of what it holds (never less than it holds).
void autoFill(MarchChoice& choice);
// A slider value 0..100 as a row's choice, and back.
double choiceForSlider(double offered, double value);
double sliderForChoice(double offered, double chosen);

// ceil(distance / speed), then lowered by the march speed bonus; 0 without a speed.
long long roadSeconds(double fromX, double fromY, double toX, double toY, double slowestSpeed, double speedBonus);

// The war rally's waiting time in minutes from its slider (1..60).
int waitingMinutes(double sliderValue);

// --- scouting report ------------------------------------------------------------------------------

// Divide by 10 while above 10, keep the integer part, multiply back: 57 -> 50, 1234 -> 1000.
double roundTo(double n);

// --- records of the answers -------------------------------------------------------------------------

// One record of castlePlaceChange: {"type":"a","x":1001,"y":1000,"userId":"5",…} places a castle,
// type "d" takes one away. Absent numbers read as 0 (the owner as -1, no one).
struct CastlePlace {
    bool placed = false;
    double userId = -1;
    double x = 0, y = 0;
};
CastlePlace castlePlaceOf(const nlohmann::json& record);

}  // namespace client::world
