#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace client {

class ScreenClass;

// The screen registry as every other subsystem uses it (`bottomMenuManager`): screens are opened
// and closed by name only. The defaults are the stand-in used until the registry exists.
class Navigation {
public:
    virtual ~Navigation() = default;

    virtual void openMenu(const std::string& name, const nlohmann::json& data);
    virtual void closeMenu();
    virtual void openUniqueMenu(const std::string& name, const nlohmann::json& data);
    virtual void closeUniqueMenu();
    // From the world map back to the town view.
    virtual void toCastleFromMap();
    // The open menu while it is shown, else nullptr (the answers call its hooks).
    virtual ScreenClass* shownMenu();
    virtual ScreenClass* shownUniqueMenu();
    // The registry's unique menu of that name, shown or not; nullptr when it has none.
    virtual ScreenClass* registeredUniqueMenu(const std::string& name);
    // The free chest from king level 2 on.
    virtual void createCasinoCoinObjects();
    // updateAllianceMenu({name, visible}): a badge or icon of the alliance button ("war").
    virtual void updateAllianceMenu(const nlohmann::json& options);
    // The switch from the town to the world map.
    virtual void toMapFromCastle();
    // The free chest's answers.
    virtual void checkTemporaryChestResponse(const nlohmann::json& p);
    virtual void getTemporaryChestPrizeResponse(const nlohmann::json& p);
    // The coordinate line while the world map is dragged: {x, y} of the centre cell (a missing one
    // shows 0), and its 700 ms fade in (true) or out.
    virtual void changeCoordinats(const nlohmann::json& cell);
    virtual void mapShowHideAnimation(bool visible);
    // Newly completed empire quests [{questCategory, …}]: the quest menu's blocks, the quest badge and
    // the marquee again.
    virtual void updateQuestMenu(const nlohmann::json& quests);
    // The trophies' answer {questCategory, questId, items}: the same, and the quest's window closes.
    virtual void updateQuestMenuAfterGetTrophies(const nlohmann::json& p);
};

}  // namespace client
