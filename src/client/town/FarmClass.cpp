/*
 * Builds the town view and keeps it moving. Pictures, building places, clouds and the quest arrow
 * hang in slideGroup, whose position is the one source for the scroll: touch() and the glide move
 * it, and the two background layers are placed from it, scaled by their speed. Server answers and
 * availability checks reach single buildings through the buildings map. Frame listeners and
 * transitions run on between calls, so remove() stops them before it empties the handles they use.
 */
#include "client/player/GameIds.h"
#include "client/town/FarmClass.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/uikit/ScreenMeasures.h"
#include "client/ports/ProcessPanel.h"
#include "client/uikit/KitImages.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

// With the anchor at 0, x and y name the top left corner, so pictures can be laid edge to edge by
// adding up scaled sizes.
engine::Handle<engine::Image> topLeftImage(engine::Group* parent, const std::string& path, double scale, double x,
                                           double y) {
    auto image = newKitImage(parent, path);
    image->anchorX = 0;
    image->anchorY = 0;
    image->xScale = scale;
    image->yScale = scale;
    image->x = x;
    image->y = y;
    return image;
}

// width() is the size before scaling, hence the product. An empty handle counts as 0, which lets
// callers add sizes without testing first.
double scaledWidth(const engine::Handle<engine::Image>& image) { return image ? image->width() * image->xScale : 0; }
double scaledHeight(const engine::Handle<engine::Image>& image) { return image ? image->height() * image->yScale : 0; }

// The quest categories whose target building gets the arrow, with the process type that must be idle.
std::optional<std::string> idleTypeForQuestCategory(const std::string& category) {
    // Any other category gives nullopt, and showBuildingQuestsHelperArrow() then leaves the arrow
    // hidden.
    if (category == "1") return "1";
    if (category == "2") return "2";
    if (category == "3") return "7";
    if (category == "8") return "4";
    return std::nullopt;
}

}  // namespace

std::shared_ptr<FarmClass> FarmClass::create() {
    return guard("FarmClass:new", [&]() -> std::shared_ptr<FarmClass> {
        auto farm = std::shared_ptr<FarmClass>(new FarmClass());
        // self_ must be set before build(), because the touch listener and the places' drag
        // callbacks made there copy it. Copied earlier it would be empty, and their lock() would
        // fail for good.
        farm->self_ = farm;
        farm->build();
        return farm;
    });
}

void FarmClass::build() {
    const auto screen = measures();
    auto& stage = client::stage();
    // A picture 2048 high comes out 1.5 screens high: with screen.H 1024 the scale is 0.75 and the
    // height 1536.
    mainScale = 1.5 * screen.H / 2048;
    engine::Group* layer = globalGroup[0] ? globalGroup[0].get() : nullptr;
    farmGroup = stage.newGroup(layer);
    interface = Interface{farmGroup};
    farmGroup->y = screen.headerHeight;

    backBg.image = topLeftImage(farmGroup.get(), "images/farm/backBg.jpg", 1, 0, 0);
    // A picture without height would make the scale a division by zero; it keeps scale 1.
    if (backBg.image->height() > 0) {
        backBg.image->xScale = backBg.image->yScale = 1.5 * screen.H / backBg.image->height();
    }
    flyIslands.image = topLeftImage(farmGroup.get(), "images/farm/islands.png", mainScale, 0, 0);

    slideGroup = stage.newGroup(farmGroup.get());
    // The listener holds the town weakly, so the group does not keep its own owner alive. Once the
    // town is gone, the touch is reported as not handled.
    std::weak_ptr<FarmClass> self = self_;
    slideGroup->addTouchListener([self](const engine::TouchEvent& event) {
        auto farm = self.lock();
        return farm && guard("FarmClass:create_slide_group:touch", [&] { return farm->touch(event); });
    });

    farmBg = stage.newGroup(slideGroup.get());
    auto bg1 = topLeftImage(farmBg.get(), "images/farm/farmBackground/bg1.png", mainScale, 0, 0);
    // The left column is bg1, bg2 and bg4 from top to bottom; bg3 stands to the right of bg1.
    auto bg2 = topLeftImage(farmBg.get(), "images/farm/farmBackground/bg2.jpg", mainScale, 0, scaledHeight(bg1));
    topLeftImage(farmBg.get(), "images/farm/farmBackground/bg3.png", mainScale, scaledWidth(bg1), 0);
    topLeftImage(farmBg.get(), "images/farm/farmBackground/bg4.jpg", mainScale, 0, scaledHeight(bg1) + scaledHeight(bg2));
    // Measured while farmBg holds just the four pieces. The bottom and right strips go into
    // slideGroup instead, so they count in maxWidth and maxHeight but not in the size that koefX
    // and koefY are fractions of.
    const auto bounds = farmBg->localBounds();
    farmBgWidth = bounds.width();
    farmBgHeight = bounds.height();
    farmBottomBg = topLeftImage(slideGroup.get(), "images/farm/farmBackground/bgBottom.jpg", mainScale, 0, farmBgHeight);
    farmRightBg = topLeftImage(slideGroup.get(), "images/farm/farmBackground/bgRight.png", mainScale, farmBgWidth, 0);
    farmRightBg->anchorY = 1;  // its bottom left corner sits at the picture's bottom right
    farmRightBg->y = farmBgHeight;
    maxWidth = farmBgWidth + scaledWidth(farmRightBg);
    maxHeight = farmBgHeight + scaledHeight(farmBottomBg);
    // Added to the vertical scroll range, so the town can be dragged further than its own height
    // alone would allow. centerToBuilding() uses the same sum for its limit.
    bottomAndTopIndent = screen.W * 0.128 + screen.headerHeight;

    buildPlaces();

    cloudsGroup = stage.newGroup(slideGroup.get());
    for (int i = 0; i < 3; ++i) {
        auto cloud = topLeftImage(cloudsGroup.get(), "images/farm/clouds.png", mainScale, 0, 0);
        cloud->x = i * scaledWidth(cloud);
    }

    // Needs maxWidth, so it follows the strips. From here on a layer's position is the slide
    // position times this speed.
    backBg.speed = town::parallaxSpeed(scaledWidth(backBg.image), maxWidth, screen.W);
    flyIslands.speed = town::parallaxSpeed(scaledWidth(flyIslands.image), maxWidth, screen.W);

    questsHelperArrow = newKitImage(slideGroup.get(), "images/farm/jumpArrow.png");
    questsHelperArrow->name = "questsHelperArrow";
    if (questsHelperArrow->width() > 0) questsHelperArrow->xScale = questsHelperArrow->yScale = screen.W * 0.1 / questsHelperArrow->width();
    questsHelperArrow->anchorY = 1;
    questsHelperArrow->alpha = 0;
    questsHelperArrow->x = scaledWidth(questsHelperArrow) / 2;
    questsHelperArrow->y = scaledHeight(questsHelperArrow);
    // Comes after buildPlaces() and after the arrow picture is made, since it looks up the target
    // building and places the arrow by it.
    showBuildingQuestsHelperArrow();
    driftClouds();

    const double castle = farmBgWidth * records::number(records::at(DATA, "buildings", ids::building::castle, "koefX"));
    // Puts the castle at mid-screen if it can. With a town 2000 wide, koefX 0.25 and a screen 800
    // wide, the castle lies at 500 and x0 is -100. At koefX 0.15 it lies at 300 and x0 would be
    // 100, which the last test turns into 0.
    double x0 = -castle + screen.W / 2;
    if (std::abs(x0) > castle) x0 = -castle;
    // A castle nearer the left edge than half a screen would start the town right of its bound, where
    // no drag step to the left could ever be applied; it starts at the edge instead.
    if (x0 > 0) x0 = 0;
    slideGroup->x = x0;
    slideGroup->y = 0;
    for (Layer* layer : {&backBg, &flyIslands}) layer->image->x = x0 * layer->speed;
}

void FarmClass::buildPlaces() {
    const json& records = records::at(playerFields(), "farm", "buildings");
    for (const char* id : town::placeDrawingOrder) {
        auto place = BuildingClass::create({id, mainScale, mainScale, farmBgWidth, farmBgHeight});
        // A place that could not be made is left out of the map, so place() returns null for it
        // and the callers skip it.
        if (!place) continue;
        slideGroup->insert(place->group);
        std::weak_ptr<FarmClass> self = self_;
        // touch() gives the input focus to the event's target. The copy therefore names
        // slideGroup, so that the rest of the drag goes to the town and not to the building it
        // began on.
        place->handOffDrag = [self](const engine::TouchEvent& began) {
            if (auto farm = self.lock()) {
                engine::TouchEvent event = began;
                event.target = farm->slideGroup.get();
                farm->touch(event);
            }
        };
        buildings[id] = place;
        // The player's records are keyed by userBuildingId, so the building id has to be searched
        // for. Both sides are compared as numbers, which makes "7" and 7 equal, and a record
        // without the field reads as -1. The first match wins.
        const json* found = nullptr;
        std::string key;
        for (const auto& [userBuildingId, record] : records::asMap(records).items()) {
            if (records::number(records::at(record, "buildingId"), -1) == records::number(json(id))) {
                found = &record;
                key = userBuildingId;
                break;
            }
        }
        // No record means an empty slot; a record with inBuildFlag set shows the construction
        // site, and one without it the finished building.
        if (!found) {
            place->buildSlot();
        } else {
            const json state = {{"id", id}, {"level", records::at(*found, "level")}, {"userBuildingId", key}};
            if (records::isSet(records::at(*found, "inBuildFlag")))
                place->buildConstruction(state);
            else
                place->buildBuilding(state);
        }
    }
}

// Takes the id as text or number, as server answers may carry either. Null means there is no such
// place.
std::shared_ptr<BuildingClass> FarmClass::place(const json& buildingId) const {
    auto found = buildings.find(records::idText(buildingId));
    return found == buildings.end() ? nullptr : found->second;
}

// Sets the layers from the slide position instead of adding steps to them, so no error builds up
// over a long drag. The zero step makes the bound rule test the new position itself; if it fails,
// the layer keeps its last place on that axis.
void FarmClass::placeLayers() {
    const auto screen = measures();
    const double yExtent = slideGroup->height() - screen.H + bottomAndTopIndent;
    for (Layer* layer : {&backBg, &flyIslands}) {
        if (!layer->image) continue;
        const double x = slideGroup->x * layer->speed, y = slideGroup->y * layer->speed;
        if (town::stepStaysInside(x, 0, scaledWidth(layer->image) - screen.W)) layer->image->x = x;
        if (town::stepStaysInside(y, 0, yExtent)) layer->image->y = y;
    }
}

// Applies one glide step on each axis by the bound rule, the layers following.
void FarmClass::moveBy(double dx, double dy) {
    const auto screen = measures();
    // The axes are judged apart: a diagonal glide that meets the side edge still runs on up or
    // down.
    if (town::stepStaysInside(slideGroup->x, dx, maxWidth - screen.W)) slideGroup->x += dx;
    if (town::stepStaysInside(slideGroup->y, dy, slideGroup->height() - screen.H + bottomAndTopIndent))
        slideGroup->y += dy;
    placeLayers();
}

bool FarmClass::touch(const engine::TouchEvent& event) {
    // After remove() the handle is empty and a late touch is swallowed.
    if (!slideGroup) return true;
    auto& input = stage().input();
    const auto screen = measures();
    if (event.phase == engine::TouchPhase::began) {
        prevPosX = event.x;
        prevPosY = event.y;
        // Clears the speed of the previous drag, which would otherwise feed into the next glide.
        motion = {};
        input.setFocus(event.target ? event.target : slideGroup.get(), event.id);
        // A finger put down halts a running glide, and a tracker left from an earlier drag is
        // dropped before a new one is stored; otherwise its listener id would be lost and it could
        // not be removed.
        stopGlide();
        stopTracking();
        // Samples the slide position once a frame while the finger is down. The speed thus comes
        // from how the town really moved, and a finger pushing against an edge adds none.
        tracking_ = everyFrame([this](int64_t now) {
            if (!slideGroup) return stopTracking();
            guard("FarmClass:scrollView.trackVelocity", [&] {
                town::trackVelocity(motion, slideGroup->x, slideGroup->y, static_cast<double>(now));
            });
        });
    } else if (event.phase == engine::TouchPhase::moved) {
        // A move with no start position takes its own as the start, so its first step is 0 and the
        // town does not jump.
        if (!prevPosX) prevPosX = event.x;
        if (!prevPosY) prevPosY = event.y;
        const double dx = event.x - *prevPosX, dy = event.y - *prevPosY;
        // prevPosX advances only with a step that was applied. Say the town is at its left bound
        // and the finger goes from 100 to 130: the step is refused and 100 is kept. Back at 90,
        // the step is -10, not -40, so the town moves again only once the finger has passed the
        // point where it stuck.
        if (town::stepStaysInside(slideGroup->x, dx, maxWidth - screen.W)) {
            slideGroup->x += dx;
            prevPosX = event.x;
        }
        if (town::stepStaysInside(slideGroup->y, dy, slideGroup->height() - screen.H + bottomAndTopIndent)) {
            slideGroup->y += dy;
            prevPosY = event.y;
        }
        placeLayers();
    } else if (event.phase == engine::TouchPhase::ended || event.phase == engine::TouchPhase::cancelled) {
        // The glide is timed from the release. A cancelled touch is treated the same way, so the
        // town glides out then too.
        motion.lastTime = static_cast<double>(event.time);
        input.releaseFocus(event.id);
        stopTracking();
        stopGlide();
        // Runs each frame until glideFrame() reports the end. stopGlide() then clears glide_, and
        // with it gliding() turns false.
        glide_ = everyFrame([this](int64_t now) {
            if (!slideGroup) return stopGlide();
            guard("FarmClass:create_slide_group:enterFrame", [&] {
                stage().loop().noteActivity();  // the glide follows the finger: full frame rate
                const auto step = town::glideFrame(motion, static_cast<double>(now));
                moveBy(step.dx, step.dy);
                if (step.finished) stopGlide();
            });
        });
        prevPosX.reset();
        prevPosY.reset();
    }
    return true;
}

// May be called with no glide running. Clearing the id keeps a second call from removing the
// listener twice; stopTracking() works alike.
void FarmClass::stopGlide() {
    if (glide_) stage().loop().removeFrameListener(*glide_);
    glide_.reset();
}

void FarmClass::stopTracking() {
    if (tracking_) stage().loop().removeFrameListener(*tracking_);
    tracking_.reset();
}

// Moves the whole group left by one cloud width a minute, then puts the leftmost cloud behind the
// other two and starts again. With a width of 1000 the clouds stand at 0, 1000 and 2000; when the
// group reaches -1000, the first goes to 3000 and the row has no gap. The group's x is never set
// back, only the clouds leapfrog.
void FarmClass::driftClouds() {
    if (!cloudsGroup || cloudsGroup->numChildren() < 3) return;
    auto first = cloudsGroup->child(0).as<engine::Image>();
    const double tile = scaledWidth(first);
    engine::TransitionOptions options;
    options.timeMs = 60000;
    options.ambient = true;
    options.onComplete = [this, tile] {
        if (!cloudsGroup) return;
        guard("FarmClass:cloudsTransition", [&] {
            if (auto cloud = cloudsGroup->child(static_cast<size_t>(cloudFlag - 1))) cloud->x += 3 * tile;
            // Counts 1, 2, 3, 1 and so on, naming the cloud now leftmost. Children are numbered
            // from 0, hence the minus 1 above.
            cloudFlag = cloudFlag % 3 + 1;
            driftClouds();
        });
    };
    cloudTransition_ = transition(cloudsGroup.lock(), {{engine::TweenProperty::X, cloudsGroup->x - tile}}, options);
}

void FarmClass::centerToBuilding(const std::string& buildingId) {
    guard("FarmClass:centerToBuilding", [&] {
        const auto screen = measures();
        const json& building = records::at(DATA, "buildings", buildingId);
        // The building's point is brought to mid-screen, then held within the scroll range. With a
        // town 2000 wide, koefX 0.5 and a screen 800 wide, x is -600; if maxWidth is 1300, the
        // limit makes it -500. A building near the left or top edge would give a positive value,
        // which becomes 0.
        double x = -(farmBgWidth * records::number(records::at(building, "koefX"))) + screen.W / 2;
        double y = -(farmBgHeight * records::number(records::at(building, "koefY"))) + screen.H / 2 - screen.headerHeight;
        if (std::abs(x) > maxWidth - screen.W) x = -(maxWidth - screen.W);
        if (x > 0) x = 0;
        const double yLimit = maxHeight - screen.H + screen.W * 0.128 + screen.headerHeight;
        if (std::abs(y) > yLimit) y = -yLimit;
        if (y > 0) y = 0;
        slideGroup->x = x;
        slideGroup->y = y;
        // The layers are set straight from the new position, without the bound test placeLayers()
        // makes.
        for (Layer* layer : {&backBg, &flyIslands}) {
            layer->image->x = x * layer->speed;
            layer->image->y = y * layer->speed;
        }
    });
}

void FarmClass::startBuildUpgradeBuildingResponse(json& record) {
    guard("FarmClass:startBuildUpgradeBuildingResponse", [&] {
        record["buildingId"] = records::idText(records::at(record, "buildingId"));
        record["level"] = records::number(records::at(record, "level"));
        // The stored ids are text by now, as the map's keys are. If the town has no such place,
        // the record is still converted but nothing is drawn.
        if (auto building = place(record["buildingId"]))
            building->buildConstruction({{"id", record["buildingId"]},
                                         {"level", record["level"]},
                                         {"userBuildingId", records::at(record, "userBuildingId")}});
        // With comeFromQuest set, the view also moves to the new site.
        if (records::isSet(records::at(DATA, "comeFromQuest"))) centerToBuilding(record["buildingId"].get<std::string>());
    });
}

void FarmClass::buildUpgradeBuildingResponse(json& finished) {
    guard("FarmClass:buildUpgradeBuildingResponse", [&] {
        finished["userBuildingId"] = records::idText(records::at(finished, "userBuildingId"));
        finished["buildingId"] = records::idText(records::at(finished, "buildingId"));
        finished["level"] = records::number(records::at(finished, "level"));
        if (auto building = place(finished["buildingId"]))
            building->buildBuilding({{"id", finished["buildingId"]},
                                     {"level", finished["level"]},
                                     {"userBuildingId", finished["userBuildingId"]}});
    });
}

void FarmClass::updateAnchorsForHospital() {
    if (auto hospital = place("11")) hospital->updateAnchorsForHospital();
}

// Decides for each building which mark shows: ready to upgrade, top level reached, or neither.
// Marks are switched through alpha, so this can be run again whenever resources or queues change.
void FarmClass::checkBuildingUpdateAnchors() {
    guard("FarmClass:checkBuildingUpdateAnchors", [&] {
        // DATA names the queue and the player's record holds the count under that name. Without a
        // name, or with a count below 1, no building is marked as ready.
        const json& queueKinds = records::at(DATA, "queuesRange", ids::queue::constructions, "queueName");
        const bool slotFree =
            queueKinds.is_string() &&
            records::number(records::at(playerFields(), "queuesRange", queueKinds.get<std::string>())) >= 1;
        for (auto& [id, building] : buildings) {
            // A place lacking either mark has nothing to switch.
            if (!building->updateBuildingAnchor || !building->maxLevelBuildingAnchor) continue;
            if (id == ids::building::goldMine) {
                building->updateBuildingAnchor->alpha = 0;
                building->maxLevelBuildingAnchor->alpha = 0;
                continue;
            }
            // A building without a level counts as 0, so the entry for level "1" is looked at; one
            // at level 3 looks at "4". No such entry means the top is reached.
            const double level = building->level ? records::numberOfText(*building->level) : 0;
            const json& next = records::at(DATA, "buildings", id, "levels", records::numberText(level + 1));
            if (next.is_null()) {
                building->updateBuildingAnchor->alpha = 0;
                building->maxLevelBuildingAnchor->alpha = 1;
                continue;
            }
            // CONSTANT is tested here because the four checks below call through it. All of them
            // must hold, as well as the free queue.
            bool met = slotFree && CONSTANT;
            if (met)
                met = CONSTANT->needBuildingsMet(next) && CONSTANT->needResourcesMet(next) &&
                      CONSTANT->needItemsMet(next) && CONSTANT->needResearchesMet(next);
            building->updateBuildingAnchor->alpha = met ? 1 : 0;
        }
    });
}

// Finds the first quest in order that the player has no entry for and points the arrow at its
// building. The arrow shows only outside the tutorial, for early quests, for the categories listed
// above, and while no process of the matching type is running.
void FarmClass::showBuildingQuestsHelperArrow() {
    guard("FarmClass:showBuildingQuestsHelperArrow", [&] {
        if (!questsHelperArrow) return;
        // Stopped and hidden first, so that each return below leaves no arrow standing from an
        // earlier quest.
        stopAnimationQuestsHelperArrow();
        questsHelperArrow->alpha = 0;

        const json& order = records::at(DATA, "empireQuests", "questsOrder");
        std::vector<std::pair<double, const json*>> entries;
        // The keys are text and would come in text order, with "10" before "9"; they are sorted as
        // numbers. The entries are pointed to, not copied, so DATA must stay unchanged during this
        // call.
        for (const auto& [key, entry] : records::asMap(order).items()) entries.emplace_back(records::number(json(key)), &entry);
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const json* current = nullptr;
        for (const auto& [key, entry] : entries) {
            const std::string category = records::idText(records::at(*entry, "categoryId"));
            const std::string quest = records::idText(records::at(*entry, "id"));
            if (records::at(playerFields(), "empireQuests", category, quest).is_null()) {
                current = entry;
                break;
            }
        }
        // Any value at all in tutorialFlag keeps the arrow hidden; it has to be null or absent.
        if (!current || records::at(playerFields(), "tutorialFlag") != json()) return;
        const std::string category = records::idText(records::at(*current, "categoryId"));
        const std::string quest = records::idText(records::at(*current, "id"));
        // Order 27 still gets an arrow, 28 does not. A quest without an order reads as 1e9 and
        // gets none.
        if (records::number(records::at(DATA, "empireQuests", "quests", category, quest, "order"), 1e9) > 27) return;
        const auto idle = idleTypeForQuestCategory(category);
        if (!idle || services().port<ProcessPanel>().runningProcesses(*idle) > 0) return;
        auto building = place(records::at(DATA, "empireQuests", "questsTargets", quest, "data", "buildingId"));
        if (!building) return;
        double x, y;
        // The wall takes the arrow at its name's point from DATA. Other buildings take it at the
        // top of their picture, and one that has no picture gets no arrow.
        if (building->id == ids::building::wall) {
            const json& wall = records::at(DATA, "buildings", ids::building::wall);
            x = building->width * records::number(records::at(wall, "nameX"));
            y = building->height * records::number(records::at(wall, "nameY"));
        } else {
            const auto top = building->pictureTop();
            if (!top) return;
            x = building->width * BuildingClass::questsArrowPosition(building->id);
            y = *top;
        }
        questsHelperArrow->x = x;
        questsHelperArrow->y = y;
        questsHelperArrow->alpha = 1;
        questsHelperArrow->toFront();
        // The resting height must be stored before the bounce starts: bounceArrow() reckons both
        // ends from it and returns at once without it.
        questsHelperArrowStartY = y;
        bounceArrow(true);
    });
}

// Each half takes 500 ms and starts the opposite one when it ends. With a resting height of 400
// and an arrow 60 high, it swings between 340 and 400. Both ends are fixed values, so the arrow
// does not wander.
void FarmClass::bounceArrow(bool up) {
    if (!questsHelperArrow || !questsHelperArrowStartY) return;
    const double rise = scaledHeight(questsHelperArrow);
    engine::TransitionOptions options;
    options.timeMs = 500;
    options.ambient = true;  // it bounces until the quest moves on, not in answer to the player
    options.onComplete = [this, up] { bounceArrow(!up); };
    arrowTransition_ = transition(questsHelperArrow.lock(),
                                  {{engine::TweenProperty::Y, *questsHelperArrowStartY - (up ? rise : 0)}}, options);
}

void FarmClass::stopAnimationQuestsHelperArrow() {
    // Cancelled before y is set back, or the running transition would go on moving the arrow.
    if (arrowTransition_) stage().loop().transitions().cancel(arrowTransition_);
    arrowTransition_ = 0;
    if (questsHelperArrow && questsHelperArrowStartY) questsHelperArrow->y = *questsHelperArrowStartY;
}

// Stops listeners and transitions first, since their callbacks use the handles. Then the places
// go, then the base class's part, and last the handles are emptied, which is what touch() and the
// frame callbacks test for.
void FarmClass::remove() {
    guard("FarmClass:remove", [&] {
        stopTracking();
        stopGlide();
        if (cloudTransition_) stage().loop().transitions().cancel(cloudTransition_);
        stopAnimationQuestsHelperArrow();
        for (auto& [id, building] : buildings) building->remove();
        buildings.clear();
        GameDesignClass::remove();
        farmGroup = slideGroup = farmBg = cloudsGroup = {};
        backBg = flyIslands = {};
        farmBottomBg = farmRightBg = questsHelperArrow = {};
    });
}

}  // namespace client
