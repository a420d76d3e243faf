/*
 * Turns the screen size into layout measures, keeps the settings file filled in, stores the
 * constants the server sends, and answers whether the player meets an object's requirements. It
 * also chooses which copy of the game data a login uses: the reply's, the shipped one or the
 * cached one. That choice rests on the globalDataVersion in the settings, so the constructor loads
 * the settings before a login can be handled. A cache write ends later, in a callback that first
 * checks this object still exists and then saves the new version. The requirement checks store
 * nothing and read the player's record afresh on each call.
 */
#include "client/player/GameIds.h"
#include "client/shell/ConstantClass.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/shell/ShellFiles.h"
#include "engine/display/ImageSheet.h"
#include "engine/display/Stage.h"
#include "engine/display/Text.h"
#include "engine/display/Utf8.h"
#include "engine/records/Records.h"
#include "engine/services/Files.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;

namespace {
// Lookups here return references, so a missing constant needs a null value that outlives the call.
const json kNull;

// The settings and game-data files hold one JSON text on their first line. A file that is missing,
// or whose first line is not a JSON record, counts as missing: it is rewritten from what is known.
std::optional<json> readRecordLine(std::optional<std::string> line) {
    // Valid JSON that is an array or a bare number is turned down too, so callers can use the
    // result by key at once.
    if (!line) return std::nullopt;
    auto parsed = records::parseJson(*line);
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}
}  // namespace

// Nearly all sizes are fractions of the width, so the layout keeps its proportions: a width of 640
// gives textScale 1, a width of 320 gives 0.5.
ConstantClass::ConstantClass(double W, double H) {
    textScale = W / 640;
    headerIndent = H * 0.001;
    headerHeight = W * 0.121;
    bottomTopBlockHeight = W * 0.147;
    clothScale = W * 0.25;
    shopBackgroundBorderHeightAndWidth = W * 0.004;
    indentBetweenDivs = W * 0.01;
    indentToTop = W * 0.023;
    firstProgressY = W * 0.056;
    longButtonScale = W * 0.596;
    smallButtonScale = W * 0.343;
    littleButtonScale = W * 0.328;
    standartButtonHeight = W * 0.103;
    ButtonScale301x66 = W * 0.47;
    leftButtonPosition = W * 0.196;
    rightButtonPosition = W * 0.675;
    leftProgressBarPosition = W * 0.325;
    rightProgressButtonPosition = W * 0.804;
    leftButton301x66Position = W * 0.26;
    rightButton301x66Position = W * 0.739;
    inputRetranaltorHeight = W * 0.0875;

    // A cell is twice as wide as it is high. At W = 640 it measures 256 by 128, and 2.5 cells
    // across the screen round up to 3.
    cellWidth = W * 0.4;
    cellHeight = cellWidth / 2;
    cellsInRowInScreen = static_cast<int>(std::ceil(W / cellWidth));
    // Rows lie half a cell apart, hence the doubling. With H = 1136 and cells 128 high, 8.875
    // rounds up to 9, which gives (9 - 1) * 2 + 1 = 17 rows.
    cellsInColInScreen = (static_cast<int>(std::ceil(H / cellHeight)) - 1) * 2 + 1;
    // The clearance is added on both sides, so the grid reaches past the visible cells in each
    // direction.
    cellInRow = cellsInRowInScreen + rowsClearence * 2;
    cellInCol = cellsInColInScreen + colClearence * 2;
    // Both extents have one screen subtracted, so they are what remains beyond the first screen,
    // not the full size. In the height, n half-overlapping rows span 1 + (n - 1) * 0.5 cells, and
    // 1.5 cells are then taken off: 101 rows leave 49.5 cells before H is subtracted.
    cityWidth = areaWidth * areasInRow * cellWidth - W;
    cityHeight = (1 + (areaHeight * areasInCol - 1) * 0.5 - 1.5) * cellHeight - H;

    guard("ConstantClass:__construct", [&] {
        getSettings();
        createButtonsImageSheets();
    });
}

// Serves both as the complete first settings and as the list of keys an older file must have. The
// data version starts at the built-in number, so a new installation does not count as behind the
// shipped data.
json ConstantClass::constantSettings() {
    return {{"globalDataVersion", config_data._GLOBAL_DATA_VERSION},
            {"volume", 100},
            {"music", 1},
            {"effects", 1},
            {"notification", 1},
            {"saveBuyByGoldPopup", 1}};
}

void ConstantClass::getSettings() {
    guard("ConstantClass:getSettings", [&] {
        if (auto stored = readRecordLine(shellfiles::readDocumentLine("settings"))) {
            settings = std::move(*stored);
            chaeckNewSettings();
            return;
        }
        // An unreadable file ends up here as well: its values are replaced by the defaults, and
        // the file is rewritten at once.
        settings = constantSettings();
        setSettings();
    });
}

// dump() without an indent yields a single line and escapes line breaks inside strings, which the
// reader needs because it takes only the first line.
void ConstantClass::setSettings() {
    guard("ConstantClass:setSettings", [&] { shellfiles::writeDocument("settings", settings.dump()); });
}

// Only absent keys are added; a stored value is left as it is. A file with volume 30 and no
// "saveBuyByGoldPopup" keeps the 30 and gains the 1.
void ConstantClass::chaeckNewSettings() {
    guard("ConstantClass:chaeckNewSettings", [&] {
        bool added = false;
        // The defaults need a named variable: items() merely refers to the record, and a temporary
        // could be destroyed before the loop reads it.
        const json defaults = constantSettings();
        for (const auto& [key, value] : defaults.items()) {
            if (settings.contains(key)) continue;
            settings[key] = value;
            added = true;
        }
        if (added) setSettings();
    });
}

// Merges rather than replaces: a constant that the newest DATA no longer carries keeps its earlier
// value.
void ConstantClass::updateFromServer() {
    guard("ConstantClass:updateFromServer", [&] {
        const json& constants = records::at(DATA, "constants");
        if (!constants.is_object()) return;
        for (const auto& [key, value] : constants.items()) serverConstants_[key] = value;
    });
}

// The reference points into the stored constants, so copy the value if it must outlast the next
// updateFromServer.
const json& ConstantClass::serverConstant(const std::string& name) const {
    auto found = serverConstants_.find(name);
    return found == serverConstants_.end() ? kNull : *found;
}

double ConstantClass::serverNumber(const std::string& name, double fallback) const {
    return records::number(serverConstant(name), fallback);
}

// Ids count from 1, row by row, and so do the coordinates. In a world 100 cells wide, id 250 gives
// y = ceil(2.5) = 3 and x = 250 - 200 = 50. A null id gives {0, 0}, which no real cell has.
std::pair<int, int> ConstantClass::getCellCoordinatesById(const json& id) const {
    return guard("ConstantClass:getCellCoordinatesById", [&]() -> std::pair<int, int> {
        if (id.is_null()) return {0, 0};
        const double cell = records::number(id, 0);
        // The range test is negated so that a NaN fails it as well; an id that cannot be read
        // becomes 0 and is refused too.
        if (!(cell >= 1 && cell <= static_cast<double>(cellInFullRow) * cellInFullCol))
            throw std::runtime_error("a cell id outside the world");
        // Rounding up keeps the last cell of a row in its own row: with 100 cells per row, id 100
        // is in row 1 and id 101 starts row 2.
        const int y = static_cast<int>(std::ceil(cell / cellInFullRow));
        const int x = static_cast<int>(cell) - (y - 1) * cellInFullRow;
        return {x, y};
    });
}

// Areas are numbered from 1, row by row. With areas of 10 by 10 cells and 5 areas per row, x = 10,
// y = 11 gives (2 - 1) * 5 + 1 = 6.
std::string ConstantClass::getAreaIdByCellCoordinates(json& coordinates) const {
    return guard("ConstantClass:getAreaIdByCellCoordinates", [&]() -> std::string {
        // Missing coordinates are written back as 0, so the caller's own record changes.
        if (!coordinates.contains("x") || coordinates["x"].is_null()) coordinates["x"] = 0;
        if (!coordinates.contains("y") || coordinates["y"].is_null()) coordinates["y"] = 0;
        const double x = records::number(coordinates["x"], 0);
        const double y = records::number(coordinates["y"], 0);
        const double area = (std::ceil(y / areaHeight) - 1) * areasInRow + std::ceil(x / areaWidth);
        return records::numberText(area);
    });
}

// For callers holding an options record with the object inside; code that has the object itself
// calls needBuildingsMet, as isUnitEnable does.
bool ConstantClass::checkObjectNeedBuildings(const json& options) const {
    return needBuildingsMet(records::at(options, "object"));
}

// Every need must be met, each by a single building with the right id and a sufficient level. If
// level 2 is wanted, two such buildings at levels 1 and 4 pass through the second.
bool ConstantClass::needBuildingsMet(const json& object) const {
    return guard("ConstantClass:checkObjectNeedBuildings", [&] {
        const json& needs = records::at(object, "needBuildings");
        // No list means no requirement. Arrays and records are both accepted, since the loop uses
        // only the values.
        if (!needs.is_structured()) return true;
        const json& buildings = records::at(playerRecordForChecks(), "farm", "buildings");
        for (const auto& need : needs) {
            const double wantedId = records::number(records::at(need, "buildingId"), 0);
            const double wantedLevel = records::number(records::at(need, "buildingLevel"), 0);
            bool found = false;
            if (buildings.is_structured()) {
                for (const auto& building : buildings) {
                    // The default of -1 differs from the 0 used for the wanted id, so a building
                    // without an id cannot match a need without one.
                    if (records::number(records::at(building, "buildingId"), -1) == wantedId &&
                        records::number(records::at(building, "level"), 0) >= wantedLevel) {
                        found = true;
                        break;
                    }
                }
            }
            if (!found) return false;
        }
        return true;
    });
}

bool ConstantClass::checkObjectNeedResearches(const json& options) const {
    return needResearchesMet(records::at(options, "object"));
}

// Researches are looked up directly by type id, so no search is needed. One the player does not
// hold fails the check, even if the wanted level is 0.
bool ConstantClass::needResearchesMet(const json& object) const {
    return guard("ConstantClass:checkObjectNeedResearches", [&] {
        const json& needs = records::at(object, "needResearches");
        if (!needs.is_structured()) return true;
        const json& researches = records::at(playerRecordForChecks(), "researches");
        for (const auto& need : needs) {
            const std::string typeId = records::idText(records::at(need, "typeId"));
            const json& held = records::at(researches, typeId);
            if (held.is_null() ||
                records::number(records::at(held, "level"), 0) < records::number(records::at(need, "level"), 0))
                return false;
        }
        return true;
    });
}

bool ConstantClass::checkObjectNeedResources(const json& options) const {
    return needResourcesMet(records::at(options, "object"));
}

// Compares amounts keyed by resource id; having exactly the amount is enough, and a resource
// missing from the player's record counts as 0. An object that costs only gold passes here.
bool ConstantClass::needResourcesMet(const json& object) const {
    return guard("ConstantClass:checkObjectNeedResources", [&] {
        const json& needs = records::at(object, "needResources");
        if (!needs.is_object()) return true;
        const json& resources = records::at(playerRecordForChecks(), "resources");
        for (const auto& [resourceId, amount] : needs.items()) {
            if (resourceId == ids::resource::gold) continue;  // gold: the callers compare it with the gold price
            if (records::number(amount, 0) > records::number(records::at(resources, resourceId, "value"), 0))
                return false;
        }
        return true;
    });
}

bool ConstantClass::checkObjectNeedItems(const json& options) const {
    return needItemsMet(records::at(options, "object"));
}

// Needs are grouped by category id, and the category's name in DATA is also the field of the
// player's record that holds those items. A category named "potions" would be checked against the
// player's "potions".
bool ConstantClass::needItemsMet(const json& object) const {
    return guard("ConstantClass:checkObjectNeedItems", [&] {
        const json& needs = records::at(object, "needItems");
        if (!needs.is_object()) return true;
        for (const auto& [categoryId, items] : needs.items()) {
            const std::string storeName =
                records::idText(records::at(DATA, "itemsCategories", "byId", categoryId, "name"));
            const json& store = records::at(playerRecordForChecks(), storeName);
            if (!items.is_object()) continue;
            for (const auto& [itemId, wanted] : items.items()) {
                const json& held = records::at(store, itemId);
                // An item the player does not hold fails even when the wanted count is 0, unlike a
                // missing resource in needResourcesMet.
                if (held.is_null() ||
                    records::number(records::at(held, "count"), 0) < records::number(records::at(wanted, "count"), 0))
                    return false;
            }
        }
        return true;
    });
}

// Looks at the requirements of level 1 only, and only at researches and buildings; resources and
// items are not considered.
bool ConstantClass::isUnitEnable(const json& unitId) const {
    return guard("ConstantClass:isUnitEnable", [&] {
        const json& object = records::at(DATA, "units", records::idText(unitId), "levels", "1");
        return needResearchesMet(object) && needBuildingsMet(object);
    });
}

std::optional<json> ConstantClass::getGlobalData(const json& reply) {
    return chooseGlobalData(reply, nullptr, nullptr);
}

// The reply's game data may be moved out to spare a copy, so the caller must not read that field
// afterwards. The const overload copies it instead.
std::optional<json> ConstantClass::getGlobalData(json& reply, const std::shared_ptr<const std::string>& answerText) {
    auto data = reply.find("globalData");
    return chooseGlobalData(reply, data == reply.end() ? nullptr : &*data, answerText);
}

namespace {
// The game data's own text inside the login answer, on one line (a cache file is one line; raw line
// breaks can only be spacing between the tokens). A text where it cannot be found is decoded.
std::string gameDataLine(const std::string& answer) {
    if (const auto span = records::memberText(answer, {"p", "globalData"})) {
        std::string line(*span);
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        return line;
    }
    // This fallback parses the whole answer again, and at() throws if either member is absent, so
    // no text is produced then.
    return json::parse(answer).at("p").at("globalData").dump();
}
}  // namespace

// Takes the reply's data if its version beats both the stored and the built-in one, else the
// shipped data if the build is newer than the stored version, else the cache. With 18 built in:
// stored 17 and offered 19 uses the reply, stored 17 and offered 18 the shipped copy, stored 19
// and offered 19 the cache.
std::optional<json> ConstantClass::chooseGlobalData(const json& reply, json* takeable,
                                                    const std::shared_ptr<const std::string>& answerText) {
    return guard("ConstantClass:getGlobalData", [&]() -> std::optional<json> {
        const double builtIn = config_data._GLOBAL_DATA_VERSION;
        const double stored = records::number(records::at(settings, "globalDataVersion"), builtIn);
        const double announced = std::max(stored, builtIn);
        const double offered = records::number(records::at(reply, "globalDataVersion"), 0);

        if (offered > announced || config_data._DEBUG) {
            const json& data = records::at(reply, "globalData");
            // An empty record would be kept as the newest data and make every later login empty.
            if (!data.is_object() || data.empty()) throw std::runtime_error("the login reply carries no game data");
            if (answerText) {
                // Written from the answer's own bytes, away from the loop: no copy of the record.
                writeGameDataCache([answerText] { return gameDataLine(*answerText); }, offered);
            } else {
                // The writer dumps its own copy: the one handed back becomes DATA, which the loop may
                // change or drop while the dump runs.
                auto snapshot = std::make_shared<const json>(data);
                writeGameDataCache([snapshot] { return snapshot->dump(); }, offered);
            }
            // The move has to come last: data refers to this same element, and the snapshot is
            // copied from it.
            if (takeable) return std::move(*takeable);
            return data;
        }
        // The cache is older than the shipped data here, so it is replaced without being read.
        if (builtIn > stored) {
            auto line = std::make_shared<std::optional<std::string>>(shellfiles::readResourceLine("globalData"));
            auto shipped = readRecordLine(*line);
            if (!shipped) throw std::runtime_error("the shipped game data cannot be read");
            // The writer reads the line later without testing it; that relies on shipped having
            // been parsed from it, which proves it holds a text.
            writeGameDataCache([line] { return **line; }, config_data._GLOBAL_DATA_VERSION);
            return shipped;
        }
        // An empty record is treated like a missing cache.
        if (auto cached = readRecordLine(shellfiles::readDocumentLine("globalData")); cached && !cached->empty())
            return cached;
        // No usable cache: the shipped copy takes its place, and the version follows what was written.
        auto line = std::make_shared<std::optional<std::string>>(shellfiles::readResourceLine("globalData"));
        auto shipped = readRecordLine(*line);
        if (!shipped) throw std::runtime_error("the shipped game data cannot be read");
        // Stored is at least the built-in version here, so a difference means it is higher. With
        // 19 stored and 18 built in, recording 18 lets the next offer of 19 count as new again;
        // equal versions need no change.
        writeGameDataCache([line] { return **line; },
                           stored != builtIn ? std::optional<double>(config_data._GLOBAL_DATA_VERSION) : std::nullopt);
        return shipped;
    });
}

// The text is produced after this call may have returned, so produce must own whatever it reads.
// Without a version, the recorded one stays untouched.
void ConstantClass::writeGameDataCache(std::function<std::string()> produce, std::optional<double> version) {
    // The cache is written before its version is recorded, so a failure between the two can only
    // leave the old version over the new data, which the next login simply replaces.
    files().writeFileAtomicLater(loop(), "globalData", std::move(produce),
                                 [this, owner = life_.watch(), version](std::optional<std::string> failure) {
                                     // This object may be gone by the time the write ends, so the
                                     // check must come before any use of its members.
                                     if (owner.expired()) return;
                                     guard("ConstantClass:getGlobalData", [&] {
                                         // After a failed write the recorded version stays as it
                                         // was, so the next login compares against the old number.
                                         if (failure) throw std::runtime_error(*failure);
                                         if (!version) return;
                                         settings["globalDataVersion"] = *version;
                                         setSettings();
                                     });
                                 });
}

// Shortens by characters until the text fits, then gives up three more for the dots. If 7 of 10
// characters fit, the result is the first 4 and "...".
void ConstantClass::replaceTitleWithDots(engine::Text& object, double width) const {
    guard("ConstantClass:replaceTitleWithDots", [&] {
        if (object.width() <= width) return;
        const std::string original = object.text();
        // Byte offsets where each character starts, so the text is only ever cut between characters.
        std::vector<size_t> starts;
        for (size_t at = 0; at < original.size(); at += engine::utf8::charLength(original, at)) starts.push_back(at);
        starts.push_back(original.size());
        // The list also holds the end offset, so its size less one is the number of characters,
        // and starts[kept] is the byte length of the first kept ones. Six two-byte letters give 7
        // entries, and starts[6] is 12.
        size_t kept = starts.size() - 1;
        while (object.width() > width && kept > 1) {
            --kept;
            object.setText(original.substr(0, starts[kept]));
        }
        // Raising kept to 4 first stops the unsigned subtraction from wrapping: kept = 2 gives 1,
        // kept = 7 gives 4.
        const size_t withDots = std::max<size_t>(kept, 4) - 3;  // at least one character stays
        object.setText(original.substr(0, starts[withDots]) + "...");
    });
}

// An empty address opens the default site from the configuration.
void ConstantClass::goToWebStore(const std::string& url) const {
    guard("ConstantClass:goToWebStore", [&] {
        shellfiles::openUrl(url.empty() ? config_data.defaultWebSite : url);
    });
}

void ConstantClass::createButtonsImageSheets() {
    guard("ConstantClass:createButtonsImageSheets", [&] {
        // Each entry reads x, y, width, height: the second starts at x = 301, where the first, 301
        // wide, ends. The rectangles must match the picture's layout, and inserting one in the
        // middle would shift the position of those after it.
        buttonsImageSheet1 = stage().newImageSheet("images/buttons/buttonSheet1.png",
                              {{0, 0, 301, 66},    {301, 0, 140, 66},   {0, 66, 301, 66},    {301, 66, 140, 66},
                               {0, 132, 301, 66},  {301, 132, 140, 66}, {0, 198, 382, 66},   {0, 264, 382, 66},
                               {0, 330, 382, 66},  {0, 396, 382, 66},   {0, 462, 210, 48},   {210, 462, 210, 48},
                               {382, 198, 220, 66}, {382, 264, 220, 66}, {382, 330, 220, 66}, {382, 396, 220, 66},
                               {420, 462, 210, 48}});
    });
}

}  // namespace client
