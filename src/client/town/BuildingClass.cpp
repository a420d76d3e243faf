/*
 * Draws one building place of the town and opens the building's menu when it is tapped. A place
 * shows an empty slot, a construction or a finished building; each of the three build methods
 * settles the level, clears the old picture and then places the new one, its caption and its
 * marks. That order matters, because the caption reads the level and the hint marks rely on the
 * size placePicture stores. Positions come from the building's record as shares of the place's
 * width and height. Touches that turn into a drag are handed on instead of opening anything.
 */
#include "client/player/GameIds.h"
#include "client/town/BuildingClass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/buildings/BuildingMenuName.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/town/TownRules.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/FitText.h"
#include "client/uikit/KitImages.h"
#include "client/uikit/Tap.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// Entry n - 1 belongs to building id n; questsArrowPosition does the lookup.
constexpr std::array<double, 16> arrowX = {0.383, 0.52,  0.343, 0.162, 0.9,   0.732, 0.541, 0.454,
                                           0.281, 0.653, 0.892, 0.375, 0.644, 0.787, 0.162, 0.783};

// Offsets of the castle's twelve crystal slots from the centre of its picture, in picture pixels.
constexpr std::array<std::pair<double, double>, 12> crystalsSlotsCoordinats = {{{-175, -67},
                                                                              {-112, 59},
                                                                              {-0.5, 155},
                                                                              {34, 114},
                                                                              {50, 53},
                                                                              {-41.5, -55},
                                                                              {-1, -131},
                                                                              {47, -81},
                                                                              {146, 75},
                                                                              {219, 81},
                                                                              {197, -44},
                                                                              {130, -169}}};

// Width and height are in picture pixels and get the place's scale; x and y are shares of the
// place's width and height.
struct WallArea {
    double width, height, x, y, rotation;
};
// The long wall takes touches along its length only: eight turned boxes over its picture.
constexpr std::array<WallArea, 8> wallAreaTable = {{{164.1, 311.6, 0.038, 0.576, -26.7},
                                                    {236, 165, 0.102, 0.675, 38.8},
                                                    {418, 169, 0.238, 0.697, 0},
                                                    {273, 158, 0.377, 0.743, 36.7},
                                                    {338, 183, 0.495, 0.766, -11.7},
                                                    {461, 198, 0.672, 0.725, -14.1},
                                                    {314, 185, 0.833, 0.687, -30.8},
                                                    {416, 196, 0.954, 0.581, -59.7}}};

// Reads one layout number of a building's record. The callers multiply it by the place's size, so
// 0.25 on a place 800 wide gives 200.
double koef(const json& data, const char* name) { return records::number(records::at(data, name)); }

// Takes the node off the screen if it still exists and empties the handle either way, so calling
// it twice, or on a handle never set, does nothing.
template <class T>
void removeHandle(engine::Handle<T>& handle) {
    if (auto node = handle.lock()) node->removeSelf();
    handle = {};
}

}  // namespace

std::shared_ptr<BuildingClass> BuildingClass::create(const Options& options) {
    return guard("BuildingClass:new", [&]() -> std::shared_ptr<BuildingClass> {
        auto place = std::shared_ptr<BuildingClass>(new BuildingClass());
        const auto screen = measures();
        place->id = options.id;
        place->xScale = options.xScale;
        place->yScale = options.yScale;
        // A width or height that is zero or less counts as not given, and the screen's is used.
        place->width = options.width > 0 ? options.width : screen.W;
        place->height = options.height > 0 ? options.height : screen.H;
        place->group = stage().newGroup(nullptr);
        place->interface = Interface{place->group};
        // Has to be set before any picture is made touchable, as makeTouchable takes the
        // listener's reference from it.
        place->self_ = place;
        return place;
    });
}

double BuildingClass::questsArrowPosition(const std::string& id) {
    // Id "3" gives the third entry, 0.343. An id that is no number counts as 0 and, like any other
    // outside 1 to 16, gives the middle, 0.5; the check also keeps the index inside the table.
    const double index = records::number(json(id), 0);
    if (index < 1 || index > 16) return 0.5;
    return arrowX[static_cast<size_t>(index) - 1];
}

const json& BuildingClass::data() const { return records::at(DATA, "buildings", id); }

// Only the fields present are taken over: a state without "level" leaves the level known so far.
void BuildingClass::addBuildingData(const json& data) {
    if (data.contains("level")) level = records::idText(data["level"]);
    if (data.contains("userBuildingId")) userBuildingId = records::idText(data["userBuildingId"]);
}

// Clears what belongs to the state shown so far, so each build method can start afresh. The hint
// marks above the building are not touched: they are kept and used again. The castle's crystals
// are handled apart as well.
void BuildingClass::cleanImage() {
    removeHandle(slotImage);
    removeHandle(constructionImage);
    removeHandle(buildImage);
    removeHandle(captionGroup);
    // The caption's texts and background are children of the group just removed, so their handles
    // only need emptying. The two anchors below sit in the place's own group and have to be
    // removed one by one.
    captionName = {};
    captionLevel = {};
    captionBg = {};
    removeHandle(updateBuildingAnchor);
    removeHandle(maxLevelBuildingAnchor);
    removeHandle(hammer);
    for (auto& area : wallAreas) removeHandle(area);
    wallAreas.clear();
}

void BuildingClass::makeTouchable(engine::DisplayObject& object) {
    // A weak reference, so the listener does not keep the place alive. Once the place is gone the
    // touch is reported as not handled.
    std::weak_ptr<BuildingClass> self = self_;
    object.addTouchListener([self](const engine::TouchEvent& event) {
        auto place = self.lock();
        return place && guard("BuildingClass.buildingListner", [&] { return place->buildingListner(event); });
    });
}

engine::Handle<engine::Image> BuildingClass::placePicture(const std::string& path, bool touchable) {
    auto picture = newKitImage(group.get(), path);
    picture->x = width * koef(data(), "koefX");
    picture->y = height * koef(data(), "koefY");
    picture->xScale = xScale;
    picture->yScale = yScale;
    // Stored as the size on screen: a picture 200 pixels wide at a scale of 0.5 counts as 100.
    // hintMark uses the height to find the building's upper edge, so a picture must be placed
    // before any mark.
    buildingWidth = picture->width() * xScale;
    buildingHeight = picture->height() * yScale;
    if (touchable) makeTouchable(*picture);
    return picture;
}

void BuildingClass::buildSlot() {
    guard("BuildingClass:buildSlot", [&] {
        // An empty slot has no level. With it reset, createCaption draws no number and
        // showBuildingMenu passes "0".
        level.reset();
        userBuildingId.reset();
        cleanImage();
        slotImage = placePicture("images/farm/slots/" + id + ".png", true);
        createCaption(gameName(data()));
    });
}

void BuildingClass::buildConstruction(const json& state) {
    guard("BuildingClass:buildConstruction", [&] {
        // The new level is taken in before the caption is drawn, since the caption shows it.
        addBuildingData(state);
        cleanImage();
        constructionImage =
            placePicture("images/farm/buildings/" + records::idText(records::at(data(), "buildingImageId")) + ".png", true);
        createCaption(gameName(data()));
        createHammerConstruction();
        checkAnchorsForBuildings();
        // Crystals are placed relative to the finished building's picture, which is absent during
        // construction.
        if (id == ids::building::castle) removeCrystals();
    });
}

void BuildingClass::buildBuilding(const json& state) {
    guard("BuildingClass:buildBuilding", [&] {
        addBuildingData(state);
        cleanImage();
        // The picture depends on the level, and a place without one uses the record of level "0".
        const json& levelRecord = records::at(data(), "levels", level.value_or("0"));
        // The wall's picture takes no touches itself; createWallArea lays touch boxes over it
        // instead.
        buildImage = placePicture("images/farm/buildings/" + records::idText(records::at(levelRecord, "imageId")) + ".png",
                                  id != ids::building::wall);
        if (id == ids::building::wall) createWallArea();
        createCaption(gameName(data()));
        checkAnchorsForBuildings();
        // Comes after the picture, because addCrystal does nothing without buildImage.
        if (id == ids::building::castle) createCrystals();
    });
}

void BuildingClass::createCaption(const std::string& name) {
    const auto screen = measures();
    auto& stage = client::stage();
    captionGroup = stage.newGroup(group.get());
    const double x = width * koef(data(), "nameX"), y = height * koef(data(), "nameY");
    captionName = stage.newText(captionGroup.get(), {name, config_data.gameFont, 16 * screen.textScale, screen.W * 0.17,
                                                     0, engine::TextAlign::Center});
    // Done before anything is measured: the level's place and the background's size both follow
    // from the name's final width.
    shrinkFontToKeepWords(*captionName, 10 * screen.textScale);
    captionName->x = x;
    captionName->y = y;
    // The number stands to the right of the name. On a screen 1000 wide with a name 100 wide its
    // centre is 50 + 20 = 70 from the caption's centre, inside the background, which reaches 90 to
    // each side.
    if (level) {
        captionLevel = stage.newText(captionGroup.get(), {*level, config_data.gameFont, 23 * screen.textScale});
        captionLevel->setFillColor(0.4, 0.9, 0.07);
        captionLevel->x = x + captionName->width() / 2 + screen.W * 0.02;
        captionLevel->y = y;
    }
    captionBg = stage.newRoundedRect(captionGroup.get(), captionName->width() + screen.W * 0.08,
                                     captionName->height() + screen.W * 0.01, 5);
    captionBg->setFillColor(0, 0, 0, 0.4);
    captionBg->x = x;
    captionBg->y = y;
    // The background could be sized only after the name, so it was created later and would cover
    // the texts unless they were raised.
    captionName->toFront();
    if (captionLevel) captionLevel->toFront();

    const double markX = x - captionBg->width() / 2;
    // Both marks share one spot, centred on the background's left edge, and start out unseen.
    for (auto* mark : {&updateBuildingAnchor, &maxLevelBuildingAnchor}) {
        *mark = newKitImage(group.get(), mark == &updateBuildingAnchor ? "images/farm/updateAnchor.png"
                                                                        : "images/farm/maxLevelAnchor.png");
        (*mark)->alpha = 0;
        (*mark)->xScale = xScale;
        (*mark)->yScale = yScale;
        (*mark)->x = markX;
        (*mark)->y = y;
    }
    // The gold mine's caption is hidden and not left out, so its handles and the marks placed by
    // it exist as for any other building.
    if (id == ids::building::goldMine) captionGroup->alpha = 0;
}

void BuildingClass::createHammerConstruction() {
    const auto screen = measures();
    auto& stage = client::stage();
    auto sheet = stage.newImageSheet("images/farm/hammer.png", 80, 80, 12);
    hammer = stage.newSprite(group.get(), sheet, {{"build", 1, 12, {}, 600, 0}});
    // Sized by the screen and not by the picture's scale, so the hammer is equally large on every
    // building.
    hammer->setWidth(screen.W * 0.125);
    hammer->setHeight(screen.W * 0.125);
    hammer->x = width * koef(data(), "hammerX");
    hammer->y = height * koef(data(), "hammerY");
    hammer->play();
}

// Returns the mark held in `mark`, creating it on the first call. Later calls ignore the sequences
// and frame count and give back the same sprite, which is why callers hide a mark by its alpha and
// do not remove it.
engine::Handle<engine::Sprite> BuildingClass::hintMark(engine::Handle<engine::Sprite>& mark,
                                                       std::vector<std::pair<std::string, std::string>> sequences,
                                                       int frames) {
    if (mark) return mark;
    auto& stage = client::stage();
    // Each sequence is its own sheet of 52 x 52 frames.
    std::vector<engine::SpriteSequence> steps;
    for (auto& [name, path] : sequences)
        steps.push_back({name, 1, frames, {}, 500, 0, stage.newImageSheet(path, 52, 52, frames)});
    mark = stage.newSprite(group.get(), steps.front().sheet, steps);
    mark->xScale = xScale;
    mark->yScale = yScale;
    mark->x = width * koef(data(), "koefX");
    // Sets the mark's lower edge on the building's upper edge. With the picture's centre at 300, a
    // height of 100 and a scale of 0.5 the mark's centre is at 300 - 50 - 13 = 237.
    mark->y = height * koef(data(), "koefY") - buildingHeight / 2 - 52 * yScale / 2;
    return mark;
}

// The first value says that some research has its required researches and buildings; the second,
// that the resources for one of these suffice as well. The second is never true without the first.
std::pair<bool, bool> BuildingClass::checkAnchorsForAvailableResearches() const {
    if (!CONSTANT) return {false, false};
    const json& researches = records::at(DATA, "researches");
    const json& owned = records::at(playerFields(), "researches");
    bool available = false;
    // Gives a table's keys in the order of their numbers, so level "10" follows "9" and not "1".
    const auto byNumber = [](const json& table) {
        std::vector<std::string> keys;
        for (const auto& entry : records::asMap(table).items()) keys.push_back(entry.key());
        std::sort(keys.begin(), keys.end(),
                  [](const std::string& a, const std::string& b) { return records::number(json(a)) < records::number(json(b)); });
        return keys;
    };
    for (const auto& category : byNumber(researches)) {
        for (const auto& type : byNumber(researches[category])) {
            // A research the player does not have counts as level 0, so all its levels from 1 on
            // are looked at.
            const double have = records::number(records::at(owned, type, "level"), 0);
            for (const auto& levelKey : byNumber(researches[category][type])) {
                // With level 3 owned, levels 1 to 3 are passed over and the search goes on from 4.
                if (records::number(json(levelKey)) <= have) continue;
                const json request = {{"object", researches[category][type][levelKey]}};
                if (!CONSTANT->checkObjectNeedResearches(request) || !CONSTANT->checkObjectNeedBuildings(request)) continue;
                available = true;
                // One that can be paid for settles both answers and ends the search. One that
                // cannot only sets `available`, as a later research may still be affordable.
                if (CONSTANT->checkObjectNeedResources(request)) return {true, true};
            }
        }
    }
    return {available, false};
}

// Both conditions must hold for the same unit record, and one such record is enough.
bool BuildingClass::checkAnchorsForHospital() const {
    for (const auto& unit : records::asMap(records::at(playerFields(), "farm", "units")))
        if (records::number(records::at(unit, "enable")) == -2 && records::number(records::at(unit, "endTime")) == 0)
            return true;
    return false;
}

void BuildingClass::checkAnchorsForBuildings() {
    if (id == ids::building::academy) {
        const auto [available, affordable] = checkAnchorsForAvailableResearches();
        if (available) {
            auto mark = hintMark(academyAnchor,
                                 {{"common", "images/farm/researchCommonAnchor.png"},
                                  {"gold", "images/farm/researchGoldAnchor.png"}},
                                 5);
            // The sequence shows whether the resources suffice. It is chosen on every call because
            // the mark may be left over from an earlier check with the other result.
            mark->setSequence(affordable ? "common" : "gold");
            mark->play();
            mark->alpha = 1;
            // A mark that is used again is older than the picture just rebuilt and would otherwise
            // lie behind it.
            mark->toFront();
        } else if (academyAnchor) {
            // No research to start: a mark that kept saying "available" would send the player for nothing.
            academyAnchor->alpha = 0;
        }
    } else if (id == ids::building::hospital) {
        updateAnchorsForHospital();
    } else if (id == ids::building::goldMine) {
        // The gold mine's mark depends on no condition and shows whenever the place is checked.
        auto mark = hintMark(goldMineAnchor, {{"run", "images/farm/goldMineAnchor.png"}}, 6);
        mark->play();
        mark->alpha = 1;
        mark->toFront();
    }
}

// Shows or hides the hospital's mark by the units' present state. It draws nothing else, so it can
// run without the building being rebuilt.
void BuildingClass::updateAnchorsForHospital() {
    guard("BuildingClass:updateAnchorsForHospital", [&] {
        if (checkAnchorsForHospital()) {
            auto mark = hintMark(hospitalAnchor, {{"run", "images/farm/hospitalAnchor.png"}}, 6);
            mark->play();
            mark->alpha = 1;
            mark->toFront();
        } else if (hospitalAnchor) {
            hospitalAnchor->alpha = 0;
        }
    });
}

void BuildingClass::createWallArea() {
    auto& stage = client::stage();
    for (const WallArea& area : wallAreaTable) {
        auto box = stage.newRect(group.get(), area.width, area.height);
        // Almost fully transparent: the boxes are there to take touches, not to be seen.
        box->setFillColor(1, 1, 1, 0.01);
        // The boxes are measured in picture pixels, so they take the picture's scale: a box 418
        // wide at 0.5 covers 209.
        box->xScale = xScale;
        box->yScale = yScale;
        box->x = width * area.x;
        box->y = height * area.y;
        box->rotation = area.rotation;
        makeTouchable(*box);
        // Kept so that cleanImage can remove the boxes before a rebuild adds new ones.
        wallAreas.push_back(box);
    }
}

void BuildingClass::createCrystals() {
    crystals.clear();
    // Only crystals with wear 1 appear on the building, each in the slot its record names.
    for (const auto& crystal : records::asMap(records::at(playerFields(), "crystals")))
        if (records::number(records::at(crystal, "wear")) == 1)
            addCrystal({{"levelId", records::at(crystal, "levelId")}, {"slotId", records::at(crystal, "slotId")}});
}

void BuildingClass::addCrystal(const json& crystal) {
    guard("BuildingClass:addCrystal", [&] {
        if (!buildImage) return;
        const std::string slotId = records::idText(records::at(crystal, "slotId"));
        // The slot's number comes from its record; without one the slot id itself is read as the
        // number.
        const double number = records::number(records::at(DATA, "crystalsSlots", slotId, "number"),
                                              records::number(json(slotId), 0));
        // Checked before the table is read and before the old crystal is removed, so a wrong slot
        // changes nothing on screen.
        if (number < 1 || number > 12) throw std::runtime_error("crystal slot " + slotId + " has no place on the castle");
        // A slot holds one crystal, so the one shown there makes way first.
        removeCrystal(slotId);
        // Slot number 2 has the offset (-112, 59); at a scale of 0.5 the crystal lands 56 to the
        // left of and 29.5 below the building's centre.
        const auto [dx, dy] = crystalsSlotsCoordinats[static_cast<size_t>(number) - 1];
        auto picture =
            newKitImage(group.get(), "images/farm/crystals/" + records::idText(records::at(crystal, "levelId")) + ".png");
        // With both anchors at 0 the offset leads to the crystal picture's top left corner, not to
        // its centre.
        picture->anchorX = 0;
        picture->anchorY = 0;
        picture->xScale = 0.607 * xScale;
        picture->yScale = 0.607 * yScale;
        picture->x = buildImage->x + dx * xScale;
        picture->y = buildImage->y + dy * yScale;
        crystals[slotId] = picture;
    });
}

// A slot without a crystal is no error, which lets addCrystal call this every time.
void BuildingClass::removeCrystal(const std::string& slotId) {
    guard("BuildingClass:removeCrystal", [&] {
        auto found = crystals.find(slotId);
        if (found == crystals.end()) return;
        removeHandle(found->second);
        crystals.erase(found);
    });
}

void BuildingClass::removeCrystals() {
    for (auto& [slot, picture] : crystals) removeHandle(picture);
    crystals.clear();
}

// The upper edge of whichever picture is shown, or nothing before the first build. y is the
// centre, so a picture 200 high at y 300 and a scale of 0.5 gives 300 - 50 = 250.
std::optional<double> BuildingClass::pictureTop() const {
    for (const auto* picture : {&slotImage, &constructionImage, &buildImage})
        if (*picture) return (*picture)->y - (*picture)->height() * yScale / 2;
    return std::nullopt;
}

void BuildingClass::showBuildingMenu() {
    guard("BuildingClass:showBuildingMenu", [&] {
        // Level "0" stands for a place without a building; userBuildingId is passed only when it
        // is known.
        json options = {{"id", id}, {"level", level.value_or("0")}};
        if (userBuildingId) options["userBuildingId"] = *userBuildingId;
        services().port<Navigation>().openMenu(buildingMenuName(id), options);
    });
}

bool BuildingClass::buildingListner(const engine::TouchEvent& event) {
    auto& input = stage().input();
    if (event.phase == engine::TouchPhase::began) {
        // The focus ties the following phases of this touch to the place, even when the finger
        // leaves the picture.
        input.setFocus(event.target, event.id);
        focus = true;
        focusedTouch_ = event.id;
    }
    if (event.phase == engine::TouchPhase::began || (event.phase == engine::TouchPhase::moved && focus)) {
        // A touch that has moved too far from its start is a drag. The place lets go of it and
        // passes it on as if it had just begun, so the receiver can treat it as its own touch from
        // the first phase.
        if (kit::beyondHandOff(event.xStart, event.yStart, event.x, event.y)) {
            // Released before the hand-over, so that the receiver is free to take the focus.
            // Clearing the flag keeps further moves and the end of this touch from acting here.
            input.releaseFocus(event.id);
            focus = false;
            if (handOffDrag) {
                engine::TouchEvent began = event;
                began.phase = engine::TouchPhase::began;
                handOffDrag(began);
            }
        }
    } else if (event.phase == engine::TouchPhase::ended && focus) {
        // Reached only while the place still holds the touch, so a drag handed on earlier never
        // ends as a tap.
        input.releaseFocus(event.id);
        focus = false;
        // The gold mine opens no menu and plays no click; its touch is merely let go.
        if (id != ids::building::goldMine) {
            services().port<Sound>().playSound("buttonClick");
            showBuildingMenu();
        }
    } else if (event.phase == engine::TouchPhase::cancelled) {
        // The touch is over without a tap: the place holds it no longer and opens nothing.
        input.releaseFocus(event.id);
        focus = false;
    }
    // Every phase counts as handled, including those the place does not act on.
    return true;
}

void BuildingClass::remove() {
    // Lets go of whatever the callback holds, and then of the handle lists, before the base class
    // takes the place down.
    handOffDrag = nullptr;
    crystals.clear();
    wallAreas.clear();
    GameDesignClass::remove();
}

}  // namespace client
