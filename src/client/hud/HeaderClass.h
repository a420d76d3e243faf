#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "client/hud/HeaderButtons.h"
#include "client/ports/Header.h"
#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// `headerManager`: the top bar over the town and the world map: the king and power buttons on top,
// gods help, resources and chat in the second row, and the right column (bonus items, alliance help,
// the world map's three buttons). Every frame it shows the player's resources, active units and
// power from USER (a text is formatted only when its value moved) and then refreshes the town's upgrade marks.
class HeaderClass final : public GameDesignClass, public Header {
public:
    static std::shared_ptr<HeaderClass> create();
    HeaderClass();

    void showHideRightMapButtons(bool visible) override;
    void mapAnimateRightButtons(bool visible) override;
    void showRightButtons() override;
    void updateHeroButton() override;
    void changeHeroAvatar(const std::string& heroId) override;
    void changeBonusesItemsCounter(int delta) override;
    void setBonusesItemsCounter(double count) override;
    void updateGodsHelpButton() override;
    // Once per login, after the bottom bar: the help button in slot 3, shown in an alliance, whose
    // count is added to the bar's alliance badge "ac".
    void createAllianceHelpProcessButton() override;
    // Shown in an alliance while a member's process can be helped, with their number.
    void updateAllianceHelpProcessButton() override;
    void updateResourcesValue();
    void updateUnitsValue();
    void updateUserPower();
    // Runs until the header's group or USER is gone, then stops for good.
    void enterFrame();

    engine::Handle<engine::Group> group, rightButtonsGroup, resourceGroup, userPowerButton;
    std::shared_ptr<HeroButton> heroButton;
    std::shared_ptr<BonusesItemsButton> bonusesItemsButton;
    engine::Handle<engine::Group> godsHelpButton, chatButton;
    engine::Handle<engine::Image> ghOff, ghOn;
    engine::Handle<engine::Text> godsHelpValue;  // `godsHelpButton.valueTitle`
    engine::Handle<engine::Group> allianceHelpProcessGroup;
    engine::Handle<KitButton> allianceHelpProcessButton;
    engine::Handle<engine::Image> allianceHelpProcessIcon, allianceHelpProcessCounterBg;
    engine::Handle<engine::Text> allianceHelpProcessCounterTitle;
    engine::Handle<engine::Group> marksListButton, searchCellButton, returnToCastleButton;
    engine::Handle<engine::Text> powerValue, unitsValue;
    std::map<std::string, engine::Handle<engine::Text>> resourceValue;  // by resource id
    std::optional<engine::TransitionId> mapShowHideRightButtonsTransition;

private:
    void createHeroButton();
    void createUserPowerButton();
    void createGodsHelpButton();
    void createResourceGroup();
    void createChatButton();
    void createBonusesItemsButton();
    void createMapButtons();
    engine::Handle<engine::Group> createColumnButton(int slot, const std::string& icon, std::function<void()> action);
    std::optional<engine::ListenerId> frameListener_;
    // A label and the record value it was made from: a frame whose value is the same (and whose
    // label nobody else rewrote) formats nothing.
    struct Shown {
        nlohmann::json value;
        std::string label;
        bool first = true;
        // Whether the label must be made again for `now`, which is kept as its value then.
        bool changed(const engine::Text& text, const nlohmann::json& now);
        void set(engine::Text& text, std::string shown);
    };
    std::map<std::string, Shown> shownResources_;  // by resource id
    Shown shownUnits_, shownPower_;
    // The active units as last counted, for the player record and the loop's change serial then.
    std::optional<double> unitsCount_;
    const void* unitsUser_ = nullptr;
    uint64_t unitsSerial_ = 0;
    // The town and the loop's change serial the building marks were last set for.
    const void* marksTown_ = nullptr;
    uint64_t marksSerial_ = 0;
};

}  // namespace client
