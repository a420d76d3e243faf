// Phases 11 to 17: training one unit and its speed-up, the header's units counter, the tutorial map
// with the field beside the castle, and the tutorial march sent to it.
#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/link/AnswerContext.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/MarchWindow.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Town.h"
#include "client/ports/TutorialMap.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/tutorial/TutorialClass.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

namespace records = engine::records;
namespace controls = tutorial::controls;
using nlohmann::json;

// The tutorial's requests that must not go twice while the first is still out (a training, the
// march): the link tells when the first was answered.
uint64_t TutorialClass::sendWatched(const std::string& route, json p) {
    // A return of 0 means nothing went out, either without a link or when the link gives no
    // serial. `inFlight` reads 0 as not out, so the next touch may send again.
    if (!networkManager) return 0;
    const uint64_t serial = networkManager->send({{"route", route}, {"p", std::move(p)}});
    if (serial) networkManager->watchAnswer(serial);
    return serial;
}

// The request counts as out only while the present link still watches its serial and has no answer
// recorded for it. Once the link is gone or the watch is dropped, this turns false and a new
// request is allowed.
bool TutorialClass::inFlight(uint64_t serial) {
    return serial && networkManager && networkManager->watchesAnswer(serial) && !networkManager->answeredAt(serial);
}

// Whether the player record holds the lesson's march (type 9).
static bool tutorialMarchSent() {
    for (const auto& [id, march] : records::asMap(records::at(tutorial::userFields(), "marches")).items())
        if (records::number(records::at(march, "marchType")) == 9) return true;
    return false;
}

// Phase 15 comes here from the town, while phases 16 and 17 come here only when they are the first
// of the login. An existing tutorial map is kept, so calling this again does not make a second
// one.
void TutorialClass::switchToTutorialMap() {
    if (farmManager) {
        // The town is told to remove itself before this reference is let go. The empty
        // `farmManager` is also what tells `switchBackToTown` to build the town again.
        farmManager->remove();
        farmManager.reset();
    }
    auto& lesson = services().port<TutorialMap>();
    if (!lesson.exists() && !lesson.create()) engine::Log::warning("tutorial: the tutorial map could not be made");
    setShown(controls::castleButton, true, true);
    setShown(controls::mapButton, false, true);
    setShown(controls::casinoCoinGroup, false);
    setShown(controls::marqueeGroup, false);
    services().port<Header>().showHideRightMapButtons(true);
}

// Raises the busy overlay and leaves it up, so the caller has to lower it once its own hole or
// popup is in place.
void TutorialClass::switchBackToTown() {
    showBusy(true);
    auto& lesson = services().port<TutorialMap>();
    if (lesson.exists()) lesson.closeAndRemove();
    if (!farmManager) {
        auto& town = services().port<Town>();
        farmManager = town.create();
        // The town's group is newly made here, so it is sent to the back to keep it from covering
        // what is already on the display.
        if (farmManager)
            if (auto group = town.farmGroup(*farmManager)) group->toBack();
    }
    setShown(controls::mapButton, true, true);
    setShown(controls::castleButton, false, true);
    setShown(controls::coordinateLine, false);
    setShown(controls::rightColumn, true);
    services().port<ProcessPanel>().showPanelOpaque();
    setShown(controls::questsHelperArrow, false, true);
    services().port<Header>().showHideRightMapButtons(false);
}

// The record the send-march window is opened with, also the base of phase 15's field popup.
// Without a field cell it falls back to 0, 0. The name follows `resourceBuilding`, which starts as
// "1".
json TutorialClass::tutorialMarchRecord() const {
    const auto cell = services().port<TutorialMap>().fieldCell().value_or(std::pair<int, int>{0, 0});
    return {{"x", cell.first},
            {"y", cell.second},
            {"k", 1},
            {"areaId", services().port<TutorialMap>().fieldAreaId()},
            {"info", {{"marchId", 0}, {"userId", 0}, {"value", 5}, {"level", 1}, {"id", 4}}},
            {"commonMarchFlag", true},
            {"objectType", 2},
            {"name", gameName(records::at(DATA, "mapBuildingsResources", resourceBuilding))}};
}

void TutorialClass::buildBarracksMenuCreateUnits() {
    // Each phase method raises the number itself on entry, so it must be entered with the number
    // one below its own: 10 becomes 11 here.
    ++phaseNumber;
    // The barracks' menu is opened only when no menu is up, so a menu left open by the phase
    // before is reused.
    if (!services().port<Navigation>().shownMenu()) services().port<Town>().showBuildingMenu(ids::building::barracks);
    // The button's box is looked up a moment after the menu was asked for, not in the same call.
    after(1, [this] {
        guard("TutorialClass:buildBarracksMenuCreateUnits", [&] {
            press(controls::unitsRightArrow);  // the count raised by one
            const auto placeHole = [this] {
                const auto box = controlBounds(controls::trainButton);
                if (!box) {
                    engine::Log::warning("tutorial: phase 11 finds no train button");
                    return;
                }
                // Hole positions are the hole's centre measured from the middle of the screen,
                // hence the subtracted halves. Both sizes are shares of the width, so the hole
                // keeps its shape on screens of other proportions. At a width of 640 without
                // `CONSTANT`, x is 472.96 - 320 = 152.96 and the hole is 317 by 73.
                changeArrowMaskListener({.maskX = (CONSTANT ? CONSTANT->rightButton301x66Position : W() * 0.739) - W() / 2,
                                         .maskY = box->centre().y - H() / 2,
                                         .maskWidth = W() * 0.4953125, .maskHeight = W() * 0.1140625});
            };
            placeHole();
            closePopup();
            swapListener({[this] {
                showBusy(true);
                // The hole goes before the request is sent, so a second touch has nothing to land
                // on while the answer is awaited.
                hideMaskArrowCatcher();
                // One training whatever the menu shows, and never a second while the first is out.
                if (!inFlight(request_)) request_ = sendWatched("startCreatingUnits", {{"unitId", 1}, {"count", 1}});
                services().port<Navigation>().closeMenu();
                // The first function reopens the menu and puts the hole back if no answer comes in
                // time. It need not raise the count again, as the request carries a fixed count of
                // 1. The second lets the lesson go on only once a training stands in the process
                // panel.
                awaitAnswer(
                    [this] {
                    services().port<Town>().showBuildingMenu(ids::building::barracks);
                    after(1, [this] {
                        if (const auto box = controlBounds(controls::trainButton))
                            changeArrowMaskListener({.maskX = (CONSTANT ? CONSTANT->rightButton301x66Position : W() * 0.739) - W() / 2,
                                                     .maskY = box->centre().y - H() / 2,
                                                     .maskWidth = W() * 0.4953125, .maskHeight = W() * 0.1140625});
                    });
                    },
                    [this] { return !lastProgressId(ids::process::unitsTraining).empty(); });
            }});
        });
    });
}

// The training of phase 11 may end before the player gets to its speed-up: the stand-in's lasts
// seconds. Its end (`endCreatingUnitsResponse`) goes on to phase 13, which finds nothing to speed up
// and goes on to the map; a speed-up list the lesson opened for it does not stay over the town.
void TutorialClass::accelerateBarracks() {
    ++phaseNumber;
    training_ = lastProgressId(ids::process::unitsTraining);
    if (training_.empty()) {
        // Skips phase 13 too: 11 became 12 on entry and becomes 13 here, so the advance enters
        // `gotoMap`, which makes it 14.
        ++phaseNumber;  // nothing to speed up either: on to the map
        advance();
        return;
    }
    const auto ended = [this] { return !services().port<ProcessPanel>().progressRow(ids::process::unitsTraining, training_); };
    await(ended);
    // The training can end between the speech and the touch. Then no list is opened for it, and
    // phase 13, entered by the same advance, deals with the missing training.
    swapListener({[this, ended] {
        showBusy(true);
        if (!ended()) openSpeedUpList(ids::process::unitsTraining, training_);
        advance();
    }});
    // The hole is placed by the function handed to the popup for its closing, so the speech comes
    // first and the control to touch after it.
    createTutorialPopup([this] { fixedProcessHole(0.3015625); });
    showBusy(false);
}

void TutorialClass::closeEndedSpeedUpList() {
    // Does nothing while the training still has its row in the panel, or when none was noted. The
    // type and id are passed on so that the call names this training's list and not just whichever
    // list is open.
    if (training_.empty() || services().port<ProcessPanel>().progressRow(ids::process::unitsTraining, training_)) return;
    AnswerContext::closeSpeedUpListOn(ids::idNumber(ids::process::unitsTraining), training_);
}

void TutorialClass::acceleratorsBarracksListMenu() {
    ++phaseNumber;
    // Kept in a local at first: if no training is left, `training_` must still hold the old id,
    // because `closeEndedSpeedUpList` needs it to find the list to close.
    const std::string training = lastProgressId(ids::process::unitsTraining);
    if (training.empty()) {
        // Ended before this phase: neither phase 12's speech nor a list for it stays.
        closePopup();
        closeEndedSpeedUpList();
        advance();
        return;
    }
    training_ = training;
    // The training may end by itself, or by the item.
    await([this, training] { return !services().port<ProcessPanel>().progressRow(ids::process::unitsTraining, training); });
    // Phase 12's touch has normally opened the list already. It is opened here when no such window
    // is up, for instance when the login resumes at this phase.
    if (!services().port<Navigation>().shownUniqueMenu()) openSpeedUpList(ids::process::unitsTraining, training);
    // One item id serves both the hole and the press below, so the card pointed at and the button
    // pressed cannot differ.
    const std::string item = tutorial::speedUpItem(records::at(DATA, "accelerators"), 1);
    after(1, [this, item] {
        guard("TutorialClass:acceleratorsBarracksListMenu", [&] {
            if (const auto box = controlBounds(controls::applyButton(item)))
                changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                         .maskWidth = W() * 0.625, .maskHeight = W() * 0.11875});
            else
                engine::Log::warning("tutorial: phase 13 finds no card of item {}", item);
        });
    });
    // There is no advance here, unlike in phase 12. The press only uses the item, and the phase
    // goes on when the training's row has left the panel, which is the condition awaited above.
    swapListener({[this, item] {
        showBusy(true);
        press(controls::applyButton(item));
    }});
    showBusy(false);
}

// Runs in two stages. While the speech is up, the hole shows the units counter without an arrow
// and a touch has no action. When the speech closes, the hole moves to the map button and the
// handler that advances is put on.
void TutorialClass::gotoMap() {
    ++phaseNumber;
    // The header's counter and the bottom bar must show: no list of the ended training above them.
    closeEndedSpeedUpList();
    // This hole is set off from the box's minimum corner, not its centre. At a width of 640 its
    // middle lies 31.5 and 36.5 from that corner, and it measures 75.6 by 87.6.
    const auto box = controlBounds(controls::unitsCounter);
    if (box)
        changeArrowMaskListener({.maskX = box->xMin - W() / 2 + W() * 0.04921875, .maskY = box->yMin - H() / 2 + W() * 0.05703125,
                                 .maskWidth = W() * 0.118125, .maskHeight = W() * 0.136875, .arrowAlpha = 0});
    else
        engine::Log::warning("tutorial: phase 14 finds no units counter");
    listener.reset();
    // Swaps are delayed by default, so one from the phase before may still be pending. Raising the
    // count makes it stale; without this it could put the old handler back after the reset above.
    ++listenerSwap_;
    createTutorialPopup([this] {
        // Checked a second time because the training may have ended while the speech was up.
        closeEndedSpeedUpList();
        swapListener({[this] {
            showBusy(true);
            advance();
        }});
        if (const auto button = controlBounds(controls::mapButton))
            changeArrowMaskListener({.maskX = button->centre().x - W() / 2, .maskY = button->centre().y - H() / 2,
                                     .maskWidth = W() * 0.1578125, .maskHeight = W() * 0.18125});
        else
            engine::Log::warning("tutorial: phase 14 finds no map button");
    });
    showBusy(false);
}

void TutorialClass::tutorialMap() {
    ++phaseNumber;
    hideMaskArrowCatcher();
    switchToTutorialMap();
    // The send-march window's opening goes on.
    await([] { return services().port<MarchWindow>().shown(); });
    const auto cell = services().port<TutorialMap>().fieldCell().value_or(std::pair<int, int>{0, 0});
    // The touch only opens the field's popup and does not advance. The phase ends when the
    // send-march window shows, as awaited above.
    swapListener({[this, cell] {
        json info = tutorialMarchRecord();
        info["bgAlpha"] = 0;
        info["tutorialPlusButton"] = true;
        // Replaces the inner record built for the march: the popup gets value 100 and the id of
        // `resourceBuilding` in place of value 5 and id 4.
        info["info"] = {{"marchId", 0}, {"userId", 0}, {"value", 100}, {"level", 1}, {"id", resourceBuilding}};
        services().port<TutorialMap>().showCellInfo(info);
        // The field's popup lies above the overlay; its attack button opens the send-march window.
        if (const auto attack = controlBounds({"attack"})) logPlace("popup attack", *attack);
    }});
    createTutorialPopup([this] {
        auto picture = services().port<TutorialMap>().fieldPicture();
        if (!picture) {
            engine::Log::warning("tutorial: phase 15 finds no field on the tutorial map");
            return;
        }
        const auto box = picture->contentBounds();
        changeArrowMaskListener({.maskX = box.centre().x - W() / 2, .maskY = box.centre().y - H() / 2,
                                 .maskWidth = W() * 0.19375, .maskHeight = W() * 0.19375});
    });
    showBusy(false);
}

void TutorialClass::createMarch() {
    ++phaseNumber;
    // Only a lesson resumed at this phase lacks the map and the window, so both are made here.
    // Otherwise phase 15 has left them open.
    if (prePhase == 0 && !services().port<Navigation>().shownUniqueMenu()) {
        switchToTutorialMap();
        // Raised before the window opens and lowered again by the handler at the touch, so the two
        // must stay paired.
        dontRunPhase = true;
        services().port<Navigation>().openUniqueMenu("marchMenu", tutorialMarchRecord());
    }
    swapListener({[this] {
        dontRunPhase = false;
        press(controls::autoFillButton);
        advance();
    }});
    closePopup();
    after(1, [this] {
        guard("TutorialClass:createMarch", [&] {
            if (const auto box = controlBounds(controls::autoFillButton))
                changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                         .maskWidth = W() * 0.4953125, .maskHeight = W() * 0.1140625});
        });
    });
}

void TutorialClass::sendMarch() {
    ++phaseNumber;
    // Cleared on each entry, then set when this phase opens the window itself, since such a window
    // has not had phase 16's automatic filling.
    sentFromWindow_ = false;
    if (prePhase == 0 && !services().port<Navigation>().shownUniqueMenu()) {
        switchToTutorialMap();
        dontRunPhase = true;
        services().port<Navigation>().openUniqueMenu("marchMenu", tutorialMarchRecord());
        sentFromWindow_ = true;
    }
    // Copied by value into the timers and the handler, which run after this method has returned.
    const auto placeHole = [this] {
        if (const auto box = controlBounds(controls::sendButton))
            changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                     .maskWidth = W() * 0.4953125, .maskHeight = W() * 0.1140625});
    };
    after(1, [this, placeHole] { guard("TutorialClass:sendMarch", [&] { placeHole(); }); });
    swapListener({[this, placeHole] {
        dontRunPhase = false;
        // Fills the units first when the window was opened here or for a retry, because
        // `sendUnits` is read from it just below.
        if (sentFromWindow_) press(controls::autoFillButton);
        showBusy(true);
        hideMaskArrowCatcher();
        closePopup();
        auto& window = services().port<MarchWindow>();
        // The lesson's march (type 9), never a second while the first is out.
        if (window.shown() && !inFlight(request_))
            request_ = sendWatched("createMarch", {{"sendUnits", window.sendUnits()}, {"targetCellId", window.cellId()}, {"targetType", 9}});
        // The window closes only after its units and target cell have gone into the request. If it
        // was not shown, or the first march is still out, nothing is sent but the wait starts all
        // the same.
        services().port<Navigation>().closeUniqueMenu();
        // Looks at the player's record and not at one particular request, so a late answer to the
        // first send also ends the wait.
        const auto sent = [] { return tutorialMarchSent(); };
        awaitAnswer(
            [this, placeHole] {
                // The window opens again for the retry; the march's answer is still what goes on.
                services().port<Navigation>().openUniqueMenu("marchMenu", tutorialMarchRecord());
                sentFromWindow_ = true;
                after(1, [this, placeHole] { placeHole(); });
            },
            sent);
    }});
}

}  // namespace client
