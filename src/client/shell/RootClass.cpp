#include "client/shell/RootClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/Guard.h"
#include "client/shell/ShellSession.h"
#include "engine/display/Stage.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/SystemEvent.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;

void RootClass::destroyInterface() {
    if (!interface) return;
    for (auto& [name, object] : interface->objects)
        if (auto node = object.get()) node->removeSelf();
    if (auto group = interface->group.get()) group->removeSelf();
    interface.reset();
}

void RootClass::remove() {
    guard("RootClass:remove", [&] {
        if (removed_) return;
        destroyInterface();
        removed_ = true;
    });
}

void RootClass::clear() {
    guard("RootClass:clear", [&] { destroyInterface(); });
}

bool RootClass::checkObject(const engine::Handle<engine::DisplayObject>& object) {
    return guard("RootClass:checkObject", [&] { return object.alive(); });
}

void RootClass::clearGroup(const engine::Handle<engine::Group>& group) {
    guard("RootClass:clearGroup", [&] {
        auto node = group.lock();
        if (!node) return;
        // From the topmost child down, so each removal leaves the lower indices in place.
        while (node->numChildren() > 0) node->child(node->numChildren() - 1)->removeSelf();
    });
}

std::vector<std::string> RootClass::getUnitsTypesRelation(const json& options) const {
    return guard("RootClass:getUnitsTypesRelation", [&] {
        static const std::vector<std::pair<std::string, std::string>> relationFields = {
            {"infantry", "infantryDefence"}, {"remote", "remoteDefence"}, {"cavalry", "cavalryDefence"},
            {"siege", "siegeDefence"},       {"trap", "trapDefence"}};
        const std::string unitId = records::idText(records::at(options, "unitId"));
        const json& unit = records::requireField(records::asMap(records::at(DATA, "units")), unitId);
        const json& firstLevel = records::at(unit, "levels", "1");
        std::vector<std::pair<std::string, double>> values;
        for (const auto& [typeName, field] : relationFields)
            values.emplace_back(typeName, records::number(records::at(firstLevel, field), 0));
        const bool ascending = records::idText(records::at(options, "rule")) == "<";
        std::stable_sort(values.begin(), values.end(), [ascending](const auto& a, const auto& b) {
            return ascending ? a.second < b.second : a.second > b.second;
        });

        const json& unitsTypes = records::asMap(records::at(DATA, "unitsTypes"));
        const std::string ownTypeName = records::idText(records::at(unitsTypes, records::idText(records::at(unit, "type"))));
        std::vector<std::string> result;
        for (const auto& [typeName, value] : values) {
            if (typeName == ownTypeName) break;
            for (const auto& [typeId, name] : unitsTypes.items())
                if (records::idText(name) == typeName) result.push_back(typeId);
        }
        return result;
    });
}

void RootClass::onSystemEvent(const engine::SystemEvent& event) {
    guard("RootClass.onSystemEvent", [&] {
        if (event.type == "applicationSuspend") {
            onSuspend();
        } else if (event.type == "applicationResume") {
            removeLocalNotifications();
            if (!gameClassesLoaded()) throw std::runtime_error("no player record class is loaded yet");
            makePlayerRecord(1000);
        }
    });
}

void RootClass::onSuspend() {
    guard("RootClass.onSuspend", [&] {
        removeSessionViews();
        if (platform().stage != nullptr) clearGroup(stage().rootHandle());
        if (config_data._DEBUG) makePerformanceMeter();
        removePlayerRecord();
        removeBottomMenu();
        makeOverlayAndStartScreen();
    });
}

bool RootClass::onKeyEvent(const engine::KeyEvent& event) {
    return guard("ROOT.onKeyEvent", [&] {
        if (event.keyName != "back") return false;
        if (event.phase == "up") releaseKeyboardFocus();
        return true;
    });
}

void RootClass::onNotification(const NotificationEvent& event) {
    guard("RootClass.onNotification", [&] {
        if (event.type == "remoteRegistration") {
            if (Root) Root->deviceToken = event.token;
        } else if (event.type == "remote") {
            showNativeAlert("Brenvale", event.alert, {"OK"});
        }
    });
}

void RootClass::removeLocalNotifications() {
    guard("RootClass:removeLocalNotifications", [&] { cancelLocalNotificationsAndBadge(); });
}

}  // namespace client
