// The help window: the player's own help requests first, then the other members' requests he can
// still help, with his help points against 20000; one request or all of them at once.
#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Popups.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// A bar with "value / total" in white on it, `scale` of the width.
ProgressBarOptions ratioBar(double total, double value, double scale) {
    ProgressBarOptions bar;
    // These two values are for the written ratio. Callers set the fill separately with setValue,
    // as a fraction of total, so total must not be zero.
    bar.maxValue = total;
    bar.currentValue = value;
    bar.needRatio = true;
    bar.newProgress = NewProgress::hero;
    bar.scale = scale;
    bar.back = "images/progressBar/back1.png";
    bar.front = "images/progressBar/front3.png";
    bar.progress = "images/progressBar/progress3.png";
    bar.mask = "images/progressBar/mask3.png";
    return bar;
}

// Read from the record at each call, so a redraw picks up points that arrived after the window was
// opened. The value is not capped here.
double helpPoints() {
    return records::number(records::at(alliance::allianceRecord(), "userInfo", "helpLoyaltyTalants"));
}
}  // namespace

// Opens a window over the menu and returns the group its contents go into, which callers test
// before use. The cleanup in back is moved into openOver, and the frame gets its name only if it
// can still be locked.
engine::Handle<engine::Group> AllianceMenuClass::memberWindow(const std::string& name, const char* title,
                                                             std::function<void()> back) {
    Window over = openOver({.headerTitle = title, .background = WindowBackground::lightBlue}, std::move(back));
    if (auto frame = over.frame.lock()) frame->name = name;
    return over.group;
}

// Lays the window out from both ends: the band at the top grows with its contents, the strip at
// the bottom has a fixed height, and the scroll view gets what is left between them. The two row
// groups are created here once; later refreshes empty and refill them without rebuilding the
// window.
void AllianceMenuClass::createAllianceHelpProcessInterface() {
    guard("AllianceMenuClass:createAllianceHelpProcessInterface", [&] {
        allinceHelpProcessInterface = memberWindow("allinceHelpProcessInterface",
                textKey("allianceHelpProcess"), [this] {
            // The bars are held by members of the menu, so they would outlast the window if they
            // were not let go here.
            contentHeight = 0;
            helpRowBars_.clear();
            helpLoyaltyTalantsProgress.reset();
        });
        auto window = allinceHelpProcessInterface;
        if (!window) return;
        // y is the lower edge of what has been placed so far and ends up as the top of the scroll
        // view.
        double y = headerHeight();
        // The band holds the intro, however many lines it takes, and the points bar under it.
        auto band = createRect({.group = window, .x = W() / 2, .y = y, .color = Colour{0.16, 0.27, 0.5}, .width = W(),
                                .height = W() * 0.2});
        auto intro = createTitle({.group = window, .x = W() / 2, .y = y + W() * 0.02, .anchor_y = 0, .color = kWhite,
                                  .txt = translate("allianceHelpProcessText"), .txt_size = 21 * textScale(),
                                  .width = W() * 0.9, .align = "center"});
        // The band was created before the text so that it lies behind it, with a provisional
        // height; the real one is known only now. With W at 1000 and an intro 100 high this is 20
        // + 100 + 20 = 140. A missing intro counts as 0.
        double bandHeight = W() * 0.02 + (intro ? intro->height() * intro->yScale : 0) + W() * 0.02;
        helpLoyaltyTalantsProgress = ProgressBarClass::create(ratioBar(alliance::helpPointsMax, helpPoints(), 0.7));
        if (helpLoyaltyTalantsProgress && helpLoyaltyTalantsProgress->interface.group) {
            auto& bar = helpLoyaltyTalantsProgress->interface.group;
            window->insert(bar);
            const auto box = bar->contentBounds();
            bar->x = W() / 2;
            // The bar is placed by its middle, hence half its height. Continuing the example, a
            // bar 60 high sits at y + 170 and the band grows to 140 + 60 + 20 = 220.
            bar->y = y + bandHeight + box.height() / 2;
            bandHeight += box.height() + W() * 0.02;
            // The fill is capped at full: 25000 points against 20000 would give 1.25 and is drawn
            // as 1.0, while the ratio was given the uncapped points.
            helpLoyaltyTalantsProgress->setValue(std::min(1.0, helpPoints() / alliance::helpPointsMax));
        }
        if (band) {
            // The rectangle is also placed by its middle, so a new height needs a new y to keep
            // the top edge under the header.
            band->setHeight(bandHeight);
            band->y = y + bandHeight / 2;
        }
        y += bandHeight;
        // This height is taken off the scroll view below as well, so the last row does not end up
        // behind the two buttons.
        const double bottom = W() * 0.16;
        createRect({.group = window, .x = W() / 2, .y = H() - bottom / 2, .color = Colour{0.16, 0.27, 0.5},
                    .width = W(), .height = bottom});
        auto more = createButton(looks::actionButton(
            {.group = window, .x = W() * 0.27, .y = H() - bottom / 2, .scale = W() * 0.44, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("discoverMore"),
             .labelWidth = kLabelBox, .fontSize = 24 * textScale(), .onEvent = bound(kit::onTap([] {
                 services().port<Popups>().openFullWindowPopup("LoyaltyAndTalantsPointsInfoFullWindowPopupClass",
                                                        {{"mainTitle", translate("allianceHelpProcess")}});
             }))}));
        if (more) more->name = "discoverMore";
        auto all = createButton(looks::actionButton(
            {.group = window, .x = W() * 0.73, .y = H() - bottom / 2, .scale = W() * 0.44, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("helpAll"),
             .labelWidth = kLabelBox, .fontSize = 24 * textScale(), .onEvent = bound(kit::onTap([this] { giveProcessHelpToAll(); }))}));
        if (all) all->name = "helpAll";
        auto scroll = createScrollView({.left = 0, .top = y, .width = W(), .height = H() - y - bottom,
                                        .hideBackground = true});
        if (!scroll) return;
        window->insert(scroll);
        // Kept because the row buttons hand drags over to it and the row builder sets its scroll
        // height.
        helpScroll_ = scroll;
        // Both groups must exist before the rows are built, since
        // createHelpMembersProcessInterface returns at once if either is missing.
        myProcessGroup = stage().newGroup(nullptr);
        memberProcessGroup = stage().newGroup(nullptr);
        scroll->insert(myProcessGroup);
        scroll->insert(memberProcessGroup);
        createHelpMembersProcessInterface();
    });
}

// Goes through the shown requests once and sorts them into two groups, each with its own running
// height. Rows are laid from the top of their group, so the groups must be empty beforehand, or
// new rows would be drawn over the old ones.
void AllianceMenuClass::createHelpMembersProcessInterface() {
    guard("AllianceMenuClass:createHelpMembersProcessInterface", [&] {
        if (!myProcessGroup || !memberProcessGroup) return;
        const double rowHeight = W() * 0.26;
        double ownY = 0, memberY = 0;
        const json allianceId = records::at(alliance::allianceRecord(), "allianceId");
        const std::string me = alliance::ownUserId();
        for (const auto& request : alliance::shownHelpRequests(alliance::allianceRecord(), me)) {
            auto& group = request.own ? myProcessGroup : memberProcessGroup;
            // A reference to one of the two counters, so the step at the end of the loop moves
            // only the group this row belongs to.
            double& y = request.own ? ownY : memberY;
            auto row = stage().newGroup(group.get());
            // The row's origin is its middle, and the offsets inside it count from there. With W
            // at 1000 a row is 260 high, so the first two rows of a group sit at 130 and 390.
            row->y = y + rowHeight / 2;
            row->name = "helpRow" + request.type + "_" + request.id;
            auto panel = createBluePanel({.x = W() / 2, .y = 0, .xScale = W() * 0.98, .yScale = rowHeight * 0.95});
            if (panel) row->insert(panel);
            const json& rec = request.record;
            // A rank without an icon is reported, and the row is still drawn without it, so one
            // bad value does not cost the player the request.
            if (auto icon = alliance::rankIcon(records::at(rec, "rang")))
                createImage({.group = row, .x = W() * 0.06, .y = -rowHeight * 0.3, .scale = W() * 0.06,
                             .scaleType = "x", .file = *icon});
            else
                reportError("AllianceMenuClass:createHelpMembersProcessInterface", "a rank named by the server was refused");
            // Three lines: the name, what is asked, the bar; none runs into the next.
            alliance::fitOnOneLine(createTitle({.group = row, .x = W() * 0.11, .y = -rowHeight * 0.3, .anchor_x = 0,
                                                .color = kWhite, .txt = records::idText(records::at(rec, "login")),
                                                .txt_size = 24 * textScale(), .width = W() * 0.55}));
            // A type without a known key gives an empty kind; the line then shows just the
            // "helpMe" text, and no empty key is translated.
            const std::string kind = alliance::helpKindKey(request.type);
            alliance::fitOnOneLine(createTitle({.group = row, .x = W() * 0.04, .y = -rowHeight * 0.04, .anchor_x = 0,
                                                .color = kLightBlue,
                                                .txt = translate("helpMe") + " " + (kind.empty() ? std::string() : translate(kind)),
                                                .txt_size = 21 * textScale(), .width = W() * 0.62}));
            // The maximum is raised to at least 1 because the fill below divides by it. A request
            // with 2 helps out of 5 fills 0.4 of the bar.
            const auto bar = ratioBar(std::max(1.0, records::number(records::at(rec, "maxProcessHelpCount"))),
                                      records::number(records::at(rec, "helpCount")), 0.5);
            if (auto progress = ProgressBarClass::create(bar); progress && progress->interface.group) {
                row->insert(progress->interface.group);
                progress->interface.group->x = W() * 0.32;
                progress->interface.group->y = rowHeight * 0.28;
                progress->setValue(bar.currentValue / bar.maxValue);
                // Holds the bar while its row is on screen; the list is emptied together with the
                // rows and when the window is closed.
                helpRowBars_.push_back(progress);
            }
            if (!request.own) {
                // Built now and captured by value, so the button sends the request it was drawn
                // for and does not depend on the loop's variables, which are gone by the time it
                // is pressed.
                json entry = alliance::helpEntry(request, allianceId, me);
                auto help = createButton(looks::actionButton(
                    {.group = row, .x = W() * 0.83, .y = 0, .scale = W() * 0.26, .scaleType = "x",
                     .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("help"),
                     .labelWidth = kLabelBox, .fontSize = 24 * textScale(), .onEvent = bound([this, entry](const engine::TouchEvent& event) {
                         // A drag that starts on the button belongs to the list and goes to the
                         // scroll view. Without this test, the list could not be scrolled from a
                         // button.
                         if (helpScroll_ && helpScroll_->handOverWhenDragged(event)) return;
                         if (!kit::tapped(event)) return;
                         // The overlay stays up until allianceGiveHelpProcessResponse takes it
                         // down. The single entry is wrapped in an array because the command takes
                         // a list, as giveProcessHelpToAll uses it.
                         alliance::busyOverlay(true);
                         sendToServer("allianceGiveHelpProcess", {{"processes", json::array({entry})}});
                     })}));
                if (help) help->name = "help" + request.type + "_" + request.id;
            }
            y += rowHeight;
        }
        // The player's own requests always come first.
        memberProcessGroup->y = ownY;
        if (helpScroll_) helpScroll_->setScrollHeight(ownY + memberY);
    });
}

// Empties the two groups but keeps them, so the list can be refilled in place. The points bar is
// not part of the list and stays, taking its new value here.
void AllianceMenuClass::clearAllianceHelpProcessListInterface() {
    guard("AllianceMenuClass:clearAllianceHelpProcessListInterface", [&] {
        if (myProcessGroup) clearGroup(myProcessGroup);
        if (memberProcessGroup) clearGroup(memberProcessGroup);
        helpRowBars_.clear();
        if (helpLoyaltyTalantsProgress) {
            // The bar gets the uncapped points as its current value and the capped fraction as its
            // fill, the same split as when the window is built.
            helpLoyaltyTalantsProgress->currentValue = helpPoints();
            helpLoyaltyTalantsProgress->setValue(std::min(1.0, helpPoints() / alliance::helpPointsMax));
        }
    });
}

// Redraws the list from the record and is what the alliance answers reach through the help topic.
// Clearing has to come before building, and nothing happens while the menu is not showing or the
// help window has no group.
void AllianceMenuClass::refreshHelpProcessList() {
    guard("AllianceMenuClass:refreshHelpProcessList", [&] {
        if (!showFlag || !allinceHelpProcessInterface) return;
        clearAllianceHelpProcessListInterface();
        createHelpMembersProcessInterface();
    });
}

// Sends all requests the player can still help in one message, so one answer covers them and the
// bonus is added up in a single toast. It asks for the helpable requests, not the shown ones,
// which also include his own.
void AllianceMenuClass::giveProcessHelpToAll() {
    guard("AllianceMenuClass:giveProcessHelpToAll", [&] {
        if (!USER) return;
        const json allianceId = records::at(alliance::allianceRecord(), "allianceId");
        const std::string me = alliance::ownUserId();
        json processes = json::array();
        for (const auto& request : alliance::helpableRequests(alliance::allianceRecord(), me))
            processes.push_back(alliance::helpEntry(request, allianceId, me));
        // Must come before the overlay is raised: with nothing sent, no answer would arrive to
        // take it down again.
        if (processes.empty()) return;
        alliance::busyOverlay(true);
        sendToServer("allianceGiveHelpProcess", {{"processes", processes}});
    });
}

}  // namespace client
