// The member's main menu: his alliance's card and the eight cases, with the help and join-request
// badges and the animated war icon.
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// The height of a menu row: 0.19 of the width, rounded and then raised to an even number so that
// half of it is whole too. A width of 640 gives 121.6, rounded to 122; a width of 700 gives 133,
// raised to 134.
double rowHeight() {
    double h = std::round(W() * 0.19);
    if (static_cast<long long>(h) % 2 != 0) h += 1;
    return h;
}
}  // namespace

// Builds the menu from the top down: background, the alliance's card, then a scroll view with the
// cases in the space left over. The cases are described as data and drawn by
// createAllianceMenuCasesList.
void AllianceMenuClass::createAllianceMenu() {
    guard("AllianceMenuClass:createAllianceMenu", [&] {
        // Shared with the other lists of this class, so whatever an earlier screen left in it is
        // cleared first.
        contentHeight = 0;
        sloganTransitions.clear();
        auto group = stage().newGroup(window_.get());
        group->y = headerHeight();
        // Anchored at its top edge so that it hangs from the header downwards and fills the rest
        // of the screen.
        createImage({.group = group, .x = W() / 2, .y = 0, .anchor_y = 0, .scale_x = W(), .scale_y = H() - headerHeight(),
                     .file = "images/backgrounds/lightBlue/centerImage.png"});
        json summary = alliance::allianceRecord();
        stencilAllianceHeader({.group = group, .id = records::idText(records::at(summary, "allianceId")),
                               .summary = summary, .variant = CardVariant::menu});
        // Starts where the card ends. With H() 960, a header of 80 and a card of 300, the cases
        // get a view 580 high.
        allianceMenuScroll = createScrollView({.left = 0, .top = stencilAllianceHeaderHeight, .width = W(),
                                               .height = H() - headerHeight() - stencilAllianceHeaderHeight,
                                               .hideBackground = true});
        if (!allianceMenuScroll) return;
        group->insert(allianceMenuScroll);
        auto cases = stage().newGroup(nullptr);
        allianceMenuScroll->insert(cases);
        // Without a user object the count is 0, which keeps the badge hidden.
        const double helpable = USER ? USER->checkAllianceProcess() : 0;
        // The order here is the order on the screen. An entry with a "counter" key gets a badge
        // even at 0, merely invisible, so that updateAllianceMenuCounter can show it later without
        // redrawing the row.
        const json casesArray = json::array({
            {{"name", "allianceHelpResource"}},
            {{"name", "allianceHelpUnits"}},
            {{"name", "allianceShop"}},
            {{"name", "allianceHelpProcess"}, {"counter", helpable}},
            {{"name", "allianceMembers"}},
            {{"name", "allianceWar"}},
            {{"name", "allianceMembersRatings"}},
            {{"name", "allianceSettings"}, {"counter", joinRequests_}},
        });
        createAllianceMenuCasesList(casesArray, cases);
    });
}

// A case's badge at its right: the war case's running icon, or the counter when above 0.
void AllianceMenuClass::caseBadge(const json& entry, const std::string& name, const engine::Handle<engine::Group>& group,
                                  double y) {
    const double badgeX = W() * 0.83;
    // The war case has no number: its icon is shown or hidden as a whole by
    // updateCountersAndIcons.
    if (name == "allianceWar") {
        // Four frames of 40 by 32, played in 800 ms, so each stays for 200 ms.
        auto sheet = stage().newImageSheet("images/bottomMenu/icons/war.png", 40, 32, 4);
        warIcon = stage().newSprite(group.get(), sheet, {{.name = "anim", .start = 1, .count = 4, .timeMs = 800}});
        if (warIcon) {
            warIcon->name = "menuCaseIconallianceWar";
            warIcon->x = badgeX;
            warIcon->y = y;
            // Dividing by the frame's width of 40 turns the wanted width, 0.0625 of the screen's,
            // into a scale. At a width of 640 that is exactly 1.
            warIcon->xScale = warIcon->yScale = W() * 0.0625 / 40;
            warIcon->play();
            objects["menuCaseIconallianceWar"] = warIcon;
        }
        // The new icon takes its visibility from the record at once and does not wait for the next
        // update.
        updateCountersAndIcons();
    } else if (entry.contains("counter")) {
        const double count = alliance::wholeNumber(records::at(entry, "counter"));
        auto bg = createImage({.group = group, .x = badgeX, .y = y, .scale = W() * 0.11875, .scaleType = "x",
                               .file = "images/alliance/interface/counterBg.png"});
        auto value = createTitle({.group = group, .x = badgeX, .y = y, .color = kWhite,
                                  .txt = records::numberText(count), .txt_size = 36 * textScale()});
        // Both parts are stored under names built from the case's name, such as
        // "menuCaseCounterBgallianceSettings". updateAllianceMenuCounter finds them by the same
        // names, so the two places must stay in step.
        if (bg) {
            bg->name = "menuCaseCounterBg" + name;
            bg->isVisible = count > 0;
            objects["menuCaseCounterBg" + name] = bg;
        }
        if (value) {
            value->name = "menuCaseCounterValue" + name;
            value->isVisible = count > 0;
            objects["menuCaseCounterValue" + name] = value;
        }
    }
}

// Draws any array of cases as rows, not just the main menu's: the caller may pass its own group
// and scroll view, and without a scroll view the main menu's is used. Touches on all such rows end
// in menuCaseTouched.
void AllianceMenuClass::createAllianceMenuCasesList(const json& casesArray, const engine::Handle<engine::Group>& group,
                                                    engine::Handle<ScrollView> scroll) {
    guard("AllianceMenuClass:createAllianceMenuCasesList", [&] {
        if (!casesArray.is_array() || !group) return;
        const double h = rowHeight();
        int n = 0;
        if (!scroll) scroll = allianceMenuScroll;
        for (const json& entry : casesArray) {
            // A case not shown for the player's rank is skipped before the row is counted, so it
            // leaves no gap.
            if (!alliance::caseShown(entry, alliance::ownRank())) continue;
            ++n;
            const std::string name = records::idText(records::at(entry, "name"));
            // The middle of the row. With a row height of 122 the first stands at 61 and the
            // second at 183.
            const double y = n * h - h / 2;
            // The panel fills 96% of its row; the remainder is the gap between neighbours.
            auto panel = createBluePanel({.x = W() / 2, .y = y, .xScale = W(), .yScale = h * 0.96,
                                          .onEvent = bound([this, name, scroll](const engine::TouchEvent& event) {
                                              guard("AllianceMenuClass:caseTouch", [&] {
                                                  auto& input = stage().input();
                                                  if (event.phase == engine::TouchPhase::began ||
                                                      event.phase == engine::TouchPhase::moved) {
                                                      // The focus makes the end of the touch come back to
                                                      // this panel even if the finger has slid off it.
                                                      // Handing over to the scroll view must come after
                                                      // it, so that a drag can still take the touch away.
                                                      input.setFocus(event.target, event.id);
                                                      if (scroll) scroll->handOverWhenDragged(event);
                                                      return;
                                                  }
                                                  // Phases other than an ordinary end open nothing.
                                                  if (event.phase != engine::TouchPhase::ended) return;
                                                  // Released before the case is opened, so the focus
                                                  // is not still held by this row while another window
                                                  // comes up.
                                                  input.releaseFocus(event.id);
                                                  // The ratings case is the one that plays no click
                                                  // from here.
                                                  if (name != "allianceMembersRatings")
                                                      services().port<Sound>().playSound("buttonClick");
                                                  menuCaseTouched(name);
                                              });
                                          })});
            if (panel) {
                panel->name = name + "Case";
                group->insert(panel);
            }
            createTitle({.group = group, .x = W() * 0.05, .y = y, .anchor_x = 0, .color = kWhite, .txt = translate(name),
                         .txt_size = 30 * textScale(), .width = W() * 0.7});
            createImage({.group = group, .x = W() * 0.94, .y = y, .scale = W() * 0.04, .scaleType = "x",
                         .file = "images/buildingMenu/arrow.png"});
            caseBadge(entry, name, group, y);
        }
        // n counts the rows actually drawn, so skipped cases add no empty space at the bottom.
        if (scroll) scroll->setScrollHeight(n * h);
    });
}

// Changes a badge in place when the server reports a new count: the picture and the number appear
// above 0 and disappear at 0.
void AllianceMenuClass::updateAllianceMenuCounter(const json& p) {
    guard("AllianceMenuClass:updateAllianceMenuCounter", [&] {
        if (!allinceMainInterface) return;
        const std::string name = records::idText(records::at(p, "name"));
        auto bg = objects.find("menuCaseCounterBg" + name);
        auto value = objects.find("menuCaseCounterValue" + name);
        // A case without a counter, or one not drawn for this rank, has no such entries and is
        // left alone.
        if (bg == objects.end() || value == objects.end()) return;
        const double count = alliance::wholeNumber(records::at(p, "count"));
        // The picture and the text are held separately and each may be gone by now, so each is
        // tested on its own.
        if (auto image = bg->second.lock()) image->isVisible = count > 0;
        if (auto text = value->second.as<engine::Text>()) {
            text->isVisible = count > 0;
            text->setText(records::numberText(count));
        }
    });
}

// Shows the war icon only while the alliance record counts at least one war. It is called when the
// icon is made and can be called again whenever the record changes.
void AllianceMenuClass::updateCountersAndIcons() {
    guard("AllianceMenuClass:updateCountersAndIcons", [&] {
        if (!warIcon || !USER) return;
        warIcon->isVisible = alliance::wholeNumber(records::at(alliance::allianceRecord(), "allianceWarCount")) > 0;
    });
}

// Applies a rank to the candidates button on the card already drawn. The rank comes as a
// parameter, so the result does not depend on the record having been updated first.
void AllianceMenuClass::enableCandidatesButton(double rank) {
    guard("AllianceMenuClass:enableCandidatesButton", [&] {
        const std::string id = records::idText(records::at(alliance::allianceRecord(), "allianceId"));
        auto found = objects.find("allianceCandidateButton" + id);
        if (found == objects.end()) return;
        if (auto button = found->second.as<KitButton>())
            button->enable(alliance::allowed(alliance::Right::candidatesButton, rank));
    });
}

// The answer opens the war window.
void AllianceMenuClass::allianceWarListener() {
    sendToServer("getAllianceWar", {{"allianceId", records::at(alliance::allianceRecord(), "allianceId")},
                                    {"userId", alliance::ownUserId()}});
}

// Sends each case to its action. Three cases share the members request and differ only in
// buttonType, which decides the button in each member's row: 2 settings, 3 help with resources, 4
// help with units. A name not listed here is passed on to settingsCaseTouched.
void AllianceMenuClass::menuCaseTouched(const std::string& name) {
    // A copy, so the requests below do not depend on the record staying unchanged.
    const json allianceId = records::at(alliance::allianceRecord(), "allianceId");
    if (name == "allianceHelpResource")
        sendToServer("getAllianceMembers", {{"allianceId", allianceId}, {"buttonType", 3}});
    else if (name == "allianceHelpUnits")
        sendToServer("getAllianceMembers", {{"allianceId", allianceId}, {"buttonType", 4}});
    else if (name == "allianceMembers")
        sendToServer("getAllianceMembers", {{"allianceId", allianceId}, {"buttonType", 2}});
    else if (name == "allianceWar")
        allianceWarListener();
    else if (name == "allianceShop") {
        // The overlay goes up at once and the shop opens after a delay of 500, so the menu takes
        // no further touches in the meantime.
        alliance::busyOverlay(true);
        after(500, [] { services().port<Navigation>().openMenu("shopMenu", {{"insetsFlag", "alianceShop"}}); });
    } else if (name == "allianceHelpProcess")
        createAllianceHelpProcessInterface();
    else if (name == "allianceMembersRatings")
        services().port<Navigation>().openUniqueMenu("ratingsMenu", {{"allianceId", allianceId}});
    else if (name == "allianceSettings")
        createAllianceSettingsInterface();
    else
        settingsCaseTouched(name);
}

}  // namespace client
