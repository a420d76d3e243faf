// Phases 18 to 24: the march's speed-up and its turn home, the report in the mail, back to the
// town, the king's name and the quest marquee that ends the lesson.
#include <random>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Messenger.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/tutorial/TutorialClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/records/Records.h"
#include "engine/services/Log.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/widgets/TextField.h"

namespace client {

namespace records = engine::records;
namespace controls = tutorial::controls;
using nlohmann::json;
using tutorial::userFields;

namespace {

// The lesson's march, while its row runs and it has not turned home.
std::string outboundMarch(const std::string& marchId) {
    // An empty result means there is nothing left to speed up: no march id was known, or the
    // record no longer shows the march as outbound. Both callers test just for emptiness, so the
    // two cases look the same to them.
    if (marchId.empty() || !tutorial::marchOutbound(records::at(userFields(), "marches"), marchId)) return {};
    return marchId;
}

// back() on an empty list is undefined behaviour, so an empty list becomes an empty id, which
// callers test before asking for a row or a report.
std::string lastReport() {
    const auto ids = services().port<Messenger>().reportRowIds();
    return ids.empty() ? std::string() : ids.back();
}
}  // namespace

// A phase counts itself on entry, so this one makes the number 18. When no march is outbound the
// second increment makes it 19, and advance then goes past accelerateMarchMenu to
// marchRetreiveHome, which counts itself as 20.
void TutorialClass::accelerateMarch() {
    ++phaseNumber;
    if (prePhase == 0) notCreateFarm = true;
    const std::string march = outboundMarch(lastProgressId(ids::process::march));
    if (march.empty()) {
        ++phaseNumber;  // it turns home already: on to the mail
        advance();
        return;
    }
    // The id is copied into the listener, so the list opens for the march found on entry even if
    // the last march in the record changes before the touch.
    swapListener({[this, march] {
        showBusy(true);
        openSpeedUpList(ids::process::march, march);
        advance();
    }});
    closePopup();
    fixedProcessHole(0.3015625, 0);
}

// Repeats the check of phase 18, because the march can turn home between the two phases. No extra
// increment is needed here: this phase has already counted itself, so advance goes straight on to
// the mail button.
void TutorialClass::accelerateMarchMenu() {
    ++phaseNumber;
    if (prePhase == 0) notCreateFarm = true;
    const std::string march = outboundMarch(lastProgressId(ids::process::march));
    if (march.empty()) {
        advance();
        return;
    }
    // The turn home goes on, however it comes.
    await([march] { return outboundMarch(march).empty(); });
    // Coming from phase 18 the list is already open. It is opened here just when no such screen is
    // shown, for instance when the lesson begins at this phase.
    if (!services().port<Navigation>().shownUniqueMenu()) openSpeedUpList(ids::process::march, march);
    // The item is chosen once and copied into both lambdas, so the hole and the touch concern the
    // same card.
    const std::string item = tutorial::speedUpItem(records::at(DATA, "accelerators"), 2, 50);
    after(1, [this, item] {
        guard("TutorialClass:accelerateMarchMenu", [&] {
            // Mask positions are measured from the middle of the screen, hence the subtraction of
            // half its size. On a 640 by 960 screen a button centred at (320, 700) gives maskX 0
            // and maskY 220. Both hole sizes derive from the width, here 400 by 76, so the hole
            // keeps its shape on taller screens.
            if (const auto box = controlBounds(controls::applyButton(item)))
                changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                         .maskWidth = W() * 0.625, .maskHeight = W() * 0.11875});
            else
                engine::Log::warning("tutorial: phase 19 finds no card of item {}", item);
        });
    });
    // The touch does not advance the lesson itself. The condition given to await above does that
    // once the march is no longer outbound, whether this item or the march's own end turned it.
    swapListener({[this, item] {
        press(controls::applyButton(item));
        hideMaskArrowCatcher();
        services().port<Navigation>().closeUniqueMenu();
    }});
    showBusy(false);
}

void TutorialClass::marchRetreiveHome() {
    ++phaseNumber;
    if (prePhase == 0) notCreateFarm = true;
    // The mail screen is opened before advance, so reportsMenu finds it shown and neither opens it
    // again nor sets notCreateFarm.
    swapListener({[this] {
        showBusy(true);
        services().port<Navigation>().openUniqueMenu("mailMenu", json::object());
        advance();
    }});
    holeOverControl(controls::mailButton, W() * 0.1875, W() * 0.1875);
    createTutorialPopup();
}

void TutorialClass::reportsMenu() {
    ++phaseNumber;
    // Reached without the mail screen, the phase opens it itself. The flag set here is read again
    // in reportInfo, where it keeps the close button's touch from calling switchBackToTown.
    if (!services().port<Navigation>().shownUniqueMenu()) {
        services().port<Navigation>().openUniqueMenu("mailMenu", json::object());
        notCreateFarm = true;
    }
    closePopup();
    // The phase number is captured after the increment, so it is this phase's own number, and a
    // look that comes due after the lesson has moved on can recognise itself as stale.
    after(1, [this, waiting = phaseNumber] { placeReportHole(waiting, 0); });
    showBusy(false);
}

// The rows are drawn once the mail screen has built its report list: looked for a few times.
void TutorialClass::placeReportHole(int waiting, int tries) {
    guard("TutorialClass:reportsMenu", [&] {
        // A pending look may come due after the phase has changed or the lesson's group is gone;
        // drawing a hole then would cover the wrong screen.
        if (phaseNumber != waiting || !ui.group) return;
        const std::string report = lastReport();
        auto row = report.empty() ? engine::Handle<engine::DisplayObject>{} : services().port<Messenger>().reportRow(report);
        if (!row) {
            // The first look has tries 0 and the last has tries 25, so there are 26 looks, the
            // last about 5 seconds (25 times 200 ms) after the first. After that a warning is
            // logged and no further look is scheduled.
            if (tries < 25) after(200, [this, waiting, tries] { placeReportHole(waiting, tries + 1); });
            else engine::Log::warning("tutorial: phase 21 finds no report row");
            return;
        }
        const auto box = row->contentBounds();
        // The lambda keeps the measured box and not the row, so it can draw the same band again
        // later without needing the row to exist still. The band spans the whole width and is a
        // fifth of the width high, 128 on a screen 640 wide.
        const auto placeHole = [this, box] {
            changeArrowMaskListener({.maskX = 0, .maskY = box.centre().y - H() / 2, .maskWidth = W(), .maskHeight = W() * 0.2});
        };
        placeHole();
        swapListener({[this, report, placeHole] {
            showBusy(true);
            services().port<Messenger>().getReportInfo(report);
            hideMaskArrowCatcher();
            awaitAnswer(placeHole);
        }});
    });
}

void TutorialClass::reportInfo() {
    ++phaseNumber;
    hideMaskArrowCatcher();
    // This branch serves a lesson that begins at this phase with no screen open: the mail and its
    // last report are brought back first. dontRunPhase stays set until the close button's listener
    // clears it.
    if (prePhase == 0 && !services().port<Navigation>().shownUniqueMenu()) {
        dontRunPhase = true;
        notCreateFarm = true;
        services().port<Navigation>().openUniqueMenu("mailMenu", json::object());
        after(1, [] {
            // The id is read when the timer fires, not when the mail is opened, so a list filled
            // in between is taken into account.
            if (const std::string report = lastReport(); !report.empty()) services().port<Messenger>().getReportInfo(report);
        });
    }
    // The previous phase's listener is dropped at once. Otherwise a touch during the two seconds
    // below could ask for the report again.
    listener.reset();
    ++listenerSwap_;
    // The close button can be touched only once the report has been on screen for a while.
    after(2000, [this] {
        guard("TutorialClass:reportInfo", [&] {
            auto button = services().port<Messenger>().closeButton();
            if (!button) {
                engine::Log::warning("tutorial: phase 22 finds no close button");
                return;
            }
            const auto box = button->contentBounds();
            const double width = W() * 0.1890625, height = W() * 0.121875;
            const double x = box.centre().x - W() / 2, y = box.centre().y - H() / 2;
            // The arrow sits half the hole's height away from its centre, on the edge, and is
            // turned by 180 degrees. With a width of 640 the hole is 78 high, so the arrow is 39
            // from the centre.
            changeArrowMaskListener({.maskX = x, .maskY = y, .maskWidth = width, .maskHeight = height,
                                     .arrowY = y + height / 2, .arrowRotate = 180});
            // dontRunPhase is cleared before advance, so the next phase does not start with it
            // still set.
            swapListener({[this] {
                services().port<Navigation>().closeUniqueMenu();
                if (!notCreateFarm) switchBackToTown();
                dontRunPhase = false;
                advance();
            }}, false);
        });
    });
    showBusy(false);
}

// This phase has no hole and no catcher listener: the player acts through the form's own field and
// button. await is therefore given no condition, unlike in accelerateMarchMenu.
void TutorialClass::setName() {
    ++phaseNumber;
    hideMaskArrowCatcher();
    listener.reset();
    ++listenerSwap_;
    createNameForm();
    await();
    showBusy(false);
}

void TutorialClass::questLine() {
    ++phaseNumber;
    // The group is removed from the screen first, then its handle and the form's state are
    // emptied. An input or accept event that still arrives finds nameForm empty and returns.
    if (ui.setNameGroup) ui.setNameGroup->removeSelf();
    ui.setNameGroup = {};
    nameForm.reset();
    // Hidden twice over: by the lesson's start, and by the bar whenever a screen closed during the lesson.
    setShown(controls::marqueeGroup, true);
    setShown(controls::marqueeGroup, true, true);
    swapListener({[this] {
        closeTutorial();
        // The marquee's own touch: the quest menu at the current quest, now without the lesson.
        press(controls::marqueeBackground);
    }});
    // The marquee has just been made visible, so its bounds are read a moment later and not in
    // this call.
    after(1, [this] {
        guard("TutorialClass:questLine", [&] {
            if (const auto box = controlBounds(controls::marqueeBackground))
                changeArrowMaskListener({.maskX = box->centre().x - W() / 2, .maskY = box->centre().y - H() / 2,
                                         .maskWidth = box->width(), .maskHeight = W() * 0.121875});
            else
                engine::Log::warning("tutorial: phase 24 finds no quest marquee");
        });
    });
    createTutorialPopup([] {});
    showBusy(false);
}

// --- the name form ---------------------------------------------------------------------------

void TutorialClass::createNameForm() {
    // Without the lesson's group nothing is built and nameForm is left as it was.
    if (!ui.group) return;
    // The parent's origin is the middle of the screen. Shifting this group by half the screen lets
    // its children use coordinates counted from the corner, so W() / 2 is the middle for them.
    auto group = stage().newGroup(ui.group.get());
    group->x = -W() / 2;
    group->y = -H() / 2;
    group->name = "setNameGroup";
    ui.setNameGroup = group;
    nameForm.emplace();
    auto& form = *nameForm;

    if (auto div = createBlueDiv({.width = W(), .height = H()})) group->insert(div);
    // Touches on the form's empty parts end here, not on the town below.
    auto back = createRect({.group = group, .x = W() / 2, .y = H() / 2, .alpha = 0.01, .color = Colour{0, 0, 0}, .width = W(), .height = H()});
    if (back) back->addTouchListener([](const engine::TouchEvent&) { return true; });

    ButtonOptions accept{.group = group,
                         .x = W() / 2,
                         .y = W() * 0.075,
                         .scale = kit::constants().longButtonScale,
                         .scaleType = "x",
                         .sheet = kit::constants().buttonsImageSheet1,
                         .defaultFrame = 9,
                         .overFrame = 7,
                         .title = translate("accept")};
    // The button may outlive the lesson object, so the watch is tested before anything touches
    // this. Reacting to the ended phase alone makes one touch one acceptance.
    accept.onEvent = [this, alive = watch()](const engine::TouchEvent& event) {
        if (!alive.expired() && event.phase == engine::TouchPhase::ended) acceptButtonListener();
    };
    form.acceptButton = createButton(accept);
    if (form.acceptButton) form.acceptButton->name = "acceptButton";
#ifndef BRENVALE_DEBUG_TUTORIAL
    // No name has been checked yet, so the button starts disabled. The debug build leaves it
    // enabled because it draws a name itself and needs no typing.
    if (form.acceptButton) form.acceptButton->enable(false);
#endif

    const double lineSize = 24 * textScale();
    // The height left after the fixed parts and five lines of text is split into six gaps. At 640
    // by 960 with a text scale of 1 that is (960 - 248.96 - 120) / 6, about 98.5, which puts the
    // limit line at y 258.5 and the input at 322.5.
    const double gap = (H() - 0.389 * W() - 5 * lineSize) / 6;
    double y = W() * 0.15;
    createTitle({.group = group, .x = W() / 2, .y = y + W() * 0.05, .color = Colour{0.6, 0.85, 1},
                 .txt = translate("setNameTitle"), .txt_size = 22 * textScale(), .width = W() * 0.8, .align = "center"});
    y += W() * 0.1 + gap;
    form.nameLimit = createTitle({.group = group, .x = W() / 2, .y = y, .color = Colour{182 / 255.0, 185 / 255.0, 229 / 255.0},
                                  .txt = translate("charsLimit") + " " + std::to_string(maxLoginChars), .txt_size = lineSize});
    if (form.nameLimit) form.nameLimit->name = "nameLimit";
    y += W() * 0.1;
    InputOptions input{.group = group, .x = W() * 0.43, .y = y, .width = W() * 0.714, .fontSize = 29 * textScale(),
                       .retranslator = true, .placeholder = translate("loginPlaceHolder")};
    input.listener = [this, alive = watch()](const engine::TextFieldEvent& event) {
        if (!alive.expired()) inputListener(event);
    };
    form.loginInput = createInput(input);
    if (auto field = form.loginInput.field.lock()) {
        field->name = "loginInput";
        group->insert(field);
    }
    createImage({.group = group, .x = W() * 0.915, .y = y, .scale = W() * 0.1, .scaleType = "x", .file = "images/alliance/interface/bg.png"});
    form.loginUniqueYes = createImage({.group = group, .x = W() * 0.915, .y = y, .scale = W() * 0.07, .scaleType = "x",
                                       .file = "images/buildingMenu/infoLineImages/true.png"});
    // Both marks lie on the same spot, so only one may be visible at a time. At the start the yes
    // mark is hidden and this one stays, since an empty field holds no accepted name.
    form.loginUniqueNo = createImage({.group = group, .x = W() * 0.915, .y = y, .scale = W() * 0.07, .scaleType = "x",
                                      .file = "images/buildingMenu/infoLineImages/false.png"});
    if (form.loginUniqueYes) {
        form.loginUniqueYes->isVisible = false;
        form.loginUniqueYes->name = "loginUniqueYes";
    }
    if (form.loginUniqueNo) form.loginUniqueNo->name = "loginUniqueNo";
    y += W() * 0.1 + gap;
    form.uniqueNameTitle = createTitle({.group = group, .x = W() / 2, .y = y, .color = Colour{0.6, 0.85, 1},
                                        .txt = translate("falseUniqueNameTitle"), .txt_size = 22 * textScale(),
                                        .width = W() * 0.8, .align = "center"});
    if (form.uniqueNameTitle) {
        form.uniqueNameTitle->isVisible = false;
        form.uniqueNameTitle->name = "uniqueNameTitle";
    }
    // The native field waits off screen; a touch on its mirror focuses it.
    if (auto* mirror = form.loginInput.retranslator.get()) logPlace("name form loginInput", mirror->contentBounds());
    if (form.acceptButton) logPlace("name form acceptButton", form.acceptButton->contentBounds());
}

void TutorialClass::inputListener(const engine::TextFieldEvent& event) {
    guard("TutorialClass:inputListener", [&] {
        if (!nameForm) return;
        auto& form = *nameForm;
        if (event.phase == "editing") {
            // Every edit counts the trimmed text anew (a paste or a replace as well as a key), so the
            // limit, the reset and the check follow what the field holds.
            const auto check = form.check.edited(event.text);
            auto field = form.loginInput.textField();
            if (utf8Length(event.text) > maxLoginChars && field) field->setText(form.check.text());
            // The mirror takes its text from the field after any cut, so both show the same name.
            // If the field is gone, the text kept by the check is used.
            if (auto* mirror = form.loginInput.retranslator.get()) mirror->setText(field ? field->text() : form.check.text());
            if (auto limit = form.nameLimit.lock()) limit->setText(translate("charsLimit") + " " + std::to_string(form.check.charsLeft()));
            if (!check) {
                // When the edit leaves nothing to ask the server, the refusal is produced locally
                // and handed to the response handler, so no request is sent.
                checkLoginUniqueResponse({{"result", false}, {"hideUniqueNameTitle", true}});
                return;
            }
            // Accept waits for this check's answer.
            if (auto button = form.acceptButton.lock()) button->enable(false);
            if (auto yes = form.loginUniqueYes.lock()) yes->isVisible = false;
            if (auto no = form.loginUniqueNo.lock()) no->isVisible = true;
            // What goes to the server is the text returned by the check, not the raw event text,
            // which may still carry surrounding blanks.
            sendToServer("checkLoginUnique", {{"login", *check}, {"tutorialFlag", true}});
        } else if (event.phase == "ended" || event.phase == "submitted") {
            // Nothing is sent when typing ends, because the last edit has already started its own
            // check.
            if (platform().keyboard) platform().keyboard->clear();
            if (auto* mirror = nameForm->loginInput.retranslator.get()) mirror->hide();
        }
    });
}

void TutorialClass::acceptButtonListener() {
    guard("TutorialClass:acceptButtonListener", [&] {
        if (!nameForm) return;
        std::optional<std::string> login = nameForm->check.applicable();
#ifdef BRENVALE_DEBUG_TUTORIAL
        // A build for trying the lesson over and over names every king anew without typing.
        static std::mt19937 draw{std::random_device{}()};
        // Both ends of the distribution are included, so names run from robot1 to robot100, and
        // the drawn one replaces whatever was typed.
        login = "robot" + std::to_string(std::uniform_int_distribution<int>(1, 100)(draw));
#endif
        // Without an applicable name the touch ends here, before the busy overlay is shown, so the
        // form stays usable.
        if (!login) return;
        showBusy(true);
        if (platform().keyboard) platform().keyboard->clear();
        click();
        sendToServer("setHeroLoginInTutorial", {{"login", *login}});
    });
}

}  // namespace client
