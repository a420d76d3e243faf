#pragma once

namespace client {

// The start of the application, in its fixed order, within one turn; one second later the game
// classes are loaded, `DATA` is emptied and `USER` is made, whose construction sends the login.
// The platform (client::platform()) and the configuration values must be set before.
void startUp();

// Every subsystem folder's install, from the one list (start-up, and tests that boot a whole client).
void installSubsystems();

// Releases every process-wide object, newest first (the application's exit, and tests).
void shutDown();

}  // namespace client
