#include "client/quests/InstallQuests.h"

#include "client/Services.h"
#include "client/quests/QuestAnswers.h"
#include "client/quests/QuestMenuClass.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

void installQuests() {
    screenMakers().add("questMenu", [] { return std::make_shared<QuestMenuClass>(); });
    services().answers.add(registerQuestAnswers);
}

}  // namespace client
