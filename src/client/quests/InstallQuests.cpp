/*
 * Ties four screen names to makers that each build a new window object when run, and hands the
 * quest answers' registration function to the shared services.
 */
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

void installQuests() {
    screenMakers().add("questMenu", [] { return std::make_shared<QuestMenuClass>(); });
    screenMakers().add("godsHelpMenu", [] { return std::make_shared<GodsHelpMenuClass>(); });
    screenMakers().addUnique("ratingsMenu", [] { return std::make_shared<RatingsClass>(); });
    screenMakers().add("settingsMenu", [] { return std::make_shared<SettingsMenuClass>(); });
    // Passes the function itself: the answer names are bound when it is called with an
    // AnswerContext.
    services().answers.add(registerQuestAnswers);
}

}  // namespace client
