#include "client/quests/InstallQuests.h"

#include "client/Services.h"
#include "client/quests/QuestAnswers.h"

namespace client {

void installQuests() { services().answers.add(registerQuestAnswers); }

}  // namespace client
