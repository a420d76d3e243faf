#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/ProcessTopics.h"
#include "client/troops/TroopsTown.h"
#include "client/uikit/BlueDiv.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/ScrollView.h"
#include "engine/widgets/Slider.h"

namespace client {

// The common body of the unit buildings' menus (barracks, wall, hospital): under the building
// header it stacks the panel of the running batch, the resources row with the cost of the chosen
// count, the unit panel (picture, count slider and arrows, type relations, the train buttons) and
// the grid of units, three to a row. A subclass sets `unitTypes` and `progressType` and builds its
// blocks in createInterface; every decision is in troops/TroopsRules.h.
class UnitInterfaceConstructor : public BuildingMenuClass, public ProcessTopic {
public:
    void getBuildingFunction() override;
    void hide() override;
    void currentBuildUpgradeBuildingResponseListner() override;

    virtual void createInterface();
    virtual void checkUnitsInProgress();
    void createResourcesDiv();
    void createUnitManageDiv();
    virtual void createUnitsListScroll();
    void createUnitInScrollStencil(const std::string& unitId, int key);
    void viewCheckedUnitInfo(const std::string& unitId, bool isEnable);
    virtual void getMaxCountOfUnit();
    // The cost, gold price and duration of the chosen count.
    virtual void setUnitsExpendResources(bool notIgnored = false);
    void lightExpendResourcesValues();
    virtual double getCountOfExistUnits(const std::string& unitId);
    bool checkCreateForGold();
    void changeCountPerOne(double value = -1);
    virtual void sliderListener(int value);
    virtual void enterFrame();
    virtual void addTreatButtonListener() {}
    // A tap on a cell: the click sound, then selectUnit.
    virtual void chooseUnit(const std::string& unitId);
    // Makes the cell's unit the chosen one at count 0 (the chosen one itself changes nothing).
    void selectUnit(const std::string& unitId);

    std::vector<int> unitTypes;
    double interfaceHeight = 0, scrollMaxHeight = 0, scrollFixHeight = 0;
    double currentCountOfUnit = 0, maxCountOfUnit = 0;
    std::string checkedUnitId;
    std::map<std::string, double> expendResourceValue;
    double unitScrollStencilHeight = 0;
    int unitScrollStencilCount = 0;
    Colour expendResorceValueColor{0.349, 0.38, 0.71};

    engine::Handle<engine::Group> resourcesGroup, unitsScrollGroup, inProgressGroup;
    double resourcesRowHeight = 0, inProgressHeight = 0;
    std::shared_ptr<ProgressBarClass> inProgressBar;
    std::string inProgressId;  // the process id of the panel's bar
    std::map<std::string, engine::Handle<engine::Text>> resourceValue, expendResourceValueText;
    engine::Handle<BlueDiv> unitsManageGroup;
    engine::Handle<ScrollView> scrollView;
    // The unit panel's controls (named so the tutorial and tests reach them).
    struct UnitPanel {
        engine::Handle<engine::Image> image;
        engine::Handle<KitButton> unitInfoButton, leftArrowButton, rightArrowButton;
        engine::Handle<engine::Slider> countSlider;
        engine::Handle<engine::Text> name, countText, unitUnenableText, unitTimeCreateValue;
        engine::Handle<KitButton> goldUpdateButton, updateButton, addTreatButton, gotoAcademyButton;
    } panel;
    struct Cell {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> bg, activeBg, image;
        engine::Handle<engine::Text> name, count;
        engine::Handle<engine::Rect> unitUnenableBg;
        bool isEnable = false;
        std::string unitId;
    };
    std::map<std::string, Cell> unitStencilGroup;

protected:
    UnitInterfaceConstructor(const std::string& buildingId, std::string label) : BuildingMenuClass(buildingId), label_(std::move(label)) {}
    std::string label(const char* member) const { return label_ + member; }
    const nlohmann::json& unitLevel(const std::string& unitId) const;
    std::optional<double> maxUnitsAtATime() const;
    // Moves every block under the in-progress panel up by its height and takes the panel away.
    void removeInProgressPanel();
    // A unit picture inside the units folder; a refused name draws the placeholder and is reported.
    std::string unitImage(const std::string& unitId) const;
    void sendOrder(bool forGold);

    std::optional<engine::ListenerId> frameListener_;
    std::string label_;  // "BuildingBarracksMenuClass" and the like
};

// The barracks ("buildingMenu8", attack units, process "2") and the wall ("buildingMenu10",
// defensive units, process "6"): twins of the unit screen. Only the end of the batch their panel
// shows changes them.
class BuildingBarracksMenuClass : public UnitInterfaceConstructor {
public:
    static std::shared_ptr<BuildingBarracksMenuClass> create(const std::string& buildingId);
    void createInterface() override;
    void endProgressListner(nlohmann::json& p) override;

protected:
    BuildingBarracksMenuClass(const std::string& buildingId, std::string label)
        : UnitInterfaceConstructor(buildingId, std::move(label)) {}
};
class BuildingWallMenuClass : public BuildingBarracksMenuClass {
public:
    static std::shared_ptr<BuildingWallMenuClass> create();

private:
    BuildingWallMenuClass() : BuildingBarracksMenuClass("10", "BuildingWallMenuClass") {}
};

}  // namespace client
