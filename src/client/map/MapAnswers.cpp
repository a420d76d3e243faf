/*
 * Applies the server's answers about the world map and marches to the player's records, then tells
 * the map, the process panel, the open screens and the toasts what changed. Place and area answers
 * go straight to the map view. March answers work on the `marches` table in the user's fields,
 * keyed by march id: a start stores the record, later answers merge their fields into it, and the
 * removing one erases it. The player's role in a march decides which units, resources and slots
 * are booked. Handlers are reached by the names registered at the end, and a start for a march
 * already stored is treated as a change to it.
 */
#include "client/map/MapAnswers.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/map/MapRules.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Sound.h"
#include "client/ports/Toasts.h"
#include "client/ports/Topics.h"
#include "client/ports/Town.h"
#include "client/ports/TownTopics.h"
#include "client/ports/TroopsTopics.h"
#include "client/ports/Tutorial.h"
#include "client/ports/WorldMapTopics.h"
#include "client/uikit/ScreenClass.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

using engine::records::at;
using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

namespace {

// The id is wrapped in json so that it goes through the same idText as the ids inside the records;
// roleOf compares the two as plain strings.
std::string playerId() { return idText(json(playerRecord().userId)); }

// The map view, while it is shown, redraws what an answer changed.
template <class Fn>
void redrawMap(Fn&& fn) {
    AnswerContext::deliverMap<WorldMapTopic>(fn);
}

// The defender's units changed: the town's hospital hint and the open hospital follow.
void woundedUnitsChanged() {
    // Callers put the new units into the farm record first, so that both receivers are told after
    // the data has changed.
    services().port<Town>().updateAnchorsForHospital();
    AnswerContext::deliver<WoundedUnitsTopic>([](WoundedUnitsTopic& hospital) { hospital.updateWoundedUnitsCount(); });
}

// Makes the table on first use: indexing creates a null member, and anything that is no object is
// replaced by an empty one. Callers can therefore use `contains` and indexing at once. The
// reference points into the user's own fields, so writes through it are the stored state.
json& marchesOf(UserClass& user) {
    json& marches = user.fields["marches"];
    if (!marches.is_object()) marches = json::object();
    return marches;
}

// The army tables are keyed by player id. A missing table counts as having no members, and a key
// is enough whatever its value is.
bool hasMember(const json& m, const char* table, const std::string& id) {
    const json& members = at(m, table);
    return members.is_object() && members.contains(id);
}

// The player's part in one march. A player gets a single role even if several would fit; roleOf
// sets the order of preference.
enum class Role { none, owner, target, attacker, defender };

// The first match wins, so whoever started the march stays `owner` though also listed in its army.
// With userId 5, oponentId 9 and army {"5":…,"8":…}, player 5 is owner, 9 is target and 8 is
// attacker; player 12 gets `none`, and the march is not stored.
Role roleOf(const json& m, const std::string& me) {
    if (idText(at(m, "userId")) == me) return Role::owner;
    if (idText(at(m, "oponentId")) == me) return Role::target;
    if (hasMember(m, "army", me)) return Role::attacker;
    if (hasMember(m, "oponentArmy", me)) return Role::defender;
    return Role::none;
}

// The two fallbacks differ on purpose: a record without a readable userId gives -1 and a player
// without one gives -2, so two missing ids do not count as the same player.
bool ownerByNumber(const json& m) { return number(at(m, "userId"), -1) == number(json(playerRecord().userId), -2); }

std::string text(const json& m, const char* field) {
    const json& value = at(m, field);
    return value.is_string() ? value.get<std::string>() : idText(value);
}

std::string nameIn(const char* table, const json& id) { return gameName(at(DATA, table, idText(id))); }

// Length of the current leg in the time unit of the record. An answer that brings new start and
// arrival times gives the march a new leg, so this is worked out anew for each row.
double leg(const json& m) { return number(at(m, "arrivalTime"), 0) - number(at(m, "startTime"), 0); }

// A resource changed by `amount` without the cap of addResource; never below 0.
void changeResource(UserClass& user, const std::string& id, double amount) {
    // The value is changed in place, so the lookup goes through requireField and not through `at`,
    // which the code uses for reading. A stock of 150 changed by -200 ends at 0, not at -50.
    json& value = requireField(requireField(requireField(user.fields, "resources"), id), "value");
    value = std::max(0.0, requireNumber(value) + amount);
}

// `title` is a translation key, while `desc` is shown as given: callers translate or put it
// together themselves. `icon` is the number in the picture's file name.
void toast(const std::string& title, const std::string& desc, int icon) {
    services().port<Toasts>().create({{"title", translate(title)},
                               {"desc", desc},
                               {"icon", "images/notifications/icons/" + std::to_string(icon) + ".png"}});
}

// The two descriptions of a march's row in the process panel.
std::pair<std::string, std::string> descriptions(const json& m, const std::string& me) {
    // The first of the pair is a translation key, which createRow translates; the second is
    // finished text. An unknown march type gives two empty strings, and createRow passes an empty
    // key on untranslated.
    const int type = world::wholeInt(number(at(m, "marchType"), 0));
    const bool owner = ownerByNumber(m);
    // The row names the other side: the owner reads the opponent's name, anyone else reads the
    // name of the march's owner.
    const std::string sideName = owner ? text(m, "oponentName") : text(m, "userName");
    switch (type) {
        case 1: return {"progressTypeMainDesc3.1", sideName};
        case 3: return {"progressTypeMainDesc3.3", sideName};
        case 4: return {"progressTypeMainDesc3.4", sideName};
        case 6: return {"progressTypeMainDesc3.6", sideName};
        case 7:
            // The owner of a march on an npc sees its level, the translated "lv", a space and the
            // npc's name from the game data, since there is no opposing player to name.
            return {"progressTypeMainDesc3.1", owner ? idText(at(m, "npcLevel")) + translate("lv") + " " +
                                                           nameIn("mapNpc", at(m, "npcId"))
                                                     : text(m, "userName")};
        case 2:
            return {"progressTypeMainDesc3.2", idText(at(m, "resourcePlaceLevel")) + translate("lv") + " " +
                                                   nameIn("mapBuildingsResources", at(m, "resourcePlaceId"))};
        case 5: {
            const json& army = at(m, "army");
            // The army is tested before the opposing side. `contains` has to come before the
            // index, because reading a missing key of a const json object is undefined. Unlike
            // hasMember, this also asks that the entry is set.
            if (army.is_object() && army.contains(me) && isSet(army[me])) return {"progressTypeMainDesc3.5a", text(m, "oponentName")};
            if (hasMember(m, "oponentArmy", me) || idText(at(m, "oponentId")) == me)
                return {"progressTypeMainDesc3.5d", text(m, "userName")};
            // A player found on neither side gets an empty description. That includes an owner who
            // is not listed in the army.
            return {"", ""};
        }
        default: return {"", ""};
    }
}

void createRow(const json& m, const std::string& mainDesc, const std::string& secondDesc) {
    // The panel counts time passed, while the record holds time left. With startTime 100,
    // arrivalTime 160 and remainingTime 40 the row gets maxValue 60 and currentValue 20.
    const double total = leg(m);
    services().port<ProcessPanel>().createProgress({{"typeOfProgress", ids::process::march},
                                             {"id", idText(at(m, "marchId"))},
                                             {"maxValue", total},
                                             {"currentValue", total - number(at(m, "remainingTime"), 0)},
                                             {"mainDesc", mainDesc.empty() ? "" : translate(mainDesc)},
                                             {"secondDesc", secondDesc}});
}

// Owner and target are told according to what the march is aimed at, and target types without a
// branch stay silent. Attackers and defenders joined through the army tables get their toast
// whatever the target type is.
void startToast(const json& m, Role role) {
    const int target = world::wholeInt(number(at(m, "targetType"), 0));
    const std::string both = text(m, "userName") + " -> " + text(m, "oponentName");
    switch (role) {
        case Role::owner:
            if (target == 5) toast("startMyWar", both, 8);
            break;
        case Role::target:
            if (target == 1 || target == 5) toast("foreignMarchStart", text(m, "userName"), 5);
            else if (target == 3) toast("helpResourcesMarchStart", text(m, "userName"), 9);
            else if (target == 4) toast("helpUnitsMarchStart", text(m, "userName"), 10);
            else if (target == 6) toast("scoutingMarchStart", text(m, "userName"), 7);
            break;
        case Role::attacker: toast("startMyWar", both, 8); break;
        case Role::defender: toast("startAllyForeignWar", both, 8); break;
        case Role::none: break;
    }
}

// The battle's or help's result as the player sees it; `caseA` the turn home, else the end.
void resultToast(const json& m, Role role, bool caseA) {
    // Called at the turn home and again at the end if the result is still due. Types 1, 3 and 5
    // are reported in either case, type 4 at the end alone and type 6 at the turn home alone, so
    // each of these two is told once.
    const int type = world::wholeInt(number(at(m, "marchType"), 0));
    const std::string winner = idText(at(m, "winner"));
    // `side` is the id whose victory counts as the player's own. Owner and target pass their own
    // id; helpers pass the id of the player they fight for. With winner "5" on a march from 5 to
    // 9, an attacker in the army reads reportsResult1 and a defender reads reportsResult0.
    auto result = [&](const std::string& side) { return translate(winner == side ? "reportsResult1" : "reportsResult0"); };
    const std::string me = playerId();
    // Without an opponent's name there was no one to meet, so the fight toasts show the cancelled
    // text and the help toasts an empty one. `contains` guards the index, as `m` is const.
    const bool hasOponent = m.contains("oponentName") && !m["oponentName"].is_null();
    const std::string both = text(m, "userName") + " -> " + text(m, "oponentName");
    const std::string orEmpty = hasOponent ? both : "";
    switch (role) {
        case Role::owner:
            if (type == 7) {
                // If the game data has no entry for the npc, the toast says that the march was
                // cancelled instead of naming a winner.
                const json& npc = at(DATA, "mapNpc", idText(at(m, "npcId")));
                toast("myMarchResult",
                      npc.is_object() ? text(m, "userName") + " -> " + nameIn("mapNpc", at(m, "npcId")) + ". " + result(me)
                                      : translate("canceledReport3.7"),
                      5);
            } else if (type == 1 || type == 5) {
                toast("myMarchResult", hasOponent ? both + ". " + result(me) : translate("canceledReport3.1"), 5);
            } else if (type == 3) {
                toast("helpResourcesMarchResult", orEmpty, 9);
            } else if (type == 4 && !caseA) {
                toast("helpUnitsMarchResult", orEmpty, 10);
            } else if (type == 6 && caseA) {
                toast("scoutingMarchUserResult", hasOponent ? text(m, "oponentName") : "", 7);
            }
            break;
        case Role::target:
            if (type == 1 || type == 5) {
                toast("foreignMarchResult", hasOponent ? both + ". " + result(me) : translate("canceledReport3.1"), 5);
            } else if (type == 3) {
                toast("helpResourcesMarchResult", orEmpty, 9);
            } else if (type == 4 && !caseA) {
                toast("helpUnitsMarchResult", orEmpty, 10);
            } else if (type == 6 && caseA) {
                toast("scoutingMarchOponentResult", m.contains("userName") ? text(m, "userName") : "", 7);
            }
            break;
        // Helpers have no branch on the march type: their toast comes from whichever call is made,
        // with the result judged for the march's owner.
        case Role::attacker: toast("resultMyWar", both + ". " + result(idText(at(m, "userId"))), 8); break;
        // The defender's counterpart: the result is judged for the opponent whose place is
        // attacked.
        case Role::defender: toast("resultAllyForeignWar", both + ". " + result(idText(at(m, "oponentId"))), 8); break;
        case Role::none: break;
    }
}

bool concerns(const json& r, const std::string& me) { return roleOf(r, me) != Role::none; }

// Ready units sent on a march leave their records; a record left without units goes.
void deductUnits(UserClass& user, const json& sendUnits) {
    // `units` holds the player's unit records, while `sendUnits` is looked up by unitId, so each
    // record has to be matched through its own unitId.
    json& units = requireField(requireField(user.fields, "farm"), "units");
    if (!units.is_object()) return;
    for (auto it = units.begin(); it != units.end();) {
        json& unit = *it;
        const std::string unitId = idText(at(unit, "unitId"));
        // A record takes part only with `enable` at exactly 0; a missing `enable` reads as -1 and
        // leaves the record untouched.
        if (number(at(unit, "enable"), -1) == 0 && sendUnits.contains(unitId)) {
            // 50 units with 20 sent leave 30 in the record; 50 with 50 sent leave 0, and the
            // record is erased.
            const double left = number(at(unit, "count"), 0) - number(at(sendUnits[unitId], "count"), 0);
            if (left <= 0) {
                // erase gives back the iterator to the following record, so the increment at the
                // loop's end has to be skipped or one record would be passed over.
                it = units.erase(it);
                continue;
            }
            unit["count"] = left;
        }
        ++it;
    }
}

void closeScreensOf(const AnswerContext& c, const std::string& marchId) {
    // The speed-up list has precedence: if it reports true for this march, the unique menu is left
    // as it is.
    if (c.closeSpeedUpListOn(ids::idNumber(ids::process::march), marchId)) return;
    bool showsIt = false;
    // The answer comes back through the captured flag. It stays false unless an open report says
    // that it shows this very march, so a menu about something else is not closed.
    c.deliverUnique<MarchReportTopic>([&](MarchReportTopic& report) { showsIt = report.showsMarch(marchId); });
    if (showsIt) services().port<Navigation>().closeUniqueMenu();
}

// Declared ahead because createMarchResponse hands a march it already knows to it.
void checkMarchEndResponse(const AnswerContext& c, json& p);

// [{"marchId":"77","marchType":2,"userId":"5",…}] or {"77": {…}}
void createMarchResponse(const AnswerContext& c, json& p) {
    // Three shapes are taken: a list of marches, a map of marches by id, or one bare march,
    // recognised by its own `marchId`.
    if (!p.is_array() && !p.is_object()) throw std::runtime_error("createMarchResponse expects marches");
    // The bare march is wrapped in a list so that one loop serves all three shapes. `records` is a
    // copy, so work on it leaves `p` as it came.
    json records = p.is_object() && p.contains("marchId") ? json::array({p}) : p;
    for (auto& r : records) {
        if (!r.is_object()) continue;
        UserClass& user = c.user();
        const std::string me = playerId();
        const std::string id = idText(at(r, "marchId"));
        // The id is the key of the stored march, so a record without one cannot be kept. The throw
        // also ends the loop for the records after it.
        if (id.empty()) throw std::runtime_error("a march without its id");
        json& marches = marchesOf(user);
        // A march already stored must not start twice, or its slot, units and resources would be
        // taken again. It is merged as a change, and the rest of this loop body is skipped.
        if (marches.contains(id)) {
            checkMarchEndResponse(c, r);
            continue;
        }
        const int marchType = world::wholeInt(number(at(r, "marchType"), 0));
        const int targetType = world::wholeInt(number(at(r, "targetType"), 0));
        // Marches of strangers are neither stored nor booked; they go on to the map view further
        // down.
        if (concerns(r, me)) {
            // From here on `m` is the stored copy and the one to change; `r` stays as received.
            marches[id] = r;
            json& m = marches[id];
            const Role role = roleOf(m, me);
            // A march can first become known when it is already on its way home. Then there is no
            // alarm for it and no notification of its arrival.
            const bool returning = isSet(at(m, "retrieveMarchFlag"));
            if ((marchType == 1 || marchType == 5 || marchType == 6) && idText(at(m, "oponentId")) == me && !returning)
                services().port<Sound>().startMarchAlarm();
            // The bonus is stopped once, and the field is dropped so that the stored march does
            // not carry it on.
            if (m.contains("removeBonusItemId")) {
                user.stopBonusItemInProgress(idText(m["removeBonusItemId"]));
                m.erase("removeBonusItemId");
            }
            if (role == Role::owner) {
                // The march used up a war banner to open its slot. An answer to an item's use is
                // built here and sent through the "useItem" handler, so the item is booked by the
                // same code as any other use. It is a named variable because handlers take their
                // json by reference.
                if (isSet(at(m, "openSlotFlag"))) {
                    json use = {{"itemData", {{"itemId", ids::item::warBanner}, {"itemType", "bonusesItems"}}},
                                {"result", {{"itemId", ids::item::warBanner}, {"warId", at(m, "warId")}}}};
                    c.call("useItem", use);
                }
                // Joining a war block leaves allianceWarCount alone: it counts the blocks, not the marches.
                const bool helpGoingBack = isSet(at(m, "returnHelpUnitsFlag"));
                // Help on its way home and marches with target type 5 or 9 take no slot here.
                if (!helpGoingBack && targetType != 5 && targetType != 9) user.updateQueuesRange(ids::queue::marches, -1);
                // Help going home carries units that are not the owner's ready ones at this
                // moment, so they are not deducted.
                if (!helpGoingBack && at(m, "sendUnits").is_object()) deductUnits(user, m["sendUnits"]);
                // The owner pays the amount with tax, and the target later receives the plain
                // `value`. With value 100 and valueWithTax 110 the owner loses 110 and the target
                // gains 100.
                if (at(m, "sendResources").is_object())
                    for (const auto& [resource, sent] : m["sendResources"].items())
                        changeResource(user, resource, -number(at(sent, "valueWithTax"), 0));
                // Scouting costs silver. The price depends on the player's own level in the
                // scouting research and is looked up in the game data under that level; where no
                // price is found, nothing is paid.
                if (marchType == 6) {
                    const std::string level = idText(at(user.fields, "researches", ids::research::scouting, "level"));
                    const json& cost = at(DATA, "researches", ids::research::scoutingCategory, ids::research::scouting, level, "needResourcesToUse", ids::resource::silver);
                    user.addResource(ids::resource::silver, -number(cost, 0));
                }
            }
            // Help units leave the player who was hosting them. They are separate records in the
            // farm, found by the `userUnitsId` of each entry and not by the key of `sendUnits`.
            if (isSet(at(m, "returnHelpUnitsFlag")) && role == Role::target && at(m, "sendUnits").is_object()) {
                json& units = requireField(requireField(user.fields, "farm"), "units");
                for (const auto& [unit, entry] : m["sendUnits"].items())
                    if (units.is_object()) units.erase(idText(at(entry, "userUnitsId")));
            }
            // The panel may not be installed yet; the march is stored and booked all the same. The
            // notification sits inside this block because its title uses the row's second
            // description.
            if (services().installed<ProcessPanel>()) {
                const auto [mainDesc, secondDesc] = descriptions(m, me);
                createRow(m, mainDesc, secondDesc);
                // Notified are the player's marches of types 1, 2 and 7 that are still going out.
                // The same `id` is used again at the turn home to set the end time to 0.
                if ((marchType == 1 || marchType == 2 || marchType == 7) && !returning)
                    services().port<LocalNotifications>().add({{"typeOfProgress", ids::process::march},
                                                        {"id", id},
                                                        {"endTime", at(m, "remainingTime")},
                                                        {"title", translate("lNMarchEndTitle", {secondDesc})}});
            }
            // After sending resources or units to another player the open menu is closed first,
            // and then the view changes from the castle to the map, where the march can be seen.
            if (role == Role::owner && (targetType == 3 || targetType == 4) && bottomMenuManager) {
                services().port<Navigation>().closeMenu();
                services().port<Navigation>().toMapFromCastle();
            }
            startToast(m, role);
        }
        // Null for a march that does not concern the player. Such a march is shown from the
        // received record, the player's own from the stored one.
        json* stored = marches.contains(id) ? &marches[id] : nullptr;
        // March type 9 belongs to the tutorial, which gets it in place of the map view and moves
        // on by a phase.
        if (number(at(stored ? *stored : r, "marchType"), 0) == 9) {
            services().port<Tutorial>().mapCreateMarchResponse(stored ? *stored : r);
            services().port<Tutorial>().startNewPhase();
        } else {
            redrawMap([&](WorldMapTopic& view) { view.createMarchResponse(stored ? *stored : r); });
        }
    }
    // Done after the whole list, even if no record in it concerned the player.
    if (L) L->loading(false);
}

// {"marchId":"77","retrieveMarchFlag":1,"remainingTime":40,"stoleResources":{"1":{"value":200}}}
void checkMarchEndResponse(const AnswerContext& c, json& p) {
    // Handles three stages of a stored march: the turn home, the arrival at a gathering place and
    // the removal. For a march that is not stored nothing is booked or redrawn, and just the
    // screens about it are closed.
    const std::string id = idText(at(p, "marchId"));
    UserClass& user = c.user();
    json& marches = marchesOf(user);
    if (marches.contains(id) && marches[id].is_object()) {
        json& m = marches[id];
        // Fields the answer leaves out keep their stored values, so a flag set by an earlier
        // answer stays until it is overwritten or erased. Role, type and flags are therefore read
        // after the merge.
        for (const auto& [field, value] : p.items()) m[field] = value;
        const std::string me = playerId();
        const Role role = roleOf(m, me);
        const int marchType = world::wholeInt(number(at(m, "marchType"), 0));
        const bool remove = isSet(at(m, "removeMarchFlag"));
        const bool gather = isSet(at(m, "marchGatherResourceFlag"));
        json& farm = requireField(user.fields, "farm");
        // The turn home needs both other flags unset. If they are set together, gathering is
        // tested before removal.
        if (isSet(at(m, "retrieveMarchFlag")) && !remove && !gather) {
            // The same march types that got a notification at the start; its end time is now set
            // to 0.
            if ((marchType == 1 || marchType == 2 || marchType == 7) && !isSet(at(m, "returnHelpUnitsFlag")))
                services().port<LocalNotifications>().add({{"typeOfProgress", ids::process::march}, {"id", id}, {"endTime", 0}});
            m["retrieveMarchFlag"] = true;
            m.erase("marchGatherResourceFlag");
            // `sendUnits` from the start no longer holds after the fight, so without a new list in
            // this answer the old one must go.
            if (p.contains("sendUnits")) m["sendUnits"] = p["sendUnits"];
            else m.erase("sendUnits");
            if (role == Role::owner) {
                if (p.contains("expendFoodUnits")) farm["expendFoodUnits"] = p["expendFoodUnits"];
                // The field is a flag and the captured hero's id at once. Here the opponent's hero
                // was taken, so the owner gains a prisoner who is held for the remaining time.
                if (isSet(at(m, "heroCapturedFlag")))
                    user.updateHeroInPrison({{"id", idText(m["heroCapturedFlag"])},
                                             {"captiveId", idText(at(m, "oponentId"))},
                                             {"executionTime", at(m, "remainingTime")},
                                             {"reward", 0},
                                             {"status", 0},
                                             {"name", at(m, "oponentName")}});
            }
            if (role == Role::target) {
                // Read from `p` and not from the merged record, so that loot is taken off for the
                // answer that brings it and not again for one that does not.
                if (at(p, "stoleResources").is_object())
                    for (const auto& [resource, stolen] : p["stoleResources"].items())
                        changeResource(user, resource, -number(at(stolen, "value"), 0));
                if (at(p, "armyStoleResources").is_object())
                    for (const auto& [member, loot] : p["armyStoleResources"].items()) {
                        // The march owner's share is already covered by `stoleResources` above, so
                        // his entry is skipped. With owner 5 taking 200 of resource "1" and member
                        // 8 taking 50, the target loses 250.
                        if (member == idText(at(m, "userId")) || !loot.is_object()) continue;
                        for (const auto& [resource, stolen] : loot.items())
                            changeResource(user, resource, -number(at(stolen, "value"), 0));
                    }
                // The unit records are replaced as a whole and not merged, and this has to happen
                // before the hospital is told.
                if (p.contains("oponentsUnits")) farm["units"] = p["oponentsUnits"];
                if (p.contains("oponentsExpendFoodUnits")) farm["expendFoodUnits"] = p["oponentsExpendFoodUnits"];
                woundedUnitsChanged();
                // Resources sent as help are credited at the plain `value`, without the tax the
                // sender paid, and only while the player is in an alliance.
                if (at(m, "sendResources").is_object() &&
                    isSet(at(user.fields, "alliance", "inAllianceFlag")))
                    for (const auto& [resource, sent] : m["sendResources"].items())
                        changeResource(user, resource, number(at(sent, "value"), 0));
                // Seen from the target's side the captured hero is the player's own. The captor's
                // place is worked out from the cell id his march started from.
                if (isSet(at(m, "heroCapturedFlag"))) {
                    const auto [captorX, captorY] =
                        world::cellCoordinates(world::whole(number(at(m, "userCellId"), 0)));
                    user.updateHeroInfo({{"captorId", idText(at(m, "userId"))},
                                         {"executionTime", at(m, "remainingTime")},
                                         {"reward", 0},
                                         {"status", 0},
                                         {"captorName", at(m, "userName")},
                                         {"captorX", captorX},
                                         {"captorY", captorY}});
                }
            }
            if (services().installed<ProcessPanel>()) {
                // The same key serves both descriptions. createRow translates the first itself, so
                // the second has to be translated here.
                const std::string retrieve = "progressTypeMainDesc3Retrieve";
                createRow(m, retrieve, translate(retrieve));
            }
            if (marchType == 9) {
                services().port<Tutorial>().mapCheckMarchEndResponse(p);
                services().port<Tutorial>().startNewPhase();
            } else {
                redrawMap([&](WorldMapTopic& view) { view.checkMarchEndResponse(p); });
            }
            // A march with `returnMarchFlag` set turns home without a result toast.
            if (!isSet(at(m, "returnMarchFlag"))) resultToast(m, role, true);
            if ((role == Role::owner || role == Role::attacker) &&
                (marchType == 1 || marchType == 2 || marchType == 3 || marchType == 5))
                toast("myMarchReturn", "", 6);
            // The result has been dealt with at the turn home. Dropping the flag keeps the removal
            // from announcing it a second time, unless the later answer sets it again.
            m.erase("checkMarchResultFlag");
        } else if (gather) {
            // The times now describe the gathering leg, so the row made below measures the stay
            // and no longer the way there.
            m["remainingTime"] = p.value("remainingTime", at(m, "remainingTime"));
            m["startTime"] = p.value("startTime", at(m, "startTime"));
            m["arrivalTime"] = p.value("arrivalTime", at(m, "arrivalTime"));
            // The flag stays in the record, so a later answer gets out of this branch only if it
            // brings the flag unset.
            m["marchGatherResourceFlag"] = true;
            if (services().installed<ProcessPanel>()) {
                const auto [mainDesc, secondDesc] = descriptions(m, me);
                createRow(m, mainDesc, secondDesc);
            }
            redrawMap([&](WorldMapTopic& view) { view.hideMarch(p); });
            toast("myResourceMarchGathering",
                  nameIn("mapBuildingsResources", at(m, "resourcePlaceId")) + "(" +
                      idText(at(m, "resourcePlaceLevel")) + ")",
                  5);
        } else if (remove) {
            if (role == Role::owner) {
                // A march gives back the march slot it took when it started: help going home and the
                // tutorial's march took none.
                const int targetType = world::wholeInt(number(at(m, "targetType"), 0));
                if (!isSet(at(m, "returnHelpUnitsFlag")) && marchType != 9 && targetType != 9) {
                    user.updateQueuesRange(ids::queue::marches, 1);
                    // A march of type 5 gives back a rally slot on top of the march slot.
                    if (marchType == 5) user.updateQueuesRange(ids::queue::attackRallies, 1);
                }
                // Loot is read from the stored march, because it came with the turn home and was
                // merged then. {"1":{"value":200}} adds 200 to resource "1" now, when the winner's
                // troops are back.
                if (idText(at(m, "winner")) == me && at(m, "stoleResources").is_object())
                    for (const auto& [resource, stolen] : m["stoleResources"].items())
                        changeResource(user, resource, number(at(stolen, "value"), 0));
                // Resources still on the march return at `valueWithTax`, the amount taken at the
                // start, so the owner gets the tax back too. With `sendResourcesFlag` set nothing
                // returns.
                if (at(m, "sendResources").is_object() &&
                    isSet(at(user.fields, "alliance", "inAllianceFlag")) &&
                    !isSet(at(m, "sendResourcesFlag")))
                    for (const auto& [resource, sent] : m["sendResources"].items())
                        changeResource(user, resource, number(at(sent, "valueWithTax"), 0));
                if (p.contains("units")) farm["units"] = p["units"];
                if (p.contains("expendFoodUnits")) farm["expendFoodUnits"] = p["expendFoodUnits"];
            }
            if (role == Role::target) {
                if (p.contains("oponentsUnits")) farm["units"] = p["oponentsUnits"];
                woundedUnitsChanged();
                c.deliver<AllianceHouseTopic>([](AllianceHouseTopic& house) { house.addHelpUnits(); });
            }
            // The flag is still there if no turn home has dealt with the result, so it is told
            // now. Otherwise the owner just hears that the march is over.
            if (isSet(at(m, "checkMarchResultFlag")))
                resultToast(m, role, false);
            else if (role == Role::owner)
                toast("myMarchEnd", "", 6);
            // `m` refers into this entry and is dead afterwards. Whatever needs the record has to
            // run above; below, only the copied `id` and `marchType` and the answer itself are
            // used.
            marches.erase(id);
            if (services().installed<ProcessPanel>())
                services().port<ProcessPanel>().removeProgress({{"typeOfProgress", ids::process::march}, {"id", id}});
            if (marchType == 9) {
                services().port<Tutorial>().mapCheckMarchEndResponse(p);
            } else {
                redrawMap([&](WorldMapTopic& view) { view.checkMarchEndResponse(p); });
            }
        }
    }
    // Runs for each answer, also for a march that is not stored, so that no speed-up list or
    // report stays open on an outdated state.
    closeScreensOf(c, id);
}

// {"77":{"marchId":"77","remainingTime":12,"userId":"5","retrieveMarchFlag":0}}
void accelerateMarchResponse(const AnswerContext& c, json& p) {
    if (!p.is_object()) throw std::runtime_error("accelerateMarchResponse expects a map of marches");
    for (auto& [key, r] : p.items()) {
        if (!r.is_object()) continue;
        UserClass& user = c.user();
        // The march's own id comes first; the key of the map stands in when the record has none.
        const std::string id = idText(r.value("marchId", json(key)));
        if (concerns(r, playerId())) {
            json& marches = marchesOf(user);
            // Start and arrival keep their stored values, so just the time left changes and the
            // row's full length stays as it was.
            if (marches.contains(id)) marches[id]["remainingTime"] = at(r, "remainingTime");
            if (services().installed<ProcessPanel>())
                services().port<ProcessPanel>().updateProgressBarValue(
                    {{"typeOfProgress", ids::process::march}, {"id", id}, {"value", at(r, "remainingTime")}});
        }
        // The bindings are captured by name because a plain reference capture of structured
        // bindings is not allowed before C++20. The view hears of strangers' marches too.
        redrawMap([&, &key = key, &r = r](WorldMapTopic& view) { view.marchAccelerated(key, r); });
    }
    if (L) L->loading(false);
}

// {"areaId":"20101","cells":{…},"mapMarches":{…}}
void updateAreaWithInfo(const AnswerContext&, json& p) {
    // Nothing is kept here: the view holds its own cache of areas, so without a shown map the
    // answer has no effect. The next handlers pass their records on in the same way.
    redrawMap([&](WorldMapTopic& view) { view.updateArea(p); });
}

// {"x":13,"y":14,"areaId":"102","k":1,"info":{…}}
void showCellInfo(const AnswerContext&, json& p) {
    redrawMap([&](WorldMapTopic& view) { view.showCellInfo(p); });
}

// [{"type":"a","x":5,"y":3,"objectType":2,"objectId":"1","objectLevel":3}]
void resourcePlaceChange(const AnswerContext&, json& p) {
    redrawMap([&](WorldMapTopic& view) { view.resourcePlaceChange(p); });
}

// [{"type":"a","x":7,"y":3,"objectType":3,"objectId":"2","objectLevel":1}]
void npcPlaceChange(const AnswerContext&, json& p) {
    redrawMap([&](WorldMapTopic& view) { view.npcPlaceChange(p); });
}

// [{"areaId":"102","x":13,"y":14,"shieldFlag":1}]
void updateCellObject(const AnswerContext&, json& p) {
    redrawMap([&](WorldMapTopic& view) {
        // Both shapes loop over the records themselves, since iterating a json object gives its
        // values and not its keys.
        if (!p.is_array() && !p.is_object()) throw std::runtime_error("updateCellObject expects records");
        for (const auto& record : p) view.updateCellObject(record);
    });
}

// [{"type":"a","x":1001,"y":1000,"areaId":"19901","userId":"5","objectType":1,…}]
// The player's own castle placed anew moves the record first, then every record redraws its cell.
void castlePlaceChange(const AnswerContext& c, json& p) {
    if (!p.is_array() && !p.is_object()) throw std::runtime_error("castlePlaceChange expects records");
    for (auto& record : p) {
        const world::CastlePlace place = world::castlePlaceOf(record);
        // The comparison is by number, with -2 for a player without a readable id. Castles of
        // others skip this and are just redrawn.
        if (place.placed && place.userId == number(json(c.user().userId), -2)) c.user().moveCastle(place.x, place.y);
        redrawMap([&](WorldMapTopic& view) { view.castlePlaceChange(record); });
    }
}

// {"id":"31","title":"Ivo","x":13,"y":14}
void addMapNotesResponse(const AnswerContext& c, json& p) { c.user().addMapNotes(p); }

// The areas' summary: the map asks for areas as it needs them and keeps none of it.
void updateMapAreasInfo(const AnswerContext&, json&) {}

// {"marchId":"91","userInfo":{"userHeroId":3,"userName":"Rok","userLevel":12}}
void getMarchScoutingInfoResponse(const AnswerContext&, json& p) {
    // Without the bottom menu there is nowhere to open the report, and the answer is dropped.
    if (bottomMenuManager) services().port<Navigation>().openUniqueMenu("marchScoutingMenu", p);
}

}  // namespace

// These names are the keys under which answers find their handlers, so they have to match the
// names the server uses. Renaming a C++ function is free; renaming a string cuts its answer off.
void registerMapAnswers(const AnswerContext& answers) {
    answers.add("updateAreaWithInfo", updateAreaWithInfo);
    answers.add("showCellInfo", showCellInfo);
    answers.add("resourcePlaceChange", resourcePlaceChange);
    answers.add("npcPlaceChange", npcPlaceChange);
    answers.add("updateCellObject", updateCellObject);
    answers.add("castlePlaceChange", castlePlaceChange);
    answers.add("addMapNotesResponse", addMapNotesResponse);
    answers.add("updateMapAreasInfo", updateMapAreasInfo);
    answers.add("createMarchResponse", createMarchResponse);
    answers.add("checkMarchEndResponse", checkMarchEndResponse);
    answers.add("accelerateMarchResponse", accelerateMarchResponse);
    answers.add("getMarchScoutingInfoResponse", getMarchScoutingInfoResponse);
}

}  // namespace client
