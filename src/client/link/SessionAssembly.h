#pragma once
#include <functional>

#include <nlohmann/json.hpp>

namespace client {

class NetworkClass;

// The session objects an accepted login makes, in the order they are made (each lies on top of the
// ones before it). The subsystem that owns an object fills its slot; an empty slot is skipped.
struct SessionBuilders {
    std::function<void()> makeLayers;              // globalGroup 0 to 4
    std::function<void()> makeTutorial;            // TM
    std::function<void()> makeMusic;               // musicManager, then its background music
    std::function<void()> makeToasts;              // NManager
    std::function<void()> makeLocalNotifications;  // localNotificationManager
    std::function<void()> makeProcessPanel;        // progressTimersMenu
    std::function<void()> makeTown;                // farmManager
    std::function<void()> makeHeader;              // headerManager
    std::function<void()> makeGoldButton;          // buyGoldButton
    std::function<void()> makeGoldStore;           // PM
    std::function<void()> makeBottomMenu;          // bottomMenuManager, which makes every menu
    std::function<void()> createAllianceHelpProcessButton;  // needs the bottom bar
    std::function<void()> setBonusItemsCounter;    // bonuses in effect: process rows of type "10"
    std::function<void()> startTutorial;           // TM:start
};

// The accepted login answer, step by step. A step that fails throws and the later steps do not run.
void assembleSession(NetworkClass& link, nlohmann::json& reply);

}  // namespace client
