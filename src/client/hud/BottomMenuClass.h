#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/hud/BottomMenuButtonClass.h"
#include "client/ports/MailBadge.h"
#include "client/ports/AllianceNavigation.h"
#include "client/ports/Navigation.h"
#include "client/uikit/ScreenClass.h"
#include "client/uikit/ScreenMakers.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Sprite.h"
#include "engine/display/Text.h"
#include "engine/loop/EventLoop.h"

namespace client {

// `bottomMenuManager`: every menu and unique menu, made once at login under the names added to
// `screenMakers()` and one per building of DATA, and opened and closed only here. At most one menu and one unique menu are open; the unique menu lies
// over the menu, and the bar shows only while neither is open.
class BottomMenuClass final : public GameDesignClass, public Navigation, public AllianceNavigation, public MailBadge {
public:
    static std::shared_ptr<BottomMenuClass> create();
    // `buttonsSheet`: the bar's 14 button frames (the king's profile borrows 11 and 12).
    static std::shared_ptr<engine::ImageSheet> buttonsSheet();
    BottomMenuClass();

    void openMenu(const std::string& name, const nlohmann::json& data) override;
    void closeMenu() override;
    void openUniqueMenu(const std::string& name, const nlohmann::json& data) override;
    void closeUniqueMenu() override;
    ScreenClass* shownMenu() override;
    ScreenClass* shownUniqueMenu() override;
    ScreenClass* registeredUniqueMenu(const std::string& name) override;
    ScreenClass* registeredAllianceMenu() override;
    void toMapFromCastle() override;
    void toCastleFromMap() override;
    void createCasinoCoinObjects() override;
    // {type, restartTimerTime?}: the countdown again, or the gift is ready.
    void checkTemporaryChestResponse(const nlohmann::json& p) override;
    // {type, temporaryChest {endTime, currentTime}, items}: the prize, and the next countdown.
    void getTemporaryChestPrizeResponse(const nlohmann::json& p) override;
    // {name, visible}: the alliance button's icon ("war"), then the shown alliance menu's icons.
    void updateAllianceMenu(const nlohmann::json& options) override;
    // The mail badge "mc" and the mail button (MailBadge).
    void setMailCounterValue(double value) override;
    engine::Handle<engine::DisplayObject> mailButton() override;
    void updateQuestMenu(const nlohmann::json& quests) override;
    void updateQuestMenuAfterGetTrophies(const nlohmann::json& p) override;
    // The coordinate line's two functions, which the world map calls while it is dragged.
    void changeCoordinats(const nlohmann::json& cell) override;
    void mapShowHideAnimation(bool visible) override;
    void remove() override;
    void stopTimers();
    // The quest marquee again from DATA and USER (the quest menu's refreshes call it).
    void createCurrentEmpireQuestMarqueeTitle();
    void transitionCurrentEmpireQuestMarquee();

    // The bar's listeners, named after the button they serve.
    void mapButtonListner();
    void toCastleButtonListner();
    void mailButtonListner();
    void allianceButtonListner() override;
    void questButtonListner();
    void settingsMenuButtonListner();
    void shopButtonListner();
    // The chest's touch area: focus, the 10 px hand-off to the town, the tap on "ended".
    bool commonChestTouch(const engine::TouchEvent& event);

    std::map<std::string, std::shared_ptr<ScreenClass>> menus, uniqueMenus;
    std::optional<std::string> openMenuFlag, openUniqueMenuFlag;
    // Whether the bar shows (hidden while a screen is open); the root group's alpha follows it.
    bool barShown = true;

    // The bar's display objects in display layer 2 (absent while there is no stage).
    engine::Handle<engine::Group> rootGroup, casinoCoinGroup, CurrentEmpireQuestMarqueeGroup, mapCoordinatsLine;
    // The coordinate line's "X: " and "Y: " with their values, and its running fade.
    engine::Handle<engine::Text> xTitle, xValue, yTitle, yValue;
    std::optional<engine::TransitionId> coordinatsFade;
    engine::Handle<engine::Image> bg;
    std::map<std::string, std::shared_ptr<BottomMenuButtonClass>> buttons;  // by key: "map", "toCastle", …
    // The marquee: its background keeps the quest shown (both 0 once every quest is done).
    engine::Handle<engine::Image> CurrentEmpireQuestMarqueeBackground;
    engine::Handle<engine::Group> CurrentEmpireQuestMarqueeMaskGroup;
    engine::Handle<engine::Text> CurrentEmpireQuestTitle, CurrentEmpireQuestMarquee;
    nlohmann::json categoryId = 0, questId = 0;
    std::optional<engine::TransitionId> marqueeScroll;

    // The free chest (from king level 2 on): counting down, ready, or requested.
    struct CommonChest {
        engine::Handle<engine::Sprite> commonChestImage;  // sequence "start" while the gift is ready
        engine::Handle<engine::Image> commonChestTimerBg;
        engine::Handle<engine::Rect> commonChestBg;
        engine::Handle<engine::Text> commonChestTimerValue;
        bool enable = false;   // the gift can be collected
        int time = 0;          // seconds left while counting down
    };
    std::optional<CommonChest> commonChest;
    std::map<std::string, engine::TimerId> timers;  // "commonChestTimer"

private:
    void makeScreens();
    void createBar();
    void createCurrentEmpireQuestMarquee();
    void createMapCoordinatsLine();
    void currentEmpireQuestMarqueeTapped();
    // `nceq`: the empire quests whose trophies wait plus the rituals done.
    void setQuestBadge();
    void setBarShown(bool shown);
    void setMarqueeAlpha(double alpha);
    void setSwitchButtons(bool onMap);
    void showBusyOverlay(bool show);
    void afterTap(int64_t delayMs, void (BottomMenuClass::*step)());
    void openWhenHidden(const std::string& name, bool unique, bool behindOverlay);
    void commonChestCreateTimer();
    // Counts `seconds` down once a second; a count that reaches 0 or less asks the server again.
    void armCountdown(int seconds);
    void countdownTick();
    void sendChestRequest(const std::string& route);
    void showChestReady();
};

}  // namespace client
