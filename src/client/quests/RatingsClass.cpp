/*
 * Keeps a cache of rating rows and a count of drawn rows for each kind, and fills the lists from
 * that cache. build resets both, makes one hidden list per kind and asks for the first page; the
 * answer comes back through setRatings, which files the rows under the kind it names and draws
 * them if that kind is on show. The more button and the filter lead back into the same steps. Most
 * methods find their kind through currentRating in data, so it must be set before they run.
 */
#include "client/quests/RatingsClass.h"

#include <algorithm>
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/ports/Popups.h"
#include "client/ports/Sound.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/quests/QuestRules.h"
#include "client/quests/QuestScreenParts.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/NineSliceButton.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using namespace quests;

// Measures follow the screen width: with W() at 640 a row is 97 high and the bottom panel 184.
double rowHeight() { return W() * 0.1515625; }
// How long a page's answer is awaited before "more" asks again (the busy overlay's own time).
constexpr int64_t kPageWaitMs = 5000;
double panelHeight() { return W() * 0.2875; }
// The own row stands this far below the panel's top edge: the list above is cut where the panel
// begins, and a cut row flush on the own row would read as one laid over the other.
double ownRowTop() { return W() * 0.02; }

std::string ownUserId() { return records::idText(records::at(player(), "userId")); }
void busy(bool on) {
    if (L) L->loading(on);
}

}  // namespace

RatingsClass::RatingsClass() : UniqueMenuBase({.headerTitle = textKey("ratings"), .background = WindowBackground::lightBlue}) {}

std::string RatingsClass::currentRating() const { return records::idText(records::at(data, "currentRating")); }

// The order matters: createRatingsScroll reads top_, the filter button's title reads
// currentRating, and getRatings needs the kinds in place.
void RatingsClass::build(Window& window, const json& given) {
    guard("RatingsClass:show", [&] {
        data = given.is_object() ? given : json::object();
        // Set after the copy, so a currentRating in the given data is overwritten.
        data["currentRating"] = "power";
        route = data.contains("allianceId") ? "getAllianceUsersRatings" : "getUsersRatings";
        kinds.clear();
        top_ = window.top;
        for (const auto& [kind, entry] : records::asMap(records::at(DATA, "ratings")).items()) {
            kinds[kind] = Kind{};
            createRatingsScroll(window, kind);
        }
        // If the game data lists no power rating, the kind still gets a record, so its answer is
        // accepted and the own row is drawn; having no scroll, it shows no list.
        if (!kinds.count("power")) kinds["power"] = Kind{};
        createRatingsFilterPanel(window);
        getRatings();
    });
}

// With kinds emptied, an answer that arrives after this finds no kind in setRatings and only takes
// the busy overlay down.
void RatingsClass::dropped() {
    data = json::object();
    route.clear();
    kinds.clear();
    filterPanel = {};
    ownRow = {};
    filterButton = {};
}

void RatingsClass::createRatingsScroll(Window& window, const std::string& kind) {
    guard("RatingsClass:createRatingsScroll", [&] {
        Kind& k = kinds[kind];
        // The list ends where the bottom panel begins; the height is held at 1 or more, so a short
        // screen cannot make it zero or negative.
        k.scroll = createScrollView({.left = 0, .top = top_, .width = W(), .height = std::max(1.0, H() - panelHeight() - top_),
                                     .hideBackground = true, .horizontalScrollDisabled = true, .hideScrollBar = false});
        if (!k.scroll) return;
        k.scroll->name = kind + "ratingScroll";
        k.scroll->isVisible = false;
        window.group->insert(k.scroll);
        // The group lets createUsersRatings shift the button by setting one y. It stays hidden
        // until a first page has been drawn.
        k.moreGroup = stage().newGroup(nullptr);
        k.moreGroup->isVisible = false;
        k.scroll->insert(k.moreGroup);
        k.more = createButton(looks::actionButton({.group = k.moreGroup, .x = W() / 2, .y = 0, .anchor_y = 0,
                                                   .scale = W() * 0.4, .scaleType = "x",
                                                   .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                   .title = translate("more"), .fontSize = labelSize(24),
                                                   .onEvent = bound(kit::onTap([this] {
                                                       services().port<Sound>().playSound("buttonClick");
                                                       more();
                                                   }))}));
        if (k.more) k.more->name = kind + "ratingMoreButton";
    });
}

void RatingsClass::createRatingsFilterPanel(Window& window) {
    guard("RatingsClass:createRatingsFilterPanel", [&] {
        filterPanel = stage().newGroup(window.group.get());
        filterPanel->name = "ratingsFilterPanel";
        filterPanel->y = H() - panelHeight();
        if (auto div = createBlueDiv({.width = W(), .height = panelHeight()})) filterPanel->insert(div);
        // Title and button are centred in what the own row leaves free: at a width of 640 that row
        // ends at 109.8 of 184, which puts the line at 146.9.
        const double below = ownRowTop() + rowHeight();
        const double line = below + (panelHeight() - below) / 2;
        createTitle({.group = filterPanel, .x = W() * 0.05, .y = line, .anchor_x = 0, .color = Colour{1, 1, 1},
                     .txt = translate("ratingsFilterTitle"), .txt_size = 26 * textScale()});
        filterButton = createButton(looks::applyButton(
            {.group = filterPanel, .x = W() * 0.72, .y = line, .scale = W() * 0.45, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate(currentRating()),
             .fontSize = labelSize(24), .onEvent = bound(kit::onTap([this] {
                 services().port<Sound>().playSound("buttonClick");
                 services().port<Popups>().openPopup(translate("chooseFilter"), "rf", data, {});
             }))}));
        if (filterButton) filterButton->name = "ratingsFilterButton";
    });
}

void RatingsClass::showScroll(const std::string& kind, bool shown) {
    auto found = kinds.find(kind);
    if (found != kinds.end() && found->second.scroll) found->second.scroll->isVisible = shown;
}

// Shows the current kind from its list if rows are drawn, otherwise asks for the first page. The
// overlay raised here comes down at once in the first case and in setRatings in the second.
void RatingsClass::getRatings() {
    guard("RatingsClass:getRatings", [&] {
        busy(true);
        const std::string kind = currentRating();
        Kind& k = kinds[kind];
        // A count of 0 also covers an answer that held no rows, so choosing such a kind again asks
        // the server once more.
        if (k.ratingsCount != 0) {
            showScroll(kind, true);
            createOwnRating();
            busy(false);
            return;
        }
        json p = {{"rating", kind}, {"count", 0}};
        if (data.contains("allianceId")) p["allianceId"] = data["allianceId"];
        k.inFlight = true;
        send(route, p);
    });
}

void RatingsClass::setRatingsFilter(const std::string& kind) {
    guard("RatingsClass:setRatingsFilter", [&] {
        if (!showFlag || !kinds.count(kind)) return;
        // The old list has to be hidden before currentRating changes, since showScroll finds it by
        // that name. If the chosen kind is already on show and has rows, getRatings makes its list
        // visible again.
        showScroll(currentRating(), false);
        data["currentRating"] = kind;
        if (filterButton) filterButton->setLabel(translate(kind));
        getRatings();
    });
}

void RatingsClass::setRatings(const json& p) {
    guard("RatingsClass:setRatings", [&] {
        // The answer is filed under the kind it names, as the filter may have changed since the
        // request. Rows for a kind not on show are cached without being drawn, and its count stays
        // as it was.
        const std::string kind = records::idText(records::at(p, "rating"));
        auto found = kinds.find(kind);
        if (found != kinds.end()) {
            Kind& k = found->second;
            k.inFlight = false;
            k.ownRatings = records::at(p, "ownRating");
            const json& rows = records::asMap(records::at(p, "usersRating"));
            // A page that came late, after it was asked for again, brings only rows drawn already:
            // drawing "the next page" from it would find none and end the list.
            bool fresh = rows.empty() || k.ratingsCount == 0;
            for (const auto& [position, row] : rows.items()) {
                k.ratings[position] = row;
                // With 20 rows drawn, an answer holding places 11 to 20 is not fresh, while one
                // holding place 21 is. An empty answer counts as fresh, because drawing it is what
                // switches the more button off.
                fresh = fresh || records::number(position, 0) > k.ratingsCount;
            }
            if (kind == currentRating()) {
                createOwnRating();
                if (fresh) createUsersRatings();
            }
        }
        busy(false);
    });
}

void RatingsClass::more() {
    guard("RatingsClass:more", [&] {
        const std::string kind = currentRating();
        Kind& k = kinds[kind];
        // A page already asked for: a second tap would ask for the same rows again.
        if (k.inFlight) return;
        // No request is made here: nextRatingsPage takes the next places out of the cache, and
        // inFlight stays false.
        if (data.contains("allianceId")) {
            createUsersRatings();
            createOwnRating();
            return;
        }
        k.inFlight = true;
        busy(true);
        send("getUsersRatings", {{"rating", kind}, {"count", k.ratingsCount}});
        // A page whose answer is lost must not leave "more" dead: after the busy overlay's own time
        // the page may be asked for again.
        const uint64_t ask = ++k.asked;
        // The number in ask tells this wait from later ones. Say one page is asked for at 0 s and
        // answered at 2 s, and another is asked for at 3 s: the first timer fires at 5 s, finds
        // asked at 2 instead of 1 and leaves the second request marked as in flight. The kind is
        // looked up by name again because dropped may have emptied the map.
        after(kPageWaitMs, [this, kind, ask] {
            auto waiting = kinds.find(kind);
            if (waiting != kinds.end() && waiting->second.asked == ask) waiting->second.inFlight = false;
        });
    });
}

void RatingsClass::createOwnRating() {
    guard("RatingsClass:createOwnRating", [&] {
        if (!filterPanel) return;
        if (auto old = ownRow.lock()) old->removeSelf();
        // A copy, so the name, tag and id set below do not get into the cached answer.
        json own = kinds[currentRating()].ownRatings;
        if (!own.is_object()) own = json::object();
        own["name"] = records::at(player(), "login");
        if (records::isSet(records::at(player(), "alliance", "inAllianceFlag")))
            own["tag"] = records::at(player(), "alliance", "tag");
        else
            own.erase("tag");
        // userRatingStencil recognises the own row by this id; without it the row would lose its
        // tint and its button would request a profile.
        if (!own.contains("userId")) own["userId"] = records::at(player(), "userId");
        ownRow = userRatingStencil(own);
        if (!ownRow) return;
        ownRow->name = "ownRating";
        ownRow->y = ownRowTop();
        filterPanel->insert(ownRow);
    });
}

void RatingsClass::createUsersRatings() {
    guard("RatingsClass:createUsersRatings", [&] {
        const std::string kind = currentRating();
        Kind& k = kinds[kind];
        if (!k.scroll) return;
        const std::vector<int> page = nextRatingsPage(k.ratings, k.ratingsCount);
        for (int position : page) {
            auto row = userRatingStencil(k.ratings[std::to_string(position)]);
            if (!row) continue;
            row->name = kind + "ratingUser" + std::to_string(position);
            // The height follows from the place, not from the loop: place 11 starts ten rows down,
            // at 970 for a width of 640.
            row->y = (position - 1) * rowHeight();
            k.scroll->insert(row);
        }
        k.ratingsCount += static_cast<int>(page.size());
        double height = k.ratingsCount * rowHeight();
        if (k.more && k.moreGroup) {
            k.moreGroup->y = height + W() * 0.01;
            // A full page leaves the button on, since more rows may follow. With 10 rows drawn and
            // places 11 to 17 cached, seven are added, the count becomes 17 and the button goes
            // off. If the last page is exactly full, the next one is empty and turns it off.
            k.more->enable(page.size() == static_cast<size_t>(ratingsPage));
            k.moreGroup->isVisible = true;
            height += k.more->contentBounds().height();
        }
        k.scroll->setScrollHeight(height + W() * 0.03);
        k.scroll->isVisible = true;
    });
}

engine::Handle<engine::Group> RatingsClass::userRatingStencil(const json& row) {
    engine::Handle<engine::Group> group;
    guard("RatingsClass:userRatingStencil", [&] {
        group = stage().newGroup(nullptr);
        const double height = rowHeight();
        const bool own = records::idText(records::at(row, "userId")) == ownUserId();
        // A finger that moves on a row drags the list: the panel and the profile button hand it over.
        const std::string kind = currentRating();
        // The scroll is looked up at each touch, so once kinds has been emptied this gives null
        // and handOver reports that nothing was taken over.
        auto list = [this, kind]() -> ScrollView* { return kinds.count(kind) ? kinds[kind].scroll.get() : nullptr; };
        auto handOver = [list](const engine::TouchEvent& event) {
            ScrollView* scroll = list();
            return scroll && scroll->handOverWhenDragged(event);
        };
        auto panel = createBluePanel({.x = W() / 2, .y = height / 2, .xScale = W(), .yScale = height,
                                      .onEvent = bound([handOver](const engine::TouchEvent& event) { handOver(event); })});
        if (panel) {
            group->insert(panel);
            // Both the released and the pressed picture are tinted, piece by piece, so the colour
            // stays while a finger is down.
            if (own)
                for (bool pressed : {false, true})
                    for (int piece = 0; piece < 9; ++piece)
                        if (auto image = panel->piece(piece, pressed)) image->setFillColor(0.67, 1, 0.74);
        }
        createTitle({.group = group, .x = W() * 0.08, .y = height / 2, .color = Colour{1, 1, 1},
                     .txt = records::numberText(records::number(records::at(row, "place"))), .txt_size = 36 * textScale()});
        // A player's name is plain text, cut at a whole character.
        std::string name = ratingName(records::idText(records::at(row, "name")));
        const std::string tag = ratingName(records::idText(records::at(row, "tag")));
        // Name and tag are cut separately, each to 24 characters, so the closing bracket is never
        // lost and the joined text can reach 51 characters.
        if (!tag.empty()) name = "[" + tag + "] " + name;
        createTitle({.group = group, .x = W() * 0.17, .y = height * 0.3, .anchor_x = 0, .color = Colour{1, 1, 1},
                     .txt = name, .txt_size = 26 * textScale()});
        createImage({.group = group, .x = W() * 0.2, .y = height * 0.7, .scale = height * 0.35, .scaleType = "y",
                     .file = ratingIcon(currentRating())});
        createTitle({.group = group, .x = W() * 0.25, .y = height * 0.7, .anchor_x = 0, .color = Colour{1, 1, 1},
                     .txt = records::numberText(std::floor(records::number(records::at(row, "value")))),
                     .txt_size = 24 * textScale()});
        // Copied for the handler, because row belongs to the caller; for the own row it is a local
        // that ends with createOwnRating.
        const json userId = records::at(row, "userId");
        auto button = createButton(looks::actionButton(
            {.group = group, .x = W() * 0.82, .y = height / 2, .scale = W() * 0.28, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("profile"),
             .fontSize = labelSize(22), .onEvent = bound([handOver, tap = kit::onTap([this, own, userId] {
                 services().port<Sound>().playSound("buttonClick");
                 if (own) {
                     services().port<Popups>().openUserPowerMenu(nullptr);
                     return;
                 }
                 send("getUserProfile", {{"profileUserId", userId}});
             })](const engine::TouchEvent& event) {
                 // The list is offered the touch first, and the tap handler sees it only if it was
                 // not taken over, so scrolling from the button does not open a profile.
                 if (!handOver(event)) tap(event);
             })}));
        if (button) button->name = "profileButton";
    });
    return group;
}

}  // namespace client
