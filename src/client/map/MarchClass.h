#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/map/MapRules.h"
#include "client/uikit/KitButton.h"
#include "client/uikit/MenuBase.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/widgets/Slider.h"

namespace client {

// What the window keeps of the record it was opened with: the listed fields only, never every key
// the server sent.
struct MarchTarget {
    double x = 0, y = 0;
    std::string name, tag, areaId;
    int objectType = 0;
    int k = 1;
    nlohmann::json info = nlohmann::json::object();
    nlohmann::json warId, openSlotFlag;
    std::optional<double> maxUnitsCount;
    bool enableAllianceWarFlag = false;
    double warUnitsCount = 0;

    static MarchTarget from(const nlohmann::json& record);
};

// The send-march window (`marchMenu`): the town's ready attack units up to the march cap, the
// capacity and travel time of the choice, and the send. One object from login to tear-down; each
// opening builds it anew.
class MarchClass : public UniqueMenuBase {
public:
    MarchClass();
    // Opens the window for the record, or answers without opening it (a help march to a town
    // with no room, an ally without an alliance house).
    void show(const nlohmann::json& data) override;
    void showMarchMenu(const MarchTarget& target);

    // Fills the rows up to the cap (the auto-fill button while not yet used; the tutorial directly).
    void autoFillMarch();
    void selectUnitsToMarch(size_t row, double add);
    void changeCountPerOneUnitsCount(size_t row, int value);
    void changeCountPerOneWarAttackWaitingTime(int value);
    std::string calculateRoadTime() const;
    void pressSend();
    void sendMarch();

    // --- state while shown ---------------------------------------------------------------------
    MarchTarget target;
    long long cellId = 0;
    world::MarchChoice choice;
    std::vector<nlohmann::json> rowUnits;  // the unit record of each row (by key `userUnitId`)
    std::vector<std::string> rowKeys;
    bool autoFillMarchFlag = false;
    int allianceWarAttackWaitingTime = 1;
    nlohmann::json sendUnits() const;

    struct RowParts {
        engine::Handle<engine::Text> notChosen, chosen, capacity;
        engine::Handle<engine::Slider> slider;
        std::vector<engine::Handle<engine::Image>> typeIcons, strongerIcons, weakerIcons;
    };
    std::vector<RowParts> rows;
    struct ControlPanel {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::Text> count, capacity, marchTime;
        engine::Handle<KitButton> fillMarchAutomatically, sendMarch;
    } controlPanelGroup;
    engine::Handle<engine::Text> waitingTime;
    engine::Handle<engine::Slider> waitingSlider;

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void createMarchTitle(double& y);
    void createWarAttackTime(double& y);
    void createUnitsScroll(double top, double bottom);
    void createNoUnitsBlock();
    void createControlPanel(double top);
    void refreshTexts();
    void createWar();

    MarchTarget opening_;  // the target being opened, until the build takes it
};

}  // namespace client
