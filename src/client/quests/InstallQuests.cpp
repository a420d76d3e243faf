#include "client/quests/InstallQuests.h"

#include "client/Services.h"
#include "client/quests/QuestAnswers.h"
#include "client/quests/QuestMenuClass.h"
#include "client/uikit/ScreenMakers.h"

namespace client {

namespace {
// Installing again (a new session in one process) keeps the makers already added.
void addScreen(const std::string& name, ScreenMakers::Maker maker) {
    if (!screenMakers().find(name)) screenMakers().add(name, std::move(maker));
}
}  // namespace

void installQuests() {
    addScreen("questMenu", [] { return std::make_shared<QuestMenuClass>(); });
    services().answers.add(registerQuestAnswers);
}

}  // namespace client
