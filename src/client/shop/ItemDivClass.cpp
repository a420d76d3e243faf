/*
 * Lays out an item card from its options and keeps its counts, buttons and countdown up to date
 * afterwards. create() stores the options and runs build(), which stacks name, description,
 * optional countdown and optional contents downwards, then fixes rowY_, the line shared by the
 * controls. The action buttons lie on top of one another there, and showButton() picks the one to
 * be seen. The count button, alliance count, free button and prices are added by later calls that
 * read rowY_ or the finished buttons, so they rely on build() having run. Updates to a piece that
 * does not exist are skipped.
 */
#include "client/shop/ItemDivClass.h"

#include <algorithm>
#include <vector>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/ShopRules.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/ScreenMeasures.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;

const Colour kLightBlue{0.76, 0.772, 0.952};

// Nothing is put between the translated word and the number, so any space has to come from the
// translation itself.
std::string countText(double n) { return translate("my") + records::numberText(n); }

int64_t wallSeconds() { return loop().clock().wallSeconds(); }

}  // namespace

// The counts are read from card->options_ because `options` has already been moved from, and they
// are set before build() because the count title prints them. The result is null when no interface
// was made, so callers must check it.
std::shared_ptr<ItemDivClass> ItemDivClass::create(Options options) {
    return guard("ItemDivClass:new", [&]() -> std::shared_ptr<ItemDivClass> {
        auto card = std::make_shared<ItemDivClass>();
        card->options_ = std::move(options);
        card->count = card->options_.count;
        card->allianceCount = card->options_.allianceCount;
        card->build();
        return card->interface ? card : nullptr;
    });
}

engine::Handle<KitButton> ItemDivClass::actionButton(int frame, const std::string& label, bool darkLabel,
                                                     double labelShift, double fontSize, const TouchCallback& listener) {
    TouchCallback act = listener ? listener : TouchCallback([](const engine::TouchEvent&) {});
    return createButton({.group = interface->group, .x = W() * 0.27, .y = rowY_, .scale = W() * 0.4, .scaleType = "x",
                         .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr, .defaultFrame = frame, .overFrame = 7,
                         .title = label, .labelX = labelShift, .fontSize = fontSize,
                         .labelColor = darkLabel ? looks::darkLabel : looks::lightLabel, .onEvent = bound(act)});
}

void ItemDivClass::build() {
    auto root = stage().newGroup(nullptr);
    interface = Interface{root};
    const double width = W() * 0.96;
    const double left = -width / 2 + W() * 0.03;
    // The panel's group is made before any content so that it keeps its place beneath it, although
    // its images can only be sized at the end, once the height is known.
    panel_ = stage().newGroup(root.get());
    double y = W() * 0.02;
    auto name = createTitle({.group = root, .x = 0, .y = y, .anchor_y = 0, .color = Colour{1, 1, 1},
                             .txt = options_.itemName, .txt_size = 26 * textScale(), .width = width * 0.9,
                             .align = "center"});
    const double nameHeight = name ? name->height() : W() * 0.04;
    y += nameHeight + W() * 0.015;
    // The picture and the description start at the same height, so it is remembered here before
    // `y` moves on down the text column.
    const double top = y;
    const double picture = W() * 0.2;
    const double textLeft = left + picture + W() * 0.03;
    const double textWidth = width / 2 - W() * 0.03 - textLeft;
    auto desc = createTitle({.group = root, .x = textLeft, .y = y, .anchor_x = 0, .anchor_y = 0, .color = kLightBlue,
                             .txt = options_.itemDesc, .txt_size = 21 * textScale(), .width = textWidth});
    y += desc ? desc->height() : 0;
    // Both builders take `y` by reference and push it down by what they add, so the contents
    // follow the countdown.
    if (options_.auxiliaryTimerData) buildCountdown(y, textLeft, textWidth);
    if (options_.filling.is_object() && !options_.filling.empty()) buildContents(y, textLeft, textWidth);
    if (!options_.itemImagePath.empty())
        createImage({.group = root, .x = left + picture / 2, .y = top + picture / 2, .scale = picture, .scaleType = "x",
                     .file = options_.itemImagePath});
    // The control row goes below whichever column is longer. With W() = 640, a text column ending
    // 60 below `top` gives way to the picture's 128, and rowY_ lies 38.4 under that.
    const double content = std::max(y, top + picture);
    rowY_ = content + W() * 0.06;
    countTitle = createTitle({.group = root, .x = left, .y = rowY_, .anchor_x = 0, .color = kLightBlue,
                              .txt = countText(count), .txt_size = 22 * textScale()});
    // Label sizes and shifts are in the button sheet's own units: the label scales with its button.
    applyButton = actionButton(9, translate("apply"), false, 0, 29, options_.applyListner);
    if (applyButton) applyButton->name = "applyButton";
    buyAndApplyButton = actionButton(8, translate("buyAndApply"), true, -77, 25, options_.buyAndApplyListner);
    // Its label stands left of the price: a long translation is set smaller until it keeps inside.
    if (buyAndApplyButton && buyAndApplyButton->_label && buyAndApplyButton->_view) {
        engine::Text& label = *buyAndApplyButton->_label;
        // Both bounds are measured again on each pass, since a new font size changes the text's
        // width. From 25 the size drops by one at a time and stops at 10 even if the label is
        // still too wide, so the loop always ends.
        const auto fits = [&] {
            const auto text = label.contentBounds(), button = buyAndApplyButton->_view->contentBounds();
            return text.xMin >= button.xMin && text.xMax <= button.xMax;
        };
        while (!fits() && label.fontSize() > 10) label.setFontSize(label.fontSize() - 1);
    }
    buyButton = actionButton(8, translate("buy"), true, -50, 29, options_.buyListner);
    // The three buttons share one position, so one must be chosen before the card is first seen.
    showButton("apply");
    height_ = rowY_ + W() * 0.06 + W() * 0.02;
    // The dark-blue panel, exactly as high as the content: top, stretched centre, bottom.
    const double edge = W() * 0.03;
    // The three strips must meet without a gap. With W() = 640 and a height of 300, the edges are
    // 19.2 each, the centre runs from 19.2 for 261.6, and the bottom starts at 280.8. The minimum
    // of 1.0 keeps the centre's height positive on a very low card.
    createImage({.group = panel_, .x = 0, .y = 0, .anchor_y = 0, .scale_x = width, .scale_y = edge,
                 .file = "images/backgrounds/darkBlue/topImage.png"});
    createImage({.group = panel_, .x = 0, .y = edge, .anchor_y = 0, .scale_x = width,
                 .scale_y = std::max(1.0, height_ - 2 * edge), .file = "images/backgrounds/darkBlue/centerImage.png"});
    createImage({.group = panel_, .x = 0, .y = height_ - edge, .anchor_y = 0, .scale_x = width, .scale_y = edge,
                 .file = "images/backgrounds/darkBlue/bottomImage.png"});
}

// Needs auxiliaryTimerData to be set, which build() checks before the call. The starting time is
// noted here so that the first tick has something to measure from.
void ItemDivClass::buildCountdown(double& y, double left, double width) {
    auxiliaryTime = options_.auxiliaryTimerData->time;
    y += W() * 0.01;
    auxiliaryTimerDescTitle = createTitle({.group = interface->group, .x = left, .y = y, .anchor_x = 0, .anchor_y = 0,
                                           .color = kLightBlue, .txt = options_.auxiliaryTimerData->desc,
                                           .txt_size = 20 * textScale(), .width = width});
    y += auxiliaryTimerDescTitle ? auxiliaryTimerDescTitle->height() : 0;
    auxiliaryTimerTitle = createTitle({.group = interface->group, .x = left, .y = y, .anchor_x = 0, .anchor_y = 0,
                                       .color = Colour{0.3, 0.9, 0.3}, .txt = string::timeFormat(std::max(0.0, auxiliaryTime)),
                                       .txt_size = 22 * textScale()});
    y += auxiliaryTimerTitle ? auxiliaryTimerTitle->height() : 0;
    lastTickSeconds_ = wallSeconds();
    every(1000, [this](int) { guard("ItemDivClass.auxiliaryTimer", [&] { tick(); }); });
}

// Subtracts the wall-clock seconds since the last tick instead of a fixed one, so a late tick does
// not slow the countdown: with 90 left and 3 seconds gone by, 87 is shown.
void ItemDivClass::tick() {
    // The card's list was rebuilt or its screen closed: the countdown ends with its line.
    if (!auxiliaryTimerTitle) return remove();
    const int64_t now = wallSeconds();
    const double elapsed = static_cast<double>(now - lastTickSeconds_);
    lastTickSeconds_ = now;
    if (auxiliaryTime > 0) {
        auxiliaryTime -= elapsed;
        auxiliaryTimerTitle->setText(string::timeFormat(std::max(0.0, auxiliaryTime)));
    }
    // A countdown that starts at zero or below also ends here on its first tick. The lines are
    // only hidden; the card keeps its height and nothing moves up.
    if (auxiliaryTime <= 0) {
        auxiliaryTime = 0;
        auxiliaryTimerTitle->setText("00:00");
        auxiliaryTimerTitle->isVisible = false;
        if (auxiliaryTimerDescTitle) auxiliaryTimerDescTitle->isVisible = false;
    }
}

// Lists the entries stored under the key that reads as 2; other kinds are passed over. When that
// group is missing or empty it returns before touching `y`, so the card gets no gap for it.
// Otherwise `y` grows by one gap plus, for each row, an icon height and a gap.
void ItemDivClass::buildContents(double& y, double left, double width) {
    const json* items = nullptr;
    for (const auto& [kind, entries] : options_.filling.items())
        if (records::number(json(kind), -1) == 2) items = &entries;
    if (!items || !items->is_object() || items->empty()) return;
    itemsListGroup = stage().newGroup(interface->group.get());
    itemsListGroup->y = y + indentBetweenDivs();
    double rowY = 0;
    const double icon = W() * 0.07;
    // By ascending key as text ("10" before "2"), as the record keeps its keys.
    for (const auto& [key, entry] : items->items()) {
        const auto category = shop::categoryNamed(records::idText(records::at(entry, "data", "itemType")));
        const std::string id = records::idText(records::at(entry, "objectId"));
        // The id stands in as the name when the entry's item type matches no known category; such
        // a row has no picture either.
        std::string name = id;
        if (category) {
            name = gameName(records::at(DATA, std::string(shop::categoryName(*category)), id));
            if (auto picture = shop::itemPicture(*category, records::at(DATA, std::string(shop::categoryName(*category)), id, "imageId")))
                createImage({.group = itemsListGroup, .x = left + icon / 2, .y = rowY + icon / 2, .scale = icon,
                             .scaleType = "x", .file = *picture});
        }
        createTitle({.group = itemsListGroup, .x = left + icon + W() * 0.02, .y = rowY + icon / 2, .anchor_x = 0,
                     .color = Colour{1, 1, 1}, .txt = name + " x" + records::numberText(records::number(records::at(entry, "count"))),
                     .txt_size = 19 * textScale(), .width = width - icon - W() * 0.02});
        rowY += icon + indentBetweenDivs();
    }
    y += indentBetweenDivs() + rowY;
}

// Does nothing when the button already exists. It is centred 0.11 of the screen width right of the
// content edge and is 0.22 wide, so its left side meets that edge. The count title sat on the same
// row, so it is lifted to make room.
void ItemDivClass::createCountButton() {
    guard("ItemDivClass:createCountButton", [&] {
        if (!interface || countButton) return;
        const double left = -W() * 0.48 + W() * 0.03;
        countButton = createButton(looks::actionButton({.group = interface->group, .x = left + W() * 0.11, .y = rowY_,
                                                        .scale = W() * 0.22, .scaleType = "x",
                                                        .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                        .title = translate("use"), .fontSize = 29,
                                                        .onEvent = bound(options_.countListner
                                                                             ? options_.countListner
                                                                             : TouchCallback([](const engine::TouchEvent&) {}))}));
        if (countTitle) countTitle->y = rowY_ - W() * 0.055;
        if (countButton) countButton->enable(count > 0);
    });
}

// The number is stored even when there is no title or button yet, so a count button created later
// starts out enabled or disabled correctly. Zero disables it.
void ItemDivClass::changeCountTitle(double n) {
    guard("ItemDivClass:changeCountTitle", [&] {
        count = n;
        if (countTitle) countTitle->setText(countText(n));
        if (countButton) countButton->enable(n > 0);
    });
}

// Only the first call has an effect: priced_ is set before the buttons are touched, and a later
// call with another price is ignored. An empty type means gold, and an empty price is passed on as
// a single space.
void ItemDivClass::createPriceGroup(const std::string& price, const std::string& type) {
    guard("ItemDivClass:createPriceGroup", [&] {
        if (priced_) return;
        priced_ = true;
        const std::string kind = type.empty() ? "gold" : type;
        for (auto* button : {&buyButton, &buyAndApplyButton})
            if (*button) (*button)->createPriceGroup({.price = price.empty() ? " " : price, .type = kind});
    });
}

// Shows the latest allianceCount, including one set by changeAllianceCountTitle() before this
// title existed. It stands above the action buttons, level with the lifted count title.
void ItemDivClass::createAllianceCountTitle() {
    guard("ItemDivClass:createAllianceCountTitle", [&] {
        if (!interface || allianceCountTitle) return;
        allianceCountTitle = createTitle({.group = interface->group, .x = W() * 0.27, .y = rowY_ - W() * 0.055,
                                          .color = kLightBlue,
                                          .txt = translate("alliance") + ": " + records::numberText(allianceCount),
                                          .txt_size = 20 * textScale()});
    });
}

void ItemDivClass::changeAllianceCountTitle(double n) {
    guard("ItemDivClass:changeAllianceCountTitle", [&] {
        allianceCount = n;
        if (allianceCountTitle) allianceCountTitle->setText(translate("alliance") + ": " + records::numberText(n));
    });
}

// Shares the apply listener, so a tap on it runs the same action as "apply". It starts hidden and
// has to exist before showButton("free") can show it.
void ItemDivClass::createFreeButton() {
    guard("ItemDivClass:createFreeButton", [&] {
        if (!interface || freeButton) return;
        freeButton = actionButton(10, translate("accelerateFree"), true, 0, 29, options_.applyListner);
        if (freeButton) freeButton->isVisible = false;
    });
}

// Hides the three buttons made by build() first, then shows the named one. An unknown name, or a
// button not yet created, shows nothing in their place.
void ItemDivClass::showButton(const std::string& name) {
    guard("ItemDivClass:showButton", [&] {
        for (auto* button : {&applyButton, &buyButton, &buyAndApplyButton})
            if (*button) (*button)->isVisible = false;
        engine::Handle<KitButton>* chosen = nullptr;
        if (name == "apply") chosen = &applyButton;
        if (name == "buy") chosen = &buyButton;
        if (name == "buyAndApply") chosen = &buyAndApplyButton;
        if (name == "free") chosen = &freeButton;
        if (chosen && *chosen) (*chosen)->isVisible = true;
    });
}

// Changes only whether a button responds, not whether it is seen, so a hidden button can be
// prepared before it is shown. It also accepts "count", which showButton() does not know.
void ItemDivClass::enableButton(const std::string& buttonName, bool state) {
    guard("ItemDivClass:enableButton", [&] {
        engine::Handle<KitButton>* chosen = nullptr;
        if (buttonName == "apply") chosen = &applyButton;
        if (buttonName == "buy") chosen = &buyButton;
        if (buttonName == "buyAndApply") chosen = &buyAndApplyButton;
        if (buttonName == "free") chosen = &freeButton;
        if (buttonName == "count") chosen = &countButton;
        if (chosen && *chosen) (*chosen)->enable(state);
    });
}

// Returns the first visible button in the order of this table, under the same names showButton()
// takes, or an empty string when none is visible. The count button is not considered.
std::string ItemDivClass::shownButton() const {
    const std::pair<const engine::Handle<KitButton>*, const char*> buttons[] = {
        {&applyButton, "apply"}, {&buyButton, "buy"}, {&buyAndApplyButton, "buyAndApply"}, {&freeButton, "free"}};
    for (const auto& [button, name] : buttons)
        if (*button && (*button)->isVisible) return name;
    return {};
}

}  // namespace client
