#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace client {

class ScreenClass;

// A registry screen is a menu (full screen) or a unique menu (an overlay over the menu).
enum class ScreenKind { menu, uniqueMenu };

// Who makes the screen of a registered name. Each subsystem adds its screens from its own install,
// which says their kind, and the screen registry makes one screen per name found here, so it never
// changes when they arrive:
//   screenMakers().add("shopMenu", [] { return std::make_shared<ShopMenuClass>(); });              // a menu
//   screenMakers().addUnique("chatMenu", [] { return std::make_shared<ChatClass>(); });            // a unique menu
// A building's menu ("buildingMenu<id>") is the town's general one unless the folder that owns the
// building claims the name (claimBuildingMenu, buildings/BuildingMenuName.h). Every name and the
// general maker are added once per start-up: the start-up's end clears the registry.
class ScreenMakers {
public:
    using Maker = std::function<std::shared_ptr<ScreenClass>()>;
    // The menu of the building keyed `key` in DATA.buildings.
    using BuildingMaker = std::function<std::shared_ptr<ScreenClass>(const std::string& key)>;
    struct Entry {
        std::string name;
        ScreenKind kind;
        Maker maker;
    };

    // A menu; a name added twice, as either kind, throws.
    void add(const std::string& name, Maker maker);
    // A unique menu.
    void addUnique(const std::string& name, Maker maker);
    // The maker of every building menu no folder claimed by name; added twice throws.
    void addBuildingMenus(BuildingMaker maker);
    // Empty until the town added it.
    const BuildingMaker& buildingMenus() const { return buildingMenus_; }
    // The maker added for `name`; nullptr when the name is unknown.
    const Maker* find(const std::string& name) const;
    // Every name added, in the order it was added.
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() {
        entries_.clear();
        buildingMenus_ = {};
    }

private:
    void add(const std::string& name, ScreenKind kind, Maker maker);
    std::vector<Entry> entries_;
    BuildingMaker buildingMenus_;
};
ScreenMakers& screenMakers();

}  // namespace client
