/*
 * Applies three server answers about crystals to the player's crystal table and then shows the
 * result. Each handler looks up or changes the record in the table that crystals() returns. The
 * wear answers then tell the castle's crystal topic and the castle building in the town, if there
 * is one; the exchange answer tells the item menu instead. The data comes first, so the views are
 * told of a state that already holds.
 */
#include <stdexcept>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/ports/Toasts.h"
#include "client/ports/TownTopics.h"
#include "client/shell/Guard.h"
#include "client/town/ConstructionAnswers.h"
#include "client/town/FarmClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

json& crystals(const AnswerContext& c) { return records::asMap(c.user().fields["crystals"]); }

// Null when no town stands, when it has been removed, or when place "1" was not made. Callers then
// skip the drawing, while the change to the player's table stays.
BuildingClass* townCastle() {
    auto farm = std::dynamic_pointer_cast<FarmClass>(farmManager);
    if (!farm || farm->isRemoved()) return nullptr;
    auto found = farm->buildings.find("1");
    return found != farm->buildings.end() && found->second ? found->second.get() : nullptr;
}

// {"crystalId":"501","slotId":"3"}: the record is worn in that slot.
void wearOnCrystalResponse(const AnswerContext& c, json& p) {
    const std::string key = records::idText(records::at(p, "crystalId"));
    json& table = crystals(c);
    if (!table.contains(key)) {
        // The choice is answered either way: the window does not stay open over a crystal not held.
        c.deliver<CastleCrystalsTopic>([](CastleCrystalsTopic& castle) { castle.closeCrystalSlotWindow(); });
        return;
    }
    // A reference into the player's table, so the two writes below change the stored crystal
    // itself. The payload's crystalId is the table key; the record's own crystalId, passed on
    // further down, is a separate field.
    json& record = table[key];
    record["wear"] = 1;
    record["slotId"] = records::at(p, "slotId");
    c.deliver<CastleCrystalsTopic>([&](CastleCrystalsTopic& castle) {
        castle.crystalWornOn({{"slotId", records::at(p, "slotId")},
                              {"crystalId", records::at(record, "crystalId")},
                              {"crystalLevel", records::at(record, "levelId")}});
    });
    if (auto* place = townCastle()) place->addCrystal({{"slotId", records::at(p, "slotId")}, {"levelId", records::at(record, "levelId")}});
}

// {"crystalId":"503","levelId":"2"} old records out, {"newCrystal":{...}} in; the crystals menu keeps the combined group.
void exchangeCrystalsResponse(const AnswerContext& c, json& p) {
    json& table = crystals(c);
    // The ids are the values of either a list or a map. With neither, nothing is erased, and an id
    // not in the table is passed over.
    const json& old = records::at(p, "oldCrystalsId");
    if (old.is_array() || old.is_object())
        for (const json& id : old) table.erase(records::idText(id));
    const json& added = records::at(p, "newCrystal");
    if (!added.is_object()) throw std::runtime_error("exchangeCrystalsResponse without newCrystal");
    table[records::idText(records::at(added, "id"))] = added;
    // The table is keyed by the new record's id, but this text joins its crystalId to the level
    // below it: crystalId 503 at level 2 gives "5031".
    json check = {{"checkCrystal", records::idText(records::at(added, "crystalId")) +
                                       records::numberText(records::number(records::at(added, "levelId")) - 1)}};
    c.deliver<UseItemTopic>([&](UseItemTopic& menu) { menu.useItemListner(check); });
}

// {"crystalId":"501","slotId":"3","deleteFlag":false}
void wearOffCrystalResponse(const AnswerContext& c, json& p) {
    guard("UserClass:wearOffCrystal", [&] {
        const std::string key = records::idText(records::at(p, "crystalId"));
        json& table = crystals(c);
        const bool destroyed = records::isSet(records::at(p, "deleteFlag"));
        if (destroyed) {
            table.erase(key);
        } else if (table.contains(key)) {
            table[key]["wear"] = 0;
            table[key]["slotId"] = 0;
        }
        // The False texts go with a crystal that is destroyed, the True texts with one that is
        // kept and merely taken off.
        const char* title = destroyed ? textKey("crystaWearOffFalseTitle") : textKey("crystaWearOffTrueTitle");
        const char* desc = destroyed ? textKey("crystaWearOffFalseDesc") : textKey("crystaWearOffTrueDesc");
        services().port<Toasts>().create(
            {{"title", translate(title)}, {"desc", translate(desc)}, {"icon", "images/notifications/icons/7.png"}});
        c.deliver<CastleCrystalsTopic>(
            [&](CastleCrystalsTopic& castle) { castle.crystalWornOff({{"slotId", records::at(p, "slotId")}}); });
        // The castle finds its crystal by slot, so this works even though the record may already
        // be erased.
        if (auto* place = townCastle()) place->removeCrystal(records::idText(records::at(p, "slotId")));
    });
}

}  // namespace

void registerCrystalAnswers(const AnswerContext& answers) {
    answers.add("wearOnCrystalResponse", wearOnCrystalResponse);
    answers.add("wearOffCrystalResponse", wearOffCrystalResponse);
    answers.add("exchangeCrystalsResponse", exchangeCrystalsResponse);
}

}  // namespace client
