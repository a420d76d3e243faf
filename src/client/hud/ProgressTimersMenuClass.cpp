/*
 * Keeps a row for each running process, by type and id, and takes it from its start until the
 * server is asked about its end. The constructor rebuilds the rows from the player record, later
 * calls add, re-time or remove them, and updateValues() advances them tick by tick. A finished row
 * stops, askEnd() sends the check, and the row waits for removal or new times. progressCount
 * counts only rows that are not hidden, and it sets the panel's height.
 * updateProgressMenuInterface() sorts the rows and has the view redraw them.
 */
#include "client/hud/ProgressTimersMenuClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/ShopTopics.h"
#include "client/ports/Topics.h"
#include "client/hud/ProcessPanelView.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "engine/records/Records.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/shell/ProgressBarClass.h"
#include "client/uikit/ScreenClass.h"
#include "client/link/AnswerContext.h"
#include "client/ports/LocalNotifications.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/ports/WorldMap.h"
#include "engine/records/Bounded.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"

namespace client {

using engine::records::requireField;
using engine::records::requireNumber;

namespace {

using engine::records::idText;
using ids::idNumber;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

// A missing field, or a record that is no object, gives a shared null, so lookups can be nested
// without tests. The result refers into `record`, so it is valid only as long as that field is.
const json& optional(const json& record, const std::string& name) {
    static const json none;
    if (!record.is_object()) return none;
    auto found = record.find(name);
    return found == record.end() ? none : *found;
}

bool oneOf(const std::string& type, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (type == t) return true;
    return false;
}

// Constructions, researches, treatments and crafting may ask the alliance for help and end free.
bool offersHelpOrFree(const std::string& type) {
    return oneOf(type, {ids::process::construction, ids::process::research, ids::process::treatment,
                        ids::process::clothesCrafting});
}

bool isRally(const std::string& type) {
    return type == ids::process::allianceAttackRally || type == ids::process::allianceDefenceRally;
}

// Types whose slots the panel itself takes and gives back (marches and rallies are counted by
// whoever starts or ends them).
bool takesQueueSlot(const std::string& type) {
    // createProgress() and disposeRow() both ask this, so that a slot taken is the slot given
    // back. Own marches and rallies found at login take theirs in rebuildMarches() and
    // rebuildRallies().
    return !oneOf(type, {ids::process::march, ids::process::allianceAttackRally, ids::process::allianceDefenceRally, ids::process::bonusItem, ids::process::godsHelp});
}

// The span before the end in which finishing is free, in the seconds of the rows' values: a
// constant of 300 and a bonus of 60 make it 360. A missing source counts as 0.
double freeWindow() {
    static const std::string name = "freeAcceleratorTime";  // asked for every row and tick: made once
    const double constant = CONSTANT ? CONSTANT->serverNumber(name) : 0;
    const double bonus = USER ? number(engine::records::at(USER->fields, "bonuses", "freeAccelerator", "value")) : 0;
    return constant + bonus;
}

// The key of the research record whose userTypeId is the row's id; 0 when there is none.
json researchTypeId(const std::string& userTypeId) {
    // The fallbacks -1 and -2 differ, so a missing id on one side never equals a missing one on
    // the other.
    const json& researches = optional(playerRecord().fields, "researches");
    if (researches.is_object())
        for (const auto& [key, research] : researches.items())
            if (number(optional(research, "userTypeId"), -1) == number(json(userTypeId), -2)) return key;
    return 0;
}

// The rebuild steps pass the record's time left as `endTime`.
void notify(const char* type, const json& id, const json& endTime, const std::string& title) {
    services().port<LocalNotifications>().add({{"typeOfProgress", type}, {"id", id}, {"endTime", endTime}, {"title", title}});
}

std::string levelText(const json& level, const std::string& name) {
    return engine::records::numberText(number(level)) + translate("lv") + " " + name;
}

}  // namespace

std::shared_ptr<ProgressTimersMenuClass> ProgressTimersMenuClass::create() {
    return guard("ProgressTimersMenuClass:new", [&]() -> std::shared_ptr<ProgressTimersMenuClass> {
        if (!networkManager) throw std::runtime_error("there is no server link");
        return std::make_shared<ProgressTimersMenuClass>(*networkManager, DATA);
    });
}

ProgressTimersMenuClass::ProgressTimersMenuClass(NetworkClass& link, const json& data)
    : link_(link), loop_(link.loop()) {
    // All types get their entry up front, even with no rows, so at(type) throws only for a type
    // outside the range.
    for (int type = ids::process::first; type <= ids::process::last; ++type) {
        progresses[std::to_string(type)];
        minorProgresses[std::to_string(type)];
    }
    // Must come before the view is made, because the view's constructor reads it.
    rowHeight = config_data._W * 0.078;
    // Without a stage, or when the view fails, view_ stays null and the rows run on without
    // pictures; that is why view_ is tested at its uses.
    if (platform().stage) view_ = guard("ProgressTimersMenuClass:createProgressMenuInterface", [&] {
        return std::make_shared<ProcessPanelView>(*this);
    });
    // While this is set, createProgress() and hideProgress() do not redraw, so a rebuild of many
    // rows costs the one update below.
    constructFlag = true;
    guard("ProgressTimersMenuClass:__construct", [&] { rebuild(data); });
    updateProgressMenuInterface();
    constructFlag = false;
    // The first call also starts the 5-second cycle of descriptions.
    changeDescriptionsOnProgresses();
}

ProgressTimersMenuClass::~ProgressTimersMenuClass() {
    life_.end();
    if (view_) view_->remove();
}

// The life token ends first, so timers bound to it no longer reach this object. The rows are
// emptied but their types stay, so a late call still finds its type and merely no row. They are
// cleared without disposeRow(), which leaves the queue counts of the player record as they are.
void ProgressTimersMenuClass::remove() {
    life_.end();
    if (view_) view_->remove();
    view_.reset();
    descriptionTimer_.reset();
    for (auto& [type, rows] : progresses) rows.clear();
    for (auto& [type, mirrors] : minorProgresses) mirrors.clear();
    progressCount = 0;
    shown = false;
}

// An unknown type gives null here, while findRow() throws for it. The pointer holds until that row
// is erased; adding other rows does not move it.
const ProgressTimersMenuClass::Row* ProgressTimersMenuClass::row(const std::string& type, const std::string& id) const {
    auto rows = progresses.find(type);
    if (rows == progresses.end()) return nullptr;
    auto found = rows->second.find(id);
    return found == rows->second.end() ? nullptr : &found->second;
}

std::optional<ProcessRow> ProgressTimersMenuClass::progressRow(const std::string& type, const std::string& id) {
    const Row* found = row(type, id);
    if (!found) return std::nullopt;
    // Copies only the ProcessRow part, so the caller gets a snapshot that outlives the row and
    // does not follow it.
    return static_cast<const ProcessRow&>(*found);
}

// With a maxValue of 1000 and a window of 300, a row is free from 700 on. A process no longer than
// the window is free from its start.
bool ProgressTimersMenuClass::withinFreeWindow(const Row& row) const {
    return offersHelpOrFree(row.typeOfProgress) && row.currentValue + freeWindow() >= row.maxValue;
}

void ProgressTimersMenuClass::createProgress(const json& given) {
    guard("ProgressTimersMenuClass:createProgress", [&] {
        // Both keys are required: without them the call ends in the guard before a slot is taken
        // or a row changed.
        const std::string type = idText(requireField(given, "typeOfProgress"));
        const std::string id = idText(requireField(given, "id"));
        auto rows = progresses.find(type);
        if (rows == progresses.end()) throw std::runtime_error("no process type " + engine::records::quoted(type));
        // A second row for one key would orphan the first and leak its queue slot.
        if (rows->second.count(id)) disposeRow(type, id);
        // Runs after a replaced row has given its slot back, so a replacement leaves the count
        // unchanged. Here -1 takes a slot and disposeRow() returns it with 1.
        if (takesQueueSlot(type)) playerRecord().updateQueuesRange(type, -1);

        Row row;
        row.typeOfProgress = type;
        row.id = id;
        row.maxValue = number(optional(given, "maxValue"));
        row.currentValue = number(optional(given, "currentValue"));
        row.mainDesc = given.contains("mainDesc") ? idText(given["mainDesc"]) : "Description";
        row.secondDesc = given.contains("secondDesc") ? idText(given["secondDesc"]) : "999 some desc some desc some desc";
        row.shownDesc = descId;
        // A place after the last shown row; updateProgressMenuInterface() then sets the sorted
        // one.
        row.y = (CONSTANT ? CONSTANT->firstProgressY : 0) + progressCount * rowHeight;
        ++progressCount;

        // Decided before help is considered, since a row that can end free does not ask the
        // alliance.
        row.free = withinFreeWindow(row);
        const json& alliance = optional(playerRecord().fields, "alliance");
        // Help is offered only to a member of an alliance, for a type that allows it, and only
        // while the alliance's `process` table has no entry for this row.
        if (!row.free && isSet(optional(alliance, "inAllianceFlag")) && offersHelpOrFree(type) &&
            !isSet(engine::records::at(alliance, "process", type, id))) {
            row.help = true;
            row.shown = Button::help;
        }
        // Rallies get no speed-up button. Where help is offered it keeps the visible place, and
        // the speed-up stays behind it until showAcceleratorInsteadOfHelp().
        if (!isRally(type)) {
            row.accelerator = true;
            if (!row.help) row.shown = row.free ? Button::free : Button::accelerator;
        }
        if (type == ids::process::march) row.gotoMap = true;
        // Needs maxValue and currentValue, so it follows both.
        timeRow(row);
        // A war row leaves allianceWarCount alone: the alliance's war answers count the blocks.
        Row& kept = rows->second[id] = row;
        if (type == ids::process::march) {
            const json& march = engine::records::at(playerRecord().fields, "marches", id);
            // The march of another player shows the info button, and its row is hidden once it is
            // returning. hideProgress() looks the row up in the map, which is why this runs after
            // the row is stored.
            if (idText(optional(march, "userId")) != idText(playerRecord().userId)) {
                kept.info = true;
                kept.shown = Button::info;
                if (isSet(optional(march, "retrieveMarchFlag"))) hideProgress({{"typeOfProgress", type}, {"id", id}});
            } else if (isSet(optional(march, "marchGatherResourceFlag"))) {
                kept.shown = Button::gotoMap;
            }
            // Gathering wins over the info button, but not over hiding, because a hidden row must
            // keep Button::none.
            if (isSet(optional(march, "marchGatherResourceFlag")) && !kept.hidden) kept.shown = Button::gotoMap;
        }
        // These rows run and end like the others but are never shown. hideProgress() takes back
        // the count added above.
        if (oneOf(type, {ids::process::bonusItem, ids::process::godsHelp, ids::process::ritualsRenewal, ids::process::execution})) hideProgress({{"typeOfProgress", type}, {"id", id}});
        if (!constructFlag) updateProgressMenuInterface();
    });
}

void ProgressTimersMenuClass::hideProgress(const json& options) {
    guard("ProgressTimersMenuClass:hideProgress", [&] {
        auto& rows = progresses.at(idText(requireField(options, "typeOfProgress")));
        auto found = rows.find(idText(requireField(options, "id")));
        // A second call must not lower progressCount again for the same row.
        if (found == rows.end() || found->second.hidden) return;
        found->second.hidden = true;
        found->second.shown = Button::none;
        --progressCount;
        // Only redraws; the order and the panel's height wait for the next
        // updateProgressMenuInterface().
        if (view_ && !constructFlag) view_->draw();
    });
}

// Throws for an unknown type or a missing key, so it has to be called inside a guard. An unknown
// id gives null.
ProgressTimersMenuClass::Row* ProgressTimersMenuClass::findRow(const json& options) {
    auto& rows = progresses.at(idText(requireField(options, "typeOfProgress")));
    auto found = rows.find(idText(requireField(options, "id")));
    return found == rows.end() ? nullptr : &found->second;
}

void ProgressTimersMenuClass::redraw() {
    if (view_ && !constructFlag) view_->draw();
}

void ProgressTimersMenuClass::showAcceleratorInsteadOfHelp(const json& options) {
    guard("ProgressTimersMenuClass:processAllianceHelp", [&] {
        Row* row = findRow(options);
        if (!row || !row->help) return;
        // The offer is withdrawn even from a row showing another button; the visible one changes
        // only if it was help.
        row->help = false;
        if (!row->hidden && row->shown == Button::help)
            row->shown = row->free ? Button::free : row->accelerator ? Button::accelerator : Button::none;
        redraw();
    });
}

// Changes the march's button only if the row has the wanted one; otherwise the present button
// stays. A hidden row is left alone.
void ProgressTimersMenuClass::switchMarchButton(const std::string& marchId, bool goTo) {
    guard("ProgressTimersMenuClass:goto", [&] {
        Row* row = findRow({{"typeOfProgress", ids::process::march}, {"id", marchId}});
        if (!row || row->hidden) return;
        if (goTo && row->gotoMap)
            row->shown = Button::gotoMap;
        else if (!goTo && row->accelerator)
            row->shown = row->free ? Button::free : Button::accelerator;
        redraw();
    });
}

void ProgressTimersMenuClass::changeDescription(const json& options) {
    guard("ProgressTimersMenuClass:changeDescription", [&] {
        Row* row = findRow(options);
        if (!row) return;
        // An absent text becomes empty rather than staying as it was, so callers pass both.
        row->mainDesc = options.contains("mainDesc") ? idText(options["mainDesc"]) : "";
        row->secondDesc = options.contains("secondDesc") ? idText(options["secondDesc"]) : "";
        if (view_) view_->changeDescription(row->typeOfProgress, row->id);
    });
}

// Removes the row, its pictures, its queue slot and its count, but does not sort or redraw, which
// is left to the caller. `type` and `id` must not refer into the row, since they are used after it
// is erased.
void ProgressTimersMenuClass::disposeRow(const std::string& type, const std::string& id) {
    auto& rows = progresses.at(type);
    auto found = rows.find(id);
    if (found == rows.end()) return;
    // Read before the erase; a hidden row had already left progressCount.
    const bool hidden = found->second.hidden;
    rows.erase(found);
    if (view_) view_->dropRow(type, id);
    if (takesQueueSlot(type)) playerRecord().updateQueuesRange(type, 1);
    if (!hidden) --progressCount;
}

void ProgressTimersMenuClass::removeProgress(const json& options) {
    guard("ProgressTimersMenuClass:removeProgress", [&] {
        const std::string type = idText(requireField(options, "typeOfProgress"));
        const std::string id = idText(requireField(options, "id"));
        // Removing a row twice does nothing the second time, so no slot is given back twice.
        if (!progresses.at(type).count(id)) return;
        disposeRow(type, id);
        updateProgressMenuInterface();
    });
}

// `value` is the time left, not the time run: with a maxValue of 600, a value of 150 sets
// currentValue to 450. An absent maxValue keeps the old length, and an absent value counts as 0,
// which ends the row at the next tick.
void ProgressTimersMenuClass::updateProgressBarValue(const json& options) {
    guard("ProgressTimersMenuClass:updateProgressBarValue", [&] {
        const std::string type = idText(requireField(options, "typeOfProgress"));
        const std::string id = idText(requireField(options, "id"));
        const double value = number(optional(options, "value"));
        const json& maxValue = optional(options, "maxValue");
        auto& rows = progresses.at(type);
        if (auto found = rows.find(id); found != rows.end()) {
            if (!maxValue.is_null()) found->second.maxValue = number(maxValue);
            found->second.currentValue = found->second.maxValue - value;
            // The new times start a stopped row again, with a full set of end checks and no
            // speed-up pending.
            found->second.inProgress = true;
            found->second.checksSent = 0;
            found->second.speedUpUntilMs = 0;
            timeRow(found->second);
        }
        // The same times go to the bars that other views registered for this process.
        if (auto mirrors = minorProgresses.at(type).find(id); mirrors != minorProgresses.at(type).end()) {
            for (auto& [key, bar] : mirrors->second.bars) {
                if (!maxValue.is_null()) bar->maxValue = number(maxValue);
                bar->currentValue = bar->maxValue - value;
                bar->inProgress = true;
            }
        }
        // The time left decides the order, so the rows are sorted again.
        updateProgressMenuInterface();
    });
}

// A speed-up list that is open for this very process learns of the change at once, without being
// reopened. A hidden row turns free without getting a visible button.
void ProgressTimersMenuClass::showFree(Row& row) {
    row.free = true;
    if (!row.hidden) row.shown = Button::free;
    ScreenClass* shown = services().port<Navigation>().shownUniqueMenu();
    if (auto* list = offered<SpeedUpListTopic>(shown))
        if (shown->showFlag && list->showsProcess(number(json(row.typeOfProgress)), number(json(row.id))))
            list->enableFreeAccelerator();
}

// Marks a speed-up as under way. False means the row is unknown, has stopped or is already held,
// and then the caller must send nothing; this keeps it to one request at a time for a row.
bool ProgressTimersMenuClass::holdForSpeedUp(const std::string& type, const std::string& id, int64_t timeoutMs) {
    return guard("ProgressTimersMenuClass:holdForSpeedUp", [&] {
        auto& rows = progresses.at(type);
        auto found = rows.find(id);
        if (found == rows.end() || !found->second.inProgress || found->second.speedUpUntilMs != 0) return false;
        // At least 1 ms ahead, also for a timeout of 0 or less.
        found->second.speedUpUntilMs = loop_.now() + std::max<int64_t>(timeoutMs, 1);
        return true;
    });
}

// Sets the row's end on the loop's clock, so it must follow each change of maxValue or
// currentValue. Rounding up keeps a row from ending early: 12.3456 s left become 12346 ms. The
// bounds are applied before the conversion, because a double too large for the integer would be
// undefined.
void ProgressTimersMenuClass::timeRow(Row& row) {
    const double millisecondsLeft = engine::records::clampedSeconds(row.timeLeft()) * 1000;
    row.endsAtMs = loop_.now() + engine::records::clampedInteger<int64_t>(std::ceil(millisecondsLeft));
}

void ProgressTimersMenuClass::askEnd(Row& row) {
    // Counted and timed before the payload is built. If a record it needs is missing, that throws,
    // and the row is still tried again at the usual pace and not on every tick.
    ++row.checksSent;
    row.checkedAtMs = loop_.now();
    // The answer to the previous check no longer matters, and its watch is let go before the new
    // one starts.
    if (row.checkSerial != 0) link_.forgetAnswer(row.checkSerial);
    row.checkSerial = link_.send({{"route", "checkProgress"}, {"p", checkProgressPayload(row)}});
    link_.watchAnswer(row.checkSerial);
}

bool ProgressTimersMenuClass::checkAgainDue(const Row& row) const {
    // A row that has never asked is not due here, and after kMostChecks it stops asking.
    if (row.checksSent <= 0 || row.checksSent >= kMostChecks) return false;
    // The wait runs from the answer if there is one, otherwise from the latest time an answer was
    // expected. A check sent at 1000 and answered at 1400 is due again at 1400 +
    // kCheckAgainAfterMs; unanswered, at 1000 + kCheckAnswerMs + kCheckAgainAfterMs.
    int64_t from = row.checkedAtMs + kCheckAnswerMs;
    if (row.checkSerial != 0 && link_.watchesAnswer(row.checkSerial)) {
        if (const auto answered = link_.answeredAt(row.checkSerial)) from = *answered;
    } else {
        from = row.checkedAtMs;  // sent before the link could tell, or its entry was let go
    }
    return loop_.now() - from >= kCheckAgainAfterMs;
}

json ProgressTimersMenuClass::checkProgressPayload(const Row& row) const {
    const std::string& type = row.typeOfProgress;
    // The types are numbers kept as text, which lets them be map keys here and cases of the switch
    // below.
    const int t = std::stoi(type);
    // On the wire the rituals and their renewal are numbers, the others text.
    json p = {{"typeOfProgress", t >= idNumber(ids::process::dailyRitual) ? json(t) : json(type)}};
    json& fields = playerRecord().fields;
    switch (t) {
        case idNumber(ids::process::construction):
            // The id is taken from the player's record, not from the row, so a building that is
            // gone throws and nothing is sent.
            p["userBuildingId"] = requireField(requireField(requireField(requireField(fields, "farm"), "buildings"), row.id), "userBuildingId");
            break;
        case idNumber(ids::process::unitsTraining):
        case idNumber(ids::process::trapsTraining):
            p["userUnitId"] = requireField(requireField(requireField(requireField(fields, "farm"), "units"), row.id), "userUnitId");
            break;
        case idNumber(ids::process::march): {
            const json& march = requireField(requireField(fields, "marches"), row.id);
            // Gathering is tested first, then the way: a march on its way out asks for its result,
            // a returning one for its end.
            p["func"] = isSet(optional(march, "marchGatherResourceFlag")) ? "checkMarchResourceResult"
                        : !isSet(optional(march, "retrieveMarchFlag"))    ? "checkMarchResult"
                                                                          : "checkMarchEnd";
            p["marchId"] = requireField(march, "marchId");
            break;
        }
        // The row is keyed by userTypeId, while the server is sent the key of the research record.
        case idNumber(ids::process::research): p["typeId"] = researchTypeId(row.id); break;
        case idNumber(ids::process::treatment): p["treatId"] = row.id; break;
        case idNumber(ids::process::clothesCrafting): p["clothId"] = row.id; break;
        case idNumber(ids::process::allianceAttackRally):
        case idNumber(ids::process::allianceDefenceRally):
            p["func"] = "checkEndOfWarRecruitment";
            p["warId"] = row.id;
            break;
        case idNumber(ids::process::bonusItem):
            p["func"] = "checkEndOfBonus";
            p["bonusId"] = row.id;
            break;
        case idNumber(ids::process::godsHelp): p["godsHelpLevel"] = row.id; break;
        case idNumber(ids::process::dailyRitual):
        case idNumber(ids::process::allianceRitual): p["questId"] = row.id; break;
        // The remaining types are identified by typeOfProgress alone.
        default: break;
    }
    return p;
}

// One tick: advances the rows, turns them free, asks about the finished ones, then advances the
// mirror bars. The rows count from their own end time, while `elapsed` serves the march records
// and the mirrors.
void ProgressTimersMenuClass::updateValues() {
    guard("ProgressTimersMenuClass:updateValues", [&] {
        const double elapsed = static_cast<double>(playerRecord().globalTimerCorrectiveValue);
        bool buttonsChanged = false;  // a row turned to its free button
        // The list's room is kept from tick to tick (taken, so a nested update gets its own).
        auto keys = std::move(rowKeys_);
        keys.clear();
        // The keys are copied because the loop can remove rows; each one is looked up again below
        // and skipped if it has gone.
        for (const auto& [type, rows] : progresses)
            for (const auto& [id, row] : rows) keys.emplace_back(type, id);
        for (const auto& key : keys) {
            const std::string& type = key.first;
            const std::string& id = key.second;
            // One row's missing record must not stop the others.
            guard("ProgressTimersMenuClass:updateValues", [&] {
                auto found = progresses[type].find(id);
                if (found == progresses[type].end()) return;
                Row& row = found->second;
                if (!row.inProgress) {
                    // Stopped at its end and still here: the check was refused or failed.
                    if (checkAgainDue(row)) askEnd(row);
                    return;
                }
                // Counted from the row's own end, to the millisecond: never past what has elapsed.
                row.currentValue = std::max(row.currentValue, row.maxValue - (row.endsAtMs - loop_.now()) / 1000.0);
                // A speed-up that got no answer in time is given up: the row may be sped up again.
                if (row.speedUpUntilMs != 0 && loop_.now() >= row.speedUpUntilMs) row.speedUpUntilMs = 0;
                // The march's record counts down together with its row.
                if (type == ids::process::march) {
                    json& marches = playerRecord().fields["marches"];
                    if (marches.is_object() && marches.contains(id) && marches[id].is_object())
                        marches[id]["remainingTime"] = number(optional(marches[id], "remainingTime")) - elapsed;
                }
                // Only the change to free is acted on, so the open menu is told once and a full
                // redraw is not repeated every tick.
                if (!row.free && withinFreeWindow(row)) {
                    showFree(row);
                    buttonsChanged = true;
                }
                if (row.currentValue < row.maxValue) return;
                // The speed-up's answer ends or re-times the row; its end is asked for only without one.
                if (row.speedUpUntilMs != 0) {
                    // Held at its full length until the answer comes or the hold runs out; after
                    // that the end is asked for in the usual way.
                    row.currentValue = row.maxValue;
                    return;
                }
                // Stopped before asking, so the next tick takes the checkAgainDue() path and does
                // not send at once again.
                row.inProgress = false;
                // Executions end here on their own, without a check by the server.
                if (type == ids::process::execution) {
                    removeProgress({{"typeOfProgress", type}, {"id", id}});
                    return;
                }
                askEnd(row);
            });
        }
        for (auto& [type, ofType] : minorProgresses) {
            std::vector<std::pair<std::string, std::string>> gone;
            for (auto& [id, mirrors] : ofType) {
                for (auto& [key, bar] : mirrors.bars) {
                    // The screen that owned this bar has removed it. The key is noted and dropped
                    // after the loop, because removal changes the maps being walked.
                    if (!bar || !bar->interface.group.alive()) {
                        gone.emplace_back(id, key);
                        continue;
                    }
                    if (!bar->inProgress) continue;
                    // Mirrors have no end time of their own and add up the ticks; at their end
                    // they only stop, since asking the server is left to the row.
                    bar->currentValue += elapsed;
                    if (bar->currentValue >= bar->maxValue) bar->inProgress = false;
                }
            }
            for (const auto& [id, key] : gone) removeFromMinorProgresses(type, id, key);
        }
        rowKeys_ = std::move(keys);
        // A full draw is needed only when a button changed; otherwise the numbers are enough.
        if (view_) buttonsChanged ? view_->draw() : view_->drawValues();
    });
}

// Registers another view's bar to run along with a process and returns the key needed to remove
// it; no bar gives an empty key.
std::string ProgressTimersMenuClass::addToMinorProgresses(const std::string& type, const std::string& id,
                                                          const std::shared_ptr<ProgressBarClass>& progress) {
    return guard("ProgressTimersMenuClass:addToMinorProgresses", [&]() -> std::string {
        if (!progress) return {};
        MinorProgresses& mirrors = minorProgresses.at(type)[id];
        // The counter is not lowered on removal, so keys are not reused while the entry lasts:
        // after \"1\" and \"2\", removing \"1\" makes the next one \"3\".
        ++mirrors.count;
        const std::string key = std::to_string(mirrors.count);
        mirrors.bars[key] = progress;
        return key;
    });
}

void ProgressTimersMenuClass::removeFromMinorProgresses(const std::string& type, const std::string& id,
                                                        const std::string& key) {
    guard("ProgressTimersMenuClass:removeFromMinorProgresses", [&] {
        auto& ofType = minorProgresses.at(type);
        auto mirrors = ofType.find(id);
        if (mirrors == ofType.end()) return;
        mirrors->second.bars.erase(key);
        // The last bar takes the entry with it, so ids of finished processes do not pile up.
        if (mirrors->second.bars.empty()) ofType.erase(mirrors);
    });
}

void ProgressTimersMenuClass::accelerateFree(const json& options) {
    guard("ProgressTimersMenuClass:accelerateFree", [&] {
        const std::string type = idText(requireField(options, "typeOfProgress"));
        const std::string id = idText(requireField(options, "id"));
        auto& rows = progresses.at(type);
        auto found = rows.find(id);
        // The hold comes before sending, so a second tap finds the row held and sends nothing.
        if (found == rows.end() || !holdForSpeedUp(type, id, kSpeedUpAnswerMs)) return;
        // The button that asked goes with the answer, so no touch may stay bound to it.
        if (platform().stage) stage().input().releaseAllFocus();
        // The type goes out as a number here. The id field below depends on the type, covering the
        // four types that can end free.
        json p = {{"acceleratorId", 0}, {"typeOfProgress", std::stoi(type)}};
        if (type == ids::process::construction)
            p["userBuildingId"] =
                requireField(requireField(requireField(requireField(playerRecord().fields, "farm"), "buildings"), id), "userBuildingId");
        else if (type == ids::process::research)
            p["typeId"] = researchTypeId(id);
        else if (type == ids::process::treatment)
            p["treatId"] = id;
        else if (type == ids::process::clothesCrafting)
            p["clothId"] = id;
        link_.send({{"route", "accelerate"}, {"p", p}});
    });
}

// Acts on the button the row shows now, not on the picture that was touched, so a press that meets
// a changed row does what the row currently offers. A row that is gone or hidden ignores it.
void ProgressTimersMenuClass::pressRowButton(const std::string& type, const std::string& id) {
    guard("ProgressTimersMenuClass:pressRowButton", [&] {
        const Row* found = row(type, id);
        if (!found || found->shown == Button::none) return;
        services().port<Sound>().playSound("buttonClick");
        const json& fields = playerRecord().fields;
        switch (found->shown) {
            case Button::help:
                link_.send({{"route", "allianceAskForHelpProcess"},
                            {"p", {{"processType", type}, {"processId", id},
                                   {"allianceId", engine::records::at(fields, "alliance", "allianceId")}}}});
                break;
            case Button::accelerator:
                services().port<Navigation>().openUniqueMenu("acceleratorsListMenu", speedUpListData(type, id, *found));
                break;
            case Button::free: accelerateFree({{"typeOfProgress", type}, {"id", id}}); break;
            case Button::info:
                link_.send({{"route", "getMarchScoutingInfo"},
                            {"p", {{"marchId", engine::records::at(fields, "marches", id, "marchId")}}}});
                break;
            case Button::gotoMap: {
                if (!CONSTANT) throw std::runtime_error("there are no constants");
                // The target cell is worked out before the view changes, so a failure there leaves
                // the player in the castle.
                const auto [cellX, cellY] =
                    CONSTANT->getCellCoordinatesById(engine::records::at(fields, "marches", id, "targetCellId"));
                // The map has to be open before it can be moved to the cell.
                services().port<Navigation>().toMapFromCastle();
                services().port<WorldMap>().goToCell(cellX, cellY);
                break;
            }
            case Button::none: break;
        }
    });
}

// The order and positions of the shown rows, the panel's height and whether it shows at all.
void ProgressTimersMenuClass::updateProgressMenuInterface() {
    guard("ProgressTimersMenuClass:updateProgressMenuInterface", [&] {
        // Pointers into the maps are fine here, since nothing is added or erased until the
        // function ends.
        std::vector<Row*> rows;
        for (auto& [type, ofType] : progresses)
            for (auto& [id, row] : ofType)
                if (!row.hidden) rows.push_back(&row);
        shown = !rows.empty();
        if (!shown) {
            // The view still has to draw, to drop old pictures and hide the panel.
            if (view_) view_->draw();
            return;
        }
        // The row that ends soonest comes first. Rows with equal time left keep the maps' order
        // and so do not swap places between updates.
        std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->timeLeft() < b->timeLeft(); });
        const double first = CONSTANT ? CONSTANT->firstProgressY : 0;
        for (size_t k = 0; k < rows.size(); ++k) rows[k]->y = first + static_cast<double>(k) * rowHeight;
        // A closed panel shows at most two rows: of five it shows 2 when closed and 5 when open,
        // and a single row shows as 1.
        rowsShown = close && progressCount > 2 ? 2 : progressCount;
        arrowAlpha = progressCount > 2 ? 1.0 : 0.1;
        // Once two or fewer rows are left the panel counts as closed, so a third row arriving
        // later does not open it unasked.
        if (progressCount <= 2) close = true;
        if (view_) view_->draw();
    });
}

void ProgressTimersMenuClass::showHideAnimation(bool flag) {
    guard("ProgressTimersMenuClass:showHideAnimation", [&] {
        if (view_) view_->fade(flag);
    });
}

void ProgressTimersMenuClass::showPanelOpaque() {
    guard("ProgressTimersMenuClass:showPanelOpaque", [&] {
        if (view_) view_->showOpaque();
    });
}

void ProgressTimersMenuClass::progressMenuOpenButtonListener() {
    guard("ProgressTimersMenuClass.progressMenuOpenButtonListener", [&] {
        // A tap during the move would start another from the unchanged flag and flip it twice.
        if (progressCount <= 2 || moving) return;
        moving = true;
        // `close` still holds the old state here, so a closed panel moves to all its rows and an
        // open one to two.
        if (view_) view_->moveStrip(close ? progressCount : 2);
        // Takes as long as the strip's move. The flag flips only afterwards, and without a view
        // just the same; the life token keeps the callback from running after remove().
        loop_.after(
            200,
            guarded("ProgressTimersMenuClass.progressMenuOpenTransitionListener",
                    [this] {
                        moving = false;
                        close = !close;
                        updateProgressMenuInterface();
                    }),
            life_.watch());
    });
}

// Sets one description number for all rows, so that their bars change together, then flips it for
// the next turn: 1, 2, 1. It calls itself again after 5 seconds, until the life token ends.
void ProgressTimersMenuClass::changeDescriptionsOnProgresses() {
    guard("ProgressTimersMenuClass:changeDescriptionsOnProgresses", [&] {
        for (auto& [type, rows] : progresses)
            for (auto& [id, row] : rows) row.shownDesc = descId;
        if (view_) view_->showDescription(descId);
        descId = descId == 1 ? 2 : 1;
        descriptionTimer_ = loop_.after(5000, [this] { changeDescriptionsOnProgresses(); }, life_.watch());
    });
}

// The rebuild at login walks the player record in this order, one step per kind of running work; a
// record the game data cannot name gets no row, the others still do.
void ProgressTimersMenuClass::rebuild(const json& data) {
    rebuildConstructions(data);
    rebuildUnits(data);
    rebuildMarches(data);
    rebuildResearches(data);
    rebuildClothes(data);
    rebuildRallies();
    rebuildBonuses(data);
    rebuildGodsHelp();
    rebuildRituals(data);
    rebuildRitualsRenewal();
    rebuildExecutions();
}

void ProgressTimersMenuClass::rebuildStep(const std::function<void()>& step) {
    guard("ProgressTimersMenuClass:__construct", step);
}

// A table that is absent or no object has no entries. Each entry runs in a guard of its own, so
// one that throws costs only its own row.
void ProgressTimersMenuClass::rebuildEach(const json& table, const std::function<void(const std::string&, const json&)>& step) {
    if (!table.is_object()) return;
    for (const auto& entry : table.items()) rebuildStep([&] { step(entry.key(), entry.value()); });
}

// A row the rebuild opens: `left` is the record's time left, so the row has run for maxValue - left.
void ProgressTimersMenuClass::openRow(const char* type, const json& id, const std::string& mainDesc,
                                      const std::string& secondDesc, double maxValue, const json& left) {
    // A length of 600 with 150 left gives a currentValue of 450.
    createProgress({{"typeOfProgress", type}, {"id", id}, {"mainDesc", mainDesc}, {"secondDesc", secondDesc},
                    {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
}

void ProgressTimersMenuClass::rebuildConstructions(const json& data) {
    rebuildEach(engine::records::at(playerRecord().fields, "farm", "buildings"), [&](const std::string&, const json& building) {
        if (!isSet(optional(building, "inBuildFlag"))) return;
        const json& info = requireField(requireField(data, "buildings"), idText(requireField(building, "buildingId")));
        // The record holds the level already reached, while the work is for the next: a building
        // at level 4 takes its time from level \"5\".
        const json next = number(requireField(building, "level")) + 1;
        const double maxValue = requireNumber(requireField(requireField(requireField(info, "levels"), idText(next)), "createTime"));
        // The required fields are read before openRow(), so an incomplete record throws before a
        // row exists.
        const json& left = requireField(building, "endBuiltClient");
        const json& id = requireField(building, "userBuildingId");
        openRow(ids::process::construction, id, translate("progressTypeMainDesc1"), levelText(next, gameName(info)), maxValue, left);
        notify(ids::process::construction, id, left, translate("lNBuildingBuildEndTitle", {gameName(info), next}));
    });
}

// Training batches (attack units, or the wall's defensive ones), and one row per treatment.
void ProgressTimersMenuClass::rebuildUnits(const json& data) {
    const json& units = engine::records::at(playerRecord().fields, "farm", "units");
    // Tells a unit under treatment from one in training: `enable` is -2 here and -1 for training,
    // and a treatment also needs an end time and an id.
    auto inTreatment = [](const json& unit) {
        return number(optional(unit, "enable")) == -2 && number(optional(unit, "endTime")) > 0 &&
               number(optional(unit, "treatId")) != 0;
    };
    std::map<std::string, double> treated;  // treatId -> units in that treatment
    // Several unit records can share one treatment, so their counts are summed before any row is
    // opened: 30 and 20 under one treatId show as 50.
    if (units.is_object())
        for (const auto& [key, unit] : units.items())
            if (inTreatment(unit)) treated[idText(unit["treatId"])] += number(optional(unit, "count"));
    rebuildEach(units, [&](const std::string&, const json& unit) {
        const double enable = number(optional(unit, "enable"));
        if (enable == -1) {
            const json& info = requireField(requireField(data, "units"), idText(requireField(unit, "unitId")));
            // Unit type 5 goes to the traps' queue, the others to the units'.
            const char* type = number(requireField(info, "type")) == 5 ? ids::process::trapsTraining : ids::process::unitsTraining;
            const json& level = requireField(requireField(info, "levels"), idText(optional(unit, "level").is_null() ? json(1) : unit["level"]));
            // createTime is for one unit, so 30 units of 20 s each take 600 s.
            const double maxValue = requireNumber(requireField(level, "createTime")) * requireNumber(requireField(unit, "count"));
            const json& left = requireField(unit, "remainingTime");
            const json& id = requireField(unit, "userUnitId");
            openRow(type, id, translate("progressTypeMainDesc2"),
                    engine::records::numberText(requireNumber(unit["count"])) + " (" + gameName(info) + ")", maxValue, left);
            notify(type, id, left, translate("lNCreateUnitsEndTitle", {gameName(info), unit["count"]}));
        } else if (inTreatment(unit)) {
            const std::string treatId = idText(unit["treatId"]);
            // The first record of a treatment opens its row. Opening it again for the next record
            // would replace the row and repeat the notification.
            if (row(ids::process::treatment, treatId)) return;
            const double count = treated[treatId];
            // Taken as it stands for the whole treatment, not multiplied by the count as in
            // training.
            const double maxValue = requireNumber(requireField(unit, "treatTime"));
            const json& left = requireField(unit, "remainingTime");
            openRow(ids::process::treatment, treatId, translate("progressTypeMainDesc5"),
                    engine::records::numberText(count) + " (" + translate("unitsCount") + ")", maxValue, left);
            notify(ids::process::treatment, unit["treatId"], left, translate("lNTreatUnitsEndTitle", {count}));
        }
    });
}

namespace {

// A march row's two descriptions, by march type; a returning march shows that it returns.
std::pair<std::string, std::string> marchDescriptions(const json& march, const json& data, bool own, const std::string& me,
                                                      const json& userId) {
    const double type = number(optional(march, "marchType"));
    std::string main, second;
    // A missing name falls back to the translated text, so the second line is not left blank.
    auto orText = [](const json& value, const std::string& key) { return value.is_null() ? translate(key) : idText(value); };
    if (type == 1 || type == 3 || type == 4 || type == 6 || type == 7) {
        const char* key = type == 3   ? "progressTypeMainDesc3.3"
                          : type == 4 ? "progressTypeMainDesc3.4"
                          : type == 6 ? "progressTypeMainDesc3.6"
                                      : "progressTypeMainDesc3.1";
        main = translate(key);
        // The player's own march of type 7 names the camp with its level, or repeats the general
        // text when the game data lacks it.
        if (own && type == 7) {
            const json& camp = engine::records::at(data, "mapNpc", idText(optional(march, "npcId")));
            second = camp.is_object() ? levelText(optional(march, "npcLevel"), gameName(camp)) : translate("progressTypeMainDesc3.1");
        } else {
            // An own march names its opponent, another player's march names its sender.
            second = orText(optional(march, own ? "oponentName" : "userName"), "progressTypeMainDesc3.1");
        }
    } else if (type == 2) {
        main = translate("progressTypeMainDesc3.2");
        const json& field = engine::records::at(data, "mapBuildingsResources", idText(optional(march, "resourcePlaceId")));
        second = field.is_object() ? levelText(optional(march, "resourcePlaceLevel"), gameName(field))
                                   : translate("progressTypeMainDesc3.2");
    } else if (type == 5) {
        // For type 5 the text depends on the player's side: with the army, or with the opponent,
        // either in its army or as its target. A player on neither side gets two empty texts.
        if (isSet(engine::records::at(march, "army", me))) {
            main = translate("progressTypeMainDesc3.5a");
            second = orText(optional(march, "oponentName"), "progressTypeMainDesc3.5a");
        } else if (isSet(engine::records::at(march, "oponentArmy", me)) ||
                   number(optional(march, "oponentId"), -1) == number(userId, -2)) {
            main = translate("progressTypeMainDesc3.5d");
            second = idText(optional(march, "userName"));
        }
    }
    // Comes last because returning replaces both texts, whatever the type.
    if (isSet(optional(march, "retrieveMarchFlag"))) main = second = translate("progressTypeMainDesc3Retrieve");
    return {main, second};
}

}  // namespace

// Marches: the alarm for an attack on the player, a row each, and the march queues of the own ones.
void ProgressTimersMenuClass::rebuildMarches(const json& data) {
    UserClass& user = playerRecord();
    const std::string me = idText(user.userId);
    rebuildEach(optional(user.fields, "marches"), [&](const std::string&, const json& march) {
        const double type = number(optional(march, "marchType"));
        const bool returning = isSet(optional(march, "retrieveMarchFlag"));
        // Only marches of types 1, 5 and 6 aimed at the player and still on their way raise the
        // alarm; one that is returning does not.
        if ((type == 1 || type == 5 || type == 6) && idText(optional(march, "oponentId")) == me && !returning)
            services().port<Sound>().startMarchAlarm();
        // The unequal fallbacks keep two missing ids from making a march the player's own.
        const bool own = number(optional(march, "userId"), -1) == number(user.userId, -2);
        const auto [main, second] = marchDescriptions(march, data, own, me, user.userId);
        // The full length of the trip, while the time left is read separately below.
        const double maxValue = number(optional(march, "arrivalTime")) - number(optional(march, "startTime"));
        const json& left = requireField(march, "remainingTime");
        openRow(ids::process::march, requireField(march, "marchId"), main, second, maxValue, left);
        if ((type == 1 || type == 2 || type == 7) && !returning)
            notify(ids::process::march, march["marchId"], left, translate("lNMarchEndTitle", {second}));
        // createProgress() takes no slot for marches, so it happens here, and only for the
        // player's own. Marches with returnHelpUnitsFlag take none, and targetType 5 takes an
        // attack rally slot as well.
        if (own && !isSet(optional(march, "returnHelpUnitsFlag"))) {
            user.updateQueuesRange(ids::queue::marches, -1);
            if (number(optional(march, "targetType")) == 5) user.updateQueuesRange(ids::queue::attackRallies, -1);
        }
    });
}

void ProgressTimersMenuClass::rebuildResearches(const json& data) {
    rebuildEach(optional(playerRecord().fields, "researches"), [&](const std::string&, const json& research) {
        if (!isSet(optional(research, "inBuildFlag"))) return;
        const json next = number(requireField(research, "level")) + 1;
        // The name comes from `researchesTypes` by type; the time comes from `researches` by
        // category, type and next level, so level 2 reads \"3\".
        const json& info = requireField(requireField(data, "researchesTypes"), idText(requireField(research, "typeId")));
        const json& level = requireField(requireField(requireField(requireField(data, "researches"), idText(requireField(research, "categoryId"))),
                                            idText(research["typeId"])),
                                    idText(next));
        const double maxValue = requireNumber(requireField(level, "createTime"));
        const json& left = requireField(research, "remainingTime");
        // The row is keyed by userTypeId but the notification by typeId; checkProgressPayload()
        // finds its way back through researchTypeId().
        openRow(ids::process::research, requireField(research, "userTypeId"), translate("progressTypeMainDesc4"),
                levelText(next, gameName(info)), maxValue, left);
        notify(ids::process::research, research["typeId"], left, translate("lNResearchEndTitle", {gameName(info), next}));
    });
}

void ProgressTimersMenuClass::rebuildClothes(const json& data) {
    rebuildEach(optional(playerRecord().fields, "clothes"), [&](const std::string&, const json& cloth) {
        if (!isSet(optional(cloth, "inBuildFlag"))) return;
        const json& info = requireField(requireField(requireField(data, "clothesInfo"), "clothes"), idText(requireField(cloth, "clothId")));
        // Looked up without requiring it, since it only names the quality in the notification. The
        // item itself is required, because the length comes from it.
        const json& quality = engine::records::at(data, "clothesInfo", "levelsTypes", idText(optional(cloth, "clothLevel")));
        const double maxValue = requireNumber(requireField(info, "createTime"));
        const json& left = requireField(cloth, "remainingTime");
        const std::string id = idText(requireField(cloth, "id"));
        openRow(ids::process::clothesCrafting, id, translate("progressTypeMainDesc6"),
                levelText(requireField(cloth, "clothLevel"), gameName(info)), maxValue, left);
        notify(ids::process::clothesCrafting, id, left, translate("lNClothEndTitle", {gameName(info), gameName(quality)}));
    });
}

// Alliance war rallies that still recruit; an attack the player created holds a march and a rally slot.
void ProgressTimersMenuClass::rebuildRallies() {
    UserClass& user = playerRecord();
    rebuildEach(engine::records::at(user.fields, "alliance", "war"), [&](const std::string&, const json& war) {
        // A war without a remainingTime counts as -1 and is skipped, while 0 still opens a row.
        // Past this test the field exists and can be read directly below.
        if (number(optional(war, "remainingTime"), -1) < 0) return;
        const bool defence = number(optional(war, "warType")) == 2;
        const json& target = optional(war, "targetInfo");
        std::string second = idText(optional(target, "login"));
        // The tag goes before the name: tag ABC and login Rex give [ABC]Rex.
        if (isSet(optional(target, "tag"))) second = "[" + idText(target["tag"]) + "]" + second;
        const double maxValue = number(optional(war, "endTime")) - number(optional(war, "startTime"));
        openRow(defence ? ids::process::allianceDefenceRally : ids::process::allianceAttackRally, idText(requireField(war, "id")),
                translate(defence ? "progressTypeMainDesc9" : "progressTypeMainDesc8"), second, maxValue, war["remainingTime"]);
        // Only an attack created by the player takes slots; rallies of other members are shown
        // without touching the queues.
        if (number(optional(war, "warType")) == 1 && number(optional(war, "creatorId"), -1) == number(user.userId, -2)) {
            user.updateQueuesRange(ids::queue::marches, -1);
            user.updateQueuesRange(ids::queue::attackRallies, -1);
        }
    });
}

void ProgressTimersMenuClass::rebuildBonuses(const json& data) {
    rebuildEach(optional(playerRecord().fields, "bonusesInProgress"), [&](const std::string& key, const json& bonus) {
        const double maxValue = number(optional(bonus, "endTime")) - number(optional(bonus, "bonusStartTime"));
        const json& left = requireField(bonus, "remainingTime");
        // The record's key serves as the row's id. The texts stay empty because rows of this type
        // are hidden.
        openRow(ids::process::bonusItem, key, "", "", maxValue, left);
        const json& item = engine::records::at(data, "bonusesItems", idText(optional(bonus, "giveBonusObjectId")));
        notify(ids::process::bonusItem, key, left, translate("lNBonusEndTitle", {gameName(item)}));
    });
}

void ProgressTimersMenuClass::rebuildGodsHelp() {
    const json& godsHelp = optional(playerRecord().fields, "godsHelp");
    // Tested outside the step, so having no help running is not treated as an error.
    if (!isSet(optional(godsHelp, "godsHelpFlag"))) return;
    rebuildStep([&] {
        const double maxValue = number(optional(godsHelp, "endTime")) - number(optional(godsHelp, "startTime"));
        const json& left = requireField(godsHelp, "remainingTime");
        openRow(ids::process::godsHelp, requireField(godsHelp, "godsHelpLevel"), "", "", maxValue, left);
        notify(ids::process::godsHelp, godsHelp["godsHelpLevel"], left, translate("lNGodsHelpEndTitle"));
    });
}

// Daily ("1") and alliance ("2") rituals; a ritual's length grows with its quality.
void ProgressTimersMenuClass::rebuildRituals(const json& data) {
    rebuildEach(optional(playerRecord().fields, "dailyAllianceQuests"), [&](const std::string&, const json& ritual) {
        if (!isSet(optional(ritual, "inBuildFlag"))) return;
        const std::string kind = idText(optional(ritual, "type"));
        if (kind != "1" && kind != "2") return;
        const json& quest = requireField(requireField(requireField(requireField(data, "dailyAllianceQuests"), "quests"), kind),
                                    idText(requireField(ritual, "questId")));
        const double start = requireNumber(requireField(quest, "startTime"));
        // Quality moves the length between the two times: a start of 600, a complete time of 3600
        // and a quality of 0.5 give 600 + 3000 * 0.5 = 2100. A fraction is rounded up to a whole
        // second.
        const double length =
            std::ceil(start + (requireNumber(requireField(quest, "completeTime")) - start) * requireNumber(requireField(ritual, "quality")));
        const char* type = kind == "1" ? ids::process::dailyRitual : ids::process::allianceRitual;
        const std::string id = idText(requireField(ritual, "id"));
        const json& left = requireField(ritual, "remainingTime");
        // The type's number is the end of the text key, so each ritual type has a description of
        // its own.
        openRow(type, id, translate(std::string("progressTypeMainDesc") + type), gameName(quest), length, left);
        notify(type, id, left, translate(kind == "1" ? "lNDailyQuestEndTitle" : "lNAllianceQuestEndTitle"));
    });
}

void ProgressTimersMenuClass::rebuildRitualsRenewal() {
    json& fields = playerRecord().fields;
    if (!fields.contains("dailyAllianceEndTime")) return;
    rebuildStep([&] {
        // Without CONSTANT the length is 0 and currentValue is minus the time left, so the
        // difference between them is still right.
        const double maxValue = CONSTANT ? CONSTANT->serverNumber("dailyAllianceEndTime") : 0;
        const json& left = requireField(fields, "dailyAllianceRemaningTime");
        // The id is the fixed 1, as there is only one renewal; another call replaces its row.
        createProgress({{"typeOfProgress", ids::process::ritualsRenewal}, {"id", 1}, {"maxValue", maxValue},
                        {"currentValue", maxValue - number(left)}});
        notify(ids::process::ritualsRenewal, 1, left, translate("lNDailyAllianceQuestEndTitle"));
    });
}

// The kings held in the player's prison (in the text order of their keys), then the player's own.
void ProgressTimersMenuClass::rebuildExecutions() {
    UserClass& user = playerRecord();
    rebuildEach(optional(user.fields, "prison"), [&](const std::string& key, const json& captive) {
        if (number(optional(captive, "status")) != 1) return;
        // The record gives only the time left, so that becomes the whole length and the row starts
        // from 0.
        createProgress({{"typeOfProgress", ids::process::execution}, {"id", key},
                        {"maxValue", requireField(captive, "remainingTime")}, {"currentValue", 0}});
    });
    const json& hero = optional(user.fields, "hero");
    if (number(optional(hero, "status")) == 1)
        rebuildStep([&] {
            // The player's own row takes the player's id in place of a prison key.
            createProgress({{"typeOfProgress", ids::process::execution}, {"id", idText(user.userId)},
                            {"maxValue", requireField(hero, "executionTime")}, {"currentValue", 0}});
        });
}

// Counts hidden and stopped rows too, as long as they have not been removed; an unknown type gives
// 0.
int ProgressTimersMenuClass::runningProcesses(const std::string& type) {
    const auto rows = progresses.find(type);
    return rows == progresses.end() ? 0 : static_cast<int>(rows->second.size());
}

}  // namespace client
