#pragma once
#include <array>
#include <memory>

#include <nlohmann/json.hpp>

#include "client/shell/Configuration.h"
#include "engine/display/Group.h"
#include "engine/display/Handle.h"

// The process-wide objects of the client, under the names the whole game uses. "Present and not
// empty" is a non-null pointer; a tear-down resets them in its fixed order. Each subsystem adds its
// own here when it lands. shared_ptr (not unique_ptr) so that the classes may stay incomplete here
// and a callback can keep an object alive until it returns.
namespace client {

class RootClass;
class NetworkClass;
class ConstantClass;
class LoadingClass;
class StartScreenClass;
class DownloadClass;
class TranslateClass;
class UserClass;
class NotificationClass;
class LocalNotificationManagerClass;
class ProgressTimersMenuClass;

inline ConfigurationValues config_data;

inline std::shared_ptr<RootClass> Root;
inline std::shared_ptr<NetworkClass> networkManager;
inline std::shared_ptr<ConstantClass> CONSTANT;
inline std::shared_ptr<LoadingClass> L;
inline std::shared_ptr<StartScreenClass> startScreen;
inline std::shared_ptr<DownloadClass> DM;
inline std::shared_ptr<TranslateClass> T;
inline std::shared_ptr<UserClass> USER;

// The five display layers, made anew at every accepted login, each above the ones before it:
// 0 header and town or map, 1 menus and the process panel, 2 the bottom bar, 3 popups, the gold
// button and store and the tutorial overlay, 4 toasts. Before the first login there are none.
inline std::array<engine::Handle<engine::Group>, 5> globalGroup;

// Session views that the tear-down removes. Their subsystems give them their own classes (the sound
// manager, the town view, the world map, the bottom bar); until then nothing makes them.
inline std::shared_ptr<RootClass> musicManager;
inline std::shared_ptr<RootClass> farmManager;
inline std::shared_ptr<RootClass> map;
inline std::shared_ptr<RootClass> bottomMenuManager;
// The gold button and the gold-pack store (shop/): made at every login, dropped at the tear-down.
inline std::shared_ptr<RootClass> buyGoldButton;
inline std::shared_ptr<RootClass> PM;
// Made anew at every login; a tear-down leaves them until the next login replaces them.
inline std::shared_ptr<NotificationClass> NManager;
inline std::shared_ptr<LocalNotificationManagerClass> localNotificationManager;
inline std::shared_ptr<ProgressTimersMenuClass> progressTimersMenu;

// The static game data chosen at login; an empty record from start-up until then.
inline nlohmann::json DATA = nlohmann::json::object();

template <class T>
bool present(const std::shared_ptr<T>& object) {
    return object != nullptr;
}

}  // namespace client
