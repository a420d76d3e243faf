#pragma once
#include "client/ports/TroopsTopics.h"
#include "client/troops/TroopsRules.h"
#include "client/troops/UnitInterfaceConstructor.h"

namespace client {

// The hospital's menu ("buildingMenu11"): the wounded units of types 1 to 4 in the grid, a treatment
// queue filled one kind at a time ("Queue") or all at once ("Queue all"), its capacity row and
// totals, and "startTreat" with resources or gold. The running treatment shows in the in-progress
// panel until its end.
class BuildingHospitalMenuClass : public UnitInterfaceConstructor, public WoundedUnitsTopic {
public:
    static std::shared_ptr<BuildingHospitalMenuClass> create();

    void createInterface() override;
    void checkUnitsInProgress() override;
    double getCountOfExistUnits(const std::string& unitId) override;
    void createUnitsListScroll() override;
    void getMaxCountOfUnit() override;
    void setUnitsExpendResources(bool notIgnored = false) override;
    void chooseUnit(const std::string& unitId) override;
    void addTreatButtonListener() override;
    void endProgressListner(nlohmann::json& p) override;
    void updateWoundedUnitsCount() override;

    void getWoundedUnits();
    void createHospitalCapacityDiv();
    void createButtonsDiv();
    void addUnitsInScroll();
    void clearUnitsListScroll();
    bool checkTreatForGold();
    void authomaticAddToTreatQueueListener();

    troops::Wounded woundedUnits;
    troops::TreatQueue queue;  // treatUnits, treatResources, canTreatFlag, authomaticAddFlag

    engine::Handle<engine::Group> hospitalCapacityGroup, hospitalButtonsGroup;
    engine::Handle<engine::Text> capacityValue, patientsValue, treatValue, treatGoldValue, treatTimeValue, noUnits;
    engine::Handle<KitButton> allToQueueButton, goldTreatButton, treatButton;

private:
    BuildingHospitalMenuClass() : UnitInterfaceConstructor("11", "BuildingHospitalMenuClass") {}
    const nlohmann::json& treatResourcesOf(const std::string& unitId) const;
    std::string woundedUserUnitId(const std::string& unitId) const;
    // Every figure that follows the queue: the cells' numbers, the capacity row, the spending texts
    // and both buttons' texts.
    void showQueue();
    void startTreat(bool forGold);
    double capacityHeight_ = 0, buttonsHeight_ = 0;
};

}  // namespace client
