/*
 * Hooks the tutorial into login: one session step removes the previous manager and installs a
 * fresh one, another starts it if there is one, while the answer handler and popup stencils are
 * registered directly when this is called.
 */
#include "client/tutorial/InstallTutorial.h"

#include "client/Services.h"
#include "client/popups/PopupStencilTable.h"
#include "client/ports/Tutorial.h"
#include "client/tutorial/TutorialAnswers.h"
#include "client/tutorial/TutorialClass.h"
#include "client/tutorial/TutorialStencils.h"

namespace client {

void installTutorial() {
    Services& installed = services();
    installed.sessionSteps.set(SessionStep::makeTutorial, [] {
        auto& TM = tutorialManager();
        if (TM) TM->remove();
        TM = TutorialClass::create();
        if (TM) services().install<Tutorial>(TM);
    });
    installed.sessionSteps.set(SessionStep::startTutorial, [] {
        if (auto& TM = tutorialManager()) TM->start();
    });
    installed.answers.add(registerTutorialAnswers);
    registerTutorialPopupStencils(popupStencils());
}

}  // namespace client
