/*
 * Builds a catalog list from the opener's data and rebuilds it after an item is used. build()
 * takes the data first, because the tabs and the filter depend on it, and fillScroll() then passes
 * the catalog through selects() and stacks a card for each match. A tap on a card's button ends in
 * use(), which sends the body made by useRequest(), and useItemListner() handles the answer by
 * refilling or closing. The subclasses supply the filter, the request body, the countdown and the
 * tabs, and the base keeps scroll, divs and listed in step with the screen.
 */
#include "client/shop/ItemListMenus.h"

#include <algorithm>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/ItemCards.h"
#include "client/uikit/WindowInterface.h"
#include "client/shop/ShopLayout.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Sound.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {

using namespace shop::layout;  // W(), H(), textScale(), headerHeight(), indentBetweenDivs(), userFields()

namespace records = engine::records;
using nlohmann::json;


}  // namespace

void ItemListMenuClass::build(Window& window, const json& data) {
    guard("ItemListMenuClass:show", [&] {
        // Assigned on every build, so one opener's choice doesn't carry over to the next show.
        updateSrcollFlag = records::isSet(records::at(data, "updateSrcollFlag"));
        takeData(data);
        if (window.title) window.title->setText(titleText());
        double y = window.top;
        // The height returned for the tabs moves the list down and is taken off its height: with
        // H() = 1000, a window top of 100 and tabs of 130, the list starts at 230 and is 770 high.
        y += createAboveList(y);
        scroll = createScrollView({.left = 0, .top = y, .width = W(), .height = H() - y, .hideBackground = true});
        if (scroll) window.group->insert(scroll);
        fillScroll();
        afterShow();
    });
}

// beforeHide() runs while the cards and their ids are still there; the resource list uses it to
// stop its frame listener.
void ItemListMenuClass::dropped() {
    guard("ItemListMenuClass:hide", [&] {
        beforeHide();
        divs.clear();
        listed.clear();
    });
}

// Rebuilds the list from the catalog; build(), a tab change and a "useItem" answer all come
// through here. The records are emptied before the check for a scroll view, so without one they
// are empty and not stale.
void ItemListMenuClass::fillScroll() {
    guard("ItemListMenuClass:fillScroll", [&] {
        divs.clear();
        listed.clear();
        if (!scroll) return;
        if (auto inner = scroll->inner()) {
            // Removing a child changes the group's child list, so the children are copied into
            // handles before the first one goes.
            std::vector<engine::Handle<engine::DisplayObject>> old;
            for (const auto& child : inner->children()) old.emplace_back(child);
            for (auto& child : old)
                if (child) child->removeSelf();
        }
        // A list that answers true starts each fill at the top, as a newly chosen resource tab
        // should; the other lists stay where they are.
        if (scrollsToTopOnFill()) scroll->scrollToPosition({.x = 0, .y = 0, .time = 0});
        const json& catalog = shop::catalogOf(category_);
        listed = shop::listedItems(catalog, shop::Listing::offered, shop::storeOf(category_),
                                   [this](const json& item) { return selects(item); });
        // y is the top of the next card and ends as the scroll height. With a gap of 10 and cards
        // 100 and 120 high, the tops are 10 and 120 and the height is 250, closing gap included.
        double y = indentBetweenDivs();
        for (const std::string& id : listed) {
            const json& item = records::at(catalog, id);
            // An item without an id of its own goes by its catalog key, so the request carries an
            // id either way. The null test also guards the const item["id"], which must not be
            // used on a missing key.
            const json itemId = records::at(item, "id").is_null() ? json(id) : item["id"];
            ItemDivClass::Options options = shop::cardOptions(category_, id);
            options.auxiliaryTimerData = countdownOf(id, item);
            options.applyListner = shop::listTap(&scroll, [this, itemId] { use(itemId, true); });
            // The price is copied when the card is made, so the amount passed on is the one the
            // card was built with. The request is sent from the callback given to spendGold(), not
            // by the tap itself.
            options.buyAndApplyListner = shop::listTap(&scroll, [this, itemId, price = records::at(item, "goldPrice")] {
                shop::spendGold(price, [this, itemId] { use(itemId, false); });
            });
            auto card = ItemDivClass::create(std::move(options));
            // A card that could not be made takes no room and gets no entry in divs, but its id
            // stays in listed; look cards up with that in mind.
            if (!card) continue;
            if (card->count <= 0) {
                card->createPriceGroup(records::numberText(records::number(records::at(item, "goldPrice"))));
                card->showButton("buyAndApply");
            } else {
                card->showButton("apply");
            }
            auto group = card->group();
            group->x = W() / 2;
            group->y = y;
            scroll->insert(group);
            y += card->height() + indentBetweenDivs();
            divs[id] = card;
        }
        scroll->setScrollHeight(y);
    });
}

json ItemListMenuClass::useRequest(const json& itemId, bool applyButton) const {
    json p = {{"itemId", itemId}, {"itemType", std::string(shop::categoryName(category_))}};
    if (applyButton) p["count"] = 1;
    return p;
}

void ItemListMenuClass::use(const json& itemId, bool applyButton) {
    guard("ItemListMenuClass:use", [&] { sendToServer("useItem", useRequest(itemId, applyButton)); });
}

// The position must be read before fillScroll(), which empties the list and, for resource packs,
// also jumps to the top. Putting it back with time 0 keeps the player's place without an
// animation.
void ItemListMenuClass::useItemListner(json&) {
    guard("ItemListMenuClass:useItemListner", [&] {
        if (!updateSrcollFlag) return services().port<Navigation>().closeUniqueMenu();
        if (!scroll) return;
        const engine::Point position = scroll->getContentPosition();
        fillScroll();
        if (scroll) scroll->scrollToPosition({.x = position.x, .y = position.y, .time = 0});
    });
}

// --- the bonus-item list ---

void BonusesItemsMenuClass::takeData(const json& data) {
    const json& types = records::at(data, "bonusesItemsTypesArray");
    // Without the clear, the types of an earlier show would add up. A missing, empty or non-array
    // value ends as {1}.
    bonusesItemsTypesArray.clear();
    if (types.is_array())
        for (const json& type : types) bonusesItemsTypesArray.push_back(records::number(type, -1));
    if (bonusesItemsTypesArray.empty()) bonusesItemsTypesArray = {1};
    // Anything but an object becomes an empty object, so useRequest() can send the field as it is.
    const json& extra = records::at(data, "additionalData");
    additionalData = extra.is_object() ? extra : json::object();
}

bool BonusesItemsMenuClass::selects(const json& item) const {
    const double type = records::number(records::at(item, "bonusType"), -1);
    return std::find(bonusesItemsTypesArray.begin(), bonusesItemsTypesArray.end(), type) != bonusesItemsTypesArray.end();
}

void BonusesItemsMenuClass::afterShow() {
    if (L) L->loading(false);
}

// Only bonus types 3 and 4 can have a countdown, and only while runningBonusLeft() gives a value;
// a missing type reads as 0 and so has none.
std::optional<ItemDivClass::TimerData> BonusesItemsMenuClass::countdownOf(const std::string& id, const json& item) const {
    const double type = records::number(records::at(item, "bonusType"), 0);
    if (type != 3 && type != 4) return std::nullopt;
    auto left = shop::runningBonusLeft(id);
    if (!left) return std::nullopt;
    return ItemDivClass::TimerData{translate("remaningTime:"), *left};
}

// The button flag is ignored: here the count is 1 for both buttons, and the opener's
// additionalData goes along.
json BonusesItemsMenuClass::useRequest(const json& itemId, bool) const {
    return {{"itemId", itemId}, {"itemType", "bonusesItems"}, {"count", 1}, {"additionalData", additionalData}};
}

// --- the chest list ---

void ChestsMenuClass::takeData(const json& data) { chestType = records::number(records::at(data, "type"), 1); }

bool ChestsMenuClass::selects(const json& item) const {
    return records::number(records::at(item, "chestType"), -1) == chestType;
}

// --- the resource-pack list ---

void ResourcesPacksMenuClass::takeData(const json& data) {
    // The flag is text because it is compared with the string keys of insets; selects() turns it
    // back into a number.
    const json& resource = records::at(data, "resourceId");
    insetsResourcesFlag = resource.is_null() ? "1" : records::idText(resource);
    // No list of gold packs: gold is bought in the gold store.
    if (insetsResourcesFlag == ids::resource::gold) insetsResourcesFlag = "1";
}

// The two fallbacks differ on purpose of the comparison: -1 and -2 can't be equal, so an item
// without a resource id doesn't match an unreadable flag.
bool ResourcesPacksMenuClass::selects(const json& item) const {
    return records::number(records::at(item, "resourceId"), -1) == records::number(json(insetsResourcesFlag), -2);
}

double ResourcesPacksMenuClass::createAboveList(double y) {
    insets.clear();
    // Five tabs fill the width. With W() = 1000 each is 200 by 160, with centres at x = 100, 300,
    // 500, 700 and 900.
    const double width = W() * 0.2, height = W() * 0.16;
    std::vector<std::string> ids;
    for (const auto& [id, resource] : records::asMap(records::at(DATA, "resources")).items())
        if (id != ids::resource::gold) ids.push_back(id);
    // The ids are sorted as text, so "10" would stand before "2".
    std::sort(ids.begin(), ids.end());
    double x = width / 2;
    for (const std::string& id : ids) {
        Inset inset;
        inset.group = stage().newGroup(window.group.get());
        inset.group->x = x;
        inset.group->y = y + height / 2;
        x += width;
        createImage({.group = inset.group, .scale_x = width, .scale_y = height,
                     .file = "images/shop/resourcesInsets/" + id + "Off.png"});
        auto on = createImage({.group = inset.group, .scale_x = width, .scale_y = height,
                               .file = "images/shop/resourcesInsets/" + id + "On.png"});
        // The lit picture lies over the unlit one, and choosing a tab only switches its
        // visibility. If it could not be made, the handle stays empty and selectResource() skips
        // it.
        if (on) {
            on->isVisible = id == insetsResourcesFlag;
            inset.on = on;
        }
        createImage({.group = inset.group, .y = height * 0.3, .scale_x = width * 0.9, .scale_y = height * 0.3,
                     .file = "images/shop/resourcesInsets/resourceValueBackGround.png"});
        inset.value = createTitle({.group = inset.group, .y = height * 0.3, .color = Colour{1, 1, 1},
                                   .txt = string::numberFormat(records::at(userFields(), "resources", id, "value")),
                                   .txt_size = 18 * textScale()});
        auto area = createRect({.group = inset.group, .x = 0, .y = 0, .alpha = 0.01, .width = width, .height = height});
        // The watch token is tested before `this` is used, since the touch area may outlive the
        // menu object. Focus is also taken on a move, so a finger sliding onto a tab selects that
        // tab when lifted.
        area->addTouchListener([this, id, alive = watch()](const engine::TouchEvent& event) {
            if (alive.expired()) return false;
            guard("ResourcesPacksMenuClass:createResourcesInsets", [&] {
                auto& input = stage().input();
                if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
                    input.setFocus(event.target, event.id);
                } else if (event.phase == engine::TouchPhase::ended) {
                    input.releaseFocus(event.id);
                    services().port<Sound>().playSound("buttonClick");
                    selectResource(id);
                }
            });
            return true;
        });
        insets[id] = inset;
    }
    return height + indentBetweenDivs();
}

// The old tab must be darkened before the flag is overwritten, because the flag is the only record
// of which tab is lit. Choosing the lit tab again just refills the list.
void ResourcesPacksMenuClass::selectResource(const std::string& resourceId) {
    guard("ResourcesPacksMenuClass:selectResource", [&] {
        if (auto old = insets.find(insetsResourcesFlag); old != insets.end() && old->second.on)
            old->second.on->isVisible = false;
        insetsResourcesFlag = resourceId;
        if (auto chosen = insets.find(resourceId); chosen != insets.end() && chosen->second.on)
            chosen->second.on->isVisible = true;
        fillScroll();
    });
}

void ResourcesPacksMenuClass::updateResourcesValue() {
    for (auto& [id, inset] : insets)
        if (inset.value) {
            inset.value->setText(string::numberFormat(records::at(userFields(), "resources", id, "value")));
            inset.value->toFront();
        }
}

void ResourcesPacksMenuClass::afterShow() {
    // Drops the listener of an earlier show, so that two never run side by side.
    if (refresh_) stage().loop().removeFrameListener(*refresh_);
    refresh_ = everyFrame([this](int64_t) {
        guard("ResourcesPacksMenuClass:enterFrame", [&] {
            // The listener ends itself once the menu is hidden or the player record is gone, as
            // the values come from that record. Resetting refresh_ keeps a later call from
            // removing the same id again.
            if (!showFlag || !USER || !USER->isPresent()) {
                if (refresh_) stage().loop().removeFrameListener(*refresh_);
                refresh_.reset();
                return;
            }
            updateResourcesValue();
        });
    });
}

// The frame listener goes first, because it walks the insets that are cleared here.
void ResourcesPacksMenuClass::beforeHide() {
    if (refresh_) stage().loop().removeFrameListener(*refresh_);
    refresh_.reset();
    insets.clear();
}

}  // namespace client
