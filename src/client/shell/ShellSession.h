#pragma once
#include <memory>
#include <string>
#include <vector>

// The shell's reach into the session: what the start-up and the lifecycle make and remove, kept in
// one place so their order stays readable.
namespace client {

// The sound manager, the town and the map, each removed when present (steps 1 and 2 of the tear-down).
void removeSessionViews();
// The player record's own folder does it (`services().port<Session>()`): its push connection and clock stop with it.
void removePlayerRecord();
void removeBottomMenu();
// A fresh busy overlay `L` and start screen (bar at 0), replacing the old ones.
void makeOverlayAndStartScreen();
// Whether the game classes are loaded (one second after start-up): before that there is no player
// record to log in with, and a resume starts no re-login.
bool gameClassesLoaded();
void markGameClassesLoaded(bool loaded);
// A new `USER`, whose login request goes out after `delayMs` (0: at once), through `services().port<Session>()`.
void makePlayerRecord(int delayMs);
void makePerformanceMeter();
// The five display layers `globalGroup` 0 to 4 on the stage, in index order.
void makeDisplayLayers();
// Closes the on-screen keyboard.
void releaseKeyboardFocus();
void showNativeAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons);
void cancelLocalNotificationsAndBadge();

class Shell;
// The shell's port (`services().port<Shell>()`) over the process-wide objects and the engine services:
// `CONSTANT`, `T`, `Root`, `startScreen`, the socket connector and the device. Start-up installs it.
std::shared_ptr<Shell> makeShellPort();

}  // namespace client
