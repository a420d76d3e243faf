#pragma once
#include "client/buildings/BuildingMenuClass.h"
#include "client/player/GameIds.h"
#include "client/ports/TownTopics.h"

namespace client {

// The alliance house's menu ("buildingMenu13"): resource help, alliance attack and the allied units
// stationed in the town, with a button that sends them all home ("returnDefenceUnits").
class BuildingAllianceHouseMenuClass : public BuildingMenuClass, public AllianceHouseTopic {
public:
    static std::shared_ptr<BuildingAllianceHouseMenuClass> create();
    void getBuildingFunction() override;
    void hide() override;
    // Rebuilds the reinforcement list and count; nothing while the section is not on screen.
    void addHelpUnits() override;
    void removeHelpUnits(const nlohmann::json& p) override;

    struct Section {
        engine::Handle<engine::Group> group;
        double top = 0;  // where the section starts, before its half indent
        double iconHeight = 0;
    };
    nlohmann::json values = nlohmann::json::object();
    double unitsHelpCount = 0;
    double interfaceHeight = 0;
    Section allianceResourceHelpGroup, allianceAttackHelpGroup, allianceUnitsHelpGroup;
    engine::Handle<engine::Text> helpSizeValue, taxValue, attackValue, unitsHelpCountText, allianceUnitsDefenceHelpCount,
        noHelpUnits;
    engine::Handle<KitButton> dissolveHelpUnitsButton;
    engine::Handle<ScrollView> helpUnitsListGroup;

private:
    BuildingAllianceHouseMenuClass() : BuildingMenuClass(ids::building::allianceHouse) {}
    Section createDiv(const std::string& type, double height);
    double line(Section& section, double y, const std::string& label, const std::string& value,
                engine::Handle<engine::Text>* valueText);
    void showCount();
    void clearList();
    void showNoHelpUnits();
};

}  // namespace client
