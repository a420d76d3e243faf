#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/player/GameIds.h"

// The unit screens' and the academy's decisions as plain functions of numbers and records, so the
// screens only draw what these decide. `user` is USER's server-filled record, `data` the game data.
namespace client::troops {

// --- training -------------------------------------------------------------------------------------

// The largest order: the least of floor(held / per unit) over the unit's resources but gold, capped
// by the building level's `maxUnitsAtATime`; 0 without any such resource. Gold never limits it.
double maxCountOfUnit(const nlohmann::json& needResources, const nlohmann::json& userResources,
                      std::optional<double> maxUnitsAtATime);
// Resource id -> amount per unit x count, gold included (the instant price).
std::map<std::string, double> unitCosts(const nlohmann::json& needResources, double count);
// ceil(createTime x count x (100 - bonus) / 100) seconds.
long trainingSeconds(double createTime, double count, double trainingSpeedBonus);
// A research level's time with the research speed bonus: ceil(createTime x (100 - bonus) / 100) seconds.
long researchSeconds(double createTime, double researchSpeedBonus);
// The resources whose cost figures turn red: at the maximum, when the resources (not
// maxUnitsAtATime) set it, those whose floor(held / per unit) is at most the maximum.
std::set<std::string> bindingResources(const nlohmann::json& needResources, const nlohmann::json& userResources,
                                       double count, double maximum, std::optional<double> maxUnitsAtATime);
// The slider's count for a position 0..100, and the position a count puts the handle at.
double sliderCount(double maximum, double position);
double sliderPosition(double count, double maximum);
// One arrow step: +1 below the maximum, -1 above 0; otherwise the count stays.
double stepCount(double count, double maximum, double step);
// The instant order is paid when its gold price is set and at most the gold held.
bool goldCovers(std::optional<double> price, double goldHeld);
// Food per hour of one unit: expendFood x 3600 rounded to the nearest whole number.
long foodPerHour(double expendFood);

// The grid's cell at place k (from 1): three to a row.
struct CellPlace {
    double x = 0;  // centre
    double y = 0;  // top
    int row = 1;
};
CellPlace gridCell(int place, double screenWidth, double cellHeight, double indent);
// Content height of a grid of `rows` rows of cells `cellHeight` high.
double gridContentHeight(double cellHeight, int rows, double indent, double fixHeight);

// The units of the catalogue whose type is one of `unitTypes`, in ascending numeric id order.
std::vector<std::string> unitsOfTypes(const nlohmann::json& data, const std::vector<int>& unitTypes);
// The first record in training (enable -1) of one of those types, by the units table's order.
std::optional<std::string> batchInTraining(const nlohmann::json& user, const nlohmann::json& data,
                                           const std::vector<int>& unitTypes);
// The count of the ready record (enable 0) of a unit id, 0 without one.
double readyCount(const nlohmann::json& user, const std::string& unitId);
// " Infantry, Remote." from the words' texts; empty for none.
std::string typeListText(const std::vector<std::string>& typeTexts);

// --- hospital -------------------------------------------------------------------------------------

// The wounded (enable -2, endTime 0, not type 5) by unit id, one per unit id (the record with the
// highest userUnitId), and the sum of all their counts.
struct Wounded {
    std::map<std::string, nlohmann::json> byUnit;
    double patientsCount = 0;
};
Wounded woundedUnits(const nlohmann::json& user, const nlohmann::json& data);
// Unit ids of the wounded, the most numerous first (equal counts by unit id).
std::vector<std::string> woundedByCount(const Wounded& wounded);
// Units in treatment (enable -2, endTime set, type 1..4): their sum and the treatId of the last met.
struct InTreatment {
    double count = 0;
    std::string treatId;
};
std::optional<InTreatment> unitsInTreatment(const nlohmann::json& user, const nlohmann::json& data);
// The maximum of one wounded unit: least floor(held / per unit) over its treatResources but gold,
// at most its wounded count; 0 without such a resource. The queue's own totals are not subtracted.
double treatMaximum(const nlohmann::json& treatResources, const nlohmann::json& userResources, double woundedCount);

// The treatment queue and its totals.
struct TreatQueue {
    struct Entry {
        std::string unitId;
        double count = 0;
    };
    std::map<std::string, Entry> entries;  // by userUnitId of the wounded record
    std::map<std::string, double> totals;  // resource id -> cost; "6" its gold
    bool canTreatFlag = false;
    bool authomaticAddFlag = false;

    // Every total back to 0, the queue emptied and nothing queued to treat.
    void clear(const nlohmann::json& dataResources);
    // Puts `count` of a unit into the queue in place of its earlier entry (0 leaves an entry of 0).
    void queue(const std::string& userUnitId, const std::string& unitId, double count,
               const nlohmann::json& treatResources);
    double queuedUnits() const;
    // Seconds of the whole queue at the units' treatTime, with no speed bonus.
    double seconds(const nlohmann::json& data) const;
    // What the resources row shows for `resourceId` while `count` of the chosen unit is previewed in
    // place of its entry (`notIgnored`: its entry's cost is not taken off).
    double preview(const std::string& resourceId, const std::string& userUnitId, double count,
                   const nlohmann::json& treatResources, bool notIgnored) const;
    // The request's `treatUnits`: {userUnitId: {unitId, count}}, entries of 0 included.
    nlohmann::json treatUnits() const;
};
// "Queue all": each wounded unit, most numerous first, at its maximum against the whole stock,
// until the first that cannot be paid even once. Gives the unit ids queued, in that order. Does
// nothing while `authomaticAddFlag` is set.
std::vector<std::string> queueAll(TreatQueue& queue, const Wounded& wounded, const nlohmann::json& userResources,
                                  const nlohmann::json& data);

// --- academy --------------------------------------------------------------------------------------

struct TreeGeometry {
    double w = 0;  // tile width
    double H = 0;  // tile height
    double a = 0;  // row gap
    double g = 0;  // column gap
    double indent = 0;
    double p() const { return g + w; }  // column pitch
    static TreeGeometry of(double screenWidth, double tileHeight, double indent);
};
struct Point {
    double x = 0, y = 0;
};
// The centre of the tile at `placeId` of the three-column tree.
Point tileCentre(int placeId, const TreeGeometry& geometry);

// A tile is unlocked when the type has no next level, the player has a record for it, or the next
// level's research and building requirements are met.
bool researchUnlocked(bool nextLevelExists, bool playerHasRecord, bool researchesMet, bool buildingsMet);

// One connector piece of a tile (or its horizontal run).
struct ConnectorPiece {
    std::string key;      // the connector table's key: the code, or "left"/"right" for a run
    std::string picture;  // "c", "v" or "h"
    bool turned = false;  // 180 degrees
    double x = 0, y = 0;
    double anchorX = 0.5, anchorY = 0.5;
    double width = 0;  // 0: the picture's own proportions at height a
    bool run = false;
};
// The pieces of a tile's `connectors` ({l, r, t, b}: lists of codes), runs last.
std::vector<ConnectorPiece> connectorPieces(const nlohmann::json& connectors, Point centre,
                                            const TreeGeometry& geometry);
// Which entries of a tile's connector table a reached prerequisite lights: all of them below five
// entries; else by the distance of the places (4: r3 and right, 3: x1 or x2, 2: r4 and left).
std::vector<std::string> litConnectors(const std::set<std::string>& tableKeys, int placeId, int prerequisitePlaceId);

// The research window's current value: the level's `bonus`; at level 0, attackBlockCount for
// type 51 and 0 for the others.
double researchCurrentValue(const nlohmann::json& typeLevels, double level, const std::string& typeId,
                            double attackBlockCount);
// The research window's gold price and whether the gold held covers it (compared unrounded).
struct ResearchPrice {
    double exact = 0;
    long shown = 0;
    bool covered = false;
};
ResearchPrice researchPrice(const nlohmann::json* nextLevel, const nlohmann::json& userResources,
                            const nlohmann::json& dataResources);
// The picture of a research type: its `image` inside the category's folder ("blank" in category 3),
// or nothing when the name would leave that folder.
std::optional<std::string> researchPicture(const std::string& categoryId, const nlohmann::json& type);
// A unit's picture, or nothing when the name would leave the units folder.
std::optional<std::string> unitPicture(const nlohmann::json& unit);
// The resource icon of an id, or nothing when the id would leave the resources folder.
std::optional<std::string> resourcePicture(const std::string& resourceId);

}  // namespace client::troops
