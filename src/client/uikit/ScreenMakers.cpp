/*
 * Keeps the makers of screens in a list searched by name, with one separate maker for building
 * menus. Both public ways of adding end in the private add(), which refuses an empty maker or a
 * known name by throwing.
 */
#include "client/uikit/ScreenMakers.h"

#include <stdexcept>

namespace client {

void ScreenMakers::add(const std::string& name, Maker maker) { add(name, ScreenKind::menu, std::move(maker)); }

void ScreenMakers::addUnique(const std::string& name, Maker maker) {
    add(name, ScreenKind::uniqueMenu, std::move(maker));
}

void ScreenMakers::add(const std::string& name, ScreenKind kind, Maker maker) {
    if (!maker) throw std::logic_error("the screen " + name + " has no maker");
    // Names are compared whatever their kind, and before the list changes, so a refused add leaves
    // it as it was.
    for (const Entry& known : entries_)
        if (known.name == name) throw std::logic_error("screen " + name + " added twice");
    entries_.push_back({name, kind, std::move(maker)});
}

void ScreenMakers::addBuildingMenus(BuildingMaker maker) {
    if (!maker) throw std::logic_error("the building menus' maker is empty");
    if (buildingMenus_) throw std::logic_error("the building menus' maker added twice");
    buildingMenus_ = std::move(maker);
}

// The pointer leads into the list itself: a later add may move the entries and clear() destroys
// them, so use it at once or copy the maker.
const ScreenMakers::Maker* ScreenMakers::find(const std::string& name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return &entry.maker;
    return nullptr;
}

ScreenMakers& screenMakers() {
    static ScreenMakers makers;
    return makers;
}

}  // namespace client
