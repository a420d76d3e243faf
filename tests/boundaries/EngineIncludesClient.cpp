// Compiled with the engine's include root only: the engine must not see the client's headers,
// so this file must fail to build with "client/Globals.h: No such file".
#include "client/Globals.h"
