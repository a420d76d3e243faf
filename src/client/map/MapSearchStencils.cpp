// The world map's two small stencils: "ma" names a tapped march's target and, for a march the
// player's record holds, counts its time down and offers recall and speed-up; "msc" centres the map
// on the cell typed in.
#include "client/map/MapStencils.h"
#include "client/uikit/ScreenMeasures.h"

#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/popups/PopupClass.h"
#include "client/popups/PopupStencilTable.h"
#include "client/popups/PopupStencils.h"
#include "client/ports/Navigation.h"
#include "client/ports/ProcessPanel.h"
#include "client/ports/WorldMap.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitConstants.h"
#include "client/uikit/Retranslator.h"
#include "client/uikit/Tap.h"
#include "client/uikit/KitLooks.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"
#include "engine/widgets/TextField.h"

namespace client {
namespace {

using engine::records::idText;
using engine::records::number;

// The wait in milliseconds between an accepted tap on the go button and the jump to the cell;
// loading is switched on before it starts.
constexpr int64_t kSearchDelayMs = 500;

// --- "ma" ----------------------------------------------------------------------------------------

// The march's record in the player's `marches`, or null once it is gone.
const nlohmann::json* heldMarch(const std::string& marchId) {
    // Without a player record no march counts as held. The pointer returned further down points
    // into USER->fields, so use it at once and look the march up again by its id later, as the
    // timer of "ma" does.
    if (!USER) return nullptr;
    const auto marches = USER->fields.find("marches");
    if (marches == USER->fields.end() || !marches->is_object()) return nullptr;
    const auto march = marches->find(marchId);
    // An entry that is not an object counts as absent, because the callers go on to use value() on
    // the result, which throws on any other JSON type.
    return march == marches->end() || !march->is_object() ? nullptr : &*march;
}

bool isRecalled(const nlohmann::json& march) { return engine::records::isSet(march.value("retrieveMarchFlag", nlohmann::json())); }

// The march's bar in the process panel: {currentValue, maxValue}; zeros when it has none.
std::pair<double, double> marchBar(const std::string& marchId) {
    // A march without a row in the panel gives {0, 0}, which timeLeftLine() then shows as no time
    // left.
    const auto row = services().port<ProcessPanel>().progressRow(ids::process::march, marchId);
    if (!row) return {0, 0};
    return {row->currentValue, row->maxValue};
}

std::string timeLeftLine(const std::string& marchId) {
    const auto [current, maximum] = marchBar(marchId);
    // A bar at 40 of 100 leaves 60. A bar that has run past its end, say 105 of 100, would leave
    // -5 and is shown as 0.
    const double left = maximum - current;
    return translate("remainingTime") + ": " + string::timeFormat(left > 0 ? left : 0);
}

// The type decides where the name comes from: "2" and "7" look objectId up in two different tables
// of DATA and add the level, while every other type shows the opponent's name carried by the march
// itself. The type is compared as text, after idText().
std::string marchTarget(const nlohmann::json& data) {
    const std::string type = idText(data.value("marchType", nlohmann::json()));
    const std::string level = idText(data.value("objectLevel", nlohmann::json()));
    const std::string objectId = idText(data.value("objectId", nlohmann::json()));
    if (type == "2") return gameName(engine::records::at(DATA, "mapBuildingsResources", objectId)) + "(" + level + ")";
    if (type == "7") return gameName(engine::records::at(DATA, "mapNpc", objectId)) + " (" + level + ")";
    return jsonText(data.value("oponentName", nlohmann::json("")));
}

// Draws from the top down with popup.contentY as the running position, so each part must add its
// height before the next is placed. A march found in the player's record gets the time line and
// the timer; the two buttons also need the player to be its sender.
void createPopupStencil_ma(PopupClass& popup) {
    const auto& data = *popup.data;
    const double left = popup.buttonIndent + popup.interlineIndent;
    auto target = popup.createTitle({.group = popup.body(), .x = left, .y = popup.contentY, .anchor_x = 0,
                                     .anchor_y = 0, .txt = translate("target") + ": " + marchTarget(data),
                                     .txt_size = looks::popupSmallText(),
                                     .width = popup.width - left - popup.borderScale});
    // The height is read just below to place the next line, so the popup cannot go on without this
    // title.
    if (!target) throw std::runtime_error("the target line could not be drawn");
    target->name = "target";
    popup.contentY += target->height();

    const std::string marchId = idText(data.value("marchId", nlohmann::json()));
    const nlohmann::json* march = heldMarch(marchId);
    // For a march the player's record does not hold, the popup ends with the target line: no time,
    // no buttons and no timer that would close it.
    if (!march) return;

    auto timeLine = popup.createTitle({.group = popup.body(), .x = left, .y = popup.contentY, .anchor_x = 0,
                                       .anchor_y = 0, .txt = timeLeftLine(marchId), .txt_size = looks::popupSmallText()});
    if (timeLine) timeLine->name = "remainingTime";
    // If the time line could not be made, only the gap is added and the buttons move up into its
    // place.
    popup.contentY += (timeLine ? timeLine->height() : 0) + popup.interlineIndent;

    // Declared outside the branch because the timer captures it. It stays empty for a march sent
    // by someone else, and the timer tests for that.
    engine::Handle<KitButton> recall;
    if (idText(march->value("userId", nlohmann::json())) == (USER ? idText(USER->userId) : std::string())) {
        const double w = kit::constants().smallButtonScale;
        // Both buttons use the same contentY and so stand side by side: the second starts one
        // button width and one gap to the right of the first.
        auto button = [&](double x, const char* key, std::function<void()> action) {
            auto made = popup.createButton(looks::upgradeButton({.group = popup.body(), .x = x, .y = popup.contentY,
                                                                 .anchor_x = 0,
                                            .anchor_y = 0, .scale = w, .scaleType = "x",
                                            .sheet = kit::constants().buttonsImageSheet1,
                                            .title = translate(key), .fontSize = 25,
                                            .labelColor = looks::darkLabel,
                                            .onEvent = popup.releaseAction(key, std::move(action))}));
            if (!made) throw std::runtime_error(std::string("button \"") + key + "\" could not be made");
            made->name = key;
            return made;
        };
        // The id is captured by value, since the tap comes long after this function's locals are
        // gone.
        recall = button(popup.buttonIndent, "backMarch", [marchId] {
            services().port<Navigation>().openUniqueMenu(
                "bonusesItemsMenu", {{"bonusesItemsTypesArray", {13}}, {"additionalData", {{"marchId", marchId}}}});
        });
        // A march already on its way back cannot be recalled again; the timer applies the same
        // rule when the flag appears while the popup is open.
        if (isRecalled(*march)) recall->enable(false);
        button(popup.buttonIndent + w + popup.interlineIndent, "accelerate", [marchId] {
            // The bar is read at the tap and not when the popup is drawn, so the accelerators'
            // list starts from the progress of that moment.
            const auto [current, maximum] = marchBar(marchId);
            services().port<Navigation>().openUniqueMenu(
                "acceleratorsListMenu",
                speedUpListData(ids::process::march, marchId, {.currentValue = current, .maxValue = maximum}));
        });
    }

    popup.startTimer(
        1000,
        [&popup, marchId, timeLine, recall] {
            // The record is looked up by id on each run. The pointer found while drawing is not
            // captured, because the march may have been replaced or removed since.
            const nlohmann::json* now = heldMarch(marchId);
            if (!now) {
                // Once the march has left the record, the popup closes, and the return keeps the
                // rest from using a null record.
                popup.close();
                return;
            }
            if (auto* line = timeLine.get()) line->setText(timeLeftLine(marchId));
            if (auto* button = recall.get(); button && isRecalled(*now)) button->enable(false);
        },
        0);
}

// --- "msc" ---------------------------------------------------------------------------------------

// A cell coordinate typed by the player: a whole number, blanks around it allowed, nothing else
// (no fraction, exponent, NaN, infinity or trailing text), clamped to 1..limit.
std::optional<int> cellCoordinate(std::string text, int limit) {
    // The order matters: blanks go first so that a plus sign behind them is found, and the plus
    // must go because from_chars does not accept one. " +12 " becomes "12", while "++5" keeps one
    // plus and is refused.
    text = string::trim(text);
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    long long value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12a" and "1.5" leave stop short
    // of the end and are refused. A number too long for long long sets the error and is refused as
    // well, not clamped.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    // The range is tested in long long, before the cast to int. With a limit of 2000, "-5" gives 1
    // and "99999" gives 2000.
    if (value < 1) return 1;
    if (value > limit) return limit;
    return static_cast<int>(value);
}

// One coordinate as two display parts: a text field and a retranslator that mirrors it. Reading
// prefers the field and falls back to the mirror's text when the field is gone; writing goes to
// whichever of them exist.
struct CoordinateField {
    TextInput input;
    std::string text() const {
        if (auto field = input.textField()) return field->text();
        return input.retranslator ? input.retranslator->allText : std::string();
    }
    void show(const std::string& text) const {
        if (auto field = input.textField()) field->setText(text);
        if (auto* mirror = input.retranslator.get()) mirror->setText(text);
    }
};

void createPopupStencil_msc(PopupClass& popup) {
    const auto& constants = kit::constants();
    const double W = config_data._W;
    const double fieldHeight = constants.inputRetranaltorHeight;
    // Shared, because the tap handler and the delayed jump both read the fields after this
    // function has returned.
    auto fields = std::make_shared<std::pair<CoordinateField, CoordinateField>>();

    auto makeField = [&](double centreX, const char* placeholder, CoordinateField& slot) {
        // The listener has to be handed over before createInput() can return the retranslator. It
        // therefore captures a shared, still empty handle that is filled afterwards; an event
        // arriving earlier finds null and does nothing.
        auto mirror = std::make_shared<engine::Handle<Retranslator>>();
        InputOptions options{.group = popup.body(), .x = centreX, .y = popup.contentY + fieldHeight / 2,
                             .width = W * 0.168, .retranslator = true, .placeholder = placeholder,
                             .type = "number", .bgBackColor = Colour{0.682, 0.643, 0.611}};
        options.txt_size = 29 * textScale();
        options.listener = [mirror](const engine::TextFieldEvent& event) {
            auto* shown = mirror->get();
            if (!shown) return;
            if (event.phase == "editing") shown->setText(event.text);
            // Either way of finishing the entry gives up the keyboard focus and hides the mirror.
            if (event.phase == "ended" || event.phase == "submitted") {
                if (platform().keyboard) platform().keyboard->clear();
                shown->hide();
            }
        };
        slot.input = popup.createInput(options);
        if (!slot.input.retranslator) throw std::runtime_error("a coordinate field could not be made");
        *mirror = slot.input.retranslator;
        slot.input.retranslator->name = placeholder;
        // The native field goes with the popup's display objects, outside the body the frame fits.
        if (auto field = slot.input.field.lock(); field && popup.interface) {
            field->name = std::string(placeholder) + "Field";
            popup.interface->group->insert(field);
        }
    };
    makeField(W * 0.33, "x", fields->first);
    makeField(W * 0.66, "y", fields->second);
    popup.contentY += fieldHeight;

    ButtonOptions go = looks::actionButton({.group = popup.body(), .x = popup.width / 2, .y = popup.contentY,
                                            .anchor_y = 0,
                     .scale = constants.smallButtonScale, .scaleType = "x", .sheet = constants.buttonsImageSheet1,
                     .title = translate("toGo")});
    go.onEvent = popup.bound([&popup, fields](const engine::TouchEvent& event) {
        if (!kit::tapped(event)) return;
        // Each axis has its own limit, so the two texts are clamped separately.
        const auto x = cellCoordinate(fields->first.text(), kit::constants().cellInFullRow);
        const auto y = cellCoordinate(fields->second.text(), kit::constants().cellInFullCol);
        // Nothing to search: the popup stays open for a correction and the screen stays usable.
        if (!x || !y) return;
        if (L) L->loading(true);
        // The checked numbers are captured by value, so typing during the wait does not change the
        // destination. The clamped values are written back first, so a typed 0 is seen to become
        // 1, and closing comes last because the callback uses the popup until then.
        popup.startTimer(kSearchDelayMs, [&popup, fields, x = *x, y = *y] {
            fields->first.show(std::to_string(x));
            fields->second.show(std::to_string(y));
            services().port<WorldMap>().goToCell(x, y);
            popup.close();
        });
    });
    auto button = popup.createButton(go);
    if (!button) throw std::runtime_error("the go button could not be made");
    button->name = "toGo";
    // Its centre one button height below the fields.
    button->y += button->contentBounds().height() / 2;
    // The button was created with its top edge at contentY and then moved down by half its height.
    // With a height of 40 its top lies at 20, its centre at 40 and its bottom at 60, which is the
    // 1.5 heights added here.
    popup.contentY += button->contentBounds().height() * 1.5;
}

}  // namespace

// The two drawing functions are local to this file, so this registration is the way other code
// reaches them, by their keys.
void registerMapSearchPopupStencils(PopupStencilTable& table) {
    table.add("ma", createPopupStencil_ma);
    table.add("msc", createPopupStencil_msc);
}

}  // namespace client
