#pragma once
#include "client/buildings/BuildingMenuClass.h"
#include "client/player/GameIds.h"

namespace client {

// The bell's menu ("buildingMenu14"): the scouting types and bonuses its current level grants, in a
// scroll view redrawn when the bell's own upgrade finishes while the menu is open.
class BuildingBellMenu : public BuildingMenuClass {
public:
    static std::shared_ptr<BuildingBellMenu> create();
    void getBuildingFunction() override;
    void currentBuildUpgradeBuildingResponseListner() override;

    engine::Handle<ScrollView> infoScroll;
    engine::Handle<engine::Group> infoList;

private:
    BuildingBellMenu() : BuildingMenuClass(ids::building::bell) {}
    void fillInfoGroup();
    engine::Handle<engine::Group> createGroupWithScoutingInfoAndBonuses();
};

// The menus of the resource buildings "2" to "6" and of the storage "7": hourly production with the
// growth bonus and the town's capacity, the storage's protected amounts, the food building's army
// spending. Drawn for the level at which the menu opened.
class BuildingResourcesMenuClass : public BuildingMenuClass {
public:
    static std::shared_ptr<BuildingResourcesMenuClass> create(const std::string& id);
    void getBuildingFunction() override;

private:
    explicit BuildingResourcesMenuClass(const std::string& id) : BuildingMenuClass(id) {}
    double createResourceInfoLine(const std::string& variable, const std::string& count, const std::string& name,
                                  double y);
};

}  // namespace client
