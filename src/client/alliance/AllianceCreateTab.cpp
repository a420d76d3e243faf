// The create form: name, tag, slogan and description with their character limits, the name and tag
// checked free by the server as they are typed, and a logo of 25.
#include <random>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/alliance/AllianceLayout.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/NetworkClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/widgets/KeyboardFocus.h"

namespace client {

namespace {
namespace records = engine::records;
using nlohmann::json;
using namespace alliance::layout;

// One row for each text of the form. The id ties everything together: it is the key in inputs,
// inputTexts and counters and the start of the field's object name.
struct Field {
    const char* id;
    const char* placeholder;
    long long limit;
};
// The order here is the order of the rows on the create form.
constexpr Field kFields[] = {{"name", "allianceName", alliance::nameLimit},
                             {"tag", "allianceTag", alliance::tagLimit},
                             {"slogan", "allianceSlogan", alliance::sloganLimit},
                             {"desc", "allianceDescription", alliance::descLimit}};

// An id outside the table gets a limit of 10 instead of an error.
long long limitOf(const std::string& id) {
    for (const auto& field : kFields)
        if (id == field.id) return field.limit;
    return 10;
}

// Builds the name by which a mark is stored and found, so uniqueMarks and the two methods that
// switch marks must all go through it. "name" with free set gives "allianceNameUniqueYes".
std::string markName(const std::string& id, bool free) {
    std::string capital = id;
    // The cast to unsigned char is needed because toupper has undefined behaviour for negative
    // values other than EOF.
    if (!capital.empty()) capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
    return "alliance" + capital + (free ? "UniqueYes" : "UniqueNo");
}

// Five shields times five blazons make the 25 logos of this form, fewer than the change window
// offers. The generator is static, so it is seeded once and continues its sequence on later calls.
int randomPart() {
    static std::minstd_rand generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(1, 5)(generator);
}
}  // namespace

// Builds the form from an empty state: both marks are forgotten and the logo returns to [1,1], so
// nothing chosen or confirmed in an earlier form carries over.
void AllianceMenuClass::fillAllianceCreateTab() {
    guard("AllianceMenuClass:fillAllianceCreateTab", [&] {
        if (innerDark) innerDark->isVisible = true;
        currentTab = "allianceCreate";
        nameMark.forget();
        tagMark.forget();
        currentAllianceIconId = json::array({1, 1});
        // Rows spread evenly over the height below the tab bar: the button, four fields, the logo.
        const double height = H() - W() * 0.239;
        // In steps, the button is at 0.55, the fields start at 1.2, 2.2, 3.2 and 4.2, the logo's
        // title is at 5.2 and the logo at 6.1. An added row therefore needs a larger divisor.
        const double step = height / 7.2;
        auto create = createButton(looks::actionButton(
            {.group = tabContentGroup, .x = W() / 2, .y = step * 0.55, .scale = W() * 0.5, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("allianceCreate"),
             .labelWidth = kLabelBox, .fontSize = labelSize(28), .onEvent = bound(kit::onTap([this] { sendCreate(); }))}));
        if (create) create->name = "allianceCreateButton";
        double y = step * 1.2;
        for (const auto& field : kFields) {
            const std::string id = field.id;
            // The name and the tag have to be unique, so their fields are narrower to leave room
            // for the mark at 0.92 of the width.
            const bool checked = id == "name" || id == "tag";
            textField(id, tabContentGroup, y, step * 0.4, checked ? W() * 0.8 : W() * 0.9);
            if (checked) uniqueMarks(id, tabContentGroup, W() * 0.92, y + step * 0.4);
            y += step;
        }
        createTitle({.group = tabContentGroup, .x = W() / 2, .y = y, .color = kDarkBlue, .txt = translate("chooseLogo"),
                     .txt_size = 26 * textScale()});
        const double square = W() * 0.24, logoY = y + step * 0.9;
        createRect({.group = tabContentGroup, .x = W() * 0.25, .y = logoY, .color = Colour{0.2, 0.3, 0.5},
                    .width = square, .height = square});
        logoFrame = stage().newGroup(tabContentGroup.get());
        logoFrame->x = W() * 0.25;
        logoFrame->y = logoY;
        drawLogoChoice();
        auto change = createButton(looks::actionButton(
            {.group = tabContentGroup, .x = W() * 0.68, .y = logoY, .scale = W() * 0.45, .scaleType = "x",
             .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .title = translate("changeLogo"),
             .labelWidth = kLabelBox, .fontSize = labelSize(24), .onEvent = bound(kit::onTap([this] {
                 // Both parts are drawn afresh, so the new pair can be the same as the old one.
                 currentAllianceIconId = json::array({randomPart(), randomPart()});
                 drawLogoChoice();
             }))}));
        if (change) change->name = "changeLogo";
    });
}

// Makes the counter, the field and its entries under the id, for this form and for the change
// windows. y is the counter's line, and fieldOffset is how far below it the field stands.
void AllianceMenuClass::textField(const std::string& id, const engine::Handle<engine::Group>& group, double y,
                                  double fieldOffset, double width) {
    const long long limit = limitOf(id);
    const char* placeholder = "allianceDescription";
    for (const auto& field : kFields)
        if (id == field.id) placeholder = field.placeholder;
    counters[id] = createTitle({.group = group, .x = W() * 0.05, .y = y, .anchor_x = 0, .color = kDarkBlue,
                                .txt = translate("charsLimit") + " " + std::to_string(limit),
                                .txt_size = 22 * textScale()});
    // x is the field's centre, so half the width is added to keep the left edge at 0.05 of the
    // width, in line with the counter.
    InputOptions options{.group = group, .x = W() * 0.05 + width / 2, .y = y + fieldOffset, .width = width,
                         .retranslator = true, .placeholder = translate(placeholder)};
    options.txt_size = 26 * textScale();
    options.listener = bound([this, id](const engine::TextFieldEvent& event) {
        guard("AllianceMenuClass:createAllianceInputListener", [&] { createAllianceInputListener(id, event); });
    });
    TextInput input = createInput(options);
    if (auto native = input.field.lock()) {
        native->name = id + "Field";
        // The native field goes to root instead of the form's group, which is why removeInputs has
        // to take it away separately.
        root->insert(native);
    }
    if (input.retranslator) input.retranslator->name = id + "Input";
    inputs[id] = input;
    // Empties a text left from an earlier form, so that the stored text agrees with the new field.
    inputTexts[id] = "";
}

// Puts the "free" and "not free" pictures on the same spot and shows the second. A text thus
// counts as not free until the server has confirmed it.
void AllianceMenuClass::uniqueMarks(const std::string& id, const engine::Handle<engine::Group>& group, double x, double y) {
    const double side = W() * 0.07;
    createRect({.group = group, .x = x, .y = y, .color = kWhite, .width = side, .height = side});
    for (bool free : {true, false}) {
        auto mark = createImage({.group = group, .x = x, .y = y, .scale = side * 0.8, .scaleType = "x",
                                 .file = free ? "images/buildingMenu/infoLineImages/true.png"
                                              : "images/buildingMenu/infoLineImages/false.png"});
        if (!mark) continue;
        mark->name = markName(id, free);
        mark->isVisible = !free;
        objects[markName(id, free)] = mark;
    }
}

void AllianceMenuClass::drawLogoChoice() {
    // Without a frame there is nowhere to draw. The old logo is cleared first, or the new one
    // would be added to it.
    if (!logoFrame) return;
    clearGroup(logoFrame);
    if (auto logo = craeteAllianceLogo(currentAllianceIconId)) logoFrame->insert(logo);
}

void AllianceMenuClass::createAllianceInputListener(const std::string& id, const engine::TextFieldEvent& event) {
    auto found = inputs.find(id);
    if (found == inputs.end()) return;
    TextInput& input = found->second;
    const long long limit = limitOf(id);
    if (event.phase == "editing") {
        // The field keeps what was typed unless it ran past the limit; the checks, the counter and
        // the request use the trimmed text.
        const std::string text = alliance::fieldText(event.text, limit);
        // Rewriting the field with the trimmed text on each edit would swallow the space typed
        // after a first word. So it is rewritten only when the trimmed text is too long.
        if (static_cast<long long>(string::length(string::trim(event.text))) > limit)
            if (auto field = input.textField()) field->setText(text);
        inputTexts[id] = text;
        // Counts what is left of the limit: "abc" with a limit of 10 shows 7.
        if (auto counter = counters[id])
            counter->setText(translate("charsLimit") + " " +
                             std::to_string(limit - static_cast<long long>(string::length(text))));
        if (id == "name" || id == "tag") {
            auto& mark = id == "name" ? nameMark : tagMark;
            // The mark decides whether this edit needs a question to the server. Either way the
            // picture falls back to "not free" below, because an earlier answer was about another
            // text.
            if (auto asked = mark.edited(text)) askUnique(id, *asked, kUniqueAsks);
            for (bool free : {true, false})
                if (auto shown = objects[markName(id, free)].lock()) shown->isVisible = !free;
        }
        if (input.retranslator) input.retranslator->setText(text);
    } else if (event.phase == "ended" || event.phase == "submitted") {
        if (platform().keyboard) platform().keyboard->clear();
        // Here the untrimmed text is measured. With a limit of 10, nine letters and three spaces
        // pass while editing, since nine are counted, and are cut to 10 characters at the end.
        if (auto field = input.textField(); field && static_cast<long long>(string::length(field->text())) > limit)
            field->setText(string::cut(field->text(), limit));
        if (input.retranslator) input.retranslator->hide();
    }
}

// tries counts this question too: with 3, the text is sent at most three times, and with 1 no
// retry is planned.
void AllianceMenuClass::askUnique(const std::string& id, const std::string& text, int tries) {
    sendToServer("checkAllianceDataUnique", {{"obj", id}, {"value", text}});
    // An answer lost on its way would leave the field taken until the next edit: the same text is
    // asked again while the form stands and nothing newer was asked.
    auto& mark = id == "name" ? nameMark : tagMark;
    // The number of this question is kept for the timer, which compares it to learn whether a
    // newer one has been asked meanwhile.
    const int ask = mark.latestAsk();
    if (tries > 1)
        after(kUniqueRetryMs, [this, id, text, tries, ask] {
            auto& still = id == "name" ? nameMark : tagMark;
            // The retry is dropped if an answer has come or the text was edited into a newer
            // question. Without this test an outdated text would be asked again.
            if (!still.awaiting() || still.latestAsk() != ask) return;
            still.askedAgain();
            askUnique(id, text, tries - 1);
        });
}

void AllianceMenuClass::checkAllianceDataUnique(const json& p) {
    guard("AllianceMenuClass:checkAllianceDataUnique", [&] {
        const std::string id = records::idText(records::at(p, "obj"));
        // Answers about something other than the name or the tag have no mark and are ignored.
        if (id != "name" && id != "tag") return;
        auto& mark = id == "name" ? nameMark : tagMark;
        // Only the answer to the latest edit marks the field; a late one changes nothing.
        if (!mark.answered(records::isSet(records::at(p, "result")))) return;
        // Of the two pictures, exactly the one that agrees with the mark's state is shown.
        for (bool free : {true, false})
            if (auto shown = objects[markName(id, free)].lock()) shown->isVisible = free == mark.isFree();
    });
}

bool AllianceMenuClass::checkInputsFilling() const {
    // find is used because the method is const, and [] would insert an entry for a missing id. A
    // missing text counts as empty.
    auto text = [&](const char* id) {
        auto found = inputTexts.find(id);
        return found == inputTexts.end() ? std::string() : found->second;
    };
    return alliance::canCreate(text("name"), text("tag"), nameMark, tagMark);
}

// When the name and tag are not ready, the tap has no effect and nothing is sent. The slogan and
// the description take no part in that check, so they may be empty.
void AllianceMenuClass::sendCreate() {
    guard("AllianceMenuClass:sendCreate", [&] {
        if (!checkInputsFilling()) return;
        // The texts sent are the trimmed ones that were counted and checked.
        sendToServer("allianceCreate", {{"name", inputTexts["name"]},
                                        {"tag", inputTexts["tag"]},
                                        {"slogan", inputTexts["slogan"]},
                                        {"desc", inputTexts["desc"]},
                                        {"icon", currentAllianceIconId}});
    });
}

}  // namespace client
