#include "client/tutorial/TutorialAnswers.h"

#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/TranslateClass.h"
#include "client/tutorial/TutorialClass.h"

namespace client {

using nlohmann::json;

namespace {

// {"f":"setHeroLoginInTutorialResponse","p":{"login":"Мерлин"}}   (refused: no login, "p":{"result":false})
// The busy overlay the form showed is left to its own time-out, or to the next phase.
void setHeroLoginInTutorialResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    auto& TM = tutorialManager();
    if (p.is_object() && p.contains("login") && !p["login"].is_null()) {
        user.fields["login"] = p["login"];
        if (TM) TM->setHeroLoginInTutorialResponse(p);
        return;
    }
    if (TM) TM->setHeroLoginInTutorialResponse(p);
    services().port<Popups>().showPopup({{"mainTitle", translate("information")},
                                  {"question", translate("popupChangeAccountNotSuccessfulQuestion")}},
                                 {});
}

}  // namespace

void registerTutorialAnswers(const AnswerContext& answers) {
    answers.add("setHeroLoginInTutorialResponse", setHeroLoginInTutorialResponse);
}

}  // namespace client
