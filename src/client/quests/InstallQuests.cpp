#include "client/quests/InstallQuests.h"

#include <memory>

#include "client/Services.h"
#include "client/quests/QuestAnswers.h"
#include "client/quests/GodsHelpMenuClass.h"
#include "client/quests/QuestMenuClass.h"
#include "client/quests/RatingsClass.h"
#include "client/quests/SettingsMenuClass.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {
// Installing again (a new session in one process) keeps the makers already added.
void addScreen(const std::string& name, ScreenMakers::Maker maker, bool unique = false) {
    if (screenMakers().find(name)) return;
    if (unique)
        screenMakers().addUnique(name, std::move(maker));
    else
        screenMakers().add(name, std::move(maker));
}
}  // namespace

void installQuests() {
    addScreen("questMenu", [] { return std::make_shared<QuestMenuClass>(); });
    addScreen("godsHelpMenu", [] { return std::make_shared<GodsHelpMenuClass>(); });
    addScreen("ratingsMenu", [] { return std::make_shared<RatingsClass>(); }, true);
    addScreen("settingsMenu", [] { return std::make_shared<SettingsMenuClass>(); });
    services().answers.add(registerQuestAnswers);
}

}  // namespace client
