#include "client/hud/ProgressTimersMenuClass.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/hud/ProcessPanelView.h"
#include "client/link/NetworkClass.h"
#include "client/player/RecordValues.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/ProgressBarClass.h"
#include "client/uikit/ScreenClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"

namespace client {

namespace {

using engine::records::idText;
using engine::records::isSet;
using engine::records::number;
using nlohmann::json;

std::string lang() { return T ? T->lang() : "ru"; }

std::string nameOf(const json& record) {
    return record.is_object() ? idText(record.value(lang() + "_name", json(""))) : std::string();
}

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

// Types whose slots the panel itself takes and gives back (marches and rallies are counted by
// whoever starts or ends them).
bool takesQueueSlot(const std::string& type) { return !oneOf(type, {"3", "8", "9", "10", "11"}); }

UserClass& player() {
    if (!USER || !USER->isPresent()) throw std::runtime_error("there is no player record");
    return *USER;
}

double freeWindow() {
    const double constant = CONSTANT ? CONSTANT->serverNumber("freeAcceleratorTime") : 0;
    const double bonus = USER ? number(engine::records::at(USER->fields, "bonuses", "freeAccelerator", "value")) : 0;
    return constant + bonus;
}

// The key of the research record whose userTypeId is the row's id; 0 when there is none.
json researchTypeId(const std::string& userTypeId) {
    const json& researches = optional(player().fields, "researches");
    if (researches.is_object())
        for (const auto& [key, research] : researches.items())
            if (number(optional(research, "userTypeId"), -1) == number(json(userTypeId), -2)) return key;
    return 0;
}

std::string levelText(const json& level, const std::string& name) {
    return engine::records::numberText(number(level)) + textOf("lv") + " " + name;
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
    for (int type = 1; type <= 15; ++type) {
        progresses[std::to_string(type)];
        minorProgresses[std::to_string(type)];
    }
    rowHeight = config_data._W * 0.078;
    if (platform().stage) view_ = guard("ProgressTimersMenuClass:createProgressMenuInterface", [&] {
        return std::make_shared<ProcessPanelView>(*this);
    });
    constructFlag = true;
    guard("ProgressTimersMenuClass:__construct", [&] { rebuild(data); });
    updateProgressMenuInterface();
    constructFlag = false;
    changeDescriptionsOnProgresses();
}

ProgressTimersMenuClass::~ProgressTimersMenuClass() {
    life_.end();
    if (view_) view_->remove();
}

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

const ProgressTimersMenuClass::Row* ProgressTimersMenuClass::row(const std::string& type, const std::string& id) const {
    auto rows = progresses.find(type);
    if (rows == progresses.end()) return nullptr;
    auto found = rows->second.find(id);
    return found == rows->second.end() ? nullptr : &found->second;
}

json ProgressTimersMenuClass::progressRow(const std::string& type, const std::string& id) {
    const Row* found = row(type, id);
    if (!found) return nullptr;
    return {{"currentValue", found->currentValue}, {"maxValue", found->maxValue}, {"inProgress", found->inProgress},
            {"hidden", found->hidden}};
}

bool ProgressTimersMenuClass::withinFreeWindow(const Row& row) const {
    return oneOf(row.typeOfProgress, {"1", "4", "5", "7"}) && row.currentValue + freeWindow() >= row.maxValue;
}

void ProgressTimersMenuClass::lowerAllianceWarCount() {
    if (!services().navigation.installed()) return;
    json& alliance = player().fields["alliance"];
    alliance["allianceWarCount"] = number(optional(alliance, "allianceWarCount")) - 1;
    services().navigation->updateAllianceMenu({{"name", "war"}, {"visible", false}});
}

void ProgressTimersMenuClass::createProgress(const json& given) {
    guard("ProgressTimersMenuClass:createProgress", [&] {
        const std::string type = idText(fieldOf(given, "typeOfProgress"));
        const std::string id = idText(fieldOf(given, "id"));
        auto rows = progresses.find(type);
        if (rows == progresses.end()) throw std::runtime_error("no process type " + type);
        // A second row for one key would orphan the first and leak its queue slot.
        if (rows->second.count(id)) disposeRow(type, id, false);
        if (takesQueueSlot(type)) player().updateQueuesRange(type, -1);

        Row row;
        row.typeOfProgress = type;
        row.id = id;
        row.maxValue = number(optional(given, "maxValue"));
        row.currentValue = number(optional(given, "currentValue"));
        row.mainDesc = given.contains("mainDesc") ? idText(given["mainDesc"]) : "Description";
        row.secondDesc = given.contains("secondDesc") ? idText(given["secondDesc"]) : "999 some desc some desc some desc";
        row.shownDesc = descId;
        row.y = (CONSTANT ? CONSTANT->firstProgressY : 0) + progressCount * rowHeight;
        ++progressCount;

        row.free = withinFreeWindow(row);
        const json& alliance = optional(player().fields, "alliance");
        if (!row.free && isSet(optional(alliance, "inAllianceFlag")) && oneOf(type, {"1", "4", "5", "7"}) &&
            !isSet(engine::records::at(alliance, "process", type, id))) {
            row.help = true;
            row.shown = Button::help;
        }
        if (!oneOf(type, {"8", "9"})) {
            row.accelerator = true;
            if (!row.help) row.shown = row.free ? Button::free : Button::accelerator;
        }
        if (type == "3") row.gotoMap = true;
        Row& kept = rows->second[id] = row;
        if (oneOf(type, {"8", "9"})) lowerAllianceWarCount();
        if (type == "3") {
            const json& march = engine::records::at(player().fields, "marches", id);
            if (idText(optional(march, "userId")) != idText(player().userId)) {
                kept.info = true;
                kept.shown = Button::info;
                if (isSet(optional(march, "retrieveMarchFlag"))) hideProgress({{"typeOfProgress", type}, {"id", id}});
            } else if (isSet(optional(march, "marchGatherResourceFlag"))) {
                kept.shown = Button::gotoMap;
            }
            if (isSet(optional(march, "marchGatherResourceFlag")) && !kept.hidden) kept.shown = Button::gotoMap;
        }
        if (oneOf(type, {"10", "11", "14", "15"})) hideProgress({{"typeOfProgress", type}, {"id", id}});
        if (!constructFlag) updateProgressMenuInterface();
    });
}

void ProgressTimersMenuClass::hideProgress(const json& options) {
    guard("ProgressTimersMenuClass:hideProgress", [&] {
        auto& rows = progresses.at(idText(fieldOf(options, "typeOfProgress")));
        auto found = rows.find(idText(fieldOf(options, "id")));
        if (found == rows.end() || found->second.hidden) return;
        found->second.hidden = true;
        found->second.shown = Button::none;
        --progressCount;
        if (view_ && !constructFlag) view_->draw();
    });
}

ProgressTimersMenuClass::Row* ProgressTimersMenuClass::findRow(const json& options) {
    auto& rows = progresses.at(idText(fieldOf(options, "typeOfProgress")));
    auto found = rows.find(idText(fieldOf(options, "id")));
    return found == rows.end() ? nullptr : &found->second;
}

void ProgressTimersMenuClass::redraw() {
    if (view_ && !constructFlag) view_->draw();
}

void ProgressTimersMenuClass::showAcceleratorInsteadOfHelp(const json& options) {
    guard("ProgressTimersMenuClass:processAllianceHelp", [&] {
        Row* row = findRow(options);
        if (!row || !row->help) return;
        row->help = false;
        if (!row->hidden && row->shown == Button::help)
            row->shown = row->free ? Button::free : row->accelerator ? Button::accelerator : Button::none;
        redraw();
    });
}

void ProgressTimersMenuClass::switchMarchButton(const std::string& marchId, bool goTo) {
    guard("ProgressTimersMenuClass:goto", [&] {
        Row* row = findRow({{"typeOfProgress", "3"}, {"id", marchId}});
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
        row->mainDesc = options.contains("mainDesc") ? idText(options["mainDesc"]) : "";
        row->secondDesc = options.contains("secondDesc") ? idText(options["secondDesc"]) : "";
        if (view_) view_->changeDescription(row->typeOfProgress, row->id);
    });
}

void ProgressTimersMenuClass::disposeRow(const std::string& type, const std::string& id, bool lowerWarCount) {
    auto& rows = progresses.at(type);
    auto found = rows.find(id);
    if (found == rows.end()) return;
    const bool hidden = found->second.hidden;
    rows.erase(found);
    if (view_) view_->dropRow(type, id);
    if (takesQueueSlot(type)) player().updateQueuesRange(type, 1);
    if (!hidden) --progressCount;
    if (lowerWarCount && oneOf(type, {"8", "9"})) lowerAllianceWarCount();
}

void ProgressTimersMenuClass::removeProgress(const json& options) {
    guard("ProgressTimersMenuClass:removeProgress", [&] {
        const std::string type = idText(fieldOf(options, "typeOfProgress"));
        const std::string id = idText(fieldOf(options, "id"));
        if (!progresses.at(type).count(id)) return;
        disposeRow(type, id, true);
        updateProgressMenuInterface();
    });
}

void ProgressTimersMenuClass::updateProgressBarValue(const json& options) {
    guard("ProgressTimersMenuClass:updateProgressBarValue", [&] {
        const std::string type = idText(fieldOf(options, "typeOfProgress"));
        const std::string id = idText(fieldOf(options, "id"));
        const double value = number(optional(options, "value"));
        const json& maxValue = optional(options, "maxValue");
        auto& rows = progresses.at(type);
        if (auto found = rows.find(id); found != rows.end()) {
            if (!maxValue.is_null()) found->second.maxValue = number(maxValue);
            found->second.currentValue = found->second.maxValue - value;
            found->second.inProgress = true;
        }
        if (auto mirrors = minorProgresses.at(type).find(id); mirrors != minorProgresses.at(type).end()) {
            for (auto& [key, bar] : mirrors->second.bars) {
                if (!maxValue.is_null()) bar->maxValue = number(maxValue);
                bar->currentValue = bar->maxValue - value;
                bar->inProgress = true;
            }
        }
        updateProgressMenuInterface();
    });
}

void ProgressTimersMenuClass::showFree(Row& row) {
    row.free = true;
    if (!row.hidden) row.shown = Button::free;
    if (ScreenClass* list = services().navigation->shownUniqueMenu())
        if (list->showFlag && list->showsProcess(number(json(row.typeOfProgress)), number(json(row.id))))
            list->enableFreeAccelerator();
}

json ProgressTimersMenuClass::checkProgressPayload(const Row& row) const {
    const std::string& type = row.typeOfProgress;
    const int t = std::stoi(type);
    json p = {{"typeOfProgress", t >= 12 ? json(t) : json(type)}};
    json& fields = player().fields;
    switch (t) {
        case 1:
            p["userBuildingId"] = fieldOf(fieldOf(fieldOf(fieldOf(fields, "farm"), "buildings"), row.id), "userBuildingId");
            break;
        case 2:
        case 6:
            p["userUnitId"] = fieldOf(fieldOf(fieldOf(fieldOf(fields, "farm"), "units"), row.id), "userUnitId");
            break;
        case 3: {
            const json& march = fieldOf(fieldOf(fields, "marches"), row.id);
            p["func"] = isSet(optional(march, "marchGatherResourceFlag")) ? "checkMarchResourceResult"
                        : !isSet(optional(march, "retrieveMarchFlag"))    ? "checkMarchResult"
                                                                          : "checkMarchEnd";
            p["marchId"] = fieldOf(march, "marchId");
            break;
        }
        case 4: p["typeId"] = researchTypeId(row.id); break;
        case 5: p["treatId"] = row.id; break;
        case 7: p["clothId"] = row.id; break;
        case 8:
        case 9:
            p["func"] = "checkEndOfWarRecruitment";
            p["warId"] = row.id;
            break;
        case 10:
            p["func"] = "checkEndOfBonus";
            p["bonusId"] = row.id;
            break;
        case 11: p["godsHelpLevel"] = row.id; break;
        case 12:
        case 13: p["questId"] = row.id; break;
        default: break;
    }
    return p;
}

void ProgressTimersMenuClass::updateValues() {
    guard("ProgressTimersMenuClass:updateValues", [&] {
        const double elapsed = static_cast<double>(player().globalTimerCorrectiveValue);
        bool buttonsChanged = false;  // a row turned to its free button
        std::vector<std::pair<std::string, std::string>> keys;
        for (const auto& [type, rows] : progresses)
            for (const auto& [id, row] : rows) keys.emplace_back(type, id);
        for (const auto& key : keys) {
            const std::string& type = key.first;
            const std::string& id = key.second;
            // One row's missing record must not stop the others.
            guard("ProgressTimersMenuClass:updateValues", [&] {
                auto found = progresses[type].find(id);
                if (found == progresses[type].end() || !found->second.inProgress) return;
                Row& row = found->second;
                row.currentValue += elapsed;
                if (type == "3") {
                    json& marches = player().fields["marches"];
                    if (marches.is_object() && marches.contains(id) && marches[id].is_object())
                        marches[id]["remainingTime"] = number(optional(marches[id], "remainingTime")) - elapsed;
                }
                if (!row.free && withinFreeWindow(row)) {
                    showFree(row);
                    buttonsChanged = true;
                }
                if (row.currentValue < row.maxValue) return;
                row.inProgress = false;
                if (type == "15") {
                    removeProgress({{"typeOfProgress", type}, {"id", id}});
                    return;
                }
                link_.send({{"route", "checkProgress"}, {"p", checkProgressPayload(row)}});
            });
        }
        for (auto& [type, ofType] : minorProgresses) {
            std::vector<std::pair<std::string, std::string>> gone;
            for (auto& [id, mirrors] : ofType) {
                for (auto& [key, bar] : mirrors.bars) {
                    if (!bar || !bar->interface.group.alive()) {
                        gone.emplace_back(id, key);
                        continue;
                    }
                    if (!bar->inProgress) continue;
                    bar->currentValue += elapsed;
                    if (bar->currentValue >= bar->maxValue) bar->inProgress = false;
                }
            }
            for (const auto& [id, key] : gone) removeFromMinorProgresses(type, id, key);
        }
        if (view_) buttonsChanged ? view_->draw() : view_->drawValues();
    });
}

std::string ProgressTimersMenuClass::addToMinorProgresses(const std::string& type, const std::string& id,
                                                          const std::shared_ptr<ProgressBarClass>& progress) {
    return guard("ProgressTimersMenuClass:addToMinorProgresses", [&]() -> std::string {
        if (!progress) return {};
        MinorProgresses& mirrors = minorProgresses.at(type)[id];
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
        if (mirrors->second.bars.empty()) ofType.erase(mirrors);
    });
}

void ProgressTimersMenuClass::accelerateFree(const json& options) {
    guard("ProgressTimersMenuClass:accelerateFree", [&] {
        const std::string type = idText(fieldOf(options, "typeOfProgress"));
        const std::string id = idText(fieldOf(options, "id"));
        auto& rows = progresses.at(type);
        auto found = rows.find(id);
        if (found == rows.end() || !found->second.inProgress) return;
        found->second.inProgress = false;
        // The button that asked goes with the answer, so no touch may stay bound to it.
        if (platform().stage) stage().input().releaseAllFocus();
        json p = {{"acceleratorId", 0}, {"typeOfProgress", std::stoi(type)}};
        if (type == "1")
            p["userBuildingId"] =
                fieldOf(fieldOf(fieldOf(fieldOf(player().fields, "farm"), "buildings"), id), "userBuildingId");
        else if (type == "4")
            p["typeId"] = researchTypeId(id);
        else if (type == "5")
            p["treatId"] = id;
        else if (type == "7")
            p["clothId"] = id;
        link_.send({{"route", "accelerate"}, {"p", p}});
    });
}

void ProgressTimersMenuClass::pressRowButton(const std::string& type, const std::string& id) {
    guard("ProgressTimersMenuClass:pressRowButton", [&] {
        const Row* found = row(type, id);
        if (!found || found->shown == Button::none) return;
        services().sound->playSound("buttonClick");
        const json& fields = player().fields;
        switch (found->shown) {
            case Button::help:
                link_.send({{"route", "allianceAskForHelpProcess"},
                            {"p", {{"processType", type}, {"processId", id},
                                   {"allianceId", engine::records::at(fields, "alliance", "allianceId")}}}});
                break;
            case Button::accelerator:
                services().navigation->openUniqueMenu(
                    "acceleratorsListMenu", {{"typeOfProgress", type}, {"id", id},
                                             {"currentValue", found->currentValue}, {"maxValue", found->maxValue}});
                break;
            case Button::free: accelerateFree({{"typeOfProgress", type}, {"id", id}}); break;
            case Button::info:
                link_.send({{"route", "getMarchScoutingInfo"},
                            {"p", {{"marchId", engine::records::at(fields, "marches", id, "marchId")}}}});
                break;
            case Button::gotoMap: {
                if (!CONSTANT) throw std::runtime_error("there are no constants");
                const auto [cellX, cellY] =
                    CONSTANT->getCellCoordinatesById(engine::records::at(fields, "marches", id, "targetCellId"));
                services().navigation->toMapFromCastle();
                services().worldMap->goToCell(cellX, cellY);
                break;
            }
            case Button::none: break;
        }
    });
}

// The order and positions of the shown rows, the panel's height and whether it shows at all.
void ProgressTimersMenuClass::updateProgressMenuInterface() {
    guard("ProgressTimersMenuClass:updateProgressMenuInterface", [&] {
        std::vector<Row*> rows;
        for (auto& [type, ofType] : progresses)
            for (auto& [id, row] : ofType)
                if (!row.hidden) rows.push_back(&row);
        shown = !rows.empty();
        if (!shown) {
            if (view_) view_->draw();
            return;
        }
        std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->timeLeft() < b->timeLeft(); });
        const double first = CONSTANT ? CONSTANT->firstProgressY : 0;
        for (size_t k = 0; k < rows.size(); ++k) rows[k]->y = first + static_cast<double>(k) * rowHeight;
        rowsShown = close && progressCount > 2 ? 2 : progressCount;
        arrowAlpha = progressCount > 2 ? 1.0 : 0.1;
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
        if (view_) view_->moveStrip(close ? progressCount : 2);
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

void ProgressTimersMenuClass::changeDescriptionsOnProgresses() {
    guard("ProgressTimersMenuClass:changeDescriptionsOnProgresses", [&] {
        for (auto& [type, rows] : progresses)
            for (auto& [id, row] : rows) row.shownDesc = descId;
        if (view_) view_->showDescription(descId);
        descId = descId == 1 ? 2 : 1;
        descriptionTimer_ = loop_.after(5000, [this] { changeDescriptionsOnProgresses(); }, life_.watch());
    });
}

// A record the game data cannot name gets no row; the others still do.
void ProgressTimersMenuClass::rebuildStep(const std::function<void()>& step) {
    guard("ProgressTimersMenuClass:__construct", step);
}

void ProgressTimersMenuClass::rebuild(const json& data) {
    UserClass& user = player();
    json& fields = user.fields;
    const std::string me = idText(user.userId);
    auto notify = [](const std::string& type, const json& id, const json& endTime, const std::string& title) {
        services().localNotifications->add({{"typeOfProgress", type}, {"id", id}, {"endTime", endTime}, {"title", title}});
    };

    const json& buildings = engine::records::at(fields, "farm", "buildings");
    if (buildings.is_object())
        for (const auto& entry : buildings.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& building = entry.value();
            if (!isSet(optional(building, "inBuildFlag"))) continue;
            rebuildStep([&] {
                const json& info = fieldOf(fieldOf(data, "buildings"), idText(fieldOf(building, "buildingId")));
                const json next = number(fieldOf(building, "level")) + 1;
                const double maxValue = numberOf(fieldOf(fieldOf(fieldOf(info, "levels"), idText(next)), "createTime"));
                const json& left = fieldOf(building, "endBuiltClient");
                createProgress({{"typeOfProgress", "1"}, {"id", fieldOf(building, "userBuildingId")},
                                {"mainDesc", textOf("progressTypeMainDesc1")},
                                {"secondDesc", levelText(next, nameOf(info))},
                                {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
                notify("1", building["userBuildingId"], left, textOf("lNBuildingBuildEndTitle", {nameOf(info), next}));
            });
        }

    const json& units = engine::records::at(fields, "farm", "units");
    if (units.is_object()) {
        std::map<std::string, double> treated;  // treatId -> units in that treatment
        for (const auto& [key, unit] : units.items())
            if (number(optional(unit, "enable")) == -2 && number(optional(unit, "endTime")) > 0 &&
                number(optional(unit, "treatId")) != 0)
                treated[idText(unit["treatId"])] += number(optional(unit, "count"));
        for (const auto& entry : units.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& unit = entry.value();
            rebuildStep([&] {
                const double enable = number(optional(unit, "enable"));
                if (enable == -1) {
                    const json& info = fieldOf(fieldOf(data, "units"), idText(fieldOf(unit, "unitId")));
                    const std::string type = number(fieldOf(info, "type")) == 5 ? "6" : "2";
                    const json& level = fieldOf(fieldOf(info, "levels"), idText(optional(unit, "level").is_null() ? json(1) : unit["level"]));
                    const double maxValue = numberOf(fieldOf(level, "createTime")) * numberOf(fieldOf(unit, "count"));
                    const json& left = fieldOf(unit, "remainingTime");
                    createProgress({{"typeOfProgress", type}, {"id", fieldOf(unit, "userUnitId")},
                                    {"mainDesc", textOf("progressTypeMainDesc2")},
                                    {"secondDesc", engine::records::numberText(numberOf(unit["count"])) + " (" + nameOf(info) + ")"},
                                    {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
                    notify(type, unit["userUnitId"], left, textOf("lNCreateUnitsEndTitle", {nameOf(info), unit["count"]}));
                } else if (enable == -2 && number(optional(unit, "endTime")) > 0 && number(optional(unit, "treatId")) != 0) {
                    const std::string treatId = idText(unit["treatId"]);
                    if (row("5", treatId)) return;
                    const double count = treated[treatId];
                    const double maxValue = numberOf(fieldOf(unit, "treatTime"));
                    const json& left = fieldOf(unit, "remainingTime");
                    createProgress({{"typeOfProgress", "5"}, {"id", treatId}, {"mainDesc", textOf("progressTypeMainDesc5")},
                                    {"secondDesc", engine::records::numberText(count) + " (" + textOf("unitsCount") + ")"},
                                    {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
                    notify("5", unit["treatId"], left, textOf("lNTreatUnitsEndTitle", {count}));
                }
            });
        }
    }

    const json& marches = optional(fields, "marches");
    if (marches.is_object())
        for (const auto& entry : marches.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& march = entry.value();
            rebuildStep([&] {
                const double type = number(optional(march, "marchType"));
                const bool returning = isSet(optional(march, "retrieveMarchFlag"));
                if ((type == 1 || type == 5 || type == 6) && idText(optional(march, "oponentId")) == me && !returning)
                    services().sound->startMarchAlarm();
                const bool own = number(optional(march, "userId"), -1) == number(user.userId, -2);
                std::string main, second;
                auto orText = [](const json& value, const std::string& key) {
                    return value.is_null() ? textOf(key) : idText(value);
                };
                if (type == 1 || type == 3 || type == 4 || type == 6 || type == 7) {
                    const char* key = type == 3   ? "progressTypeMainDesc3.3"
                                      : type == 4 ? "progressTypeMainDesc3.4"
                                      : type == 6 ? "progressTypeMainDesc3.6"
                                                  : "progressTypeMainDesc3.1";
                    main = textOf(key);
                    if (own && type == 7) {
                        const json& camp = engine::records::at(data, "mapNpc", idText(optional(march, "npcId")));
                        second = camp.is_object() ? levelText(optional(march, "npcLevel"), nameOf(camp))
                                                  : textOf("progressTypeMainDesc3.1");
                    } else {
                        second = orText(optional(march, own ? "oponentName" : "userName"), "progressTypeMainDesc3.1");
                    }
                } else if (type == 2) {
                    main = textOf("progressTypeMainDesc3.2");
                    const json& field = engine::records::at(data, "mapBuildingsResources", idText(optional(march, "resourcePlaceId")));
                    second = field.is_object() ? levelText(optional(march, "resourcePlaceLevel"), nameOf(field))
                                               : textOf("progressTypeMainDesc3.2");
                } else if (type == 5) {
                    if (isSet(engine::records::at(march, "army", me))) {
                        main = textOf("progressTypeMainDesc3.5a");
                        second = orText(optional(march, "oponentName"), "progressTypeMainDesc3.5a");
                    } else if (isSet(engine::records::at(march, "oponentArmy", me)) ||
                               number(optional(march, "oponentId"), -1) == number(user.userId, -2)) {
                        main = textOf("progressTypeMainDesc3.5d");
                        second = idText(optional(march, "userName"));
                    }
                }
                if (returning) main = second = textOf("progressTypeMainDesc3Retrieve");
                const double maxValue = number(optional(march, "arrivalTime")) - number(optional(march, "startTime"));
                const json& left = fieldOf(march, "remainingTime");
                createProgress({{"typeOfProgress", "3"}, {"id", fieldOf(march, "marchId")}, {"mainDesc", main},
                                {"secondDesc", second}, {"maxValue", maxValue},
                                {"currentValue", maxValue - number(left)}});
                if ((type == 1 || type == 2 || type == 7) && !returning)
                    notify("3", march["marchId"], left, textOf("lNMarchEndTitle", {second}));
                if (own && !isSet(optional(march, "returnHelpUnitsFlag"))) {
                    user.updateQueuesRange("3", -1);
                    if (number(optional(march, "targetType")) == 5) user.updateQueuesRange("8", -1);
                }
            });
        }

    const json& researches = optional(fields, "researches");
    if (researches.is_object())
        for (const auto& entry : researches.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& research = entry.value();
            if (!isSet(optional(research, "inBuildFlag"))) continue;
            rebuildStep([&] {
                const json next = number(fieldOf(research, "level")) + 1;
                const json& info = fieldOf(fieldOf(data, "researchesTypes"), idText(fieldOf(research, "typeId")));
                const json& level = fieldOf(fieldOf(fieldOf(fieldOf(data, "researches"), idText(fieldOf(research, "categoryId"))),
                                                    idText(research["typeId"])),
                                            idText(next));
                const double maxValue = numberOf(fieldOf(level, "createTime"));
                const json& left = fieldOf(research, "remainingTime");
                createProgress({{"typeOfProgress", "4"}, {"id", fieldOf(research, "userTypeId")},
                                {"mainDesc", textOf("progressTypeMainDesc4")}, {"secondDesc", levelText(next, nameOf(info))},
                                {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
                notify("4", research["typeId"], left, textOf("lNResearchEndTitle", {nameOf(info), next}));
            });
        }

    const json& clothes = optional(fields, "clothes");
    if (clothes.is_object())
        for (const auto& entry : clothes.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& cloth = entry.value();
            if (!isSet(optional(cloth, "inBuildFlag"))) continue;
            rebuildStep([&] {
                const json& info = fieldOf(fieldOf(fieldOf(data, "clothesInfo"), "clothes"), idText(fieldOf(cloth, "clothId")));
                const json& quality = engine::records::at(data, "clothesInfo", "levelsTypes", idText(optional(cloth, "clothLevel")));
                const double maxValue = numberOf(fieldOf(info, "createTime"));
                const json& left = fieldOf(cloth, "remainingTime");
                const std::string id = idText(fieldOf(cloth, "id"));
                createProgress({{"typeOfProgress", "7"}, {"id", id}, {"mainDesc", textOf("progressTypeMainDesc6")},
                                {"secondDesc", levelText(fieldOf(cloth, "clothLevel"), nameOf(info))},
                                {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
                notify("7", id, left, textOf("lNClothEndTitle", {nameOf(info), nameOf(quality)}));
            });
        }

    const json& wars = engine::records::at(fields, "alliance", "war");
    if (wars.is_object())
        for (const auto& entry : wars.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& war = entry.value();
            if (number(optional(war, "remainingTime"), -1) < 0) continue;
            rebuildStep([&] {
                const bool defence = number(optional(war, "warType")) == 2;
                const json& target = optional(war, "targetInfo");
                std::string second = idText(optional(target, "login"));
                if (isSet(optional(target, "tag"))) second = "[" + idText(target["tag"]) + "]" + second;
                const double maxValue = number(optional(war, "endTime")) - number(optional(war, "startTime"));
                createProgress({{"typeOfProgress", defence ? "9" : "8"}, {"id", idText(fieldOf(war, "id"))},
                                {"mainDesc", textOf(defence ? "progressTypeMainDesc9" : "progressTypeMainDesc8")},
                                {"secondDesc", second}, {"maxValue", maxValue},
                                {"currentValue", maxValue - number(war["remainingTime"])}});
                if (number(optional(war, "warType")) == 1 && number(optional(war, "creatorId"), -1) == number(user.userId, -2)) {
                    user.updateQueuesRange("3", -1);
                    user.updateQueuesRange("8", -1);
                }
            });
        }

    const json& bonuses = optional(fields, "bonusesInProgress");
    if (bonuses.is_object())
        for (const auto& entry : bonuses.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& bonus = entry.value();
            rebuildStep([&] {
                const double maxValue = number(optional(bonus, "endTime")) - number(optional(bonus, "bonusStartTime"));
                const json& left = fieldOf(bonus, "remainingTime");
                createProgress({{"typeOfProgress", "10"}, {"id", key}, {"mainDesc", ""}, {"secondDesc", ""},
                                {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
                const json& item = engine::records::at(data, "bonusesItems", idText(optional(bonus, "giveBonusObjectId")));
                notify("10", key, left, textOf("lNBonusEndTitle", {nameOf(item)}));
            });
        }

    const json& godsHelp = optional(fields, "godsHelp");
    if (isSet(optional(godsHelp, "godsHelpFlag")))
        rebuildStep([&] {
            const double maxValue = number(optional(godsHelp, "endTime")) - number(optional(godsHelp, "startTime"));
            const json& left = fieldOf(godsHelp, "remainingTime");
            createProgress({{"typeOfProgress", "11"}, {"id", fieldOf(godsHelp, "godsHelpLevel")}, {"mainDesc", ""},
                            {"secondDesc", ""}, {"maxValue", maxValue}, {"currentValue", maxValue - number(left)}});
            notify("11", godsHelp["godsHelpLevel"], left, textOf("lNGodsHelpEndTitle"));
        });

    const json& rituals = optional(fields, "dailyAllianceQuests");
    if (rituals.is_object())
        for (const auto& entry : rituals.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& ritual = entry.value();
            if (!isSet(optional(ritual, "inBuildFlag"))) continue;
            const std::string kind = idText(optional(ritual, "type"));
            if (kind != "1" && kind != "2") continue;
            rebuildStep([&] {
                const json& quest = fieldOf(fieldOf(fieldOf(fieldOf(data, "dailyAllianceQuests"), "quests"), kind),
                                            idText(fieldOf(ritual, "questId")));
                const double start = numberOf(fieldOf(quest, "startTime"));
                const double length = std::ceil(start + (numberOf(fieldOf(quest, "completeTime")) - start) *
                                                            numberOf(fieldOf(ritual, "quality")));
                const std::string type = kind == "1" ? "12" : "13";
                const std::string id = idText(fieldOf(ritual, "id"));
                const json& left = fieldOf(ritual, "remainingTime");
                createProgress({{"typeOfProgress", type}, {"id", id}, {"mainDesc", textOf("progressTypeMainDesc" + type)},
                                {"secondDesc", nameOf(quest)}, {"maxValue", length},
                                {"currentValue", length - number(left)}});
                notify(type, id, left, textOf(kind == "1" ? "lNDailyQuestEndTitle" : "lNAllianceQuestEndTitle"));
            });
        }

    if (fields.contains("dailyAllianceEndTime"))
        rebuildStep([&] {
            const double maxValue = CONSTANT ? CONSTANT->serverNumber("dailyAllianceEndTime") : 0;
            const json& left = fieldOf(fields, "dailyAllianceRemaningTime");
            createProgress({{"typeOfProgress", "14"}, {"id", 1}, {"maxValue", maxValue},
                            {"currentValue", maxValue - number(left)}});
            notify("14", 1, left, textOf("lNDailyAllianceQuestEndTitle"));
        });

    const json& prison = optional(fields, "prison");
    if (prison.is_object())
        for (const auto& entry : prison.items()) {
            [[maybe_unused]] const std::string& key = entry.key();
            const json& captive = entry.value();  // keys in text order
            if (number(optional(captive, "status")) != 1) continue;
            rebuildStep([&] {
                createProgress({{"typeOfProgress", "15"}, {"id", key}, {"maxValue", fieldOf(captive, "remainingTime")},
                                {"currentValue", 0}});
            });
        }
    const json& hero = optional(fields, "hero");
    if (number(optional(hero, "status")) == 1)
        rebuildStep([&] {
            createProgress({{"typeOfProgress", "15"}, {"id", me}, {"maxValue", fieldOf(hero, "executionTime")},
                            {"currentValue", 0}});
        });
}

int ProgressTimersMenuClass::runningProcesses(const std::string& type) {
    const auto rows = progresses.find(type);
    return rows == progresses.end() ? 0 : static_cast<int>(rows->second.size());
}

}  // namespace client
