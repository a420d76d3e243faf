#include "client/king/InstallKing.h"

#include "client/Services.h"
#include "client/king/BuildingPrisonMenu.h"
#include "client/king/BuildingSmithyMenuClass.h"
#include "client/king/HeroMenuClass.h"
#include "client/king/KingAnswers.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {

// Added once per process; the town's own building makers leave these names to them.
void addMaker(const std::string& name, ScreenMakers::Maker maker) {
    if (!screenMakers().find(name)) screenMakers().add(name, std::move(maker));
}

}  // namespace

void installKing() {
    services().answers.add(registerKingAnswers);
    // The king's profile, opened by the header's king button.
    addMaker("heroMenu", [] { return HeroMenuClass::create(); });
    // The royal workshop and the prison.
    addMaker("buildingMenu12", [] { return BuildingSmithyMenuClass::create(); });
    addMaker("buildingMenu16", [] { return BuildingPrisonMenu::create(); });
}

}  // namespace client
