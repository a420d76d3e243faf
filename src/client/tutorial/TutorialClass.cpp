/*
 * Drives the player through a numbered series of lesson phases, each drawn as a dark mask with one
 * touchable hole, a bobbing arrow and a speech popup. start takes the stored phase count, builds
 * the overlay and calls advance, which reports progress, clears the screen and runs the next entry
 * of the phase table a moment later. A phase that needs the server records itself in awaiting, and
 * startNewPhase moves on only when an answer fits that record. Counters such as answerWait_ and
 * listenerSwap_ make outdated timers do nothing. closeTutorial marks the lesson finished and drops
 * the overlay.
 */
#include "client/tutorial/TutorialClass.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Header.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/Sound.h"
#include "client/ports/Town.h"
#include "client/ports/TutorialMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"

namespace client {

using nlohmann::json;
using tutorial::Hole;
using tutorial::userFields;

// Without a USER this hands out one shared static object, so reading or erasing a field still
// works. A value written to it in that state would stay there and reach no player.
json& tutorial::userFields() {
    static json none = json::object();
    return USER ? USER->fields : none;
}

// Returned by reference because the login step assigns a new manager through it. It is empty until
// the first one is made, so callers test it before use.
std::shared_ptr<TutorialClass>& tutorialManager() {
    static std::shared_ptr<TutorialClass> TM;
    return TM;
}

// Phase n sits at index n - 1: phase 4 is phases[3], freeAccelerateFarm. The same numbers go to
// the server and choose the popup texts, so inserting or reordering entries changes what a stored
// phase means. An array shorter than kPhases would leave null pointers at its end.
const std::array<TutorialClass::Phase, tutorial::kPhases> TutorialClass::phases = {
    &TutorialClass::createHelloPopup,
    &TutorialClass::buildFarm,
    &TutorialClass::buildFarmMenu,
    &TutorialClass::freeAccelerateFarm,
    &TutorialClass::questDone,
    &TutorialClass::questMenu,
    &TutorialClass::empireQuest,
    &TutorialClass::empireQuestInfo,
    &TutorialClass::buildBarracks,
    &TutorialClass::buildBarracksMenu,
    &TutorialClass::buildBarracksMenuCreateUnits,
    &TutorialClass::accelerateBarracks,
    &TutorialClass::acceleratorsBarracksListMenu,
    &TutorialClass::gotoMap,
    &TutorialClass::tutorialMap,
    &TutorialClass::createMarch,
    &TutorialClass::sendMarch,
    &TutorialClass::accelerateMarch,
    &TutorialClass::accelerateMarchMenu,
    &TutorialClass::marchRetreiveHome,
    &TutorialClass::reportsMenu,
    &TutorialClass::reportInfo,
    &TutorialClass::setName,
    &TutorialClass::questLine,
};

std::shared_ptr<TutorialClass> TutorialClass::create() {
    return guard("TutorialClass:new", [] { return std::make_shared<TutorialClass>(); });
}

void TutorialClass::showBusy(bool shown) {
    if (L) L->loading(shown);
}

void TutorialClass::click() { services().port<Sound>().playSound("buttonClick"); }

// "tutorial: phase 15 popup attack 237 619 220 66": screen units from the top-left corner, for a person
// (or a script driving the window) to touch.
void TutorialClass::logPlace(std::string_view what, const engine::Bounds& box) const {
    // The four numbers are left, top, width and height, not two opposite corners.
    engine::Log::debug("tutorial: phase {} {} {:.0f} {:.0f} {:.0f} {:.0f}", phaseNumber, what, box.xMin, box.yMin,
                       box.width(), box.height());
}

// --- start, advance, close -------------------------------------------------------------------

void TutorialClass::start() {
    guard("TutorialClass:start", [&] {
        // The stored count is the last finished phase, and advance runs the one after it: a stored
        // 4 resumes at phase 5, questDone. The overlay has to exist before advance, since the
        // phases place their hole in it.
        phaseNumber = tutorial::storedCount(userFields());
        if (tutorial::running(userFields()) && tutorial::phaseLeft(phaseNumber)) {
            setShown(tutorial::controls::marqueeGroup, false);
            setShown(tutorial::controls::questsHelperArrow, false, true);
            buildOverlay();
            showBusy(true);
            advance();
            return;
        }
        userFields().erase("tutorialFlag");
        if (farmManager) services().port<Town>().showBuildingQuestsHelperArrow();
    });
}

void TutorialClass::startNewPhase() {
    guard("TutorialClass:startNewPhase", [&] {
        // An answer counts only if the phase now on screen asked for it and its optional test
        // passes. With awaiting and phaseNumber both 11 the first answer advances; a second one
        // finds awaiting at 0 and merely takes the busy overlay down.
        if (awaiting != 0 && awaiting == phaseNumber && !dontRunPhase && tutorial::running(userFields()) &&
            (!awaitingDone || awaitingDone())) {
            awaiting = 0;
            awaitingDone = {};
            ++answerWait_;  // the answer came: no retry
            advance();
            return;
        }
        showBusy(false);
    });
}

void TutorialClass::advance() {
    guard("TutorialClass:advance", [&] {
        // The last phase has no successor, so from there this only lowers the busy overlay.
        if (tutorial::running(userFields()) && phaseNumber + 1 <= tutorial::kPhases && !dontRunPhase) {
            // Whatever the phase waited for is past: a late answer must not run the next phase twice.
            awaiting = 0;
            awaitingDone = {};
            // Sent only when the stored count lags behind. Resuming at login with both at 4 sends
            // nothing; finishing phase 5 with 4 stored sends 5.
            if (tutorial::storedCount(userFields()) < phaseNumber) sendToServer("setTutorialPhase", {{"phase", phaseNumber}});
            hideMaskArrowCatcher();
            after(1, [this] {
                // phaseNumber is read when the timer fires, not when it is set. It is read again
                // after the phase has run, so prePhase takes whatever number the phase left there.
                runPhase(phaseNumber + 1);
                prePhase = phaseNumber;
            });
        }
        showBusy(false);
    });
}

void TutorialClass::runPhase(int number) {
    // Numbers start at 1; anything outside 1 to kPhases is ignored rather than indexing past the
    // table.
    if (number < 1 || number > tutorial::kPhases) return;
    guard("TutorialClass:phase", [&] { (this->*phases[number - 1])(); });
}

void TutorialClass::closeTutorial() {
    guard("TutorialClass:closeTutorial", [&] {
        // Reporting the last phase number marks the whole lesson as done, however early it is
        // closed.
        sendToServer("setTutorialPhase", {{"phase", tutorial::kPhases}});
        phaseNumber = tutorial::kPhases;
        awaiting = 0;
        awaitingDone = {};
        // Makes a pending retry timer from awaitAnswer stale, so it cannot place a hole after the
        // overlay is gone.
        ++answerWait_;
        userFields().erase("tutorialFlag");
        // Closed from the tutorial map, the player goes back to the town as at the end of the march lesson.
        if (services().port<TutorialMap>().exists()) {
            // The send-march window of the lesson's field would stay over the town, aimed at the lesson's map.
            services().port<Navigation>().closeUniqueMenu();
            switchBackToTown();
            showBusy(false);  // the town is made at once
        }
        if (farmManager) services().port<Town>().showBuildingQuestsHelperArrow();
        // The arrow's legs restart each other, so the chain is cut while the arrow still exists.
        stopArrowMoving();
        closePopup();
        nameForm.reset();
        if (ui.group) ui.group->removeSelf();
        if (ui.corner) ui.corner->removeSelf();
        // Emptying the handles also lets buildOverlay build again, since it returns early while
        // ui.group is set.
        ui = {};
        listener.reset();
    });
}

// --- the overlay -----------------------------------------------------------------------------

void TutorialClass::buildOverlay() {
    // One overlay at a time: a second call keeps the existing one.
    if (ui.group) return;
    auto group = createGroup();
    if (!group) return;
    if (globalGroup[3]) globalGroup[3]->insert(group);
    // The group's origin is the middle of the screen, so positions inside it, including the
    // hole's, run from -W()/2 to W()/2 and from -H()/2 to H()/2. Screen coordinates must have half
    // the screen subtracted first.
    group->x = W() / 2;
    group->y = H() / 2;
    group->name = "tutorialOverlay";
    ui.group = group;
    interface = Interface{group};

    // The touch eater: every touch that misses the hole, the corner and the popups ends here.
    ui.bgNotTouch = createRect({.group = group, .x = 0, .y = 0, .alpha = 0.01, .color = Colour{0, 0, 0}, .width = W(), .height = H()});
    if (ui.bgNotTouch) ui.bgNotTouch->addTouchListener([](const engine::TouchEvent&) { return true; });

    // The hidden corner: held for 2.5 s it ends the tutorial. It is deliberate, for the people who
    // test the game and for a player stuck behind a step the server refused: the server keeps the
    // phase, so closing here only skips what is left of the lesson. Its side does not follow the
    // screen's width, so a fixed finger's patch finds it on every phone.
    // It lies in a group of its own above the speech popups, which are modal.
    ui.corner = stage().newGroup(globalGroup[3] ? globalGroup[3].get() : group->parent());
    ui.corner->x = W() / 2;
    ui.corner->y = H() / 2;
    // Rectangles are placed by their centre, hence the half side added to each edge. With a side
    // of 40 on a 320 by 480 screen the centre is at -140, -220, which puts the patch flush with
    // the top left corner.
    ui.egg = createRect({.group = ui.corner, .x = -W() / 2 + tutorial::kCornerSide / 2, .y = -H() / 2 + tutorial::kCornerSide / 2,
                         .alpha = 0.01, .color = Colour{0, 0, 0}, .width = tutorial::kCornerSide, .height = tutorial::kCornerSide});
    if (ui.egg) {
        ui.egg->name = "tutorialCorner";
        // The stage may still deliver a touch after this object has died. The expired test comes
        // first, so the touch is swallowed without reading a dead this.
        ui.egg->addTouchListener([this, alive = watch()](const engine::TouchEvent& event) {
            return alive.expired() || cornerTouch(event);
        });
    }

    // The dark mask: four bands around the hole, faded together.
    ui.maskBg = stage().newGroup(group.get());
    ui.maskBg->alpha = 0;
    ui.maskBg->name = "maskBg";
    for (auto& band : ui.maskBands) {
        // The bands are 1 by 1, so a later xScale or yScale is directly the width or height in
        // screen units.
        band = stage().newRect(ui.maskBg.get(), 1, 1);
        band->setFillColor(0, 0, 0);
    }

    // The touch catcher: 1 × 1, scaled to the hole.
    ui.listener = stage().newRect(group.get(), 1, 1);
    ui.listener->name = "tutorialCatcher";
    ui.listener->setFillColor(0, 0, 0);
    // Alpha 0 means that no hole is placed; catcherTouch and keepSpeechClearOfHole both test it.
    ui.listener->alpha = 0;
    ui.listener->addTouchListener([this, alive = watch()](const engine::TouchEvent& event) {
        return alive.expired() || catcherTouch(event);
    });

    ui.arrow = createImage({.group = group, .alpha = 0, .scale = W() * 0.1, .scaleType = "x", .file = "images/farm/jumpArrow.png"});
    if (ui.arrow) {
        ui.arrow->anchorY = 1;
        ui.arrow->name = "tutorialArrow";
    }
}

bool TutorialClass::cornerTouch(const engine::TouchEvent& event) {
    guard("TutorialClass:egg", [&] {
        auto& input = stage().input();
        if (event.phase == engine::TouchPhase::began) {
            cornerBegan_ = loop().now();
            // With the focus taken, the release reaches the corner even if the finger has drifted
            // off it, so the hold can be measured.
            input.setFocus(event.target, event.id);
        } else if (event.phase == engine::TouchPhase::ended || event.phase == engine::TouchPhase::cancelled) {
            // Focus is given back before closeTutorial can remove the object that holds it.
            input.releaseFocus(event.id);
            // The time is judged on release; no timer closes the tutorial while the finger is
            // down. At 2500 ms, a press at 10000 lifted at 12400 does nothing and one lifted at
            // 12500 closes. A cancelled touch never closes, and -1 stands for no press.
            const bool held = cornerBegan_ >= 0 && loop().now() - cornerBegan_ >= tutorial::kCornerHoldMs;
            cornerBegan_ = -1;
            if (held && event.phase == engine::TouchPhase::ended) closeTutorial();
        }
    });
    return true;
}

bool TutorialClass::catcherTouch(const engine::TouchEvent& event) {
    guard("TutorialClass:listener", [&] {
        auto& input = stage().input();
        // Taking the focus on moved as well lets a finger that slides into the hole complete the
        // press there.
        if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
            input.setFocus(event.target, event.id);
            return;
        }
        if (event.phase != engine::TouchPhase::ended) {
            input.releaseFocus(event.id);
            return;
        }
        input.releaseFocus(event.id);
        // Between a swapListener reset and its delayed handler there is nothing to run, so a touch
        // in that gap is swallowed.
        if (!listener || !listener->action) return;
        if (!ui.listener || ui.listener->alpha <= 0) return;
        // A copy, because the action may replace or reset listener, as closeTutorial and
        // swapListener do, and that would destroy the function while it runs.
        const Handler handler = *listener;
        if (handler.sound) click();
        handler.action();
    });
    return true;
}

void TutorialClass::swapListener(Handler handler, bool delayed) {
    // The old handler goes at once even when the new one is delayed, so a touch in between cannot
    // repeat the previous step.
    listener.reset();
    const uint64_t swap = ++listenerSwap_;
    if (!delayed) {
        listener = std::move(handler);
        return;
    }
    after(1, [this, swap, handler = std::move(handler)] {
        // Only the newest swap may install its handler: if swap 5 is waiting and swap 6 is made,
        // the timer of 5 sees 6 and does nothing.
        if (swap == listenerSwap_) listener = handler;
    });
}

void TutorialClass::hideMaskArrowCatcher() {
    stopArrowMoving();
    // A fade still running would raise the mask's alpha again after it is set to 0 below.
    if (maskTransition_) loop().transitions().cancel(*maskTransition_);
    maskTransition_.reset();
    if (ui.maskBg) ui.maskBg->alpha = 0;
    if (ui.arrow) ui.arrow->alpha = 0;
    if (ui.listener) ui.listener->alpha = 0;
}

void TutorialClass::changeArrowMaskListener(const MaskOptions& o) {
    guard("TutorialClass:changeArrowMaskListener", [&] {
        if (!ui.group) return;
        stopArrowMoving();
        // The hole is kept by its centre, relative to the middle of the screen. The log turns it
        // into a top left corner: with W() 640, maskX 100 and maskWidth 80, the left edge is 320 +
        // 100 - 40 = 380.
        hole = Hole{o.maskX, o.maskY, o.maskWidth, o.maskHeight};
        // Screen units from the top-left corner: what a person (or a script driving the window) touches.
        engine::Log::debug("tutorial: phase {} hole {:.0f} {:.0f} {:.0f} {:.0f} over {}", phaseNumber,
                           W() / 2 + o.maskX - o.maskWidth / 2, H() / 2 + o.maskY - o.maskHeight / 2, o.maskWidth,
                           o.maskHeight, o.control.empty() ? "-" : o.control);
        const auto bands = tutorial::darkBands(hole, W(), H());
        for (size_t i = 0; i < bands.size(); ++i) {
            auto* band = ui.maskBands[i].get();
            if (!band) continue;
            band->x = bands[i].x;
            band->y = bands[i].y;
            band->xScale = bands[i].width;
            band->yScale = bands[i].height;
            // A hole touching a screen edge can leave a band with no area; it is hidden instead of
            // being drawn at zero or negative scale.
            band->isVisible = bands[i].width > 0 && bands[i].height > 0;
        }
        // The previous fade is cancelled so that two transitions do not drive the same alpha.
        if (maskTransition_) loop().transitions().cancel(*maskTransition_);
        maskTransition_ = transition(ui.maskBg.lock(), {{engine::TweenProperty::Alpha, o.maskBgAlpha}}, {.timeMs = 750});
        if (auto* catcher = ui.listener.get()) {
            catcher->xScale = o.maskWidth;
            catcher->yScale = o.maskHeight;
            catcher->x = o.maskX;
            catcher->y = o.maskY;
            // Practically invisible, yet above the 0 that marks the catcher as switched off.
            catcher->alpha = 0.01f;
            catcher->toFront();
        }
        if (auto* arrow = ui.arrow.get()) {
            // Without its own position the arrow points at the hole's centre. It is raised after
            // the catcher, so it is drawn above both catcher and mask.
            arrow->x = o.arrowX.value_or(o.maskX);
            arrow->y = o.arrowY.value_or(o.maskY);
            arrow->alpha = static_cast<float>(o.arrowAlpha);
            arrow->rotation = static_cast<float>(o.arrowRotate);
            arrow->toFront();
        }
        // Starts only after y is set, because each leg is measured from the arrow's current
        // position. The speech comes last, as it needs the new hole and a catcher with alpha above
        // 0.
        startArrowMoving();
        keepSpeechClearOfHole();
    });
}

void TutorialClass::startArrowMoving(int direction) {
    guard("TutorialClass:startArrowMoving", [&] {
        stopArrowMoving();
        arrowLeg(direction);
    });
}

void TutorialClass::arrowLeg(int direction) {
    auto* arrow = ui.arrow.get();
    if (!arrow) return;
    // A leg covers half the drawn height in one second, and its completion starts the opposite
    // one. For a height of 100 at yScale 0.6, half is 30: from y 200 the arrow goes to 230, then
    // back to 200, until stopArrowMoving.
    const double half = arrow->height() * arrow->yScale / 2;
    engine::TransitionOptions options;
    options.timeMs = 1000;
    options.onComplete = [this, direction] { arrowLeg(-direction); };
    arrowTransition_ = transition(ui.arrow.lock(), {{engine::TweenProperty::Y, arrow->y + direction * half}}, std::move(options));
}

void TutorialClass::stopArrowMoving() {
    // arrowTransition_ is overwritten by every leg, so cancelling it stops whichever leg is
    // running.
    if (arrowTransition_) loop().transitions().cancel(*arrowTransition_);
    arrowTransition_.reset();
}

// --- the speech popup ------------------------------------------------------------------------

void TutorialClass::createTutorialPopup(std::function<void()> closeFunc, double bgAlpha) {
    guard("TutorialClass:createTutorialPopup", [&] {
        closePopup();
        // The texts are looked up by phaseNumber, so a phase must have set its number before it
        // opens the speech: number 5 reads tutorialTitle5 and tutorialQuestion5.
        const std::string n = std::to_string(phaseNumber);
        KeptPopupOptions options;
        options.mainTitle = translate("tutorialTitle" + n);
        options.question = translate("tutorialQuestion" + n);
        options.stencil = "t";
        options.bgAlpha = bgAlpha;
        options.closeFunc = bound([closeFunc = std::move(closeFunc)] {
            if (closeFunc) closeFunc();
        });
        popup = services().port<Popups>().openKeptPopup(std::move(options));
        // The new popup may lie above the corner in the layer, so the corner is raised again to
        // stay reachable.
        if (ui.corner) ui.corner->toFront();
        keepSpeechClearOfHole();
        if (const auto box = controlBounds({"continue"})) logPlace("speech continue", *box);
    });
}

// The speech shows in the middle of the screen unless it would hide the hole placed beside it: it
// then moves above or below the hole, to the side with more room, and below the header's top bar.
void TutorialClass::keepSpeechClearOfHole() {
    if (!popup || !popup->isOpen() || !ui.listener || ui.listener->alpha <= 0) return;
    // The speech is recognised by a popup frame that contains the hero image; other frames of the
    // same name are passed over, and the last match is used. Both names must match those given by
    // the popup stencil.
    engine::Handle<engine::DisplayObject> frame;
    for (const auto& candidate : stage().root().findAllByName("poupGroup"))
        if (auto* group = dynamic_cast<const engine::Group*>(candidate.get());
            group && !group->findAllByName("tutorialHeroImage").empty())
            frame = candidate;
    auto* speech = frame.get();
    if (!speech) return;
    const engine::Bounds box = speech->contentBounds();
    // With the resource bar hidden or absent, the speech may rise to the top of the screen.
    double barBottom = 0;
    if (auto bar = control(tutorial::controls::resourceBar); bar && bar->isShownInTree()) barBottom = bar->contentBounds().yMax;
    const auto place = tutorial::speechTop({box.yMin, box.yMax}, hole, H(), barBottom);
    // The wanted top is turned into a shift: with the top at 400 and a place of 620, y grows by
    // 220. No place means that the speech stays put.
    if (place) speech->y += *place - box.yMin;
}

void TutorialClass::closePopup() {
    if (popup && popup->isOpen()) popup->close();
    popup.reset();
}

// --- waiting for answers ---------------------------------------------------------------------

void TutorialClass::await(std::function<bool()> done) {
    // Stores the number of the asking phase, which startNewPhase compares later, so phaseNumber
    // must already be current. An empty test accepts the first answer.
    awaiting = phaseNumber;
    awaitingDone = std::move(done);
}

void TutorialClass::awaitAnswer(std::function<void()> placeAgain, std::function<bool()> done) {
    await(std::move(done));
    // Each wait gets its own number; a newer wait, an accepted answer or closing the tutorial
    // raises the counter and makes this timer stale.
    const uint64_t wait = ++answerWait_;
    const int waiting = phaseNumber;
    after(tutorial::kAnswerWaitMs, [this, wait, waiting, placeAgain = std::move(placeAgain)] {
        // The retry only places the hole again so the player can repeat the step; the phase goes
        // on waiting. The timer fires once, so another retry needs another awaitAnswer.
        if (wait != answerWait_ || phaseNumber != waiting || awaiting != waiting) return;
        engine::Log::warning("tutorial: phase {} has had no answer in {} ms; its hole is placed again", waiting,
                          tutorial::kAnswerWaitMs);
        guard("TutorialClass:retry", [&] { placeAgain(); });
    });
}

void TutorialClass::mapCreateMarchResponse(const json& march) {
    guard("TutorialClass:mapCreateMarchResponse", [&] {
        // The port receives a copy, so the caller's march stays as it was whatever is done to it
        // there.
        json copy = march;
        services().port<TutorialMap>().createMarchResponse(copy);
    });
}

void TutorialClass::mapCheckMarchEndResponse(const json& change) {
    guard("TutorialClass:mapCheckMarchEndResponse", [&] { services().port<TutorialMap>().checkMarchEndResponse(change); });
}

// --- controls of other screens ---------------------------------------------------------------

engine::Handle<engine::DisplayObject> TutorialClass::control(const tutorial::ControlPath& path) {
    if (!platform().stage || path.empty()) return {};
    // Each name in the path is searched inside the object found for the previous one, which tells
    // apart equal names on different screens. A path of a menu and a button takes the topmost
    // shown menu, then the topmost shown button within it.
    engine::Handle<engine::DisplayObject> found;
    const engine::Group* within = &platform().stage->root();
    for (size_t step = 0; step < path.size(); ++step) {
        found = {};
        // The topmost shown object of that name (the last in paint order).
        for (const auto& candidate : within->findAllByName(path[step]))
            if (auto* object = candidate.get(); object && object->isShownInTree()) found = candidate;
        if (!found) {
            // A group hidden for the lesson (the marquee) is still found, so it can be shown again.
            if (step + 1 == path.size()) {
                // Only the last name may resolve to a hidden object, so a returned handle does not
                // prove that the control is visible; press checks that itself.
                const auto all = within->findAllByName(path[step]);
                if (!all.empty()) return all.back();
            }
            return {};
        }
        if (step + 1 < path.size()) {
            // Every step but the last must be a group, since the search continues inside it.
            within = dynamic_cast<const engine::Group*>(found.get());
            if (!within) return {};
        }
    }
    return found;
}

std::optional<engine::Bounds> TutorialClass::controlBounds(const tutorial::ControlPath& path) {
    auto found = control(path);
    if (!found) return std::nullopt;
    return found->contentBounds();
}

bool TutorialClass::press(const tutorial::ControlPath& path) {
    // The lock keeps the control alive through all the deliveries below, even if one of its
    // listeners removes it from the stage.
    auto found = control(path).lock();
    if (!found || !found->isShownInTree()) {
        engine::Log::warning("tutorial: no shown control {}", path.back());
        return false;
    }
    const auto centre = found->contentBounds().centre();
    engine::TouchEvent touch{.phase = engine::TouchPhase::began, .x = centre.x, .y = centre.y, .xStart = centre.x,
                             .yStart = centre.y, .time = loop().now(), .id = 7, .target = found.get()};
    // The control's own listeners, as a finger would reach them (from the object up to its groups).
    const auto deliver = [&](engine::TouchEvent event) {
        for (engine::DisplayObject* node = found.get(); node; node = node->parent())
            if (node->hasTouchListeners() && node->dispatchTouch(event)) return;
    };
    deliver(touch);
    touch.phase = engine::TouchPhase::ended;
    deliver(touch);
    // A listener may have taken the focus for touch id 7 on began. Left in place, it would outlive
    // this simulated finger.
    stage().input().releaseFocus(7);
    for (engine::DisplayObject* node = found.get(); node; node = node->parent())
        if (node->hasTapListeners() &&
            node->dispatchTap({.x = centre.x, .y = centre.y, .numTaps = 1, .time = loop().now(), .target = found.get()}))
            break;
    return true;
}

void TutorialClass::setShown(const tutorial::ControlPath& path, bool shown, bool byAlpha) {
    // control falls back to a hidden object for the last name, which is what allows a control
    // hidden here to be shown again.
    auto found = control(path).lock();
    if (!found) return;
    if (byAlpha)
        found->alpha = shown ? 1.0f : 0.0f;
    else
        found->isVisible = shown;
}

void TutorialClass::holeOverControl(const tutorial::ControlPath& path, double width, double height, double dx, double dy) {
    const auto box = controlBounds(path);
    // When the control is missing, the mask and catcher are left as they were.
    if (!box) {
        engine::Log::warning("tutorial: phase {} finds no {}", phaseNumber, path.back());
        return;
    }
    // Width and height are the hole's own size as chosen by the caller, not the control's; dx and
    // dy then shift it from the place computed over the control.
    const Hole at = tutorial::holeOver(*box, W(), H(), width, height);
    changeArrowMaskListener(
        {.maskX = at.x + dx, .maskY = at.y + dy, .maskWidth = width, .maskHeight = height, .control = path.back()});
}

// A fixed hole over the first speed-up button of the process panel.
void TutorialClass::fixedProcessHole(double centreYShare, double maskBgAlpha) {
    // Every share is of the screen's width, the vertical ones too. With W() 640, H() 960 and
    // centreYShare 0.5 the hole is 130 by 52, centred at 135.5, -160 from the middle.
    changeArrowMaskListener({.maskX = W() * 0.71171875 - W() / 2,
                             .maskY = W() * centreYShare - H() / 2,
                             .maskWidth = W() * 0.203125,
                             .maskHeight = W() * 0.08125,
                             .maskBgAlpha = maskBgAlpha});
}

std::string TutorialClass::lastProgressId(const std::string& type) const {
    const auto ids = services().port<ProcessPanel>().progressIds(type);
    // An empty string means that no process of this type is running.
    return ids.empty() ? std::string() : ids.back();
}

void TutorialClass::openSpeedUpList(const std::string& type, const std::string& id) {
    const auto row = services().port<ProcessPanel>().progressRow(type, id);
    // The menu opens even when the process has no row; it then gets the data of a default one.
    services().port<Navigation>().openUniqueMenu("acceleratorsListMenu", speedUpListData(type, id, row.value_or(ProcessRow{})));
}

// --- the name verdict and the name's answer --------------------------------------------------

void TutorialClass::checkLoginUniqueResponse(const json& p) {
    guard("TutorialClass:checkLoginUniqueResponse", [&] {
        // An answer that arrives after the form has closed is dropped.
        if (!nameForm || !ui.setNameGroup) return;
        auto& form = *nameForm;
        const bool hideTitle = engine::records::isSet(engine::records::at(p, "hideUniqueNameTitle"));
        // A missing or non-boolean result counts as a taken name.
        const auto& result = engine::records::at(p, "result");
        // Answers to checks of older texts only count down; the verdict is the latest check's.
        if (!hideTitle) form.check.answered(result.is_boolean() && result.get<bool>());
        const bool free = !hideTitle && form.check.applicable().has_value();
        if (auto title = form.uniqueNameTitle.lock()) {
            // The verdict stays hidden while checks are outstanding: with two sent, the first
            // answer leaves one pending and shows nothing, and the second reveals the title.
            title->isVisible = !hideTitle && form.check.pending() == 0 && !form.check.text().empty();
            title->setText(translate(free ? "trueUniqueNameTitle" : "falseUniqueNameTitle"));
        }
        // The button follows the same flag as the yes and no marks, so a name can be submitted
        // only with a positive verdict on the latest text.
        if (auto button = form.acceptButton.lock()) button->enable(free);
        if (auto yes = form.loginUniqueYes.lock()) yes->isVisible = free;
        if (auto no = form.loginUniqueNo.lock()) no->isVisible = !free;
        form.loginUniqueFlag = free;
    });
}

void TutorialClass::setHeroLoginInTutorialResponse(const json& p) {
    guard("TutorialClass:setHeroLoginInTutorialResponse", [&] {
        // Acceptance still goes through startNewPhase, so it advances only if the current phase is
        // waiting for it.
        if (tutorial::acceptedLogin(p)) {
            startNewPhase();
            return;
        }
        // Refused: the form shows the name as taken and stays; the player types another.
        checkLoginUniqueResponse({{"result", false}});
    });
}

}  // namespace client
