#pragma once
#include <map>
#include <memory>
#include <string>

#include "client/ports/Header.h"
#include "client/uikit/GameDesignClass.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// `headerManager`: the top bar over the town and the world map. Every frame it shows the player's
// resources, active units and power from USER and then refreshes the town's upgrade marks; the
// right column carries the world map's three buttons.
class HeaderClass final : public GameDesignClass, public Header {
public:
    static std::shared_ptr<HeaderClass> create();
    HeaderClass();

    void showHideRightMapButtons(bool visible) override;
    void mapAnimateRightButtons(bool visible) override;
    void showRightButtons() override;
    void updateResourcesValue();
    void updateUnitsValue();
    void updateUserPower();
    // Runs until the header's group or USER is gone, then stops for good.
    void enterFrame();

    engine::Handle<engine::Group> group, rightButtonsGroup, resourceGroup, userPowerButton;
    engine::Handle<engine::Group> marksListButton, searchCellButton, returnToCastleButton;
    engine::Handle<engine::Text> powerValue, unitsValue;
    std::map<std::string, engine::Handle<engine::Text>> resourceValue;  // by resource id
    std::optional<engine::TransitionId> mapShowHideRightButtonsTransition;

private:
    void createUserPowerButton();
    void createResourceGroup();
    void createMapButtons();
    engine::Handle<engine::Group> createColumnButton(int slot, const std::string& icon, std::function<void()> action);
    std::optional<engine::ListenerId> frameListener_;
};

}  // namespace client
