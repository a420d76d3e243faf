/*
 * Shows one report at a time over the mail, and steps through or deletes reports from there.
 * showReportInfo takes a record, joins it to the stored one, opens the window and has
 * fillReportInterface stack header, banner, manage panel and a scrolling body chosen by type.
 * `report` holds the shown id, and shownReport looks the record up by it on each call, so the id
 * must be set before anything is drawn. The arrows and the delete button go through switchReport,
 * which shows a loaded report from the store or asks the server for it.
 */
#include <algorithm>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/ports/MailBadge.h"
#include "client/link/NetworkClass.h"
#include "client/player/ReportIds.h"
#include "client/messenger/MailClass.h"
#include "client/messenger/MessengerLooks.h"
#include "client/messenger/MessengerRules.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Tutorial.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace records = engine::records;
using nlohmann::json;
using namespace messenger::look;

namespace {
}  // namespace

// Returns the stored record itself, so callers that write through it change the player's data.
// With no report shown, no user or an unknown id it returns a null that is shared between calls
// and belongs to no report.
json& MailClass::shownReport() {
    static json none;
    // Callers may write into the shared null, as createHeaderDiv does through r["params"]. The
    // reset keeps that from reaching the next caller.
    none = json();
    if (!report || !USER) return none;
    json& stored = records::asMap(USER->fields["reports"]);
    // Tested first because [] would add an empty report under the unknown id.
    if (!stored.contains(*report)) return none;
    return stored[*report];
}

// Looks the group up by name in the current reportScroll on each call. That lets
// createWarPrivateReportInterface send the blocks to another window by changing reportScroll
// alone.
engine::Handle<engine::Group> MailClass::body() const {
    if (!reportScroll) return {};
    return reportScroll->findByName<engine::Group>("reportBody");
}

// Notes the id before the request goes out; showReportInfo clears the note once it has a report to
// show.
void MailClass::getReportInfo(const std::string& reportId) {
    guard("MailClass:getReportInfo", [&] {
        askedReport = reportId;
        sendToServer("getReportInfo", {{"id", reportId}});
    });
}

// Takes down the viewer with the windows opened over it and forgets the shown id. It may be called
// with nothing open: the handles are tested, and the rest is only emptied.
void MailClass::closeReport() {
    guard("MailClass:closeReport", [&] {
        // The windows lying over the viewer go before the viewer itself.
        for (auto& window : reportWindows)
            if (window) window->removeSelf();
        reportWindows.clear();
        if (reportMainWindow) reportMainWindow->removeSelf();
        reportMainWindow = {};
        reportGroup = headerGroup = resultGroup = managePanelGroup = {};
        reportScroll = {};
        gotoUserCastleButton = removeButton = nextButton = previousButton = {};
        // From here shownReport returns null, and the arrows and the delete button do nothing.
        report.reset();
    });
}

// Opens the viewer for a report the player already has in store. `given` may be the full record or
// the stored one itself. Without a user, an id or a stored record it returns early, and a viewer
// already open stays as it was.
void MailClass::showReportInfo(const json& given) {
    guard("MailClass:showReportInfo", [&] {
        const std::string id = records::idText(records::at(given, "reportId"));
        if (!USER || id.empty()) return;
        json& stored = records::asMap(USER->fields["reports"]);
        if (!stored.contains(id)) return;
        // One viewer at a time: a viewer already shown goes before the next is built.
        closeReport();
        askedReport.reset();
        // The reference stays good during the build, since closing the old viewer does not touch
        // the stored reports.
        json& record = stored[id];
        // Read before the merge and before the flag is set below, because `given` may bring a
        // "loaded" of its own.
        const bool wasLoaded = records::isSet(records::at(record, "loaded"));
        // Only the first load is merged: given fields replace stored ones, and those it lacks
        // stay. A record loaded earlier keeps what the viewer has added to it, such as the side
        // ids. The address test avoids writing into the very object being walked through.
        if (!wasLoaded && given.is_object() && &given != &record)
            for (const auto& [field, value] : given.items()) record[field] = value;
        // The sizes follow the width: at 640 the indent is 16, the header 116, the banner and the
        // manage panel 77 each.
        horizontalIndent = 0.025 * W();
        headerHeight = 0.18125 * W();
        resultHeight = managePanelHeight = 0.1203125 * W();
        // The scroll view gets what is left under the window's header: at a width of 640, that
        // space less 116 + 77 + 77 = 270.
        reportsScrollHeight = H() - client::headerHeight() - headerHeight - resultHeight - managePanelHeight;
        // Must be set before fillReportInterface, whose parts fetch their record through
        // shownReport.
        report = id;
        if (!root_) return;
        reportMainWindow = openOver({.headerTitle = "reports", .background = WindowBackground::building}, [this] { closeReport(); }).frame;
        if (!reportMainWindow) return;
        reportGroup = stage().newGroup(reportMainWindow.get());
        reportGroup->name = "mainGroup";
        reportGroup->y = client::headerHeight();
        // Two separate counters: contentHeight for the fixed parts above the scroll view,
        // scrollContentHeight for the blocks inside it.
        contentHeight = scrollContentHeight = 0;
        fillReportInterface();
        frontButtons(reportMainWindow);
        // Only the first opening marks the report as read; later ones find "loaded" set and leave
        // the counters alone.
        if (!wasLoaded) {
            if (hasRow("reports", id)) {
                setObjectReaded("reports", id, true);
            } else {
                // A report with no row on the list (opened by the tutorial): the counters count it read.
                record["readed"] = 1;
                // Refreshed after "readed" is set, because the unread count is of reports where it
                // is 0.
                setTabCounterValue("reports");
                services().port<MailBadge>().setMailCounterValue(USER->getMailCounterValue());
            }
        }
        // From now on switchReport shows this report from the store without a request.
        record["loaded"] = true;
        if (L) L->loading(false);
        services().port<Tutorial>().startNewPhase();
    });
}

// The order matters: header and banner add their heights to contentHeight, which is then the top
// of the scroll view. The manage panel measures from the bottom and does not change it.
void MailClass::fillReportInterface() {
    guard("MailClass:fillReportInterface", [&] {
        createHeaderDiv();
        createResultDiv();
        createManagePanelDiv();
        // At a width of 640 the top is 116 + 77 = 193 within reportGroup, which itself starts
        // below the window's header.
        reportScroll = createScrollView({.left = 0, .top = contentHeight, .width = W(), .height = reportsScrollHeight,
                                         .hideBackground = true});
        if (!reportScroll) return;
        reportGroup->insert(reportScroll);
        auto content = stage().newGroup();
        // The name body() searches for; it has to be in the scroll view before the first block is
        // drawn.
        content->name = "reportBody";
        reportScroll->insert(content);
        const json& r = shownReport();
        switch (messenger::reportType(r)) {
            case ids::report::singleAttack: createBattleBody(ids::report::singleAttack); break;
            case ids::report::allianceAttack: createBattleBody(ids::report::allianceAttack); break;
            // One record type serves both parties: the title is reportsResource3 when userId is
            // the player's and reportsResource4 otherwise.
            case ids::report::resourceHelp:
                createResourcesDiv(records::at(r, "params", "resources"),
                                   records::idText(records::at(r, "params", "userId")) == playerId() ? "reportsResource3" : "reportsResource4");
                break;
            case ids::report::unitsHelp:
            case ids::report::armyReturns: createHelpUnitsDiv(records::at(r, "params", "units"), "allArmy"); break;
            case ids::report::gathering: createResourcesDiv(records::at(r, "params", "resources"), "reportsResource1"); break;
            case ids::report::marchCanceled: createReasonDiv(); break;
            case ids::report::scouting: createScoutingReport(); break;
            case ids::report::monsterCamp: createNpcReport(); break;
            default: break;  // an unknown type: header, banner and manage panel only
        }
        reportScroll->setScrollHeight(scrollContentHeight + W() * 0.02);
    });
}

// Draws the title, target, time and map button, and prepares the stored record for the parts drawn
// after it.
void MailClass::createHeaderDiv() {
    guard("MailClass:createHeaderDiv", [&] {
        json& r = shownReport();
        json& params = r["params"];
        // A list or plain value would make the text key used on `params` below throw, so it is
        // replaced in the stored report by an empty map.
        if (!params.is_object()) params = json::object();
        headerGroup = stage().newGroup(reportGroup.get());
        headerGroup->name = "headerGroup";
        createRect({.group = headerGroup, .x = W() / 2, .y = headerHeight / 2, .color = Colour{0.16, 0.24, 0.55}, .width = W(),
                    .height = headerHeight});
        const int type = messenger::reportType(r);
        auto title = createTitle({.group = headerGroup, .x = horizontalIndent, .y = headerHeight * 0.25, .anchor_x = 0, .color = white,
                                  .txt = translate("reportsTile" + std::to_string(type)), .txt_size = looks::tableText()});
        if (title) {
            title->name = "title";
            // The title shares its height with the map button. It may reach 0.025 + 0.55 = 0.575
            // of the width, and the button starts at 1 - 0.025 - 0.36 = 0.615.
            if (CONSTANT) CONSTANT->replaceTitleWithDots(*title, W() * 0.55);
        }
        // The place's name overwrites "target" in the stored report, so later readers of that
        // field get it too. Without a place the target stays as it was sent.
        if (auto place = messenger::placeName(params, DATA, true)) params["target"] = *place;
        auto target = createTitle({.group = headerGroup, .x = horizontalIndent, .y = headerHeight * 0.55, .anchor_x = 0, .color = white,
                                   .txt = messenger::cutText(records::idText(records::at(params, "target")), lineCharacters),
                                   .txt_size = looks::listText()});
        if (target) {
            target->name = "target";
            if (CONSTANT) CONSTANT->replaceTitleWithDots(*target, W() * 0.7);
        }
        const auto [x, y] = messenger::reportCell(params, playerId());
        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        // The tap handler holds copies of the two coordinates, so it does not depend on the record
        // or on this call.
        gotoUserCastleButton = createButton(looks::actionButton(
            {.group = headerGroup, .x = W() - horizontalIndent, .y = headerHeight * 0.3, .anchor_x = 1, .scale = W() * 0.36,
             .scaleType = "x", .sheet = sheet, .title = "X: " + records::numberText(x) + ", Y: " + records::numberText(y),
             .fontSize = labelSize(looks::smallText), .onEvent = bound(kit::onTap([x = x, y = y] {
                 // At once, without the busy overlay: the map opens on the report's cell and the mail closes.
                 services().port<Navigation>().toMapFromCastle();
                 services().port<WorldMap>().goToCell(x, y);
                 services().port<Navigation>().closeUniqueMenu();
             }))}));
        if (gotoUserCastleButton) gotoUserCastleButton->name = "gotoUserCastleButton";
        auto time = createTitle({.group = headerGroup, .x = W() - horizontalIndent, .y = headerHeight * 0.8, .anchor_x = 1,
                                 .color = lightBlue, .txt = getDate(records::at(r, "sendTime")), .txt_size = looks::smallText()});
        if (time) time->name = "time";
        contentHeight += headerHeight;
    });
}

// Draws the banner from three pictures, so that only the middle one stretches with the width. The
// kind picks the pictures, while the text goes by the raw result: 1 gives the key
// "reportsResult1".
void MailClass::createResultDiv() {
    guard("MailClass:createResultDiv", [&] {
        const json& r = shownReport();
        const std::string result = records::idText(records::at(r, "params", "result"));
        const std::string kind = messenger::bannerKind(messenger::reportType(r), result);
        resultGroup = stage().newGroup(reportGroup.get());
        resultGroup->name = "resultGroup:" + kind;
        resultGroup->y = contentHeight;
        // Each end is half as wide as it is high. At a width of 640 the ends are 38.5 and the
        // middle takes the remaining 563.
        const double h = resultHeight, cap = h * 0.5;
        const std::string stem = "images/reports/" + kind;
        createImage({.group = resultGroup, .x = 0, .y = h / 2, .anchor_x = 0, .scale_x = cap, .scale_y = h, .file = stem + "_l.png"});
        createImage({.group = resultGroup, .x = W() / 2, .y = h / 2, .scale_x = W() - 2 * cap, .scale_y = h, .file = stem + "_c.png"});
        createImage({.group = resultGroup, .x = W(), .y = h / 2, .anchor_x = 1, .scale_x = cap, .scale_y = h, .file = stem + "_r.png"});
        auto text = createTitle({.group = resultGroup, .x = W() / 2, .y = h / 2, .color = white, .txt = translate("reportsResult" + result),
                                 .txt_size = looks::panelTitle()});
        if (text) text->name = "resultText";
        contentHeight += h;
    });
}

void MailClass::createManagePanelDiv() {
    guard("MailClass:createManagePanelDiv", [&] {
        managePanelGroup = stage().newGroup(reportGroup.get());
        managePanelGroup->name = "managePanelGroup";
        const double h = managePanelHeight;
        // reportGroup starts below the window's header, so that height is taken off as well to
        // bring the panel to the bottom of the screen.
        managePanelGroup->y = H() - client::headerHeight() - h;
        createRect({.group = managePanelGroup, .x = W() / 2, .y = h / 2, .color = Colour{0.16, 0.24, 0.55}, .width = W(), .height = h});
        auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
        removeButton = createButton(looks::actionButton(
            {.group = managePanelGroup, .x = W() * 0.25, .y = h / 2, .scale = h * 0.8, .sheet = sheet,
             .title = translate("removeReport"), .fontSize = labelSize(looks::smallText), .onEvent = bound(kit::onTap([this] {
                 if (!report) return;
                 if (L) L->loading(true);
                 // Copied, because switchReport changes or empties `report`, and the deletion
                 // below still needs the old id.
                 const std::string shown = *report;
                 // Must come before the deletion: the neighbour is found from this report's place
                 // in reportsSequence.
                 switchReport(1);
                 // An unchanged id means there was nothing to move on to, so the viewer closes. If
                 // the next report is still being asked for, `report` is empty by now and there is
                 // nothing more to close.
                 if (report && *report == shown) closeReport();
                 // The list's own deletion, by name: rows already ticked there go in the same request.
                 // A report with no row is deleted all the same, with the rows ticked there.
                 if (hasRow("reports", shown)) {
                     markAllObjects("reports", true, shown);
                 } else {
                     auto& marked = rowLists["reports"].toDelete;
                     // The id may already be among the marked ones, and is added only once.
                     if (std::find(marked.begin(), marked.end(), shown) == marked.end()) marked.push_back(shown);
                 }
                 deleteObjects("reports");
                 if (L) L->loading(false);
             }))}));
        if (removeButton) removeButton->name = "removeButton";
        // Both arrows use one picture, turned by 180 degrees for the second. `step` is the move
        // within reportsSequence.
        const auto arrow = [&](double x, double rotate, int step, const char* name) {
            auto button = createButton({.group = managePanelGroup, .x = x, .y = h / 2, .scale = h * 0.7, .rotate = rotate,
                                        .defaultFile = std::string("images/progressMenu/triangl.png"),
                                        .overFile = std::string("images/progressMenu/triangl.png"), .needLabel = true,
                                        .onEvent = bound(kit::onTap([this, step] {
                                            if (L) L->loading(true);
                                            switchReport(step);
                                        }))});
            if (button) button->name = name;
            return button;
        };
        // Next goes towards the front of reportsSequence and previous towards its end, hence -1
        // and 1.
        nextButton = arrow(W() * 0.68, 0, -1, "nextButton");
        previousButton = arrow(W() * 0.85, 180, 1, "previousButton");
        checkSwitchButtons();
    });
}

// Enables an arrow only where switchReport has somewhere to go. A report outside the sequence,
// such as one with no row, gets both disabled.
void MailClass::checkSwitchButtons() {
    guard("MailClass:checkSwitchButtons", [&] {
        if (!report) return;
        const auto at = std::find(reportsSequence.begin(), reportsSequence.end(), *report);
        const bool listed = at != reportsSequence.end();
        // This calls the class's own method; `records::` with the colons still means the
        // namespace.
        const json* table = records("reports");
        // The count test keeps [] from adding an empty entry for a list that has not been set up.
        const auto rowCount = rowLists.count("reports") ? rowLists["reports"].count : 0;
        // With 25 reports stored and 10 rows drawn, the last drawn report still has older ones
        // behind it, which switchReport can bring in.
        const bool moreStored = table && static_cast<int>(table->size()) > rowCount;
        // `listed` has to be tested first, since `at + 1` is not allowed on the end iterator.
        if (previousButton) previousButton->enable(listed && (at + 1 != reportsSequence.end() || moreStored));
        if (nextButton) nextButton->enable(listed && at != reportsSequence.begin());
    });
}

// Moves by one place in reportsSequence, 1 or -1, and first draws more rows when stepping past the
// last one. When there is no such neighbour it returns with the viewer untouched, which the delete
// button relies on.
void MailClass::switchReport(int step) {
    guard("MailClass:switchReport", [&] {
        if (!report) return;
        const std::string shown = *report;
        auto position = [&] { return std::find(reportsSequence.begin(), reportsSequence.end(), shown) - reportsSequence.begin(); };
        long at = position();
        // An id that is not found gives a position equal to the size, so an unlisted report goes
        // nowhere.
        if (at >= static_cast<long>(reportsSequence.size())) return;
        const json* table = records("reports");
        // On the last of 10 rows with 25 reports stored, position 9 + 1 reaches the end, so more
        // rows are loaded and position 10 can then exist.
        if (step == 1 && at + 1 >= static_cast<long>(reportsSequence.size()) && table &&
            static_cast<int>(table->size()) > rowLists["reports"].count) {
            uploadObjects("reports");
            // Looked up again because loading rows may change the sequence.
            at = position();
        }
        const long target = at + step;
        if (target < 0 || target >= static_cast<long>(reportsSequence.size())) return;
        // Copied, so the id does not depend on the sequence while the old viewer is closed and the
        // next one opens.
        const std::string id = reportsSequence[static_cast<std::size_t>(target)];
        if (L) L->loading(true);
        // Closed before a request as well, so no report counts as shown while the answer is
        // awaited.
        closeReport();
        // The id must be in the table: [] on a const JSON object cannot add a missing key, and its
        // result is then undefined.
        const json& stored = (*records("reports"))[id];
        if (records::isSet(records::at(stored, "loaded"))) {
            showReportInfo(stored);
        } else {
            getReportInfo(id);
        }
    });
}

}  // namespace client
