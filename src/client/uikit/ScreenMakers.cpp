#include "client/uikit/ScreenMakers.h"

#include <stdexcept>

namespace client {

ScreenMakers::Entry* ScreenMakers::entry(const std::string& name) {
    for (Entry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

void ScreenMakers::add(const std::string& name, Maker maker) { add(name, std::nullopt, std::move(maker)); }

void ScreenMakers::addUnique(const std::string& name, Maker maker) {
    add(name, ScreenKind::uniqueMenu, std::move(maker));
}

void ScreenMakers::add(const std::string& name, std::optional<ScreenKind> kind, Maker maker) {
    if (Entry* known = entry(name)) {
        if (known->maker) throw std::logic_error("screen " + name + " added twice");
        known->maker = std::move(maker);
        if (kind) known->kind = *kind;
        return;
    }
    entries_.push_back({name, kind.value_or(ScreenKind::menu), std::move(maker)});
}

void ScreenMakers::plan(const std::string& name, ScreenKind kind) {
    if (Entry* known = entry(name))
        known->kind = kind;
    else
        entries_.push_back({name, kind, {}});
}

void ScreenMakers::addBuildingMenus(BuildingMaker maker) {
    if (!maker) throw std::logic_error("the building menus' maker is empty");
    if (buildingMenus_) throw std::logic_error("the building menus' maker added twice");
    buildingMenus_ = std::move(maker);
}

const ScreenMakers::Maker* ScreenMakers::find(const std::string& name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return entry.maker ? &entry.maker : nullptr;
    return nullptr;
}

ScreenMakers& screenMakers() {
    static ScreenMakers makers;
    return makers;
}

}  // namespace client
