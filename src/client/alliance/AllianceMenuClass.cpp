/*
 * Builds the alliance screen: the member menu for a player who is in an alliance, otherwise a bar
 * of three tabs above one reusable content group. A touch on one of those tabs goes to chooseTab,
 * which repaints the bar, empties the content group through clearTabGroup and then calls the
 * filler of the new tab. currentTab ties this together: chooseTab compares against it, and
 * clearTabGroup blanks it. createTabs makes a separate bar for other windows, whose listeners set
 * currentTab themselves and hand the rest to a callback. When the window goes, dropped lets go of
 * the handles and forms kept for it.
 */
#include "client/alliance/AllianceMenuClass.h"

#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// Left to right on screen. Each name is at once the translation key of the title, the value
// chooseTab branches on and, with "Tab" added, the name of the touch area, so a change here must
// be matched in all three.
const char* kTabNames[] = {"allianceCreate", "allianceInvites", "allianceList"};
}  // namespace

AllianceMenuClass::AllianceMenuClass() : MenuBase({.headerTitle = textKey("alliance")}) {}

void AllianceMenuClass::build(Window& made, const json&) {
    guard("AllianceMenuClass:fillMainWindow", [&] {
        // Both this height and window_ are set before a menu is drawn, because the menus draw into
        // window_.
        stencilAllianceHeaderHeight = W() * 0.503;
        root = interface->group;
        allinceMainInterface = window_ = made.group;
        if (alliance::inAlliance())
            createAllianceMenu();
        else
            createNonAllianceMenu();
        alliance::busyOverlay(false);
    });
}

void AllianceMenuClass::dropped() {
    guard("AllianceMenuClass:dropped", [&] {
        // Must come first: it empties tabContentGroup and cancels the slogan transitions, and it
        // could not clear the group once the handle below is reset.
        clearTabGroup();
        objects.clear();
        counters.clear();
        tabs_.clear();
        invitationTabs_.clear();
        warTabBar_.clear();
        root = allinceMainInterface = tabContentGroup = innerDark = window_ = {};
        listScroll = invitesScroll = allianceMenuScroll = {};
        warIcon = {};
        allinceHelpProcessInterface = myProcessGroup = memberProcessGroup = {};
        allinceSettingsInterface = allinceProfileInterface = allinceConscriptionInterface = {};
        allinceMembersInterface = allianceMembersGroup = memberSettingsInterface = allianceRangRuleInfoInterface = {};
        allinceHelpResourceInterface = {};
        allinceChangeNameTagInterface = allinceChangeSloganDescriptionInterface = allinceChangeLogoInterface = {};
        logoMarks_[0].clear();
        logoMarks_[1].clear();
        allianceSettingsScroll = allianceMembersScroll = {};
        allianceMembers.reset();
        resourceHelp_ = {};
        helpScroll_ = {};
        helpRowBars_.clear();
        helpLoyaltyTalantsProgress.reset();
    });
}

void AllianceMenuClass::createNonAllianceMenu() {
    guard("AllianceMenuClass:createNonAllianceMenu", [&] {
        // 0.239 of the width is the bottom edge of the tab bar, and createNonAllianceTabs and
        // tabContentGroup use the same figure. With W 600 and H 1000 the picture starts at 143.4
        // and is 856.6 high, so it ends exactly at the bottom.
        createImage({.group = window_, .x = W() / 2, .y = W() * 0.239, .anchor_y = 0, .scale_x = W(),
                     .scale_y = H() - W() * 0.239, .file = "images/backgrounds/lightBlue/centerImage.png"});
        auto dark = stage().newGroup(window_.get());
        createRect({.group = dark, .x = W() / 2, .y = W() * 0.389, .anchor_y = 0, .color = Colour{0.75, 0.8, 0.9},
                    .width = W(), .height = H() - W() * 0.389});
        innerDark = dark;
        createNonAllianceTabs();
        tabContentGroup = stage().newGroup(window_.get());
        tabContentGroup->y = W() * 0.239;
        // The first tab is opened directly, not through chooseTab, so it must be the same one
        // createNonAllianceTabs paints as chosen.
        getAllianceListTab();
    });
}

void AllianceMenuClass::createNonAllianceTabs() {
    guard("AllianceMenuClass:createNonAllianceTabs", [&] {
        tabs_.clear();
        const double width = W() * 0.3328125, height = W() * 0.239 - headerHeight();
        for (int i = 0; i < 3; ++i) {
            const std::string name = kTabNames[i];
            auto group = stage().newGroup(window_.get());
            // Centres of three equal columns: with W 600 they are 100, 300 and 500. The children
            // are placed around the group's own origin.
            group->x = W() / 6 * (2 * i + 1);
            group->y = headerHeight() + height / 2;
            createImage({.group = group, .scale_x = width, .scale_y = height, .file = "images/alliance/interface/tabOff.png"});
            // The lit picture lies over the unlit one, so changing tabs only switches its
            // visibility.
            auto on = createImage({.group = group, .scale_x = width, .scale_y = height,
                                   .file = "images/alliance/interface/tabOn.png"});
            const bool current = name == "allianceList";
            if (on) on->isVisible = current;
            auto title = createTitle({.group = group, .color = current ? Colour{1, 1, 1} : kDarkBlue,
                                      .txt = translate(name), .txt_size = 26 * textScale()});
            auto area = createRect({.group = group, .x = 0, .y = 0, .alpha = 0.01, .width = width, .height = height});
            if (area) {
                area->name = name + "Tab";
                // The name is copied because the loop's string is gone by the time of a touch, and
                // `alive` is tested before anything reaches the menu through `this`.
                area->addTouchListener([this, name, alive = watch()](const engine::TouchEvent& event) {
                    if (alive.expired()) return false;
                    guard("AllianceMenuClass:tabTouch", [&] {
                        auto& input = stage().input();
                        if (event.phase == engine::TouchPhase::began) input.setFocus(event.target, event.id);
                        if (event.phase != engine::TouchPhase::ended) return;
                        input.releaseFocus(event.id);
                        services().port<Sound>().playSound("buttonClick");
                        // Done before chooseTab, since that clears the tab in which the focused
                        // field may stand.
                        if (platform().keyboard) platform().keyboard->clear();
                        chooseTab(name);
                    });
                    return true;
                });
            }
            tabs_.push_back({name, on, title});
        }
    });
}

// An empty or unknown name leaves every tab unlit. Handles that were never filled are skipped.
void AllianceMenuClass::markTab(const std::vector<Tab>& tabs, const std::string& name) {
    for (const auto& tab : tabs) {
        const bool chosen = tab.name == name;
        if (tab.on) tab.on->isVisible = chosen;
        if (tab.title) tab.title->setFillColor(chosen ? 1 : kDarkBlue.r, chosen ? 1 : kDarkBlue.g, chosen ? 1 : kDarkBlue.b);
    }
}

// currentTab should already name one of the specs when this is called, or the bar starts with no
// tab lit. An empty spec list returns early, which also keeps the column width from dividing by
// zero.
std::vector<AllianceMenuClass::Tab> AllianceMenuClass::createTabs(const engine::Handle<engine::Group>& window, double top,
                                                                  double height, const std::vector<TabSpec>& specs,
                                                                  std::function<void(const std::string&)> chosen) {
    std::vector<Tab> tabs;
    if (!window || specs.empty()) return tabs;
    const double n = static_cast<double>(specs.size());
    const double width = specs.size() == 3 ? W() * 0.3328125 : W() / n;
    const std::string folder = specs.size() == 3 ? "images/alliance/interface/" : "images/chat/";
    // The listeners are made while the list is still growing, so they share a pointer to a list
    // that is filled after the loop. By the first touch it holds every tab.
    auto shared = std::make_shared<std::vector<Tab>>();
    for (size_t i = 0; i < specs.size(); ++i) {
        const std::string name = specs[i].name;
        auto group = stage().newGroup(window.get());
        // The same column rule for n tabs: with four tabs and W 600 the centres are 75, 225, 375
        // and 525.
        group->x = W() / (2 * n) * (2 * i + 1);
        group->y = top + height / 2;
        group->name = name + "Tab";
        createImage({.group = group, .scale_x = width, .scale_y = height, .file = folder + "tabOff.png"});
        auto on = createImage({.group = group, .scale_x = width, .scale_y = height, .file = folder + "tabOn.png"});
        auto title = createTitle({.group = group, .color = kDarkBlue, .txt = translate(specs[i].title),
                                  .txt_size = 24 * textScale(), .width = width * 0.95, .align = "center"});
        auto area = createRect({.group = group, .x = 0, .y = 0, .alpha = 0.01, .width = W() / n, .height = height});
        if (area) {
            area->name = name;
            area->addTouchListener([this, name, shared, chosen, alive = watch()](const engine::TouchEvent& event) {
                if (alive.expired()) return false;
                guard("AllianceMenuClass:createTabs.touch", [&] {
                    auto& input = stage().input();
                    if (event.phase == engine::TouchPhase::began) input.setFocus(event.target, event.id);
                    if (event.phase != engine::TouchPhase::ended) return;
                    input.releaseFocus(event.id);
                    services().port<Sound>().playSound("buttonClick");
                    // A touch on the tab already shown makes the sound but does not run the
                    // callback.
                    if (currentTab == name) return;
                    // Set before `chosen` runs, so the callback already finds the new tab in
                    // currentTab.
                    currentTab = name;
                    markTab(*shared, name);
                    if (chosen) chosen(name);
                });
                return true;
            });
        }
        tabs.push_back({name, on, title});
    }
    *shared = tabs;
    markTab(tabs, currentTab);
    return tabs;
}

void AllianceMenuClass::chooseTab(const std::string& name) {
    // This test has to precede clearTabGroup, which empties currentTab.
    if (name == currentTab) return;
    markTab(tabs_, name);
    clearTabGroup();
    if (name == "allianceCreate")
        fillAllianceCreateTab();
    else if (name == "allianceInvites")
        fillAllianceInvitesTab();
    else
        getAllianceListTab();
}

void AllianceMenuClass::clearTabGroup() {
    guard("AllianceMenuClass:clearTabGroup", [&] {
        // The transitions move texts that stand in the content group, so they are stopped before
        // those texts are removed.
        cancelSloganTransitions();
        // Only the children go; the group itself stays in place for the next tab's filler.
        if (tabContentGroup) clearGroup(tabContentGroup);
        // Checks and pages still in flight answer into nothing: the form or the list they were for is gone.
        dropChangeFields();
        currentAllianceIconId = json::array({1, 1});
        contentHeightMy = contentHeightMe = 0;
        currentTab.clear();
        listRequests_.forget();
        moreRequests_.forget();
        sloganTransitions.clear();
        allianceSearchCancelFlag = false;
        // Becomes "no search" rather than a search for an empty text, which the optional keeps
        // apart.
        searchRequest.reset();
        moreAlliancesButton = {};
        listScroll = invitesScroll = {};
        listGroup = invitesMyGroup = invitesMeGroup = logoFrame = {};
    });
}

// The fields are made transparent, not removed, so they stay in `inputs` for showInputs. A field
// that no longer exists fails to lock and is skipped.
void AllianceMenuClass::hideInputs() {
    guard("AllianceMenuClass:hideInputs", [&] {
        for (auto& [id, input] : inputs)
            if (auto field = input.field.lock()) field->alpha = 0;
    });
}

void AllianceMenuClass::showInputs() {
    guard("AllianceMenuClass:showInputs", [&] {
        for (auto& [id, input] : inputs)
            if (auto field = input.field.lock()) field->alpha = 1;
    });
}

void AllianceMenuClass::joinRequestsArrived(double count) {
    // Zero, negative and NaN counts all fail this test and leave the total as it was.
    if (count > 0) joinRequests_ += count;
}

// Never falls below zero: 3 becomes 2, while 0 stays 0 if an answer comes without a counted
// request.
void AllianceMenuClass::joinRequestAnswered() { joinRequests_ = std::max(0.0, joinRequests_ - 1); }

}  // namespace client
