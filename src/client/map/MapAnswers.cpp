#include "client/map/MapAnswers.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/AnswerTable.h"
#include "client/map/MapClass.h"
#include "client/map/MarchScoutingFullWindowPopupClass.h"
#include "client/player/RecordValues.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/ports/TroopsTopics.h"
#include "client/uikit/ScreenClass.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

namespace {

// Named ids of the queue bookkeeping and the process panel's march rows.
constexpr const char* marchProcess = "3";
constexpr const char* allianceRallyProcess = "8";
constexpr const char* silver = "5";

UserClass& player() {
    if (!USER || !USER->isPresent()) throw std::runtime_error("there is no player record");
    return *USER;
}

std::string playerId() { return idText(json(player().userId)); }

std::shared_ptr<MapClass> worldMap() {
    auto view = std::dynamic_pointer_cast<MapClass>(map);
    return view && !view->isRemoved() ? view : nullptr;
}

// The defender's units changed: the town's hospital hint and the open hospital follow.
void woundedUnitsChanged() {
    services().town->updateAnchorsForHospital();
    if (auto* hospital = offered<WoundedUnitsTopic>(services().navigation->shownMenu())) hospital->updateWoundedUnitsCount();
}

json& marchesOf(UserClass& user) {
    json& marches = user.fields["marches"];
    if (!marches.is_object()) marches = json::object();
    return marches;
}

bool hasMember(const json& m, const char* table, const std::string& id) {
    const json& members = m.value(table, json());
    return members.is_object() && members.contains(id);
}

enum class Role { none, owner, target, attacker, defender };

Role roleOf(const json& m, const std::string& me) {
    if (idText(m.value("userId", json())) == me) return Role::owner;
    if (idText(m.value("oponentId", json())) == me) return Role::target;
    if (hasMember(m, "army", me)) return Role::attacker;
    if (hasMember(m, "oponentArmy", me)) return Role::defender;
    return Role::none;
}

bool ownerByNumber(const json& m) { return number(m.value("userId", json()), -1) == number(json(player().userId), -2); }

std::string text(const json& m, const char* field) {
    const json& value = m.value(field, json());
    return value.is_string() ? value.get<std::string>() : idText(value);
}

std::string lang() { return T ? T->lang() : "ru"; }

std::string nameIn(const char* table, const json& id) {
    const json& entry = engine::records::at(DATA, table, idText(id));
    const json& name = engine::records::at(entry, lang() + "_name");
    return name.is_string() ? name.get<std::string>() : "";
}

double leg(const json& m) { return number(m.value("arrivalTime", json()), 0) - number(m.value("startTime", json()), 0); }

// A resource changed by `amount` without the cap of addResource; never below 0.
void changeResource(UserClass& user, const std::string& id, double amount) {
    json& value = fieldOf(fieldOf(fieldOf(user.fields, "resources"), id), "value");
    value = std::max(0.0, numberOf(value) + amount);
}

void toast(const std::string& title, const std::string& desc, int icon) {
    services().toasts->create({{"title", translate(title)},
                               {"desc", desc},
                               {"icon", "images/notifications/icons/" + std::to_string(icon) + ".png"}});
}

// The two descriptions of a march's row in the process panel.
std::pair<std::string, std::string> descriptions(const json& m, const std::string& me) {
    const int type = world::wholeInt(number(m.value("marchType", json()), 0));
    const bool owner = ownerByNumber(m);
    const std::string sideName = owner ? text(m, "oponentName") : text(m, "userName");
    switch (type) {
        case 1: return {"progressTypeMainDesc3.1", sideName};
        case 3: return {"progressTypeMainDesc3.3", sideName};
        case 4: return {"progressTypeMainDesc3.4", sideName};
        case 6: return {"progressTypeMainDesc3.6", sideName};
        case 7:
            return {"progressTypeMainDesc3.1", owner ? idText(m.value("npcLevel", json())) + translate("lv") + " " +
                                                           nameIn("mapNpc", m.value("npcId", json()))
                                                     : text(m, "userName")};
        case 2:
            return {"progressTypeMainDesc3.2", idText(m.value("resourcePlaceLevel", json())) + translate("lv") + " " +
                                                   nameIn("mapBuildingsResources", m.value("resourcePlaceId", json()))};
        case 5: {
            const json& army = m.value("army", json());
            if (army.is_object() && army.contains(me) && isSet(army[me])) return {"progressTypeMainDesc3.5a", text(m, "oponentName")};
            if (hasMember(m, "oponentArmy", me) || idText(m.value("oponentId", json())) == me)
                return {"progressTypeMainDesc3.5d", text(m, "userName")};
            return {"", ""};
        }
        default: return {"", ""};
    }
}

void createRow(const json& m, const std::string& mainDesc, const std::string& secondDesc) {
    const double total = leg(m);
    services().processPanel->createProgress({{"typeOfProgress", marchProcess},
                                             {"id", idText(m.value("marchId", json()))},
                                             {"maxValue", total},
                                             {"currentValue", total - number(m.value("remainingTime", json()), 0)},
                                             {"mainDesc", mainDesc.empty() ? "" : translate(mainDesc)},
                                             {"secondDesc", secondDesc}});
}

void startToast(const json& m, Role role) {
    const int target = world::wholeInt(number(m.value("targetType", json()), 0));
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
    const int type = world::wholeInt(number(m.value("marchType", json()), 0));
    const std::string winner = idText(m.value("winner", json()));
    auto result = [&](const std::string& side) { return translate(winner == side ? "reportsResult1" : "reportsResult0"); };
    const std::string me = playerId();
    const bool hasOponent = m.contains("oponentName") && !m["oponentName"].is_null();
    const std::string both = text(m, "userName") + " -> " + text(m, "oponentName");
    const std::string orEmpty = hasOponent ? both : "";
    switch (role) {
        case Role::owner:
            if (type == 7) {
                const json& npc = engine::records::at(DATA, "mapNpc", idText(m.value("npcId", json())));
                toast("myMarchResult",
                      npc.is_object() ? text(m, "userName") + " -> " + nameIn("mapNpc", m.value("npcId", json())) + ". " + result(me)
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
        case Role::attacker: toast("resultMyWar", both + ". " + result(idText(m.value("userId", json()))), 8); break;
        case Role::defender: toast("resultAllyForeignWar", both + ". " + result(idText(m.value("oponentId", json()))), 8); break;
        case Role::none: break;
    }
}

bool concerns(const json& r, const std::string& me) { return roleOf(r, me) != Role::none; }

// Ready units sent on a march leave their records; a record left without units goes.
void deductUnits(UserClass& user, const json& sendUnits) {
    json& units = fieldOf(fieldOf(user.fields, "farm"), "units");
    if (!units.is_object()) return;
    for (auto it = units.begin(); it != units.end();) {
        json& unit = *it;
        const std::string unitId = idText(unit.value("unitId", json()));
        if (number(unit.value("enable", json()), -1) == 0 && sendUnits.contains(unitId)) {
            const double left = number(unit.value("count", json()), 0) - number(sendUnits[unitId].value("count", json()), 0);
            if (left <= 0) {
                it = units.erase(it);
                continue;
            }
            unit["count"] = left;
        }
        ++it;
    }
}

void closeScreensOf(const std::string& marchId) {
    if (ScreenClass* list = services().navigation->shownUniqueMenu()) {
        if (auto* speedUps = offered<SpeedUpListTopic>(list); speedUps && speedUps->showsProcess(3, number(json(marchId), -1))) {
            services().navigation->closeUniqueMenu();
            return;
        }
        auto* report = dynamic_cast<MarchScoutingFullWindowPopupClass*>(list);
        if (report && report->showFlag && number(json(report->marchId), -1) == number(json(marchId), -2))
            services().navigation->closeUniqueMenu();
    }
}

void checkMarchEndResponse(json& p);

// [{"marchId":"77","marchType":2,"userId":"5",…}] or {"77": {…}}
void createMarchResponse(const AnswerTable& responses, json& p) {
    if (!p.is_array() && !p.is_object()) throw std::runtime_error("createMarchResponse expects marches");
    json records = p.is_object() && p.contains("marchId") ? json::array({p}) : p;
    for (auto& r : records) {
        if (!r.is_object()) continue;
        UserClass& user = player();
        const std::string me = playerId();
        const std::string id = idText(r.value("marchId", json()));
        if (id.empty()) throw std::runtime_error("a march without its id");
        json& marches = marchesOf(user);
        if (marches.contains(id)) {
            checkMarchEndResponse(r);
            continue;
        }
        const int marchType = world::wholeInt(number(r.value("marchType", json()), 0));
        const int targetType = world::wholeInt(number(r.value("targetType", json()), 0));
        if (concerns(r, me)) {
            marches[id] = r;
            json& m = marches[id];
            const Role role = roleOf(m, me);
            const bool returning = isSet(m.value("retrieveMarchFlag", json()));
            if ((marchType == 1 || marchType == 5 || marchType == 6) && idText(m.value("oponentId", json())) == me && !returning)
                services().sound->startMarchAlarm();
            if (m.contains("removeBonusItemId")) {
                user.stopBonusItemInProgress(idText(m["removeBonusItemId"]));
                m.erase("removeBonusItemId");
            }
            if (role == Role::owner) {
                if (isSet(m.value("openSlotFlag", json()))) {
                    json use = {{"itemData", {{"itemId", "13"}, {"itemType", "bonusesItems"}}},
                                {"result", {{"itemId", "13"}, {"warId", m.value("warId", json())}}}};
                    responses.call("useItem", use);
                }
                // Joining a war block leaves allianceWarCount alone: it counts the blocks, not the marches.
                const bool helpGoingBack = isSet(m.value("returnHelpUnitsFlag", json()));
                if (!helpGoingBack && targetType != 5 && targetType != 9) user.updateQueuesRange(marchProcess, -1);
                if (!helpGoingBack && m.value("sendUnits", json()).is_object()) deductUnits(user, m["sendUnits"]);
                if (m.value("sendResources", json()).is_object())
                    for (const auto& [resource, sent] : m["sendResources"].items())
                        changeResource(user, resource, -number(sent.value("valueWithTax", json()), 0));
                if (marchType == 6) {
                    const std::string level = idText(engine::records::at(user.fields, "researches", "1", "level"));
                    const json& cost = engine::records::at(DATA, "researches", "1", "1", level, "needResourcesToUse", silver);
                    user.addResource(silver, -number(cost, 0));
                }
            }
            if (isSet(m.value("returnHelpUnitsFlag", json())) && role == Role::target && m.value("sendUnits", json()).is_object()) {
                json& units = fieldOf(fieldOf(user.fields, "farm"), "units");
                for (const auto& [unit, entry] : m["sendUnits"].items())
                    if (units.is_object()) units.erase(idText(entry.value("userUnitsId", json())));
            }
            if (services().processPanel.installed()) {
                const auto [mainDesc, secondDesc] = descriptions(m, me);
                createRow(m, mainDesc, secondDesc);
                if ((marchType == 1 || marchType == 2 || marchType == 7) && !returning)
                    services().localNotifications->add({{"typeOfProgress", marchProcess},
                                                        {"id", id},
                                                        {"endTime", m.value("remainingTime", json())},
                                                        {"title", translate("lNMarchEndTitle", {secondDesc})}});
            }
            if (role == Role::owner && (targetType == 3 || targetType == 4) && bottomMenuManager) {
                services().navigation->closeMenu();
                services().navigation->toMapFromCastle();
            }
            startToast(m, role);
        }
        json* stored = marches.contains(id) ? &marches[id] : nullptr;
        if (number((stored ? *stored : r).value("marchType", json()), 0) == 9) {
            services().tutorial->mapCreateMarchResponse(stored ? *stored : r);
            services().tutorial->startNewPhase();
        } else if (auto view = worldMap()) {
            view->createMarchResponse(stored ? *stored : r);
        }
    }
    if (L) L->loading(false);
}

// {"marchId":"77","retrieveMarchFlag":1,"remainingTime":40,"stoleResources":{"1":{"value":200}}}
void checkMarchEndResponse(json& p) {
    const std::string id = idText(p.value("marchId", json()));
    UserClass& user = player();
    json& marches = marchesOf(user);
    if (marches.contains(id) && marches[id].is_object()) {
        json& m = marches[id];
        for (const auto& [field, value] : p.items()) m[field] = value;
        const std::string me = playerId();
        const Role role = roleOf(m, me);
        const int marchType = world::wholeInt(number(m.value("marchType", json()), 0));
        const bool remove = isSet(m.value("removeMarchFlag", json()));
        const bool gather = isSet(m.value("marchGatherResourceFlag", json()));
        json& farm = fieldOf(user.fields, "farm");
        if (isSet(m.value("retrieveMarchFlag", json())) && !remove && !gather) {
            if ((marchType == 1 || marchType == 2 || marchType == 7) && !isSet(m.value("returnHelpUnitsFlag", json())))
                services().localNotifications->add({{"typeOfProgress", marchProcess}, {"id", id}, {"endTime", 0}});
            m["retrieveMarchFlag"] = true;
            m.erase("marchGatherResourceFlag");
            if (p.contains("sendUnits")) m["sendUnits"] = p["sendUnits"];
            else m.erase("sendUnits");
            if (role == Role::owner) {
                if (p.contains("expendFoodUnits")) farm["expendFoodUnits"] = p["expendFoodUnits"];
                if (isSet(m.value("heroCapturedFlag", json())))
                    user.updateHeroInPrison({{"id", idText(m["heroCapturedFlag"])},
                                             {"captiveId", idText(m.value("oponentId", json()))},
                                             {"executionTime", m.value("remainingTime", json())},
                                             {"reward", 0},
                                             {"status", 0},
                                             {"name", m.value("oponentName", json())}});
            }
            if (role == Role::target) {
                if (p.value("stoleResources", json()).is_object())
                    for (const auto& [resource, stolen] : p["stoleResources"].items())
                        changeResource(user, resource, -number(stolen.value("value", json()), 0));
                if (p.value("armyStoleResources", json()).is_object())
                    for (const auto& [member, loot] : p["armyStoleResources"].items()) {
                        if (member == idText(m.value("userId", json())) || !loot.is_object()) continue;
                        for (const auto& [resource, stolen] : loot.items())
                            changeResource(user, resource, -number(stolen.value("value", json()), 0));
                    }
                if (p.contains("oponentsUnits")) farm["units"] = p["oponentsUnits"];
                if (p.contains("oponentsExpendFoodUnits")) farm["expendFoodUnits"] = p["oponentsExpendFoodUnits"];
                woundedUnitsChanged();
                if (m.value("sendResources", json()).is_object() &&
                    isSet(engine::records::at(user.fields, "alliance", "inAllianceFlag")))
                    for (const auto& [resource, sent] : m["sendResources"].items())
                        changeResource(user, resource, number(sent.value("value", json()), 0));
                if (isSet(m.value("heroCapturedFlag", json()))) {
                    const auto [captorX, captorY] =
                        world::cellCoordinates(world::whole(number(m.value("userCellId", json()), 0)));
                    user.updateHeroInfo({{"captorId", idText(m.value("userId", json()))},
                                         {"executionTime", m.value("remainingTime", json())},
                                         {"reward", 0},
                                         {"status", 0},
                                         {"captorName", m.value("userName", json())},
                                         {"captorX", captorX},
                                         {"captorY", captorY}});
                }
            }
            if (services().processPanel.installed()) {
                const std::string retrieve = "progressTypeMainDesc3Retrieve";
                createRow(m, retrieve, translate(retrieve));
            }
            if (marchType == 9) {
                services().tutorial->mapCheckMarchEndResponse(p);
                if (services().tutorial->phase() == 14) services().tutorial->setPhase(15);
                services().tutorial->startNewPhase();
            } else if (auto view = worldMap()) {
                view->checkMarchEndResponse(p);
            }
            if (!isSet(m.value("returnMarchFlag", json()))) resultToast(m, role, true);
            if ((role == Role::owner || role == Role::attacker) &&
                (marchType == 1 || marchType == 2 || marchType == 3 || marchType == 5))
                toast("myMarchReturn", "", 6);
            m.erase("checkMarchResultFlag");
        } else if (gather) {
            m["remainingTime"] = p.value("remainingTime", m.value("remainingTime", json()));
            m["startTime"] = p.value("startTime", m.value("startTime", json()));
            m["arrivalTime"] = p.value("arrivalTime", m.value("arrivalTime", json()));
            m["marchGatherResourceFlag"] = true;
            if (services().processPanel.installed()) {
                const auto [mainDesc, secondDesc] = descriptions(m, me);
                createRow(m, mainDesc, secondDesc);
            }
            if (auto view = worldMap()) view->hideMarch(p);
            toast("myResourceMarchGathering",
                  nameIn("mapBuildingsResources", m.value("resourcePlaceId", json())) + "(" +
                      idText(m.value("resourcePlaceLevel", json())) + ")",
                  5);
        } else if (remove) {
            if (role == Role::owner) {
                // A march gives back the march slot it took when it started: help going home and the
                // tutorial's march took none.
                const int targetType = world::wholeInt(number(m.value("targetType", json()), 0));
                if (!isSet(m.value("returnHelpUnitsFlag", json())) && marchType != 9 && targetType != 9) {
                    user.updateQueuesRange(marchProcess, 1);
                    if (marchType == 5) user.updateQueuesRange(allianceRallyProcess, 1);
                }
                if (idText(m.value("winner", json())) == me && m.value("stoleResources", json()).is_object())
                    for (const auto& [resource, stolen] : m["stoleResources"].items())
                        changeResource(user, resource, number(stolen.value("value", json()), 0));
                if (m.value("sendResources", json()).is_object() &&
                    isSet(engine::records::at(user.fields, "alliance", "inAllianceFlag")) &&
                    !isSet(m.value("sendResourcesFlag", json())))
                    for (const auto& [resource, sent] : m["sendResources"].items())
                        changeResource(user, resource, number(sent.value("valueWithTax", json()), 0));
                if (p.contains("units")) farm["units"] = p["units"];
                if (p.contains("expendFoodUnits")) farm["expendFoodUnits"] = p["expendFoodUnits"];
            }
            if (role == Role::target) {
                if (p.contains("oponentsUnits")) farm["units"] = p["oponentsUnits"];
                woundedUnitsChanged();
            }
            if (isSet(m.value("checkMarchResultFlag", json())))
                resultToast(m, role, false);
            else if (role == Role::owner)
                toast("myMarchEnd", "", 6);
            marches.erase(id);
            if (services().processPanel.installed())
                services().processPanel->removeProgress({{"typeOfProgress", marchProcess}, {"id", id}});
            if (marchType == 9) {
                services().tutorial->mapCheckMarchEndResponse(p);
            } else if (auto view = worldMap()) {
                view->checkMarchEndResponse(p);
            }
        }
    }
    closeScreensOf(id);
}

// {"77":{"marchId":"77","remainingTime":12,"userId":"5","retrieveMarchFlag":0}}
void accelerateMarchResponse(json& p) {
    if (!p.is_object()) throw std::runtime_error("accelerateMarchResponse expects a map of marches");
    for (auto& [key, r] : p.items()) {
        if (!r.is_object()) continue;
        UserClass& user = player();
        const std::string id = idText(r.value("marchId", json(key)));
        if (concerns(r, playerId())) {
            json& marches = marchesOf(user);
            if (marches.contains(id)) marches[id]["remainingTime"] = r.value("remainingTime", json());
            if (services().processPanel.installed())
                services().processPanel->updateProgressBarValue(
                    {{"typeOfProgress", marchProcess}, {"id", id}, {"value", r.value("remainingTime", json())}});
        }
        if (auto view = worldMap()) {
            auto drawn = view->marches.find(key);
            if (drawn == view->marches.end() || !drawn->second.army.sprite) continue;
            const MapClass::Army& army = drawn->second.army;
            const bool home = isSet(r.value("retrieveMarchFlag", json()));
            view->beginArmyMovement(key, number(r.value("remainingTime", json()), 0), home ? army.beginX : army.endX,
                                    home ? army.beginY : army.endY);
        }
    }
    if (L) L->loading(false);
}

}  // namespace

void registerMapAnswers(AnswerTable& responses) {
    // {"areaId":"20101","cells":{…},"mapMarches":{…}}
    responses.add("updateAreaWithInfo", [](json& p) {
        if (auto view = worldMap()) view->updateArea(p);
    });
    // {"x":13,"y":14,"areaId":"102","k":1,"info":{…}}
    responses.add("showCellInfo", [](json& p) {
        if (auto view = worldMap()) view->showCellInfo(p);
    });
    // [{"type":"a","x":5,"y":3,"objectType":2,"objectId":"1","objectLevel":3}]
    responses.add("resourcePlaceChange", [](json& p) {
        if (auto view = worldMap()) view->resourcePlaceChange(p);
    });
    responses.add("npcPlaceChange", [](json& p) {
        if (auto view = worldMap()) view->npcPlaceChange(p);
    });
    // [{"areaId":"102","x":13,"y":14,"shieldFlag":1}]
    responses.add("updateCellObject", [](json& p) {
        auto view = worldMap();
        if (!view) return;
        if (!p.is_array() && !p.is_object()) throw std::runtime_error("updateCellObject expects records");
        for (const auto& record : p) view->updateCellObject(record);
    });
    // [{"type":"a","x":1001,"y":1000,"areaId":"19901","userId":"5","objectType":1,…}]
    responses.add("castlePlaceChange", [](json& p) {
        if (!p.is_array() && !p.is_object()) throw std::runtime_error("castlePlaceChange expects records");
        for (auto& record : p) {
            if (idText(record.value("type", json())) == "a" && USER &&
                number(record.value("userId", json()), -1) == number(json(USER->userId), -2)) {
                json& castle = USER->fields["castle"];
                castle["X"] = number(record.value("x", json()), 0);
                castle["Y"] = number(record.value("y", json()), 0);
            }
            if (auto view = worldMap()) view->castlePlaceChange(record);
        }
    });
    // {"id":"31","title":"Ivo","x":13,"y":14}
    responses.add("addMapNotesResponse", [](json& p) {
        if (USER && USER->isPresent()) USER->addMapNotes(p);
    });
    responses.add("updateMapAreasInfo", [](json&) {});
    responses.add("createMarchResponse", [&responses](json& p) { createMarchResponse(responses, p); });
    responses.add("checkMarchEndResponse", [](json& p) { checkMarchEndResponse(p); });
    responses.add("accelerateMarchResponse", [](json& p) { accelerateMarchResponse(p); });
    // {"marchId":"91","userInfo":{"userHeroId":3,"userName":"Rok","userLevel":12}}
    responses.add("getMarchScoutingInfoResponse", [](json& p) {
        if (bottomMenuManager) services().navigation->openUniqueMenu("marchScoutingMenu", p);
    });
}

}  // namespace client
