// Phases 1 to 10: the greeting, the first resource building and its free speed-up, the first quest's
// trophies and the way to the barracks' unit screen, all in the town.
#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Town.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/tutorial/TutorialClass.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

namespace records = engine::records;
namespace controls = tutorial::controls;
using nlohmann::json;
using tutorial::userFields;

// Calls arrived with the hole's place measured from the middle of the screen. Without a town frame
// this happens at once, before the function returns; otherwise it happens after a slide of 1500
// ms. Callers must cope with both orders.
void TutorialClass::slideTownTo(const std::string& buildingId, std::function<void(double, double)> arrived) {
    auto& town = services().port<Town>();
    const auto frame = town.slideFrame();
    if (!frame) {
        // No town to slide: the hole goes over the middle of the screen.
        arrived(0, 0);
        return;
    }
    const json& building = records::at(DATA, "buildings", buildingId);
    const auto slide = tutorial::slideToBuilding(
        {frame->farmBgWidth, frame->farmBgHeight, frame->maxWidth, frame->maxHeight, W(), H(), headerHeight()},
        records::number(records::at(building, "koefX")), records::number(records::at(building, "koefY")));
    // The slide result is copied and the callback moved into the lambda, since it runs long after
    // this function's locals are gone.
    town.slideTo(slide.x, slide.y, 1500, bound([slide, arrived = std::move(arrived)] { arrived(slide.holeX, slide.holeY); }));
}

// There is no hole in this phase; the popup's own callback is what moves the lesson on.
void TutorialClass::createHelloPopup() {
    ++phaseNumber;
    createTutorialPopup([this] {
        showBusy(true);
        advance();
    });
    showBusy(false);
}

void TutorialClass::buildFarm() {
    ++phaseNumber;
    // Hole, popup and listener are all set on arrival, because the hole's coordinates fit the farm
    // only once the town has stopped sliding.
    slideTownTo(ids::building::farm, [this](double x, double y) {
        guard("TutorialClass:buildFarmTransitionListener", [&] {
            changeArrowMaskListener({.maskX = x, .maskY = y, .maskWidth = W() * 0.415625, .maskHeight = W() * 0.5});
            createTutorialPopup();
            swapListener({[this] {
                              showBusy(true);
                              advance();
                          }},
                         false);
        });
    });
    showBusy(false);
}

void TutorialClass::buildFarmMenu() {
    ++phaseNumber;
    services().port<Town>().showBuildingMenu(ids::building::farm);
    // The bounds are measured on each call and not saved, so the hole follows the button as it is
    // laid out at that moment.
    const auto placeHole = [this] {
        const auto box = controlBounds(controls::buildButton);
        if (!box) {
            engine::Log::warning("tutorial: phase 3 finds no build button");
            return;
        }
        // Horizontally the hole uses the shared button position, or 0.739 of the width while
        // CONSTANT is not set. At a width of 640 the fallback gives 472.96 - 320, or 152.96 from
        // the middle.
        const double x = (CONSTANT ? CONSTANT->rightButton301x66Position : W() * 0.739) - W() / 2;
        changeArrowMaskListener({.maskX = x, .maskY = box->centre().y - H() / 2,
                                 .maskWidth = W() * 0.4953125, .maskHeight = W() * 0.1140625});
    };
    swapListener({[this, placeHole] {
        showBusy(true);
        hideMaskArrowCatcher();
        // The menu's own button would first check the construction queue; the lesson's queue is free.
        sendToServer("startBuildUpgradeBuilding", {{"buildingId", ids::building::farm}, {"level", 0}});
        // The menu is closed as soon as the request is sent, which is why the first callback below
        // has to show it again before it can measure the button. The second callback holds once a
        // construction is in progress, and that is the id freeAccelerateFarm reads next.
        services().port<Navigation>().closeMenu();
        awaitAnswer(
            [this] {
            services().port<Town>().showBuildingMenu(ids::building::farm);
            after(1, [this] {
                const auto box = controlBounds(controls::buildButton);
                if (box) changeArrowMaskListener({.maskX = (CONSTANT ? CONSTANT->rightButton301x66Position : W() * 0.739) - W() / 2,
                                                  .maskY = box->centre().y - H() / 2,
                                                  .maskWidth = W() * 0.4953125, .maskHeight = W() * 0.1140625});
            });
            },
            [this] { return !lastProgressId(ids::process::construction).empty(); });
    }});
    createTutorialPopup(placeHole, 0.7);
    showBusy(false);
}

// Works on the construction started in the phase before. If none is running any more there is
// nothing to speed up, and the lesson simply goes on.
void TutorialClass::freeAccelerateFarm() {
    ++phaseNumber;
    const std::string building = lastProgressId(ids::process::construction);
    if (building.empty()) {
        advance();
        return;
    }
    // The construction may end by itself while the phase shows its popup or hole.
    const auto finished = [this, building] { return !services().port<ProcessPanel>().progressRow(ids::process::construction, building); };
    // The same condition serves twice: here for a construction that ends by itself, and below for
    // one ended by the request. In both cases the sign is that the building's row has left the
    // process panel.
    await(finished);
    // The sum is 0.3015625, the same place accelerateMarch uses for its hole.
    const auto placeHole = [this] { fixedProcessHole(0.2609375 + 0.08125 / 2); };
    swapListener({[this, building, placeHole, finished] {
        showBusy(true);
        sendToServer("accelerate", {{"acceleratorId", 0}, {"typeOfProgress", ids::idNumber(ids::process::construction)}, {"userBuildingId", building}});
        hideMaskArrowCatcher();
        awaitAnswer(placeHole, finished);
    }});
    createTutorialPopup(placeHole);
    showBusy(false);
}

void TutorialClass::questDone() {
    ++phaseNumber;
    showBusy(false);
    // Everything the player can act on comes two seconds later, in one step, so that hole,
    // listener and popup appear together.
    after(2000, [this] {
        guard("TutorialClass:questDone", [&] {
            const auto box = controlBounds(controls::questButton);
            // If the quest button is not found only the hole is left out; the listener and the
            // popup are still set.
            if (box) changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                              .maskWidth = W() * 0.1578125, .maskHeight = W() * 0.18125});
            swapListener({[this] {
                showBusy(true);
                services().port<Navigation>().openMenu("questMenu", json::object());
                closePopup();
                advance();
            }});
            createTutorialPopup();
        });
    });
}

// A band across the screen over a row of the quest menu, as high as the row's button.
static TutorialClass::MaskOptions bandOver(const engine::Bounds& box, double W, double H) {
    // With a height of 960, a row centred at 300 and 80 high gives maskY -180 and a band 80 high
    // across the full width.
    return {.maskX = 0, .maskY = box.centre().y - H / 2, .maskWidth = W, .maskHeight = box.height()};
}

void TutorialClass::questMenu() {
    ++phaseNumber;
    // Coming from questDone the menu is already open; it is opened here just for a lesson that
    // begins at this phase.
    if (prePhase == 0) services().port<Navigation>().openMenu("questMenu", json::object());
    after(1, [this] {
        guard("TutorialClass:questMenu", [&] {
            if (const auto box = controlBounds(controls::empireQuestsButton)) {
                changeArrowMaskListener(bandOver(*box, W(), H()));
            }
        });
    });
    swapListener({[this] {
        showBusy(true);
        press(controls::empireQuestsButton);
        advance();
    }});
    showBusy(false);
}

void TutorialClass::empireQuest() {
    ++phaseNumber;
    if (prePhase == 0) {
        services().port<Navigation>().openMenu("questMenu", json::object());
        // The delays set the order: the quest list is opened after 1, and the first look below
        // comes after 2, when there can be rows to find.
        after(1, [] { press(controls::empireQuestsButton); });
    }
    after(2, [this, waiting = phaseNumber] { lookForQuest(waiting, 0); });
    showBusy(false);
}

// The completed quest may reach the player record only with the server's quest queue: the phase
// looks again as quests arrive, and after a while goes on to the barracks without the claim, so a
// player is never held behind the overlay.
void TutorialClass::lookForQuest(int waiting, int tries) {
    guard("TutorialClass:empireQuest", [&] {
        // A look left over from an earlier phase, or one that comes due when the lesson is no
        // longer running, must neither draw a hole nor change the phase.
        if (phaseNumber != waiting || !tutorial::running(userFields())) return;
        quest_ = tutorial::completedQuest(DATA, records::at(userFields(), "empireQuests"));
        // A completed quest whose row is not drawn yet counts as not found, so the next look tries
        // again with both.
        const auto box = quest_ ? controlBounds(controls::doneQuestRow(quest_->second)) : std::nullopt;
        if (quest_ && box) {
            changeArrowMaskListener(bandOver(*box, W(), H()));
            // The listener gets its own copy, because quest_ is a member that later looks and
            // empireQuestInfo assign anew.
            const auto found = *quest_;
            swapListener({[this, found] {
                showBusy(true);
                press(controls::doneQuestRow(found.second));
                advance();
            }});
            return;
        }
        // The waited time is counted from the first look in steps of 500 ms, so tries 4 stands for
        // 2000 ms.
        if (tries * 500 >= tutorial::kQuestWaitMs) {
            engine::Log::warning("tutorial: no completed quest to claim; the lesson goes on to the barracks");
            // The number goes from 7 to 8 here, so advance passes over empireQuestInfo and runs
            // buildBarracks as phase 9.
            ++phaseNumber;  // the claim's phase too
            services().port<Navigation>().closeMenu();
            advance();
            return;
        }
        // The list is drawn again when quests have arrived.
        if (!quest_ && tries % 2 == 1) press(controls::empireQuestsButton);
        // The phase number is handed on unchanged so the stale check keeps working. The refresh
        // above happens on odd tries alone, that is once a second.
        after(500, [this, waiting, tries] { lookForQuest(waiting, tries + 1); });
    });
}

void TutorialClass::empireQuestInfo() {
    ++phaseNumber;
    hideMaskArrowCatcher();
    // The quest is looked up anew because the lesson may begin at this phase, where no earlier
    // look has filled quest_.
    quest_ = tutorial::completedQuest(DATA, records::at(userFields(), "empireQuests"));
    if (prePhase == 0) {
        services().port<Navigation>().openMenu("questMenu", json::object());
        // The order matters: the quest's row belongs to the list that the first press opens.
        after(1, [this] {
            press(controls::empireQuestsButton);
            if (quest_) press(controls::doneQuestRow(quest_->second));
        });
    }
    const auto placeHole = [this] {
        const auto box = controlBounds(controls::trophiesButton);
        if (!box) {
            engine::Log::warning("tutorial: phase 8 finds no trophies button");
            return;
        }
        changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                 .maskWidth = box->width() * 1.1, .maskHeight = box->height() * 1.1});
    };
    after(2000, [this, placeHole] { guard("TutorialClass:empireQuestInfo", [&] { placeHole(); }); });
    swapListener({.action =
                      [this, placeHole] {
                          // Without a quest there is nothing to claim, so the touch is ignored
                          // before the busy overlay goes up.
                          if (!quest_) return;
                          showBusy(true);
                          // The pair holds the category first and the quest's id second; the id
                          // alone is what names the row elsewhere.
                          sendToServer("getEmpireQuestsTrophies", {{"questCategory", quest_->first}, {"questId", quest_->second}});
                          hideMaskArrowCatcher();
                          awaitAnswer(placeHole);
                      },
                  .sound = false});
    showBusy(false);
}

void TutorialClass::buildBarracks() {
    ++phaseNumber;
    // The quest menu would cover the town, so it is closed when the lesson comes from an earlier
    // phase.
    if (prePhase != 0) services().port<Navigation>().closeMenu();
    // The slide starts from the popup's callback, and the touch that goes on is accepted once the
    // barracks have been reached.
    createTutorialPopup([this] {
        slideTownTo(ids::building::barracks, [this](double x, double y) {
            guard("TutorialClass:buildBarracksTransitionListener", [&] {
                changeArrowMaskListener({.maskX = x, .maskY = y, .maskWidth = W() * 0.415625, .maskHeight = W() * 0.60625});
                swapListener({[this] {
                    showBusy(true);
                    advance();
                }});
            });
        });
    });
    showBusy(false);
}

void TutorialClass::buildBarracksMenu() {
    ++phaseNumber;
    services().port<Town>().showBuildingMenu(ids::building::barracks);
    // The menu was opened just above, so its arrow button is looked up a moment later. The
    // listener and the popup below do not wait for it.
    after(1, [this] {
        guard("TutorialClass:buildBarracksMenu", [&] {
            const auto box = controlBounds(controls::unitsRightArrow);
            if (!box) {
                engine::Log::warning("tutorial: phase 10 finds no count arrow");
                return;
            }
            // Centred on the arrow button, the hole a square of 0.1203 of the width.
            changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                     .maskWidth = W() * 0.1203, .maskHeight = W() * 0.1203});
        });
    });
    // The catcher shows no busy overlay: phase 11 raises the count and goes on at once.
    swapListener({[this] { advance(); }});
    createTutorialPopup();
    showBusy(false);
}

}  // namespace client
