/*
 * Lists the player's map bookmarks in a scrolling window where each can be visited or removed. The
 * window keeps no notes itself: its parts read the mapNotes table in the user record through
 * notes(), so a redraw shows whatever that table holds at the time. build lays the background,
 * title and scroll view, then fillScroll draws the rows, whose buttons lead to deleteNote or
 * goToNote. A deletion changes the table first, then redraws the rows and the count in the title.
 */
#include "client/map/MapNotesMenuClass.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/shell/TranslateClass.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/Tap.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

using engine::records::idText;
using engine::records::number;
using nlohmann::json;

namespace {
// Hands out a reference into the user record, so the call itself may write there: a missing or
// non-object mapNotes becomes an empty object. Without a present user, callers get one shared
// empty object, which must stay unwritten or its contents would show up in later calls.
json& notes() {
    static json none = json::object();
    if (!USER || !USER->isPresent()) return none;
    json& table = USER->fields["mapNotes"];
    if (!table.is_object()) table = json::object();
    return table;
}
}  // namespace

MapNotesMenuClass::MapNotesMenuClass()
    : UniqueMenuBase({.headerTitle = textKey("notes"), .titleLine = true}) {}

// Three notes under a server limit of 20 give the translated word followed by 3/20; the limit
// reads 0 while CONSTANT is not set.
std::string MapNotesMenuClass::titleText() const {
    const double limit = CONSTANT ? CONSTANT->serverNumber("usersMapNotesCount") : 0;
    return translate("notes") + " " + std::to_string(notes().size()) + "/" + engine::records::numberText(limit);
}

// The light-blue page under the header: its top edge, the stretched centre and its bottom edge.
void MapNotesMenuClass::createMainBackground(Window& window) {
    guard("MapNotesMenuClass:createMainBackground", [&] {
        layBackground(WindowBackground::lightBlueFramed, window);
        // Under the title line, which the frame laid first.
        if (window.title) window.title->toFront();
    });
}

void MapNotesMenuClass::build(Window& window, const json&) {
    guard("MapNotesMenuClass:fillMainWindow", [&] {
        createMainBackground(window);
        title = window.title;
        if (title) title->setText(titleText());
        // The list reaches down to the background's bottom edge.
        const double bottom = H() - (CONSTANT ? CONSTANT->shopBackgroundBorderHeightAndWidth : W() * 0.03);
        // With H() at 1000, a border of 30 and window.top at 120 the list is 850 high; the lower
        // limit of 1 keeps the height positive when the header leaves no room.
        scroll = createScrollView({.left = 0, .top = window.top, .width = W(), .height = std::max(1.0, bottom - window.top),
                                   .hideBackground = true, .horizontalScrollDisabled = true});
        if (scroll) window.group->insert(scroll);
        fillScroll();
    });
}

// With scroll cleared, a later fillScroll stops before drawing, and deleteNote skips the title.
void MapNotesMenuClass::dropped() {
    listed.clear();
    title = {};
    scroll = {};
    list_ = {};
}

void MapNotesMenuClass::fillScroll() {
    guard("MapNotesMenuClass:fillScroll", [&] {
        if (list_) list_->removeSelf();
        listed.clear();
        if (!scroll) return;
        list_ = stage().newGroup(nullptr);
        scroll->insert(list_);
        std::vector<std::pair<double, std::string>> order;
        // The table is keyed by text, where "9" sorts after "10", so ids become numbers before
        // sorting; a note without an id field uses its key.
        for (const auto& [id, note] : notes().items()) order.emplace_back(number(note.value("id", json(id)), 0), id);
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const double panel = W() * 0.2;
        const double gap = indentBetweenDivs();
        double y = gap;
        for (const auto& [numeric, id] : order) {
            // A copy, because the go button's handler keeps it after this loop, when the table may
            // have changed.
            const json note = notes()[id];
            listed.push_back(id);
            auto row = stage().newGroup(list_.get());
            row->y = y;
            createImage({.group = row, .x = W() / 2, .y = panel / 2, .scale_x = W() * 0.96, .scale_y = panel,
                         .file = "images/backgrounds/darkBlue/centerImage.png"});
            const Colour blue{0.76, 0.772, 0.952};
            createTitle({.group = row, .x = W() * 0.05, .y = panel * 0.22, .anchor_x = 0, .color = blue,
                         .txt = note.value("title", json()).is_string() ? note["title"].get<std::string>() : "",
                         .txt_size = 22 * textScale()});
            createTitle({.group = row, .x = W() * 0.95, .y = panel * 0.22, .anchor_x = 1, .color = blue,
                         .txt = "x: " + idText(note.value("x", json())) + " y: " + idText(note.value("y", json())),
                         .txt_size = 22 * textScale()});
            auto sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr;
            // Asks the scroll view first: a touch it takes over as a drag must not also press the
            // button.
            const auto inList = [this](std::function<void()> action) {
                return bound([this, action = std::move(action)](const engine::TouchEvent& event) {
                    if (scroll && scroll->handOverWhenDragged(event)) return;
                    if (kit::tapped(event)) action();
                });
            };
            createButton({.group = row, .x = W() * 0.26, .y = panel * 0.66, .scale = W() * 0.4, .scaleType = "x",
                          .sheet = sheet, .defaultFrame = 16, .overFrame = 13, .title = translate("delete"),
                          .fontSize = labelSize(24), .labelColor = LabelColor{{0, 0, 0, 1}, std::nullopt},
                          .onEvent = inList([this, id = id] { deleteNote(id); })});
            createButton({.group = row, .x = W() * 0.74, .y = panel * 0.66, .scale = W() * 0.4, .scaleType = "x",
                          .sheet = sheet, .defaultFrame = 15, .overFrame = 13, .title = translate("toGo"),
                          .fontSize = labelSize(24), .onEvent = inList([this, note] { goToNote(note); })});
            y += panel + gap;
        }
        // y already includes the gap under the last row; an empty list leaves just one gap.
        scroll->setScrollHeight(y);
    });
}

void MapNotesMenuClass::deleteNote(const std::string& id) {
    guard("MapNotesMenuClass:deleteNote", [&] {
        if (networkManager) {
            json envelope = {{"route", "deleteMapNotes"}, {"p", {{"id", id}}}};
            networkManager->send(envelope);
        }
        if (USER) USER->deleteMapNotes({{"id", id}});
        // Comes after both uses of id, because it removes the row whose button handler holds that
        // string.
        fillScroll();
        if (title) title->setText(titleText());
    });
}

void MapNotesMenuClass::goToNote(const json& note) {
    guard("MapNotesMenuClass:goToNote", [&] {
        if (L) L->loading(true);
        // Read out now as plain numbers, so the delayed step needs neither the note nor this menu.
        const double x = number(note.value("x", json()), 0);
        const double y = number(note.value("y", json()), 0);
        after(500, [x, y] {
            services().port<WorldMap>().goToCell(x, y);
            services().port<Navigation>().closeUniqueMenu();
        });
    });
}

}  // namespace client
