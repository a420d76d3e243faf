/*
 * Holds the arithmetic of the world map: cell numbering, the staggered grid's screen positions,
 * dragging and gliding, marches and the choice of units. It keeps no state of its own; results
 * depend on the arguments and on constants. Most functions return a value, while glideFrame,
 * shiftAxis, selectUnits and autoFill also update what the caller passes by reference, so the
 * caller must keep that object from one call to the next. Cells count from 1, and odd rows sit
 * half a cell to the left of even ones, which the position functions have to agree on.
 */
#include "client/map/MapRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/records/Records.h"

namespace client::world {

using engine::records::idText;
using engine::records::number;
using nlohmann::json;

namespace {
// Rounds towards positive infinity, also below zero: 7 / 2 gives 4 and -7 / 2 gives -3, where
// plain integer division would give 3 and -3.
long long ceilDiv(long long a, long long b) {
    return static_cast<long long>(std::ceil(static_cast<double>(a) / static_cast<double>(b)));
}
}  // namespace

long long whole(double value) {
    // NaN fails comparison with itself. It has to be caught before the clamp, which would let it
    // through to a cast that has no defined result for it.
    if (!(value == value)) return 0;
    // The limit of 1e9 also lets wholeInt narrow the result to int without overflow. The cast
    // drops the fraction towards zero, so -2.9 becomes -2.
    return static_cast<long long>(std::clamp(value, -1e9, 1e9));
}

int wholeInt(double value) { return static_cast<int>(whole(value)); }

// Numbers cells row by row from 1 at (1, 1); cellCoordinates reverses it, so the two must change
// together.
long long cellId(long long x, long long y) { return (y - 1) * worldCells + x; }

std::pair<long long, long long> cellCoordinates(long long id) {
    // Id 0 belongs to no cell. Without this case the formula would return row 0 with x equal to
    // worldCells; {0, 0} fails insideWorld instead.
    if (id == 0) return {0, 0};
    const long long y = ceilDiv(id, worldCells);
    return {id - (y - 1) * worldCells, y};
}

std::string areaId(long long x, long long y) {
    return std::to_string((ceilDiv(y, areaCells) - 1) * areasPerRow + ceilDiv(x, areaCells));
}

std::string cellKey(long long x, long long y) { return std::to_string(x) + "." + std::to_string(y); }

bool insideWorld(long long x, long long y) { return x >= 1 && x <= worldCells && y >= 1 && y <= worldCells; }

int rowRemainder(long long y) { return static_cast<int>(y % 2); }

// With cells of 100 by 50, cell (3, 3) lies at (200, 50) and cell (3, 4) at (250, 75): the next
// row is half a cell height lower and, being even, half a cell width further right.
Point cellCentre(const Geometry& g, long long x, long long y) {
    const double r = rowRemainder(y);
    return {g.cellWidth / 2 - g.cellWidth / 2 * r + g.cellWidth * static_cast<double>(x - 1),
            g.cellHeight / 2 * static_cast<double>(y - 1)};
}

Point marchPoint(const Geometry& g, long long x, long long y) {
    const Point centre = cellCentre(g, x, y);
    return {centre.x - 0.07 * g.cellWidth, centre.y + 0.7 * g.cellHeight};
}

// Equals the screen's middle minus cellCentre, so placing the layer here brings the cell to the
// middle of the screen. The parity term c must follow any change to the row offset in cellCentre.
Point layerPositionFor(const Geometry& g, long long cellX, long long cellY) {
    const double c = cellY % 2 == 0 ? g.cellWidth / 2 : g.cellWidth;
    return {g.screenWidth / 2 + c - static_cast<double>(cellX) * g.cellWidth,
            g.screenHeight / 2 - static_cast<double>(cellY - 1) * g.cellHeight / 2};
}

// Both ends belong to the window, so it spans one more than cellInRow: with 10, column 50 gives 45
// to 55, which is 11 columns. It is not cut at the world's edge.
Window windowAround(const Geometry& g, long long cellX, long long cellY) {
    Window w;
    w.minX = cellX - ceilDiv(g.cellInRow, 2);
    w.maxX = w.minX + g.cellInRow;
    w.minY = cellY - ceilDiv(g.cellInCol, 2);
    w.maxY = w.minY + g.cellInCol;
    return w;
}

std::pair<long long, long long> centreCell(const Geometry& g, double layerX, double layerY) {
    // The row comes first because the half-cell offset used for the column depends on whether that
    // row is odd.
    const auto cy = static_cast<long long>(std::ceil(-layerY * 2 / g.cellHeight + g.cellsInColInScreen / 2.0)) + 1;
    const double r = rowRemainder(cy);
    const auto cx = static_cast<long long>(std::floor((-layerX - (g.cellWidth / 2 - g.cellWidth / 2 * r)) / g.cellWidth +
                                                      g.cellsInRowInScreen / 2.0)) +
                    1;
    return {cx, cy};
}

DragBounds dragBounds(const Geometry& g) {
    DragBounds b;
    b.maxX = g.cellInRow / 2.0 * g.cellWidth * 0.5;
    b.maxY = g.cellInCol / 2.0 * g.cellHeight * 0.5;
    b.minX = -(g.cityWidth + b.maxX);
    b.minY = -(g.cityHeight + b.maxY);
    return b;
}

// The bounds themselves are excluded, and a step that would pass one is refused whole rather than
// shortened.
bool moveAllowed(double position, double delta, double lowest, double highest) {
    const double next = position + delta;
    return next > lowest && next < highest;
}

Point releaseVelocity(double travelX, double travelY, double durationMs) {
    // Dividing by the duration gives distance per millisecond. The limit of 0.02 takes over below
    // 50 ms: 100 units in 200 ms give 0.5, but in 10 ms they give 2 instead of 10.
    const double factor = durationMs == 0 ? 0.02 : std::min(0.02, 1 / durationMs);
    return {travelX * factor, travelY * factor};
}

GlideFrame glideFrame(Glide& glide, double now) {
    GlideFrame frame;
    const double elapsed = now - glide.lastTime;
    // Updated before the early return, so time spent at rest is not counted into a later frame.
    glide.lastTime = now;
    if (std::abs(glide.velocityX) < endVelocity) glide.velocityX = 0;
    if (std::abs(glide.velocityY) < endVelocity) glide.velocityY = 0;
    if (glide.velocityX == 0 && glide.velocityY == 0) {
        glide.friction = restFriction;
        frame.stopped = true;
        return frame;
    }
    glide.velocityX *= glide.friction;
    glide.velocityY *= glide.friction;
    frame.dx = glide.velocityX * elapsed;
    frame.dy = glide.velocityY * elapsed;
    glide.friction *= 0.999;
    return frame;
}

AxisShift shiftAxis(double& ourDelta, double lastDelta, double step, long long& first, long long& last, int span) {
    AxisShift shift;
    if (step <= 0 || std::abs(ourDelta) < step) return shift;
    long long n = static_cast<long long>(std::floor(std::abs(ourDelta) / step));
    const double half = span / 2.0;
    const long long width = last - first + 1;
    if (lastDelta < 0) {
        // Keeps only the remainder: -250 with a step of 100 becomes -50. This happens before the
        // edge test, so steps made at the world's edge are used up and do not pile up.
        ourDelta += static_cast<double>(n) * step;
        if (static_cast<double>(last) >= worldCells + half) return shift;
        if (static_cast<double>(last + n) > worldCells + half)
            n = static_cast<long long>(std::ceil(worldCells + half - static_cast<double>(last)));
        // Taken before first moves, since it names the start of the lines that leave.
        shift.oldFirst = first;
        first += n;
        last += n;
        shift.lines = static_cast<int>(n);
        // A jump longer than the window replaces each line once, so strip stops at the width while
        // lines keeps the full distance.
        shift.strip = static_cast<int>(std::min(n, width));
        shift.newFirst = last - shift.strip + 1;
    } else if (lastDelta > 0) {
        ourDelta -= static_cast<double>(n) * step;
        if (static_cast<double>(first) <= -half) return shift;
        const long long lowest = -ceilDiv(span, 2);
        // With a span of 11 the lowest first line is -6, so a move of 3 from -5 is cut to 1.
        if (first - n < lowest) n = first - lowest;
        if (n <= 0) return shift;
        const long long oldLast = last;
        first -= n;
        last -= n;
        shift.lines = static_cast<int>(n);
        shift.strip = static_cast<int>(std::min(n, width));
        shift.oldFirst = oldLast - shift.strip + 1;
        shift.newFirst = first;
    }
    return shift;
}

// rotation is the angle in degrees from begin to end, with y growing downwards; a is its slope
// from the horizontal, 0 to 90. Going from (100, 100) to (0, 0) gives a = 45, rotation -135 and
// direction {"ne", -1}. antiDirection is the pose for the way back. The 10 and 80 degree bands
// apply to upward marches; a downward one takes "s" or "e" only when dx or dy is exactly zero.
MarchPoses marchPoses(Point begin, Point end) {
    MarchPoses p;
    const double dx = begin.x - end.x;
    const double dy = begin.y - end.y;
    const double length = std::hypot(dx, dy);
    // Rounding could push the ratio just above 1, where acos yields NaN; equal points skip the
    // division and count as slope 0.
    const double a = length == 0 ? 0 : std::acos(std::min(1.0, std::abs(dx) / length)) * 180 / M_PI;
    if (dx >= 0 && dy > 0) {
        p.rotation = -(180 - a);
        if (dx == 0 || a >= 80) {
            p.direction = {"n", 1};
            p.antiDirection = {"s", 1};
        } else if (a <= 10) {
            p.direction = {"e", -1};
            p.antiDirection = {"e", 1};
        } else {
            p.direction = {"ne", -1};
            p.antiDirection = {"se", 1};
        }
    } else if (dx >= 0) {
        p.rotation = 180 - a;
        if (dx == 0) {
            p.direction = {"s", 1};
            p.antiDirection = {"n", 1};
        } else if (dy == 0) {
            p.direction = {"e", -1};
            p.antiDirection = {"e", 1};
        } else {
            p.direction = {"se", -1};
            p.antiDirection = {"ne", 1};
        }
    } else if (dy >= 0) {
        p.rotation = -a;
        if (dy == 0 || a <= 10) {
            p.direction = {"e", 1};
            p.antiDirection = {"e", -1};
        } else if (a >= 80) {
            p.direction = {"n", 1};
            p.antiDirection = {"s", 1};
        } else {
            p.direction = {"ne", 1};
            p.antiDirection = {"se", -1};
        }
    } else {
        p.rotation = a;
        p.direction = {"se", 1};
        p.antiDirection = {"ne", -1};
    }
    return p;
}

ArmyPlacement armyPlacement(Point begin, Point end, double leg, double remaining, bool returning, bool gathering) {
    ArmyPlacement placed;
    const double length = std::hypot(end.x - begin.x, end.y - begin.y);
    // A gathering army has covered nothing of its way home yet, so it stands at end while its
    // heading is begin.
    if (gathering) remaining = leg;
    const Point from = (returning || gathering) ? end : begin;
    const Point to = (returning || gathering) ? begin : end;
    placed.heading = to;
    placed.facingHome = returning;
    if (length == 0 || leg <= 0) {
        placed.position = to;
        return placed;
    }
    const double speed = length / leg;
    // For a 100-long road, a leg of 50 and 20 remaining, speed is 2 and 60 is covered, counted
    // from end when returning. The clamp holds the army on the road when remaining is negative or
    // exceeds the leg.
    const double travelled = std::clamp((leg - remaining) * speed, 0.0, length);
    placed.position = {from.x + travelled * (to.x - from.x) / length, from.y + travelled * (to.y - from.y) / length};
    return placed;
}

MarchLine marchLine(bool stored, const std::string& senderId, const std::string& ownId, bool sameAlliance) {
    // Two empty ids would compare equal, so an empty sender must not count as the player.
    if (stored && !senderId.empty() && senderId == ownId) return {"mine", false};
    if (sameAlliance) return {"alliance", false};
    return {"enemy", !stored};
}

ArmySheet armySheet(int marchType) {
    switch (marchType) {
        case 3: return {"images/map/march3.png", 200, 40, 8};
        case 5: return {"images/map/march5.png", 100, 35, 7};
        case 6: return {"images/map/march6.png", 100, 40, 8};
        case 8: return {"images/map/march8.png", 100, 35, 7};
        default: return {"images/map/march1.png", 100, 35, 7};
    }
}

// A castle at (10, 10) gives (9, 8). In column 1 there is no column to the left, so x stays and
// the distance grows to 4 rows; if that leaves the top, the rows are added instead: (1, 3) gives
// (1, 7).
std::pair<long long, long long> tutorialFieldCell(long long castleX, long long castleY) {
    long long rows = 2;
    long long x = castleX - 1;
    if (x <= 0) {
        x = castleX;
        rows = 4;
    }
    const long long y = castleY - rows > 0 ? castleY - rows : castleY + rows;
    return {x, y};
}

int castleBand(double level) {
    if (level < 5) return 1;
    if (level < 15) return 2;
    return 3;
}

std::string castlePlate(const std::string& tag, const std::string& name, const std::string& level) {
    std::string plate;
    castlePlate(plate, tag, name, level);
    return plate;
}

void castlePlate(std::string& plate, const std::string& tag, const std::string& name, const std::string& level) {
    // Clearing comes first, so plate must not be the same string as tag, name or level.
    plate.clear();
    if (!tag.empty()) {
        plate += '[';
        plate += tag;
        plate += ']';
    }
    plate += name;
    plate += '(';
    plate += level;
    plate += ')';
}

long long strengthPercent(double count, double full) {
    if (full <= 0) throw std::runtime_error("a monster level without its full strength");
    // Rounded up, so a monster with any strength left shows at least 1: 1 of 1000 gives 1.
    return static_cast<long long>(std::ceil(count / full * 100));
}

// Takes the first building with id 1: no such building leaves a cap of 1, and a level without the
// value gives 1000. The opener can only lower the result: 5000 with an opener of 3000 gives 3000,
// with 8000 it stays 5000.
double marchCap(const json& buildings, const json& dataBuildings, std::optional<double> opener) {
    double cap = 1;
    if (buildings.is_object() || buildings.is_array()) {
        for (const auto& building : buildings) {
            if (idText(building.value("buildingId", json())) != "1") continue;
            const json& values = engine::records::at(dataBuildings, "1", "levels",
                                                     idText(building.value("level", json())), "values");
            cap = values.is_object() && values.contains("maxUnitsOnOneMarch") ? number(values["maxUnitsOnOneMarch"], 1000)
                                                                              : 1000;
            break;
        }
    }
    if (opener && *opener < cap) cap = *opener;
    return cap;
}

// Sets row i to add and takes any excess over the cap from the other chosen rows in equal parts.
// With a cap of 100 and rows of 60 and 30, setting a third to 31 makes 121: the cut is 10 each,
// leaving 50 and 20, and the third row drops to 30 to absorb the last unit.
void selectUnits(MarchChoice& choice, size_t i, double add) {
    if (i >= choice.rows.size()) throw std::out_of_range("no such march row");
    MarchRow& row = choice.rows[i];
    const double diff = add - row.chosen;
    row.chosen = add;
    double total = 0;
    int others = 0;
    for (size_t k = 0; k < choice.rows.size(); ++k) {
        total += choice.rows[k].chosen;
        if (k != i && choice.rows[k].chosen > 0) ++others;
    }
    if (total < choice.cap) {
        // Adding only the difference relies on currentCount and currentCapacity already matching
        // the rows before the call.
        choice.currentCount += diff;
        choice.currentCapacity += diff * row.capacity;
        return;
    }
    // With no other chosen row there is nobody to share with: the changed row gives up all of it.
    const double cut = others > 0 ? std::floor((total - choice.cap) / others) : 0;
    double sum = 0;
    for (size_t k = 0; k < choice.rows.size(); ++k) {
        if (k != i && choice.rows[k].chosen > 0) choice.rows[k].chosen = std::max(0.0, choice.rows[k].chosen - cut);
        sum += choice.rows[k].chosen;
    }
    // Covers what the rounded-down cut left over and what rows smaller than the cut could not
    // give.
    if (sum > choice.cap) row.chosen = std::max(0.0, row.chosen - (sum - choice.cap));
    choice.currentCapacity = 0;
    for (const MarchRow& r : choice.rows) choice.currentCapacity += r.chosen * r.capacity;
    choice.currentCount = choice.cap;
}

void autoFill(MarchChoice& choice) {
    for (size_t i = 0; i < choice.rows.size(); ++i) {
        MarchRow& row = choice.rows[i];
        const double increase = row.offered - row.chosen;
        if (choice.currentCount + increase >= choice.cap) {
            const double room = choice.cap - choice.currentCount;
            // With a cap of 100 and offers of 60 and 70, the second row gets the remaining 40 and
            // filling stops. The outer max keeps a row's present choice when no room is left.
            selectUnits(choice, i, std::max(row.chosen, std::min(row.offered, row.chosen + room)));
            return;
        }
        selectUnits(choice, i, row.offered);
    }
}

double choiceForSlider(double offered, double value) { return std::floor(offered * value / 100); }

// Both conversions round down, so a round trip can lose a unit: 3 of 7 gives 42, which converts
// back to 2.
double sliderForChoice(double offered, double chosen) {
    return offered > 0 ? std::floor(100 * chosen / offered) : 0;
}

long long roadSeconds(double fromX, double fromY, double toX, double toY, double slowestSpeed, double speedBonus) {
    // Written as a negated test so that NaN is rejected along with zero and negative speeds.
    if (!(slowestSpeed > 0)) return 0;
    const double distance = std::sqrt((toX - fromX) * (toX - fromX) + (toY - fromY) * (toY - fromY));
    const double time = std::ceil(distance / slowestSpeed);
    // Rounded up a second time: distance 5 at speed 2 takes 3 seconds, and a bonus of 50 turns
    // that into 1.5, returned as 2.
    return static_cast<long long>(std::ceil(time * (100 - speedBonus) / 100));
}

int waitingMinutes(double sliderValue) {
    // Slider 50 gives 30 minutes; 0 still gives 1.
    return std::clamp(static_cast<int>(std::floor(60 * sliderValue / 100)), 1, 60);
}

// Rounds down to the leading digit: 4567 is divided three times to 4.567 and returns 4000. The
// loop stops at exactly 10, so 100 becomes 10 times 10 and stays 100.
double roundTo(double n) {
    int divisions = 0;
    while (n > 10) {
        n /= 10;
        ++divisions;
    }
    return std::floor(n) * std::pow(10, divisions);
}

CastlePlace castlePlaceOf(const json& record) {
    CastlePlace place;
    place.placed = idText(engine::records::at(record, "type")) == "a";
    // A record without a user id gets -1, which keeps it apart from a user id of 0.
    place.userId = number(engine::records::at(record, "userId"), -1);
    place.x = number(engine::records::at(record, "x"), 0);
    place.y = number(engine::records::at(record, "y"), 0);
    return place;
}

}  // namespace client::world
