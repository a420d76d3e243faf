/*
 * Lays out the item shop from top to bottom: a loyalty and talants line for alliance members, a
 * row of tabs, a row of categories and a scroll of item cards. `insetsFlag` and
 * `insetsCategoriesFlag` are the shared state: they decide what is listed, how a card looks and
 * which request its button sends. A touched tab or category changes its flag after a delay, then
 * re-marks the rows and refills the scroll. Card buttons send requests to the server and leave the
 * shown counts alone; those change when the topic methods at the end are called.
 */
#include "client/shop/ShopMenuClass.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/ItemCards.h"
#include "client/shop/ShopLayout.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Sound.h"
#include "engine/display/Stage.h"
#include "engine/input/Input.h"
#include "engine/records/Records.h"

namespace client {

namespace {

using namespace shop::layout;  // W(), H(), textScale(), headerHeight(), indentBetweenDivs(), userFields()

namespace records = engine::records;
using nlohmann::json;
using shop::Category;
using shop::Tab;


// Looked up again at each call, so every check sees the player record as it is at that moment.
const json& alliance() { return records::at(userFields(), "alliance"); }

const char* tabTitleKey(Tab tab) {
    switch (tab) {
        case Tab::shop: return textKey("shop");
        case Tab::inventory: return textKey("inventory");
        case Tab::alianceShop: return textKey("alliance");
        case Tab::alianceCatalog: return textKey("catalog");
    }
    return textKey("shop");
}

const Colour kDarkBlue{0.16, 0.2, 0.45};
const Colour kGrey{0.5, 0.5, 0.5};

}  // namespace

ShopMenuClass::ShopMenuClass()
    : MenuBase({.headerTitle = textKey("itemsShop"), .background = WindowBackground::lightBlueFramed}) {}

// The rows must exist before `markChosen`, which walks `tabs` and `categories`, and the scroll
// before `fillScroll`, which puts the cards into it.
void ShopMenuClass::build(Window& window, const json& data) {
    guard("ShopMenuClass:show", [&] {
        // Another screen may preset the tab and the category; only known names are taken.
        if (auto tab = shop::tabNamed(records::idText(records::at(data, "insetsFlag")))) insetsFlag = *tab;
        if (auto category = shop::categoryNamed(records::idText(records::at(data, "insetsCategoriesFlag"))))
            insetsCategoriesFlag = *category;
        // A kept tab the player can no longer choose (left the alliance, lost the rank) gives way.
        insetsFlag = shop::openingTab(insetsFlag, alliance());
        // `y` is the top edge of the next row. With W() = 1000 and no alliance the tabs start at
        // `window.top`, the categories 110 lower and the scroll 270 plus one gap lower; the
        // loyalty line pushes all three down by 90.
        double y = window.top;
        if (records::isSet(records::at(alliance(), "inAllianceFlag"))) {
            createLoyaltyAndTalantsGroup(y);
            y += W() * 0.09;
        }
        const double bar = W() * 0.11;
        createTabs(y, bar);
        y += bar;
        createCategories(y, W() * 0.16);
        y += W() * 0.16 + indentBetweenDivs();
        // The scroll takes whatever height the rows above have left, down to the bottom of the
        // screen.
        scroll = createScrollView({.left = 0, .top = y, .width = W(), .height = H() - y, .hideBackground = true});
        if (scroll) window.group->insert(scroll);
        markChosen();
        fillScroll();
    });
}

// Lets go of the cards and row groups, so a count update that arrives after closing finds no card
// to change. The two flags are kept, which is how the next opening returns to the same tab and
// category.
void ShopMenuClass::dropped() {
    guard("ShopMenuClass:hide", [&] {
        divs.clear();
        listed.clear();
        tabs.clear();
        categories.clear();
    });
}

// The row's height, W() * 0.09, is also the step `build` adds to `y` after calling this; the two
// must change together. Children are placed relative to the group, so the row's position is set
// once, on the group.
void ShopMenuClass::createLoyaltyAndTalantsGroup(double y) {
    loyaltyAndTalantsGroup = stage().newGroup(window.group.get());
    loyaltyAndTalantsGroup->y = y;
    const double height = W() * 0.09;
    createRect({.group = loyaltyAndTalantsGroup, .x = W() / 2, .y = height / 2, .color = Colour{0.85, 0.87, 0.95},
                .width = W() * 0.98, .height = height * 0.9});
    const double icon = W() * 0.06;
    createImage({.group = loyaltyAndTalantsGroup, .x = W() * 0.08, .y = height / 2, .scale = icon, .scaleType = "x",
                 .file = "images/itemDiv/loyaltyPriceImage.png"});
    loyaltyTitle = createTitle({.group = loyaltyAndTalantsGroup, .x = W() * 0.13, .y = height / 2, .anchor_x = 0,
                                .color = kGrey,
                                .txt = string::numberFormat(records::at(userFields(), "counters", "loyalty", "count")),
                                .txt_size = 24 * textScale()});
    createImage({.group = loyaltyAndTalantsGroup, .x = W() * 0.58, .y = height / 2, .scale = icon, .scaleType = "x",
                 .file = "images/itemDiv/talantsPriceImage.png"});
    // Written once here, with 0 for a missing value. Unlike the loyalty beside it, this text is
    // not refreshed every frame; `allianceUpdateItemCount` changes it.
    talantsTitle = createTitle({.group = loyaltyAndTalantsGroup, .x = W() * 0.63, .y = height / 2, .anchor_x = 0,
                                .color = kGrey, .txt = string::numberFormat(records::number(records::at(alliance(), "talants"), 0)),
                                .txt_size = 24 * textScale()});
    // The loyalty follows the player record every frame while its text is shown.
    if (loyaltyRefresh_) stage().loop().removeFrameListener(*loyaltyRefresh_);
    // The listener removes itself once the group or the title handle is empty, and resets its id
    // so that the next build does not try to remove it a second time.
    loyaltyRefresh_ = everyFrame([this](int64_t) {
        guard("ShopMenuClass.loyaltyAndTalantsGroup:enterFrame", [&] {
            if (!loyaltyAndTalantsGroup || !loyaltyTitle) {
                if (loyaltyRefresh_) stage().loop().removeFrameListener(*loyaltyRefresh_);
                loyaltyRefresh_.reset();
                return;
            }
            loyaltyTitle->setText(string::numberFormat(records::at(userFields(), "counters", "loyalty", "count")));
        });
    });
}

// The row is cut into four equal cells and each group sits at the centre of its cell, so children
// at 0, 0 are centred. With W() = 1000 a cell is 250 wide and the second centre is 250 * 1 + 125 =
// 375.
void ShopMenuClass::createTabs(double y, double height) {
    const double width = W() / 4;
    int position = 0;
    for (Tab tab : shop::kTabs) {
        auto group = stage().newGroup(window.group.get());
        group->x = width * position + width / 2;
        group->y = y + height / 2;
        ++position;
        // An unavailable tab is greyed and gets no touch area. This is settled at build time,
        // while `chooseTab` tests again at the touch, because the alliance record may have changed
        // in between.
        const bool available = shop::canChooseTab(tab, alliance());
        auto off = createImage({.group = group, .scale_x = width, .scale_y = height, .file = "images/shop/tabOff.png"});
        auto on = createImage({.group = group, .scale_x = width, .scale_y = height, .file = "images/shop/tabOn.png"});
        // `markChosen` finds the picture and the title by these names, so renaming them here alone
        // would stop the marking.
        if (on) on->name = "on";
        if (!available && off) off->setFillColor(0.6, 0.6, 0.6);
        auto title = createTitle({.group = group, .color = available ? kDarkBlue : kGrey, .txt = translate(tabTitleKey(tab)),
                                  .txt_size = 24 * textScale()});
        if (title) title->name = "title";
        if (available) {
            // A nearly transparent rectangle over the whole cell takes the touches, so the player
            // need not hit the title.
            auto area = createRect({.group = group, .x = 0, .y = 0, .alpha = 0.01, .width = width, .height = height});
            // The listener may outlive the menu, so `alive` is tested before anything reached
            // through `this`.
            area->addTouchListener([this, tab, alive = watch()](const engine::TouchEvent& event) {
            if (alive.expired()) return false;
                guard("ShopMenuClass:insetTouch", [&] {
                    auto& input = stage().input();
                    // Taking the focus ties the finger to this area, so its release is still
                    // handled here after it has slid off. A finger that slides in from elsewhere
                    // takes the focus as well.
                    if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
                        input.setFocus(event.target, event.id);
                    } else if (event.phase == engine::TouchPhase::ended) {
                        input.releaseFocus(event.id);
                        chooseTab(tab);
                    }
                });
                return true;
            });
        }
        tabs[tab] = group;
    }
}

// Same cells and touch handling as the tabs, but with no availability test: every category can be
// chosen under whichever tab is open. The two pictures of a category are found by its name plus
// "Off" or "On".
void ShopMenuClass::createCategories(double y, double height) {
    const double width = W() / 4;
    int position = 0;
    for (Category category : shop::kCategories) {
        auto group = stage().newGroup(window.group.get());
        group->x = width * position + width / 2;
        group->y = y + height / 2;
        ++position;
        const std::string name(shop::categoryName(category));
        createImage({.group = group, .scale = height * 0.9, .file = "images/shop/" + name + "Off.png"});
        auto on = createImage({.group = group, .scale = height * 0.9, .file = "images/shop/" + name + "On.png"});
        if (on) on->name = "on";
        auto area = createRect({.group = group, .x = 0, .y = 0, .alpha = 0.01, .width = width, .height = height});
        area->addTouchListener([this, category, alive = watch()](const engine::TouchEvent& event) {
            if (alive.expired()) return false;
            guard("ShopMenuClass:categoryTouch", [&] {
                auto& input = stage().input();
                if (event.phase == engine::TouchPhase::began || event.phase == engine::TouchPhase::moved) {
                    input.setFocus(event.target, event.id);
                } else if (event.phase == engine::TouchPhase::ended) {
                    input.releaseFocus(event.id);
                    chooseCategory(category);
                }
            });
            return true;
        });
        categories[category] = group;
    }
}

// The "on" picture is shown or hidden, and a title turns white when chosen, else dark blue or grey
// by availability. Categories pass no availability, which counts as available. The kind is checked
// before the static cast, since a name alone does not prove that the child is a text.
void ShopMenuClass::markChosen() {
    const auto mark = [](const engine::Handle<engine::Group>& group, bool chosen, std::optional<bool> available) {
        if (!group) return;
        for (const auto& child : group->children()) {
            if (child->name == "on") child->isVisible = chosen;
            if (child->name == "title" && child->kind() == engine::NodeKind::Text) {
                const Colour colour = chosen ? Colour{1, 1, 1} : (available.value_or(true) ? kDarkBlue : kGrey);
                std::static_pointer_cast<engine::Text>(child)->setFillColor(colour.r, colour.g, colour.b);
            }
        }
    };
    for (auto& [tab, group] : tabs) mark(group, tab == insetsFlag, shop::canChooseTab(tab, alliance()));
    for (auto& [category, group] : categories) mark(group, category == insetsCategoriesFlag, std::nullopt);
}

// The flag changes when the timer fires, not at the touch, so for those 500 ms the old cards stay
// and their buttons still act for the old tab. After two quick touches both switches run and the
// later one stands.
void ShopMenuClass::chooseTab(Tab tab) {
    guard("ShopMenuClass:chooseTab", [&] {
        if (!shop::canChooseTab(tab, alliance())) return;
        if (L) L->loading(true);
        services().port<Sound>().playSound("buttonClick");
        after(500, [this, tab] {
            guard("ShopMenuClass:chooseTab", [&] {
                // The window may have been closed during the delay; the flag and the scroll are
                // then left as they are.
                if (!showFlag) return;
                insetsFlag = tab;
                markChosen();
                fillScroll();
            });
        });
    });
}

// Works like `chooseTab` without the availability test; the tab stays, so the new category is
// listed under the same one.
void ShopMenuClass::chooseCategory(Category category) {
    guard("ShopMenuClass:chooseCategory", [&] {
        if (L) L->loading(true);
        services().port<Sound>().playSound("buttonClick");
        after(500, [this, category] {
            guard("ShopMenuClass:chooseCategory", [&] {
                if (!showFlag) return;
                insetsCategoriesFlag = category;
                markChosen();
                fillScroll();
            });
        });
    });
}

// Rebuilds the list from nothing for the current tab and category: old cards go, the view returns
// to the top, new cards are stacked. The busy overlay raised by the choose methods is taken down
// at the end, even when there is no scroll.
void ShopMenuClass::fillScroll() {
    guard("ShopMenuClass:fillScroll", [&] {
        divs.clear();
        listed.clear();
        if (scroll) {
            auto inner = scroll->inner();
            if (inner) {
                // The children are copied first because `removeSelf` changes the very list the
                // loop would be walking.
                std::vector<engine::Handle<engine::DisplayObject>> old;
                for (const auto& child : inner->children()) old.emplace_back(child);
                for (auto& child : old)
                    if (child) child->removeSelf();
            }
            scroll->scrollToPosition({.x = 0, .y = 0, .time = 0});
            // Both alliance tabs share one listing; they differ later, in the price, the button
            // state and the request.
            const shop::Listing listing = insetsFlag == Tab::shop        ? shop::Listing::offered
                                          : insetsFlag == Tab::inventory ? shop::Listing::inventory
                                                                         : shop::Listing::alliance;
            listed = shop::listedItems(shop::catalogOf(insetsCategoriesFlag), listing, shop::storeOf(insetsCategoriesFlag));
            // `buildCard` moves `y` past each card it adds. Two cards of height 200 with a gap of
            // 10 land at 0 and 210, and the scroll height becomes 420, which includes a gap below
            // the last card.
            double y = 0;
            for (const std::string& id : listed) buildCard(id, y);
            scroll->setScrollHeight(y);
        }
        if (L) L->loading(false);
    });
}

void ShopMenuClass::buildCard(const std::string& id, double& y) {
    const json& item = records::at(shop::catalogOf(insetsCategoriesFlag), id);
    ItemDivClass::Options options = shop::cardOptions(insetsCategoriesFlag, id);
    const bool allianceTab = insetsFlag == Tab::alianceShop || insetsFlag == Tab::alianceCatalog;
    if (allianceTab) options.allianceCount = shop::allianceCount(alliance(), insetsCategoriesFlag, id);
    if (insetsCategoriesFlag == Category::chests) options.filling = records::at(item, "filling");
    // The remaining time is shown just for bonus types 3 and 4 that are running now, and not in
    // the alliance catalog.
    if (insetsCategoriesFlag == Category::bonusesItems && insetsFlag != Tab::alianceCatalog) {
        const double type = records::number(records::at(item, "bonusType"), 0);
        if (type == 3 || type == 4)
            if (auto left = shop::runningBonusLeft(id))
                options.auxiliaryTimerData = ItemDivClass::TimerData{translate("remaningTime:"), *left};
    }
    // The tap wrapper gets the address of the `scroll` member, not a copy of the handle, so this
    // object must outlive the card's listeners. The listeners carry just the id; `buy` and `use`
    // read tab and category when they run.
    options.buyListner = shop::listTap(&scroll, [this, id] { buy(id); });
    options.applyListner = shop::listTap(&scroll, [this, id] { use(id); });
    options.countListner = options.applyListner;
    auto card = ItemDivClass::create(std::move(options));
    // Without a card `y` stays put, so no hole is left in the list; the id is then in `listed` but
    // not in `divs`.
    if (!card) return;
    const bool usable = records::number(records::at(item, "canUseFromShop"), 0) == 1;
    switch (insetsFlag) {
        case Tab::shop:
            card->createPriceGroup(records::numberText(records::number(records::at(item, "goldPrice"))));
            if (usable) card->createCountButton();
            card->showButton("buy");
            break;
        case Tab::inventory: card->showButton(usable ? "apply" : ""); break;
        case Tab::alianceShop:
            card->createPriceGroup(records::numberText(records::number(records::at(item, "loyaltyPrice"))), "loyalty");
            card->createAllianceCountTitle();
            if (usable) card->createCountButton();
            card->showButton("buy");
            // With nothing in the alliance's stock the button is disabled. The catalog below has
            // no such test, as buying there adds to the stock.
            if (card->allianceCount <= 0) card->enableButton("buy", false);
            break;
        case Tab::alianceCatalog:
            card->createPriceGroup(records::numberText(records::number(records::at(item, "talantsPrice"))), "talants");
            card->createAllianceCountTitle();
            card->showButton("buy");
            break;
    }
    auto group = card->group();
    group->x = W() / 2;
    group->y = y;
    scroll->insert(group);
    y += card->height() + indentBetweenDivs();
    divs[id] = card;
}

// The tab decides the currency and so the request; the inventory tab sends nothing. Gold goes
// through `spendGold`, which is handed the request to send, while loyalty and talants purchases
// are sent straight away.
void ShopMenuClass::buy(const std::string& id) {
    guard("ShopMenuClass:buy", [&] {
        const std::string type(shop::categoryName(insetsCategoriesFlag));
        const json item = records::at(shop::catalogOf(insetsCategoriesFlag), id);
        // The item's own `id` is sent with the type it has in the catalog, and the catalog key
        // stands in when it is missing: an item under "7" without an `id` goes out as the text
        // "7". `p` is captured by copy below, so it does not depend on this call still running.
        json p = {{"itemId", records::at(item, "id").is_null() ? json(id) : item["id"]}, {"itemType", type}, {"count", 1}};
        switch (insetsFlag) {
            case Tab::shop:
                shop::spendGold(records::at(item, "goldPrice"), [p] { sendToServer("buyItem", p); });
                break;
            case Tab::alianceShop: sendToServer("buyItemByLoyalty", p); break;
            case Tab::alianceCatalog: sendToServer("buyItemByTalants", p); break;
            case Tab::inventory: break;
        }
    });
}

// Reached from both the apply button and the count button, so unlike `buy` it does not look at the
// tab. The id falls back to the catalog key in the same way.
void ShopMenuClass::use(const std::string& id) {
    guard("ShopMenuClass:use", [&] {
        const json& item = records::at(shop::catalogOf(insetsCategoriesFlag), id);
        sendToServer("useItem", {{"itemId", records::at(item, "id").is_null() ? json(id) : item["id"]},
                                      {"itemType", std::string(shop::categoryName(insetsCategoriesFlag))}});
    });
}

void ShopMenuClass::updateItemCount(json& p) {
    guard("ShopMenuClass:updateItemCount", [&] {
        // Cards are keyed by item id alone, so the category must match first: a count for item 5
        // of another category would otherwise land on the shown item 5.
        if (records::idText(records::at(p, "itemType")) != shop::categoryName(insetsCategoriesFlag)) return;
        auto card = divs.find(records::idText(records::at(p, "itemId")));
        if (card != divs.end()) card->second->changeCountTitle(records::number(records::at(p, "count"), 0));
    });
}

void ShopMenuClass::allianceUpdateItemCount(json& p) {
    guard("ShopMenuClass:allianceUpdateItemCount", [&] {
        // Handled before the early returns below, so a message that carries just a new talants
        // balance still updates the title.
        if (p.contains("talants") && !p["talants"].is_null() && talantsTitle)
            talantsTitle->setText(string::numberFormat(p["talants"]));
        if (!p.contains("itemType") || !p.contains("itemId") || !p.contains("count")) return;
        // Just the two alliance tabs give their cards an alliance count, so under the others there
        // is nothing to change.
        if (insetsFlag != Tab::alianceShop && insetsFlag != Tab::alianceCatalog) return;
        if (records::idText(p["itemType"]) != shop::categoryName(insetsCategoriesFlag)) return;
        auto card = divs.find(records::idText(p["itemId"]));
        if (card == divs.end()) return;
        card->second->changeAllianceCountTitle(records::number(p["count"], 0));
        // Must follow the count change, because the button is set by the card's updated
        // `allianceCount`: a stock falling from 1 to 0 disables it. Catalog cards keep their
        // button as it is.
        if (insetsFlag == Tab::alianceShop) card->second->enableButton("buy", card->second->allianceCount > 0);
    });
}

// The whole list is rebuilt, as using an item can change which cards and timers belong in it.
// `fillScroll` jumps to the top, so the position is read before it and restored without animation,
// leaving the player where they were.
void ShopMenuClass::useItemListner(json&) {
    guard("ShopMenuClass:useItemListner", [&] {
        if (!scroll) return;
        const engine::Point position = scroll->getContentPosition();
        fillScroll();
        if (scroll) scroll->scrollToPosition({.x = position.x, .y = position.y, .time = 0});
    });
}

}  // namespace client
