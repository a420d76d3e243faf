// The marches on the world map: a line from the sender's castle to the target with an army that
// walks it in step with the march's remaining time, turns home, hides while gathering and goes at
// the end. The engine's tweens carry the armies; nothing here runs per frame.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/map/MapClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/shell/Guard.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

namespace {

// Returns a reference into the player's own record, so edits made through it persist there. A
// missing or malformed `marches` is replaced by an empty object first; without a present user the
// callers get a shared empty object to iterate or search.
json& storedMarches() {
    static json none = json::object();
    if (!USER || !USER->isPresent()) return none;
    json& marches = USER->fields["marches"];
    if (!marches.is_object()) marches = json::object();
    return marches;
}

// Null when the id is unknown or its record is not an object. Callers also read a non-null result
// as "this march is among the player's own", and the pointer is good only while that record stays
// in the user's data.
json* storedMarch(const std::string& marchId) {
    json& marches = storedMarches();
    auto found = marches.find(marchId);
    return found == marches.end() || !found->is_object() ? nullptr : &*found;
}

const json& own() {
    static const json none = json::object();
    return USER && USER->isPresent() ? USER->fields : none;
}

// The membership flag is tested before the ids, because a player and a sender who both lack an
// alliance could otherwise compare as equal.
bool sameAlliance(const json& record) {
    const json& alliance = engine::records::at(own(), "alliance");
    return isSet(engine::records::at(alliance, "inAllianceFlag")) &&
           idText(record.value("userAllianceId", json())) == idText(engine::records::at(alliance, "allianceId"));
}

// Rewrites an id in place as text, the form used for map keys and lookups. An absent field stays
// absent, so later `contains` checks can still fill it in.
void toText(json& record, const char* field) {
    if (record.contains(field)) record[field] = idText(record[field]);
}

world::Point cellPoint(const world::Geometry& g, const json& cellId) {
    const auto [x, y] = world::cellCoordinates(world::whole(number(cellId, 0)));
    return world::marchPoint(g, x, y);
}

}  // namespace

// Draws the player's stored marches except those of type 9. Repeating the call adds nothing for a
// march already on the map, since `visualizeMarch` returns early when its group exists.
void MapClass::createMarches() {
    guard(variant_.labels->createMarches, [&] {
        json& marches = storedMarches();
        for (auto& [id, record] : marches.items())
            if (record.is_object() && number(record.value("marchType", json()), 0) != 9) visualizeMarch(record);
    });
}

// Takes the size from the current scale and the facing from the pose, so repeated calls do not
// flip the army back and forth: a scale of 0.8 with `koef` -1 gives -0.8, and the same pose again
// still gives -0.8.
void MapClass::showPose(Army& army, const world::Pose& pose) {
    if (!army.sprite) return;
    army.sprite->setSequence(pose.d);
    army.sprite->xScale = std::abs(army.sprite->xScale) * pose.koef;
    army.sprite->play();
}

// Builds a march's line and army, then sets it walking or hides it. Who marches and between which
// cells comes from `r`; the times and the returning and gathering flags come from the player's
// stored record when there is one.
void MapClass::visualizeMarch(json& r) {
    guard(variant_.labels->visualizeMarch, [&] {
        toText(r, "marchId");
        toText(r, "userCellId");
        toText(r, "targetCellId");
        const std::string id = idText(r.value("marchId", json()));
        // The id is the key of the `marches` entry and what the touch listener looks up later, so
        // nothing is drawn without it.
        if (id.empty()) throw std::runtime_error("a march without its id");
        const json* stored = storedMarch(id);
        const json& times = stored ? *stored : r;
        // Duration of the whole leg, as opposed to what is left of it: an arrival at 1000 and a
        // start at 400 give 600, whatever `remainingTime` says.
        const double leg = number(times.value("arrivalTime", json()), 0) - number(times.value("startTime", json()), 0);
        const double remaining = number(times.value("remainingTime", json()), 0);
        const bool returning = isSet(times.value("retrieveMarchFlag", json()));
        const bool gathering = isSet(times.value("marchGatherResourceFlag", json()));

        // The relation to the sender (own march, same player, same alliance) decides which line
        // images are used and whether the middle starts hidden.
        const world::MarchLine line =
            world::marchLine(stored != nullptr, idText(r.value("userId", json())),
                             USER ? idText(json(USER->userId)) : std::string(), sameAlliance(r));
        const std::string& word = line.word;
        const bool hideMiddle = line.hideMiddle;
        // An entry whose group is gone does not count as drawn: it falls through and its handles
        // are filled again below.
        if (auto drawn = marches.find(id); drawn != marches.end() && drawn->second.marchGroup) return;

        const world::Point b = cellPoint(geometry, r.value("userCellId", json()));
        const world::Point e = cellPoint(geometry, r.value("targetCellId", json()));
        const double length = std::hypot(e.x - b.x, e.y - b.y);
        engine::Stage& stage = client::stage();
        // References into a `std::map` survive later insertions, so `march` stays usable to the
        // end of this method.
        March& march = marches[id];
        march.targetCellId = idText(r.value("targetCellId", json()));
        march.userId = idText(r.value("userId", json()));
        march.marchGroup = stage.newGroup(mainMap.get());
        march.marchGroup->name = "marchGroup" + id;
        // The line gets a group of its own because it is rotated as a whole around the starting
        // point; the army sits beside it in `marchGroup` and stays upright.
        march.marchTrajectoryGroup = stage.newGroup(march.marchGroup.get());
        march.marchTrajectoryGroup->x = b.x;
        march.marchTrajectoryGroup->y = b.y;
        // Line thickness follows the screen: a width of 640 gives 19.
        const double height = 0.0296875 * geometry.screenWidth;
        auto piece = [&](const std::string& path) {
            auto image = stage.newImage(march.marchTrajectoryGroup.get(), path);
            // An image reporting no height is treated as square, which avoids dividing by zero.
            const double ratio = image->height() > 0 ? image->width() / image->height() : 1;
            image->setHeight(height);
            image->setWidth(height * ratio);
            image->anchorX = 0;
            image->anchorY = 0;
            return image;
        };
        march.startCap = piece("images/map/" + word + variant_.lineCap);
        const double capWidth = march.startCap->width();
        march.middle = piece("images/map/" + word + ".png");
        // The middle runs from the centre of one cap to the centre of the other. With a length of
        // 200 and caps 20 wide it starts at 10 and is 180 wide, the far cap is centred at 190, and
        // the line ends exactly at 200.
        march.middle->x = capWidth / 2;
        // Two ends closer than a cap's width would give a negative size; at zero the caps simply
        // lie over each other.
        march.middle->setWidth(std::max(0.0, length - capWidth));
        // Hidden by alpha and not left out, because its width places the far cap and a tap may
        // reveal it later.
        if (hideMiddle) march.middle->alpha = 0;
        march.endCap = piece("images/map/" + word + variant_.lineCap);
        // Centred so that the mirroring below turns the cap about its own middle and leaves it in
        // place.
        march.endCap->anchorX = 0.5;
        march.endCap->x = capWidth / 2 + march.middle->width();
        if (variant_.mirrorFarCap) march.endCap->xScale = -1;
        const world::MarchPoses poses = world::marchPoses(b, e);
        march.marchTrajectoryGroup->rotation = static_cast<float>(poses.rotation);

        // Yields both where the army stands now and the point it walks to next; the first places
        // the sprite, the second goes to `beginArmyMovement`.
        const world::ArmyPlacement placed = world::armyPlacement(b, e, leg, remaining, returning, gathering);
        const int marchType = world::wholeInt(number(r.value("marchType", json()), 0));
        const world::ArmySheet sheetOf = world::armySheet(
            variant_.armySheetByTargetType ? world::wholeInt(number(r.value("targetType", json()), 0)) : marchType);
        auto sheet = stage.newImageSheet(sheetOf.path, sheetOf.frameSize, sheetOf.frameSize, sheetOf.frames);
        std::vector<engine::SpriteSequence> sequences;
        // One sheet holds the poses one after another, with frames counted from 1: if `perPose`
        // were 8, the sequences would start at 1, 9 and 17. The sheet's order must therefore match
        // `world::armyPoses`.
        for (size_t pose = 0; pose < world::armyPoses.size(); ++pose)
            sequences.push_back({.name = world::armyPoses[pose],
                                 .start = 1 + static_cast<int>(pose) * sheetOf.perPose,
                                 .count = sheetOf.perPose,
                                 .timeMs = 800,
                                 .loopCount = 0});
        Army& army = march.army;
        army.sprite = stage.newSprite(march.marchGroup.get(), sheet, sequences);
        army.sprite->name = "army" + id;
        // Frames are sized for a width of 640, so a 128 frame on a 320 wide screen is shown at 64.
        const double width = geometry.screenWidth * sheetOf.frameSize / 640;
        army.sprite->setWidth(width);
        army.sprite->setHeight(width);
        // Anchored at the bottom edge, so the army's feet and not its centre follow the line.
        army.sprite->anchorY = 1;
        army.sprite->x = placed.position.x;
        army.sprite->y = placed.position.y;
        army.marchId = id;
        army.beginX = b.x;
        army.beginY = b.y;
        // A returning or gathering army has no outward walk left, so both its ends are the
        // starting point and a later move to either end leads home.
        army.endX = (returning || gathering) ? b.x : e.x;
        army.endY = (returning || gathering) ? b.y : e.y;
        army.direction = poses.direction;
        army.antiDirection = poses.antiDirection;
        if (variant_.armyTapOpensPopup) {
            // What the march popup shows of the army.
            army.userName = idText(r.value("userName", json()));
            if (r.value("userName", json()).is_string()) army.userName = r["userName"].get<std::string>();
            army.oponentName = r.value("oponentName", json()).is_string() ? r["oponentName"].get<std::string>() : "";
            army.marchType = marchType;
            // The presence of `resourcePlaceId` decides whether the target's id and level are read
            // from the resource fields or from the npc fields.
            const bool field = r.contains("resourcePlaceId");
            army.objectId = idText(field ? r["resourcePlaceId"] : r.value("npcId", json()));
            army.objectLevel = idText(field ? r.value("resourcePlaceLevel", json()) : r.value("npcLevel", json()));
        }
        showPose(army, returning ? poses.antiDirection : poses.direction);
        // Remembered so that `mapMarchesVisualize` turns the army round once and does not switch
        // its pose again on later updates.
        army.retrieveMarchFlag = returning;
        // The listener holds the view weakly, so a sprite owned by the view does not keep it
        // alive, and it captures the id and not the entry, which may be erased before a touch
        // arrives.
        std::weak_ptr<MapClass> weak = weak_from_this();
        army.sprite->addTouchListener([weak, id](const engine::TouchEvent& event) {
            auto self = weak.lock();
            return self ? self->marchArmyListener(id, event) : false;
        });
        if (!gathering)
            beginArmyMovement(id, remaining, placed.heading.x, placed.heading.y);
        else
            hideMarch(r);
    });
}

// Walks the army from wherever it stands to (x, y) in `remainingTime` seconds: 2.5 becomes 2500
// ms. Times above 1e8 seconds are cut to that, which keeps the conversion to whole milliseconds in
// range.
void MapClass::beginArmyMovement(const std::string& marchId, double remainingTime, double x, double y) {
    guard(variant_.labels->beginArmyMovement, [&] {
        auto found = marches.find(marchId);
        if (found == marches.end() || !found->second.army.sprite) return;
        March& march = found->second;
        // The old move goes first, since two running at once would both write the sprite's
        // position.
        if (march.move) loop().transitions().cancel(*march.move);
        march.move.reset();
        auto sprite = march.army.sprite.lock();
        // Written as a negation so that NaN lands here too, along with zero and negative times:
        // the army is put at its destination at once and no move is recorded.
        if (!(remainingTime > 0)) {
            sprite->x = x;
            sprite->y = y;
            return;
        }
        // An army walks its line for minutes, a pixel every few frames: ambient motion, shown at the
        // ambient rate, so the map at rest costs what the idle town does.
        march.move = transition(sprite, {{engine::TweenProperty::X, x}, {engine::TweenProperty::Y, y}},
                                {.timeMs = static_cast<int64_t>(std::min(remainingTime, 1e8) * 1000), .ambient = true});
    });
}

// Restarts the walk with the new remaining time from the army's present place, so the army speeds
// up without jumping. The record's flag picks the end; pose and stored flag are left as they are.
void MapClass::marchAccelerated(const std::string& marchId, const json& record) {
    guard(variant_.labels->marchAccelerated, [&] {
        auto drawn = marches.find(marchId);
        if (drawn == marches.end() || !drawn->second.army.sprite) return;
        const Army& army = drawn->second.army;
        const bool home = isSet(engine::records::at(record, "retrieveMarchFlag"));
        beginArmyMovement(marchId, number(engine::records::at(record, "remainingTime"), 0), home ? army.beginX : army.endX,
                          home ? army.beginY : army.endY);
    });
}

// Brings drawn marches in line with a set of records keyed by march id. An undrawn march is drawn,
// a removed one taken away; for the others gathering is tested before returning, and a march with
// neither flag walks on to its target.
void MapClass::mapMarchesVisualize(json& given) {
    guard(variant_.labels->mapMarchesVisualize, [&] {
        for (auto& [key, r] : given.items()) {
            if (!r.is_object()) continue;
            // The record's own id wins over its key; when it has none, the key is written into it
            // below, as `visualizeMarch` refuses a record without an id.
            const std::string id = idText(r.value("marchId", json(key)));
            auto drawn = marches.find(id);
            const bool hasGroup = drawn != marches.end() && drawn->second.marchGroup;
            const bool removed = isSet(r.value("removeFlag", json()));
            if (!hasGroup && !removed) {
                if (!r.contains("marchId")) r["marchId"] = id;
                visualizeMarch(r);
                continue;
            }
            if (removed) {
                removeMarch(id);
                continue;
            }
            // Past the two exits above the march is known to be drawn, so `drawn` is a valid
            // iterator here.
            March& march = drawn->second;
            if (!march.army.sprite) continue;
            if (isSet(r.value("marchGatherResourceFlag", json()))) {
                march.marchGroup->alpha = 0;
                // `updateResourceFieldFlag` finds the cell by this field and would fall back to
                // cell id 0 without it.
                if (!r.contains("targetCellId")) r["targetCellId"] = march.targetCellId;
                updateResourceFieldFlag(r);
            } else if (isSet(r.value("retrieveMarchFlag", json()))) {
                // The group may have been hidden while gathering, so it is shown again before the
                // walk home.
                march.marchGroup->alpha = 1;
                if (!march.army.retrieveMarchFlag) {
                    march.army.retrieveMarchFlag = true;
                    showPose(march.army, march.army.antiDirection);
                }
                beginArmyMovement(id, number(r.value("remainingTime", json()), 0), march.army.beginX, march.army.beginY);
                // The record carries `retrieveMarchFlag` here, so this call releases the field in
                // the cache.
                if (number(r.value("marchType", json()), 0) == 2 && !isSet(r.value("resourcePlaceFriendlyFlag", json()))) {
                    if (!r.contains("targetCellId")) r["targetCellId"] = march.targetCellId;
                    updateResourceFieldFlag(r);
                }
            } else {
                beginArmyMovement(id, number(r.value("remainingTime", json()), 0), march.army.endX, march.army.endY);
            }
        }
    });
}

// Ids become text first because the lookup below goes by text key. A march among the player's own
// is drawn directly with its stored times; any other takes the path of a map update, which can
// also move or remove one already drawn.
void MapClass::createMarchResponse(json& r) {
    guard(variant_.labels->createMarchResponse, [&] {
        for (const char* field : {"marchId", "targetCellId", "userCellId", "userId"}) toText(r, field);
        const std::string id = idText(r.value("marchId", json()));
        if (storedMarch(id)) {
            visualizeMarch(r);
            return;
        }
        // Wraps a copy under its id, the shape `mapMarchesVisualize` iterates; the fields it may
        // add do not reach the caller's record.
        json one = {{id, r}};
        mapMarchesVisualize(one);
    });
}

// Handles a march reaching the end of a leg. If it is still stored and not marked for removal it
// is shown and sent on; otherwise its drawing is removed and, for a field march, the field is
// released.
void MapClass::checkMarchEndResponse(const json& a) {
    guard(variant_.labels->checkMarchEndResponse, [&] {
        const std::string id = idText(a.value("marchId", json()));
        json* stored = storedMarch(id);
        auto drawn = marches.find(id);
        const bool fieldMarch =
            number(a.value("marchType", json()), 0) == 2 && !isSet(a.value("resourcePlaceFriendlyFlag", json()));
        if (!isSet(a.value("removeMarchFlag", json())) && stored) {
            if (drawn == marches.end() || !drawn->second.army.sprite) return;
            March& march = drawn->second;
            march.marchGroup->alpha = 1;
            double x = march.army.endX, y = march.army.endY;
            // Direction and time are read from the stored record, not from the answer, so that
            // record must be up to date before this is called.
            if (isSet(stored->value("retrieveMarchFlag", json()))) {
                x = march.army.beginX;
                y = march.army.beginY;
                march.army.retrieveMarchFlag = true;
                showPose(march.army, march.army.antiDirection);
            }
            if (fieldMarch) updateResourceFieldFlag(*stored);
            beginArmyMovement(id, number(stored->value("remainingTime", json()), 0), x, y);
            return;
        }
        json record = a;
        // The target has to be copied out now: `removeMarch` erases the entry and leaves `drawn`
        // dangling.
        if (!record.contains("targetCellId") && drawn != marches.end()) record["targetCellId"] = drawn->second.targetCellId;
        removeMarch(id);
        if (fieldMarch && record.contains("targetCellId")) {
            // Set by hand because this path is also reached when the march is merely no longer
            // stored, and without the flag the field would be marked as occupied.
            record["removeMarchFlag"] = true;
            updateResourceFieldFlag(record);
        }
    });
}

// Makes the march invisible but keeps its entry and display objects, so that a later update can
// show it again and walk it home.
void MapClass::hideMarch(const json& r) {
    guard(variant_.labels->hideMarch, [&] {
        const std::string id = idText(r.value("marchId", json()));
        auto drawn = marches.find(id);
        if (drawn == marches.end()) return;
        March& march = drawn->second;
        if (march.move) loop().transitions().cancel(*march.move);
        march.move.reset();
        if (march.marchGroup) march.marchGroup->alpha = 0;
        if (number(r.value("marchType", json()), 0) == 2) {
            json* stored = storedMarch(id);
            // Works on a copy, so a target filled in here does not end up in the player's stored
            // march.
            json record = stored ? *stored : r;
            if (!record.contains("targetCellId")) record["targetCellId"] = march.targetCellId;
            updateResourceFieldFlag(record);
        }
    });
}

// Cancels the move before its sprite goes, and erases the entry last because `march` refers into
// it. The caps have no removal of their own: they are children of the group. An unknown id is
// ignored.
void MapClass::removeMarch(const std::string& marchId) {
    guard(variant_.labels->removeMarch, [&] {
        auto found = marches.find(marchId);
        if (found == marches.end()) return;
        March& march = found->second;
        if (march.move) loop().transitions().cancel(*march.move);
        if (march.army.sprite) march.army.sprite->removeSelf();
        if (march.middle) march.middle->removeSelf();
        if (march.marchGroup) march.marchGroup->removeSelf();
        marches.erase(found);
    });
}

// Carries a march's hold on a resource field to three places: the cached area, the cell if it is
// in the window, and that cell's open info popup.
void MapClass::updateResourceFieldFlag(json& r) {
    guard(variant_.labels->updateResourceFieldFlag, [&] {
        const auto [x, y] = world::cellCoordinates(world::whole(number(r.value("targetCellId", json()), 0)));
        const std::string area = world::areaId(x, y);
        const std::string key = world::cellKey(x, y);
        // Either flag means the march no longer holds the field, so its owner is cleared and not
        // set.
        const bool over = isSet(r.value("retrieveMarchFlag", json())) || isSet(r.value("removeMarchFlag", json()));
        // Looked up with `contains` first, because `[]` on a missing key would insert an empty
        // entry for an area or cell that was not cached.
        if (areasInfo.contains(area) && areasInfo[area].is_object() && areasInfo[area].contains(key)) {
            json& cached = areasInfo[area][key];
            if (over) {
                cached["userId"] = 0;
                cached["marchId"] = 0;
                cached.erase("retrieveMarchFlag");
            } else {
                cached["userId"] = r.value("userId", json());
                cached["marchId"] = r.value("marchId", json());
                cached["retrieveMarchFlag"] = r.value("retrieveMarchFlag", json());
            }
        }
        // A cell outside the window has no pooled object, and the cached entry is then the only
        // thing updated.
        CellClass* cell = cellAt(key);
        if (!cell) return;
        cell->checkResourceFieldFlag(r);
        // The popup is rewritten just for a field that has been taken, and only if it is open, not
        // transparent and has a record to fill.
        if (over || !cell->infoPopupOpen() || cell->infoPopup->transparent() || !cell->infoRecord) return;
        json& info = (*cell->infoRecord)["info"];
        if (!info.is_object()) info = json::object();
        info["ownerName"] = r.value("userName", json());
        info["userId"] = r.value("userId", json());
        info["allianceId"] = r.value("allianceId", json());
        info["marchId"] = r.value("marchId", json());
        info["currentResource"] = 0;
        // Speed times time left, the amount still to be gathered: 120 at a speed of 5 gives 600.
        // It pairs with the zero in `currentResource`, so the count starts afresh from now.
        info["capacity"] = number(r.value("remainingTime", json()), 0) * number(r.value("gatheringSpeed", json()), 0);
        info["remainingTime"] = r.value("remainingTime", json());
        info["gatheringSpeed"] = r.value("gatheringSpeed", json());
        cell->infoPopup->rebuildBody();
    });
}

// Tells a tap on an army from a drag of the map. The touch starts here with the focus on the army
// and, once it has moved far enough, is passed to the map layer.
bool MapClass::marchArmyListener(const std::string& marchId, const engine::TouchEvent& event) {
    guard(variant_.labels->marchArmyListener, [&] {
        auto found = marches.find(marchId);
        if (found == marches.end() || !found->second.army.sprite) return;
        Army& army = found->second.army;
        engine::Input& input = stage().input();
        switch (event.phase) {
            case engine::TouchPhase::began:
                armyTouchMoved_ = false;
                input.setFocus(army.sprite.get(), event.id);
                break;
            case engine::TouchPhase::moved:
                // More than 10 units on either axis makes it a drag: 11 across is enough, while 10
                // across and 10 down is still a tap. The flag lets the handover happen once per
                // touch.
                if (!armyTouchMoved_ && (std::abs(event.x - event.xStart) > 10 || std::abs(event.y - event.yStart) > 10)) {
                    armyTouchMoved_ = true;
                    // The army gives up the focus before the layer is called, so the two do not
                    // hold the same touch.
                    input.releaseFocus(event.id);
                    engine::TouchEvent began = event;
                    // The layer has not seen this touch start, so it is given a copy of the event
                    // posed as a beginning, with itself as the target.
                    began.phase = engine::TouchPhase::began;
                    began.target = mainMap.get();
                    touch(began);
                }
                break;
            case engine::TouchPhase::ended: {
                input.releaseFocus(event.id);
                // A touch that became a drag must not also count as a tap.
                if (armyTouchMoved_) break;
                services().port<Sound>().playSound("buttonClick");
                if (!variant_.armyTapOpensPopup) {
                    // The line of a foreign march is drawn without its middle: the tap shows it.
                    if (found->second.middle) found->second.middle->alpha = 1;
                    break;
                }
                KeptPopupOptions popup;
                popup.mainTitle = army.userName;
                popup.stencil = "ma";
                popup.data = std::make_shared<json>(json{{"userName", army.userName},
                                                         {"oponentName", army.oponentName},
                                                         {"marchId", army.marchId},
                                                         {"marchType", army.marchType},
                                                         {"objectLevel", army.objectLevel},
                                                         {"objectId", army.objectId}});
                // Kept in a member so that the view can still reach the popup after this handler
                // returns.
                marchArmyPopup = services().port<Popups>().openKeptPopup(std::move(popup));
                break;
            }
            // A cancelled touch gives back the focus but opens nothing.
            case engine::TouchPhase::cancelled: input.releaseFocus(event.id); break;
        }
    });
    return true;
}

}  // namespace client
