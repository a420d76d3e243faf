// The leader's changes: name and tag and the logo (paid with their item, or its gold), slogan and
// description (free).
#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/GamePieces.h"
#include "client/shell/GlobalHelpers.h"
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

// The id of the bonus item of type 12 that changes the name (kind 1) or the logo (kind 2).
std::string changeItemId(int kind) {
    // Takes the first item that fits both numbers. The result is empty when the table is not an
    // object or no item fits.
    const json& items = records::at(DATA, "bonusesItems");
    if (!items.is_object()) return {};
    for (const auto& [id, item] : items.items())
        if (records::number(records::at(item, "bonusType")) == 12 && records::number(records::at(item, "data", "t")) == kind)
            return id;
    return {};
}
// Before the player's record exists, the count is 0, so payButton takes the gold path.
double held(const std::string& itemId) {
    return USER ? records::number(records::at(USER->fields, "bonusesItems", itemId, "count")) : 0;
}
// Zero without a player's record, so a purchase with a price above zero is then refused in
// payButton.
double gold() { return USER ? records::number(records::at(USER->fields, "resources", ids::resource::gold, "value")) : 0; }
}  // namespace

// Pays for a change with the item or with gold. The caller supplies two functions instead of
// values: ready tells whether the change may be sent, and additionalData builds its content. Both
// are called after the tap, so they see what the player has entered since the window opened.
engine::Handle<KitButton> AllianceMenuClass::payButton(const engine::Handle<engine::Group>& window, double y, int kind,
                                                       std::function<bool()> ready, std::function<json()> additionalData) {
    // Item, count and price are read once, when the button is made. The label, the look and the
    // path taken on a tap therefore agree with each other for as long as the window stands.
    const std::string itemId = changeItemId(kind);
    const double count = held(itemId);
    const double price = records::number(records::at(DATA, "bonusesItems", itemId, "goldPrice"));
    // The payment mode of this opening: the item held, else its gold.
    const bool own = count > 0;
    // The order matters: additionalData reads the input texts, and dropChangeFields empties them.
    // Clearing first would send an empty name and tag.
    auto send = [this, itemId, additionalData, window] {
        sendToServer("useItem", {{"itemId", itemId}, {"itemType", "bonusesItems"}, {"additionalData", additionalData()}});
        dropChangeFields();
        if (window) window->removeSelf();
    };
    auto button = createButton((own ? looks::applyButton : looks::buyButton)(
        {.group = window, .x = W() / 2, .y = y, .scale = W() * 0.5, .scaleType = "x",
         .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
         .title = own ? translate("apply") + "\n" + translate("my") + records::numberText(count)
                      : translate("buyAndApply") + " " + records::numberText(price),
         .labelWidth = kLabelBox, .fontSize = 22 * textScale(), .onEvent = bound(kit::onTap([own, price, ready, send] {
             // With the item held, no gold is checked and no question is asked; the change goes
             // out at once if it is ready.
             if (own) {
                 if (ready()) send();
                 return;
             }
             // Gold is read at the tap, unlike the price, so gold gained while the window is open
             // counts. With a price of 500, holding 499 opens the "noGold" popup and holding
             // exactly 500 passes.
             if (gold() < price) {
                 services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}}, {});
                 return;
             }
             // The request is not sent here. It is handed to the confirmation popup as its
             // function, and that popup is not opened while the change is not ready.
             if (ready()) createAskBuyByGoldPopup({.goldPrice = price, .func = send});
         }))}));
    if (button) button->name = own ? "apply" : "buyAndApply";
    return button;
}

// The name and tag window uses the same input texts, marks and listener as the create form, and
// differs in how it is paid for and sent.
void AllianceMenuClass::createAllianceChangeNameTagInterface() {
    guard("AllianceMenuClass:createAllianceChangeNameTagInterface", [&] {
        // Forgotten before the fields are built, so that an answer about a text typed in an
        // earlier form cannot vouch for the new, empty fields.
        nameMark.forget();
        tagMark.forget();
        allinceChangeNameTagInterface = memberWindow("allinceChangeNameTagInterface",
                textKey("allianceChangeNameTag"), [this] { dropChangeFields(); });
        auto window = allinceChangeNameTagInterface;
        if (!window) return;
        double y = headerHeight() + W() * 0.08;
        createTitle({.group = window, .x = W() / 2, .y = y, .color = kDarkBlue, .txt = translate("changeNameTagHint"),
                     .txt_size = 22 * textScale(), .width = W() * 0.9, .align = "center"});
        y += W() * 0.14;
        // Sent only with texts the server confirmed free, as they stand now.
        payButton(window, y, 1, [this] {
            // Two empty fields are refused here, whatever canCreate makes of them, so a payment
            // cannot be spent on no change.
            const std::string name = inputTexts["name"], tag = inputTexts["tag"];
            return (!name.empty() || !tag.empty()) && alliance::canCreate(name, tag, nameMark, tagMark);
        }, [this] { return json{{"name", inputTexts["name"]}, {"tag", inputTexts["tag"]}}; });
        y += W() * 0.16;
        const json& record = alliance::allianceRecord();
        createTitle({.group = window, .x = W() * 0.05, .y = y, .anchor_x = 0, .color = kDarkBlue,
                     .txt = translate("currentAllianceNameTitle") + ": " +
                            alliance::tagged(records::at(record, "tag"), records::at(record, "name")),
                     .txt_size = 22 * textScale(), .width = W() * 0.9});
        y += W() * 0.1;
        // The fields are made after the button that reads them. That works because the button
        // looks the texts up by id when tapped.
        for (const char* id : {"name", "tag"}) {
            textField(id, window, y, W() * 0.08, W() * 0.75);
            // The field runs from 0.05 to 0.8 of the width and the mark, 0.07 wide, from 0.865 to
            // 0.935, so they stand side by side. Both sit 0.08 of the width below the counter.
            uniqueMarks(id, window, W() * 0.9, y + W() * 0.08);
            y += W() * 0.22;
        }
    });
}

// This change has no payment step: a tap sends it directly, without payButton and without a check
// of the texts.
void AllianceMenuClass::createAllianceChangeSloganDescriptionInterface() {
    guard("AllianceMenuClass:createAllianceChangeSloganDescriptionInterface", [&] {
        allinceChangeSloganDescriptionInterface =
            memberWindow("allinceChangeSloganDescriptionInterface",
                    textKey("allianceChangeSloganDescription"), [this] { dropChangeFields(); });
        auto window = allinceChangeSloganDescriptionInterface;
        if (!window) return;
        double y = headerHeight() + W() * 0.1;
        auto change = createButton(looks::actionButton(
            {.group = window, .x = W() / 2, .y = y, .scale = W() * 0.5, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("change"),
             .labelWidth = kLabelBox, .fontSize = 26 * textScale(), .onEvent = bound(kit::onTap([this, window] {
                 guard("AllianceMenuClass:createAllianceChangeSloganDescriptionInterface.changeButton", [&] {
                     // The text kept under the input id "desc" travels as "description" in this
                     // request, while sendCreate sends it as "desc". The request is built before
                     // dropChangeFields, which empties both texts.
                     sendToServer("allinceChangeSloganDescription",
                                  {{"allianceId", records::at(alliance::allianceRecord(), "allianceId")},
                                   {"slogan", inputTexts["slogan"]},
                                   {"description", inputTexts["desc"]}});
                     dropChangeFields();
                     if (window) window->removeSelf();
                 });
             }))}));
        if (change) change->name = "change";
        y += W() * 0.14;
        const json& record = alliance::allianceRecord();
        const std::string slogan = records::idText(records::at(record, "slogan"));
        const std::string description = records::idText(records::at(record, "description"));
        // The current slogan and description are anchored at their top edge, so longer texts grow
        // downwards into the space left by the steps of 0.14 and 0.22.
        createTitle({.group = window, .x = W() * 0.05, .y = y, .anchor_x = 0, .anchor_y = 0, .color = kDarkBlue,
                     .txt = translate("currentAllianceSloganTitle") + ": " + slogan, .txt_size = 22 * textScale(),
                     .width = W() * 0.9});
        y += W() * 0.14;
        createTitle({.group = window, .x = W() * 0.05, .y = y, .anchor_x = 0, .anchor_y = 0, .color = kDarkBlue,
                     .txt = translate("currentAllianceDescTitle") + ": " + description, .txt_size = 22 * textScale(),
                     .width = W() * 0.9});
        y += W() * 0.22;
        // Each field starts empty; "change" sends both as they stand.
        for (const char* id : {"slogan", "desc"}) {
            textField(id, window, y, W() * 0.08, W() * 0.9);
            y += W() * 0.22;
        }
    });
}

// Shows the present logo beside the new one, with a row of shields and a row of blazons to choose
// from. A tap on a picture changes one half of currentAllianceIconId, and payButton sends the
// pair.
void AllianceMenuClass::createAllianceChangeLogoInterface() {
    guard("AllianceMenuClass:createAllianceChangeLogoInterface", [&] {
        // The choice starts at shield 1 and blazon 1, not at the alliance's present logo. The rows
        // below highlight n == 1 to match, so the two must be changed together.
        currentAllianceIconId = json::array({1, 1});
        allinceChangeLogoInterface = memberWindow("allinceChangeLogoInterface", textKey("allianceChangeLogo"), {});
        auto window = allinceChangeLogoInterface;
        if (!window) return;
        double y = headerHeight() + W() * 0.08;
        createTitle({.group = window, .x = W() / 2, .y = y, .color = kDarkBlue, .txt = translate("changeLogoHint"),
                     .txt_size = 22 * textScale(), .width = W() * 0.9, .align = "center"});
        y += W() * 0.14;
        // There is nothing to wait for here: the pair starts valid, and the pictures can only put
        // 1 to 15 into it.
        payButton(window, y, 2, [] { return true; }, [this] { return json{{"icon", currentAllianceIconId}}; });
        y += W() * 0.16;
        const double square = W() * 0.22;
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? W() * 0.27 : W() * 0.73;
            createTitle({.group = window, .x = x, .y = y, .color = kDarkBlue,
                         .txt = translate(i == 0 ? "currentAllianceLogo" : "newAllianceLogo") + ": ",
                         .txt_size = 22 * textScale()});
            createRect({.group = window, .x = x, .y = y + W() * 0.16, .color = Colour{0.2, 0.3, 0.5}, .width = square,
                        .height = square});
            auto holder = stage().newGroup(window.get());
            holder->x = x;
            holder->y = y + W() * 0.16;
            if (i == 0) {
                if (auto logo = craeteAllianceLogo(records::at(alliance::allianceRecord(), "icon"))) holder->insert(logo);
            } else {
                // logoFrame must point to this window's holder before drawLogoChoice is called,
                // since that method draws into whatever logoFrame refers to.
                logoFrame = holder;
                drawLogoChoice();
            }
        }
        y += W() * 0.34;
        for (int part = 0; part < 2; ++part) {
            createTitle({.group = window, .x = W() / 2, .y = y, .color = kDarkBlue,
                         .txt = translate(part == 0 ? "shieldLogo" : "blazonLogo"), .txt_size = 22 * textScale()});
            const double side = W() * 0.13125;
            // Fifteen cells fill 15 sides, and the extra half side leaves room after the last one.
            // Only sideways scrolling is left on.
            auto strip = createScrollView({.left = 0, .top = y + W() * 0.04, .width = W(), .height = side * 1.1,
                                           .scrollWidth = side * 15.5, .hideBackground = true,
                                           .verticalScrollDisabled = true});
            if (!strip) continue;
            window->insert(strip);
            auto row = stage().newGroup(nullptr);
            strip->insert(row);
            for (int n = 1; n <= 15; ++n) {
                auto cell = stage().newGroup(row.get());
                // Cells are placed by their centres: the first at 0.5 of a side, the fifteenth at
                // 14.5. Half of the strip's height of 1.1 sides gives the 0.55 on the next line.
                cell->x = side * (n - 0.5);
                cell->y = side * 0.55;
                // Each cell has its own red mark, and choosing merely changes its alpha: 0.6 for
                // the chosen cell and 0 for the rest.
                auto mark = createRect({.group = cell, .x = 0, .y = 0, .alpha = n == 1 ? 0.6 : 0,
                                        .color = Colour{1, 0, 0}, .width = side, .height = side});
                if (mark) logoMarks_[part][n] = mark;
                if (!logoSheet_) logoSheet_ = stage().newImageSheet("images/alliance/logos.png", 128, 128, 30);
                // Shields are frames 1 to 15 and blazons 16 to 30 of the one sheet, so blazon 3 is
                // frame 18. The pair sent to the server holds the plain 3.
                auto picture = stage().newImage(cell.get(), logoSheet_, part == 0 ? n : n + 15);
                if (!picture) continue;
                picture->name = std::string(part == 0 ? "shield" : "blazon") + std::to_string(n);
                // The floor of 1 keeps a picture without a width from causing a division by zero.
                picture->xScale = picture->yScale = side * 0.9 / std::max(1.0, picture->width());
                picture->addTouchListener([this, part, n, strip, alive = watch()](const engine::TouchEvent& event) {
                    // The listener holds a bare this, so the watch is tested before a member is
                    // touched. Once it has expired, the touch is reported as not handled.
                    if (alive.expired()) return false;
                    guard("AllianceMenuClass:allianceIconListener", [&] {
                        if (strip && strip->handOverWhenDragged(event)) return;
                        if (!kit::tapped(event)) return;
                        // A tap on the picture already chosen ends here, with no redraw.
                        if (records::number(currentAllianceIconId[part]) == n) return;
                        // The old number is read before it is overwritten, because it names the
                        // mark to switch off. Going from shield 1 to 7 hides mark 1, shows mark 7
                        // and turns [1,1] into [7,1].
                        const int old = static_cast<int>(records::number(currentAllianceIconId[part]));
                        if (auto m = logoMarks_[part][old].lock()) m->alpha = 0;
                        if (auto m = logoMarks_[part][n].lock()) m->alpha = 0.6;
                        currentAllianceIconId[part] = n;
                        // Must follow the assignment, as the preview is drawn from
                        // currentAllianceIconId.
                        drawLogoChoice();
                    });
                    return true;
                });
            }
            y += W() * 0.22;
        }
    });
}

// The native fields are children of root, not of the form's group, so removing the window alone
// would leave them on the screen. The loop removes them and their retranslators one by one.
void AllianceMenuClass::removeInputs() {
    for (auto& [id, input] : inputs) {
        if (auto field = input.field.lock()) field->removeSelf();
        if (input.retranslator) input.retranslator->removeSelf();
    }
    // With the entries gone, createAllianceInputListener ignores an event that still arrives for a
    // removed field.
    inputs.clear();
}

// Clears what the forms share: fields, texts, counters and both marks. Anything to be sent has to
// be read before this call. The chosen logo is not touched.
void AllianceMenuClass::dropChangeFields() {
    removeInputs();
    inputTexts.clear();
    counters.clear();
    nameMark.forget();
    tagMark.forget();
}

}  // namespace client
