#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/player/GameIds.h"
#include "client/buildings/BuildingMenuRules.h"
#include "client/shell/ProgressBarClass.h"
#include "client/ports/TownTopics.h"
#include "client/uikit/ScreenClass.h"

namespace client {

// The base of every building's menu "buildingMenu<id>": opens straight into the build and upgrade
// window while the building is not built (or when asked to), else the main window (header with
// name, picture and level, the construction row while it runs, then the section the menu supplies
// through getBuildingFunction). The build window refreshes its marks, buttons, price and time on
// every frame, sends "startBuildUpgradeBuilding" and redraws when a construction finishes.
//
//   class BuildingBellMenu : public BuildingMenuClass {
//       void getBuildingFunction() override { /* draw into mainGroup from mainWindowHeight */ }
//   };
class BuildingMenuClass : public ScreenClass, public ConstructionTopic {
public:
    // Made hidden once at login; `id` is the building id it serves.
    static std::shared_ptr<BuildingMenuClass> create(const std::string& id);

    // {id, level ("0" while not built), userBuildingId, showUpdateBuildingMenu}
    void show(const nlohmann::json& options) override;
    void hide() override;
    void buildUpgradeBuildingResponseListner(nlohmann::json& p) override;

    // The section under the header; the base shows the in-development popup.
    virtual void getBuildingFunction();
    // After the menu's own construction finished while the section is shown.
    virtual void currentBuildUpgradeBuildingResponseListner() {}

    void fillMainWindow();

    // The panel of a running process of the menu's `progressType` (its row must be in the process
    // panel): notice, object name, the accelerate button and the bar the panel advances.
    struct InProgressPanel {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Text> notifyText, objectName;
        engine::Handle<KitButton> accelerateButton;
        std::shared_ptr<ProgressBarClass> progressBar;  // its registration in `key`
    };
    struct InProgressOptions {
        std::string id, progressNotify, objectName;
    };
    InProgressPanel createObjetInProgressGroup(const InProgressOptions& options);
    // A section's panel of its own running process (the workshop's cloth, the academy's research),
    // laid into `mainGroup` at `top`: kept in `inProgressGroup` and `inProgressBar`, and the height it
    // takes there, with the gap under it, in `inProgressHeight`. False when it could not be made.
    bool placeInProgress(const InProgressOptions& options, double top);
    engine::Handle<engine::Group> inProgressGroup;
    std::shared_ptr<ProgressBarClass> inProgressBar;
    double inProgressHeight = 0;
    // The light-blue outer and dark-blue inner panel, each top, centre and bottom; the caller
    // stretches the centres and places the bottoms for the height it fills.
    struct PanelBackgrounds {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Image> mainBackgroundTop, mainBackgroundCenter, mainBackgroundBottom;
        engine::Handle<engine::Image> secondBackgroundTop, secondBackgroundCenter, secondBackgroundBottom;
    };
    PanelBackgrounds createGroupWithPanelBackgrounds();
    std::string progressType = ids::process::construction;
    void fillUpdateBuildingWindow(std::function<void()> closeFunction);
    void setUpdateWindowButtonsEnable();
    void checkUpdateWindowObjectRequirementsStatus();

    std::string id;
    std::string level = "0";
    // `level` as it came (the record's, the options' or the answer's; 0 while not built): the build
    // request sends it in that type.
    nlohmann::json levelValue = 0;
    std::optional<std::string> userBuildingId;
    double buildingMenuHeaderHeight = 0, progressBarOnMainWindowHeight = 0;
    double mainWindowHeight = 0, mainWindowHeightWithoutProgress = 0;

    // The main window and its parts.
    engine::Handle<WindowInterface> mainWindowInterface;
    engine::Handle<engine::Text> mainLevelTitle;
    engine::Handle<engine::Group> buildingMenuProgressBarGroup, mainGroup;
    // The build and upgrade window and its parts.
    engine::Handle<WindowInterface> updateBuildInterface;
    engine::Handle<ScrollView> sroll;
    engine::Handle<engine::Text> levelTitle, createTimeTitle, priceTitle, requirementsTitle;
    engine::Handle<KitButton> goldUpdateButton, updateButton, accelerateButton, getResourcesButton, infoButton;
    engine::Handle<engine::Group> buttonsGroup, progressBarGroup, requirementsGroup, awardsGroup;
    bool canDoForGoldFlag = true;
    bool goldEnabled = false, resourcesEnabled = false;  // what setUpdateWindowButtonsEnable decided
    std::map<std::string, engine::Handle<engine::Group>> infoLines;  // "infoLine" + key
    std::map<const engine::Group*, engine::Handle<engine::Image>> infoMarks;  // by line
    static bool infoMarkMet(const engine::Handle<engine::Image>& mark);
    buildings::GoldPrice price;

protected:
    explicit BuildingMenuClass(std::string id);
    const nlohmann::json& buildingData() const;
    const nlohmann::json* levelRecord(double level) const;
    const nlohmann::json* nextLevel() const { return levelRecord(std::stod(level) + 1); }
    const nlohmann::json* ownRecord() const;
    engine::Handle<engine::Group> createInfoLine(engine::Group& parent, const buildings::InfoLine& line, double y);
    engine::Handle<engine::Image> createInfoMark(engine::Group& row, bool met);
    std::string levelText() const;
    // Sizes the menu and makes its group hidden in display layer 1, once.
    void madeHiddenInLayer();

private:
    void makeUpdateLists();
    void removeUpdateLists();
    void dropFullQueueLine();
    buildings::GoldPrice nextLevelGoldAmount() const;
    double infoLineHeight() const;  // one requirement or reward line
    double rowGap() const;          // between the lines
    void pressBuild(bool forGold);
    void removeWindows();

    std::optional<engine::ListenerId> refresh_;
    double awardsTop_ = 0;
};

}  // namespace client
