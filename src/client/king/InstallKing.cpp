#include "client/king/InstallKing.h"

#include "client/Services.h"
#include "client/king/HeroMenuClass.h"
#include "client/king/KingAnswers.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

void installKing() {
    services().answers.add(registerKingAnswers);
    // The king's profile (added once per process).
    if (!screenMakers().find("heroMenu")) screenMakers().add("heroMenu", [] { return HeroMenuClass::create(); });
}

}  // namespace client
