#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/buildings/BuildingMenuClass.h"
#include "client/shell/ItemsClass.h"
#include "client/player/GameIds.h"
#include "client/ports/KingTopics.h"
#include "client/ports/Popups.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/ScrollView.h"

namespace client {

// The prison ("buildingMenu16"): as many cells as the prison's level holds, the first ones taken by
// the captive kings in the order of their ids (as text), with their status and, while they are held,
// the countdown of their execution row. A cell opens the captive's window: his picture behind bars
// with the clothes he wears, his status, the reward offered for him, and "Execute" (the "he" popup),
// "Dialog" (mail to his owner), "Let go" ("freeCapturedHero") and "Change name" (not built yet).
class BuildingPrisonMenu : public BuildingMenuClass, public HeroTopic, public PrisonTopic {
public:
    static std::shared_ptr<BuildingPrisonMenu> create();

    void getBuildingFunction() override;
    void hide() override;
    void updateHeroInPrison() override;
    void createHeroCellInterface(const std::string& captiveId) override;

    void createCellsList();
    void clearCellsList();
    void updateHeroCell();
    void prisonTimerListener();

    double cellHeight = 0, horizontalIndent = 0, interfaceHeight = 0;
    nlohmann::json values;
    engine::Handle<ScrollView> scroll;
    struct Cell {
        engine::Handle<engine::Group> group;
        bool freeCell = true;
        std::string captiveId;
        bool endTimer = false;
        engine::Handle<engine::Text> captiveName, statusTitle, statusValue;
    };
    std::vector<Cell> cells;  // positions 1 to freeCellsCount

    // The captive window.
    std::optional<std::string> hero;  // the captive shown
    engine::Handle<WindowInterface> heroCell;
    struct Window {
        engine::Handle<engine::Text> captiveName, statusTitle, statusValue, captiveReward;
        engine::Handle<engine::Image> captiveRewardCoin;
        engine::Handle<KitButton> executeButton, changeNameButton, toDialogButton, rescueButton;
        std::map<std::string, std::shared_ptr<ItemsClass>> heroCellCloth;  // by slot id
        std::map<std::string, engine::Handle<engine::Image>> heroCellSlot, heroCellSlotImage;
    } window;
    std::shared_ptr<KeptPopup> executionPopup;

private:
    BuildingPrisonMenu() : BuildingMenuClass(ids::building::prison) {}
    engine::Handle<engine::Group> createFreeCell();
    engine::Handle<engine::Group> createHeroCell(const std::string& captiveId, Cell& cell);
    engine::Handle<engine::Group> createHeroCellHeader(double top);
    double createHeroImage(double top);
    void createHeroClothesPanel(double top);
    void createHeroClothImage(const std::string& slotId, const std::string& clothId, const std::string& clothLevel);
    void createButtons(double top);
    void createHeroCellBars(double top);
    void closeHeroCell();
    void stopTimer();
    std::optional<engine::ListenerId> timer_;
};

}  // namespace client
