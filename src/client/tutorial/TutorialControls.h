#pragma once
// The controls of other screens that the tutorial points at, by the names their screens give them in
// the display tree. A path names a shown object and then, inside it, a descendant, and so on:
// {"mainWindowButton1", "button"} is the button of the quest menu's first panel. A rename in another
// folder breaks the tutorial's control test, which opens each screen and finds each of these.
#include <string>
#include <vector>

namespace client::tutorial {

using ControlPath = std::vector<std::string>;

namespace controls {
// The bottom bar.
inline const ControlPath questButton{"button_quest"};
inline const ControlPath mailButton{"button_mail"};
inline const ControlPath mapButton{"button_map"};
inline const ControlPath castleButton{"button_toCastle"};
inline const ControlPath casinoCoinGroup{"casinoCoinGroup"};
inline const ControlPath marqueeGroup{"CurrentEmpireQuestMarqueeGroup"};
inline const ControlPath marqueeBackground{"CurrentEmpireQuestMarqueeBackground"};
inline const ControlPath coordinateLine{"mapCoordinatsLine"};
// The header.
inline const ControlPath unitsCounter{"unitsBg"};
inline const ControlPath resourceBar{"resourceGroup"};  // the top bar's lowest row
inline const ControlPath rightColumn{"rightButtonsGroup"};
// The town.
inline const ControlPath questsHelperArrow{"questsHelperArrow"};
// A building's menu: its build button; the barracks' unit screen: the count's arrow and the train button.
inline const ControlPath buildButton{"updateHeaderBuildingMenuGroup", "updateButton"};
inline const ControlPath unitsRightArrow{"unitsManageGroup", "rightArrowButton"};
inline const ControlPath trainButton{"unitsManageGroup", "updateButton"};
// The quest menu.
inline const ControlPath empireQuestsButton{"mainWindowButton1", "button"};
inline ControlPath doneQuestRow(const std::string& questId) { return {"eqwCategoryDoneQuestGroup" + questId, "button"}; }
inline const ControlPath trophiesButton{"empireQuestsInfoWindow", "getTrophiesButton"};
// The speed-up list: the apply button of an item's card.
inline ControlPath applyButton(const std::string& itemId) { return {"accelerator" + itemId + "Group", "applyButton"}; }
// The send-march window.
inline const ControlPath autoFillButton{"controlPanelGroup", "fillMarchAutomatically"};
inline const ControlPath sendButton{"controlPanelGroup", "sendMarch"};
}  // namespace controls

}  // namespace client::tutorial
