// The resource-help window: one slider per resource under the cap of the player's own alliance house,
// the tax and the net of what is sent, and the march time.
#include <cmath>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Bounded.h"
#include "engine/records/Records.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// Floors the live stock, so 1234.7 offers 1234 and the sliders and arrows deal in whole units.
// Without a USER each stock is 0, which makes each slider range 0 as well.
double stockOf(const std::string& id) {
    return USER ? std::floor(records::number(records::at(USER->fields, "resources", id, "value"))) : 0;
}
}  // namespace

// Opens only the empty window and asks the server for the house values. The content is drawn by
// fillAllianceHelpResourceInterface(), which needs this window to exist.
void AllianceMenuClass::createAllianceHelpResourceInterface(const json& p) {
    guard("AllianceMenuClass:createAllianceHelpResourceInterface", [&] {
        // Cleared before the window opens, so no amounts, ranges or handles of an earlier opening
        // are left for the new one.
        resourceHelp_ = {};
        allinceHelpResourceInterface = memberWindow("allinceHelpResourceInterface",
                textKey("allianceHelpResource"), [this] {
            contentHeight = 0;
            resourceHelp_ = {};
        });
        // Leaves before the overlay is shown and the request is sent, so a window that could not
        // be opened leaves nothing waiting.
        if (!allinceHelpResourceInterface) return;
        alliance::busyOverlay(true);
        sendToServer("getAllianceMemberAllianceHouseValues",
                     {{"helpType", 3}, {"helpUserId", records::at(p, "helpUserId")},
                      {"allianceId", records::at(alliance::allianceRecord(), "allianceId")}});
    });
}

// Sets the state first and draws afterwards: the sliders read the cap, and the controls read the
// count and the tax. Two conditions end the filling early with a single note in place of the
// sliders.
void AllianceMenuClass::fillAllianceHelpResourceInterface(const json& p) {
    guard("AllianceMenuClass:fillAllianceHelpResourceInterface", [&] {
        if (!showFlag || !allinceHelpResourceInterface) return;
        auto& window = allinceHelpResourceInterface;
        // Every way out of the filling hides the overlay the request showed.
        struct HideOverlay {
            ~HideOverlay() { alliance::busyOverlay(false); }
        } hide;
        // A repeated filling starts from zero amounts and drops the handles to the earlier sliders
        // and texts. It has to come before the assignments below, which it would otherwise wipe.
        resourceHelp_ = {};
        // Kept for the send button, whose handler reads it at the moment of the tap.
        resourceHelp_.helpUserId = records::at(p, "helpUserId");
        // These are the values of the player's own house, not of the member's. Without a USER the
        // object is empty, so the cap comes to 0 and the filling ends with the tip.
        const json values = USER ? USER->getBuildingValues({{"buildingId", ids::idNumber(ids::building::allianceHouse)}}) : json::object();
        const double count = records::number(records::at(values, "allianceResourceHelpCount"));
        const double tax = records::number(records::at(values, "allianceResourceHelpTax"));
        resourceHelp_.count = count;
        resourceHelp_.tax = tax;
        // The cap is gross, before tax. With a count of 1000 and a tax of 20 it is floor(1000 *
        // 100 / 80) = 1250, of which 250 is tax and 1000 arrives.
        resourceHelp_.cap = alliance::resourceHelpCap(count, tax);
        // Draws one centred text. It returns nothing, so the checks below can write `return
        // note(...)` to show the text and leave in one step.
        const auto note = [&](const std::string& text) {
            auto shown = createTitle({.group = window, .x = W() / 2, .y = H() / 2, .color = kDarkBlue, .txt = text,
                                      .txt_size = 26 * textScale(), .width = W() * 0.85, .align = "center"});
            if (shown) shown->name = "resourceHelpNote";
        };
        // This flag comes from the answer, while the cap comes from the player's own building, so
        // the two notes stand for different obstacles.
        if (!records::isSet(records::at(p, "buildingExistFlag"))) return note(translate("noAllianceHouseText"));
        // Without an alliance house of his own (or with a tax that takes everything) there is nothing
        // the player can send.
        if (resourceHelp_.cap <= 0) return note(translate("resourceHelpTip"));

        // Each part starts at the bottom the one before it returned, so a change of height in one
        // moves those below it. The controls take no y, because they are placed from the bottom of
        // the screen.
        double y = resourceHelpStocks(window, headerHeight() + W() * 0.02);
        y = resourceHelpSliders(window, y);
        createTitle({.group = window, .x = W() / 2, .y = y + W() * 0.04, .color = kDarkBlue,
                     .txt = translate("resourceHelpTip"), .txt_size = 20 * textScale(), .width = W() * 0.9,
                     .align = "center"});
        resourceHelpControls(window, p);
    });
}

// The strip of the player's stocks; a tap on one offers its resource packs. Gives the strip's bottom.
double AllianceMenuClass::resourceHelpStocks(const engine::Handle<engine::Group>& window, double y) {
    const double strip = W() * 0.12;
    int column = 0;
    for (const char* id : alliance::kHelpResources) {
        // Puts the five columns at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width. The icon sits a little
        // to the left of that point and the number starts just to the right of it.
        const double x = W() * (0.1 + 0.2 * column++);
        // An own string, because the tap handler captures it by value and runs long after the loop
        // has ended.
        const std::string resource = id;
        auto icon = createButton({.group = window, .x = x - W() * 0.04, .y = y + strip / 2, .scale = strip * 0.6,
                                  .scaleType = "y", .defaultFile = "images/resources/" + resource + ".png",
                                  .overFile = "images/resources/" + resource + ".png", .needLabel = true,
                                  .onEvent = bound(kit::onTap([resource] {
                                      services().port<Navigation>().openUniqueMenu(
                                          "resourcesPacksMenu", {{"updateSrcollFlag", true}, {"resourceId", resource}});
                                  }))});
        if (icon) icon->name = "resourceStock" + resource;
        createTitle({.group = window, .x = x + W() * 0.01, .y = y + strip / 2, .anchor_x = 0, .color = kDarkBlue,
                     .txt = string::numberFormat(stockOf(resource)), .txt_size = 18 * textScale()});
    }
    y += strip;
    return y;
}

// A row a resource: its name and picture, the arrows a unit each way, the slider over what may be sent
// and the amount. Gives the rows' bottom.
double AllianceMenuClass::resourceHelpSliders(const engine::Handle<engine::Group>& window, double y) {
    const double line = W() * 0.15;
    for (const char* id : alliance::kHelpResources) {
        const std::string resource = id;
        // Neither more than is owned nor more than the cap can be chosen: a stock of 800 under a
        // cap of 1250 gives a range of 800. The range is fixed at drawing and does not follow
        // later changes of the stock.
        const double range = std::min(stockOf(resource), resourceHelp_.cap);
        // Each resource gets an entry even if it is never touched. The load rule and the send
        // button walk this map, so an untouched resource is sent as 0.
        resourceHelp_.amounts[resource] = 0;
        resourceHelp_.ranges[resource] = range;
        createTitle({.group = window, .x = W() * 0.05, .y = y + line * 0.25, .anchor_x = 0, .color = kDarkBlue,
                     .txt = gameName(records::at(DATA, "resources", resource)), .txt_size = 22 * textScale()});
        createImage({.group = window, .x = W() * 0.07, .y = y + line * 0.65, .scale = W() * 0.06, .scaleType = "x",
                     .file = "images/resources/" + resource + ".png"});
        // Builds one arrow; `step` is -1 or 1 and decides both the change and the button's name.
        // The handler captures the resource and the step by value, since it outlives this call.
        const auto arrow = [&](double x, int step, const char* file) {
            auto b = createButton({.group = window, .x = x, .y = y + line * 0.65, .scale = W() * 0.06, .scaleType = "x",
                                   .defaultFile = file, .overFile = file, .needLabel = true,
                                   .onEvent = bound(kit::onTap([this, resource, step] {
                                       // This reference points into the map that
                                       // setTotalResourceHelpCount() assigns over, so it must not
                                       // be used after that call.
                                       double& amount = resourceHelp_.amounts[resource];
                                       // The right arrow goes by the live stock, not the slider's range.
                                       if (amount + step < 0 || (step > 0 && amount + step > stockOf(resource))) return;
                                       // The step may pass the cap; the load rule then takes the
                                       // excess from the other resources. With a cap of 1250
                                       // already filled by one resource, adding 1 to another cuts
                                       // the first to 1249.
                                       amount += step;
                                       setTotalResourceHelpCount(resource);
                                   }))});
            if (b) b->name = std::string(step > 0 ? "resourceMore" : "resourceLess") + resource;
        };
        arrow(W() * 0.16, -1, "images/alliance/interface/arrowLeft.png");
        arrow(W() * 0.76, 1, "images/alliance/interface/arrowRight.png");
        // Created without a group, so it has to be inserted into the window by hand below. The
        // listener gets a position in percent, not an amount.
        auto slider = createSlider({.x = W() * 0.46, .y = y + line * 0.65, .width = W() * 0.5, .value = 0,
                                    .listener = bound([this, resource](const engine::SliderEvent& event) {
                                        resourceHelpProgressListener(resource, event.value);
                                    })});
        if (slider) {
            window->insert(slider);
            slider->name = "resourceSlider" + resource;
            // Lets setTotalResourceHelpCount() move this handle when another resource pushes the
            // load over the cap. It is locked there before use, so a slider that is gone is
            // skipped.
            resourceHelp_.sliders[resource] = slider;
        }
        auto amount = createTitle({.group = window, .x = W() * 0.83, .y = y + line * 0.65, .anchor_x = 0,
                                   .color = kDarkBlue, .txt = "0", .txt_size = 22 * textScale()});
        if (amount) amount->name = "resourceAmount" + resource;
        resourceHelp_.amountTexts[resource] = amount;
        y += line;
    }
    return y;
}

// The control panel at the bottom: tax, load, the send button with the march time.
void AllianceMenuClass::resourceHelpControls(const engine::Handle<engine::Group>& window, const json& p) {
    const double count = resourceHelp_.count, tax = resourceHelp_.tax;
    const double panel = H() - W() * 0.32;  // its lines stand clear above the send button
    createTitle({.group = window, .x = W() * 0.05, .y = panel, .anchor_x = 0, .color = kDarkBlue,
                 .txt = translate("taxText") + " " + records::numberText(tax) + "%", .txt_size = 22 * textScale()});
    // Shows the tax as an amount, unlike the percentage above it. It starts at 0 and is rewritten
    // by setTotalResourceHelpCount() after each change.
    resourceHelp_.taxText = createTitle({.group = window, .x = W() * 0.05, .y = panel + W() * 0.06, .anchor_x = 0,
                                         .color = Colour{0.8, 0.1, 0.1}, .txt = "0", .txt_size = 22 * textScale()});
    if (resourceHelp_.taxText) resourceHelp_.taxText->name = "resourceHelpTax";
    createTitle({.group = window, .x = W() * 0.55, .y = panel, .anchor_x = 0, .color = kDarkBlue,
                 .txt = translate("totalResourceHelpText"), .txt_size = 22 * textScale()});
    // Shows what arrives after tax against the house's count. The cap is chosen so that a full
    // load just reaches the count.
    resourceHelp_.netText = createTitle({.group = window, .x = W() * 0.55, .y = panel + W() * 0.06, .anchor_x = 0,
                                         .color = kDarkBlue, .txt = "0 / " + records::numberText(count),
                                         .txt_size = 22 * textScale()});
    if (resourceHelp_.netText) resourceHelp_.netText->name = "resourceHelpNet";
    const json& castle = records::at(p, "castle");
    // At the house's top level the march takes one second whatever the distance.
    const bool top = USER && records::isSet(records::at(USER->getBuildingLevel({{"buildingId", ids::idNumber(ids::building::allianceHouse)}}), "isMaxLevel"));
    const double dx = records::number(records::at(castle, "X")) - records::number(records::at(USER->fields, "castle", "X"));
    const double dy = records::number(records::at(castle, "Y")) - records::number(records::at(USER->fields, "castle", "Y"));
    // Castles 30 and 40 cells apart on the two axes are 50 cells apart, which takes 10 seconds at
    // a speed of 5. Without CONSTANT the speed is 0 and the result is 1 second. It is worked out
    // once, since the load does not affect it.
    const double seconds = alliance::resourceHelpSeconds(
        top, dx, dy, CONSTANT ? CONSTANT->serverNumber("resourcesHelpMarchesSpeed") : 0);
    // The handler reads the amounts and the load when tapped, not when the button is built, so it
    // sends what the last change left.
    auto send = createButton(looks::actionButton(
        {.group = window, .x = W() / 2, .y = H() - W() * 0.15, .scale = W() * 0.5, .scaleType = "x",
         .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("sendHelp"),
         .labelWidth = kLabelBox, .fontSize = labelSize(20), .onEvent = bound([this](const engine::TouchEvent& event) {
             // Nothing to send, or no free march: no sound, no request.
             if (event.phase != engine::TouchPhase::ended || resourceHelp_.load <= 0) return;
             if (!USER || !USER->checkQueuesRange(ids::queue::marches)) return;
             if (!kit::tapped(event)) return;
             // The amounts go out gross, as chosen on the sliders; the tax is not taken off here.
             json resources = json::object();
             for (const auto& [id, amount] : resourceHelp_.amounts) resources[id] = amount;
             alliance::busyOverlay(true);
             sendToServer("allianceResourceHelpSend",
                          {{"helpUserId", resourceHelp_.helpUserId},
                           {"allianceId", records::at(alliance::allianceRecord(), "allianceId")},
                           {"resources", resources}});
         })}));
    if (send) {
        send->name = "sendHelp";
        // The march time under the button, clear of its label.
        createTitle({.group = window, .x = W() / 2, .y = H() - W() * 0.04, .color = kDarkBlue,
                     .txt = translate("time") + string::timeFormat(seconds), .txt_size = 18 * textScale()});
    }
}

// Turns a position of 0 to 100 into a whole amount of the range: 33 of a range of 800 is 264, and
// 50 of a range of 7 is 3. Position 100 gives the full range. The load rule may still cut the
// result.
void AllianceMenuClass::resourceHelpProgressListener(const std::string& resourceId, int position) {
    guard("AllianceMenuClass:resourceHelpProgressListener", [&] {
        const double range = resourceHelp_.ranges[resourceId];
        resourceHelp_.amounts[resourceId] = std::floor(position / 100.0 * range);
        setTotalResourceHelpCount(resourceId);
    });
}

// Both the sliders and the arrows end here after changing one amount. It fits all amounts under
// the cap, then brings handles, texts, tax and net into line with the result.
void AllianceMenuClass::setTotalResourceHelpCount(const std::string& resourceId) {
    guard("AllianceMenuClass:setTotalResourceHelpCount", [&] {
        // The rule works on a copy, so the stored amounts still hold the values from before the
        // cut and the loop can tell which ones changed.
        auto rule = alliance::applyLoadRule(resourceHelp_.amounts, resourceId, resourceHelp_.cap);
        for (const auto& [id, amount] : rule.amounts) {
            // A handle moves only where the rule cut an amount; its own slider follows the finger.
            if (amount != resourceHelp_.amounts[id])
                if (auto slider = resourceHelp_.sliders[id].lock())
                    slider->setValue(engine::records::clampedInteger<int>(alliance::sliderHandle(amount, resourceHelp_.ranges[id])));
            if (auto text = resourceHelp_.amountTexts[id].lock()) text->setText(records::numberText(amount));
        }
        // Stored only after the loop: earlier, the comparison would find no difference and no cut
        // handle would move.
        resourceHelp_.amounts = rule.amounts;
        // What is shown is what is sent.
        resourceHelp_.load = rule.load;
        // The tax is taken from the load after the cut: a load of 1250 at 20 percent shows 250 as
        // tax and 1000 as net.
        const double tax = alliance::resourceHelpTax(rule.load, resourceHelp_.tax);
        if (resourceHelp_.taxText) resourceHelp_.taxText->setText(records::numberText(tax));
        if (resourceHelp_.netText)
            resourceHelp_.netText->setText(records::numberText(rule.load - tax) + " / " +
                                           records::numberText(resourceHelp_.count));
    });
}

}  // namespace client
