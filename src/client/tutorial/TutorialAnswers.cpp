#include "client/tutorial/TutorialAnswers.h"

#include "client/Services.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/TranslateClass.h"
#include "client/tutorial/TutorialClass.h"
#include "client/tutorial/TutorialRules.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

using nlohmann::json;

namespace {

// {"f":"setHeroLoginInTutorialResponse","p":{"login":"Мерлин"}}   (refused: no login, "p":{"result":false})
// The busy overlay the form showed is left to its own time-out, or to the next phase.
void setHeroLoginInTutorialResponse(const AnswerContext& c, json& p) {
    UserClass& user = c.user();
    auto& TM = tutorialManager();
    if (const auto login = tutorial::acceptedLogin(p)) {
        user.fields["login"] = *login;
        if (TM) TM->setHeroLoginInTutorialResponse(p);
        return;
    }
    // A login that is no name ("", a number) is the server's fault: the king keeps his name and the
    // form stays, as for a refusal.
    if (p.is_object() && p.contains("login") && !p["login"].is_null())
        engine::Log::warning("NetworkClass.responses[\"setHeroLoginInTutorialResponse\"]: login {} is not a name; kept {}",
                             p["login"].dump(), engine::records::at(user.fields, "login").dump());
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
