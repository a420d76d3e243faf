/*
 * Shows the speed-ups that fit one running process and asks the server to apply the chosen one.
 * build() copies the process's type, id and times out of the opening data, and fillMainWindow()
 * turns them into a progress bar, an optional free card and a scrolling run of item cards. Taps on
 * those cards end in accelerate(), which has the process panel hold the process before it sends.
 * The remaining public methods refresh cards from outside while the list is up, and do nothing
 * when the card they need is absent. dropped() clears the process and its cards again.
 */
#include "client/shop/AcceleratorsListMenuClass.h"

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/player/UserClass.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/ItemCards.h"
#include "client/shop/ShopRules.h"
#include "client/shop/ShopLayout.h"
#include "client/link/NetworkClass.h"
#include "client/ports/ProcessPanel.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"

namespace client {

namespace {

using namespace shop::layout;  // W(), H(), textScale(), headerHeight(), indentBetweenDivs(), userFields()

namespace records = engine::records;
using nlohmann::json;
using shop::Category;


}  // namespace

// Adds the player's own bonus to the server's constant: a constant of 300 and a bonus of 60 give
// 360. Either part counts as 0 while it is missing, so this can be called before CONSTANT exists.
double AcceleratorsListMenuClass::freeWindow() const {
    return (CONSTANT ? CONSTANT->serverNumber("freeAcceleratorTime") : 0) +
           records::number(records::at(userFields(), "bonuses", "freeAccelerator", "value"), 0);
}

AcceleratorsListMenuClass::AcceleratorsListMenuClass()
    : UniqueMenuBase({.headerTitle = textKey("accelerate"), .background = WindowBackground::lightBlue, .titleLine = true}) {}

void AcceleratorsListMenuClass::build(Window& window, const json& data) {
    guard("AcceleratorsListMenuClass:show", [&] {
        typeOfProgress = records::idText(records::at(data, "typeOfProgress"));
        id = records::idText(records::at(data, "id"));
        // Times that are missing become 0, which the bar code in fillMainWindow() has to allow
        // for.
        currentValue = records::number(records::at(data, "currentValue"), 0);
        maxValue = records::number(records::at(data, "maxValue"), 0);
        fillMainWindow();
    });
}

// Emptying typeOfProgress also switches the object off: accelerate() returns at once and
// showsProcess() answers false until build() fills it again. The bar is removed explicitly before
// its pointer is let go, because the process panel was handed the same shared object.
void AcceleratorsListMenuClass::dropped() {
    guard("AcceleratorsListMenuClass:hide", [&] {
        typeOfProgress.clear();
        id.clear();
        accelerators.clear();
        listed.clear();
        accelerator0Group.reset();
        if (progress) progress->remove();
        progress.reset();
    });
}

void AcceleratorsListMenuClass::fillMainWindow() {
    guard("AcceleratorsListMenuClass:fillMainWindow", [&] {
        // Decides which catalog items pass the type filter further down, so it must be set before
        // the list is made.
        acceleratorsType = shop::acceleratorsType(typeOfProgress);
        const auto title = shop::speedUpTitleKey(typeOfProgress);
        if (window.title) window.title->setText(title ? translate(*title) : std::string(" "));
        double y = window.top + W() * 0.02;
        // The list's own bar of the process, advanced and re-timed by the process panel.
        progress = ProgressBarClass::create(ProgressBarOptions{.id = id,
                                                            .maxValue = maxValue > 0 ? maxValue : 1,
                                                            .currentValue = currentValue,
                                                            .needTimer = true,
                                                            .newProgress = NewProgress::yes,
                                                            .progressBarType = typeOfProgress,
                                                            .backScale = 0.589,
                                                            .frontScale = 0.356,
                                                            .back = "images/progressBar/back1.png",
                                                            .front = "images/progressBar/front1.png",
                                                            .progress = "images/progressBar/progress1.png",
                                                            .mask = "images/progressBar/mask1.png"});
        // The bar is optional: without it the list is still laid out at the same heights, since y
        // moves on regardless.
        if (progress && progress->interface.group) {
            window.group->insert(progress->interface.group);
            progress->interface.group->x = W() / 2;
            progress->interface.group->y = y + W() * 0.05;
            // The bar takes a fraction: 30 of 120 gives 0.25. A total of 0 gives 0 instead of a
            // division by zero.
            progress->setValue(maxValue != 0 ? currentValue / maxValue : 0);
            // From here the panel knows this bar under the process's type and id; the key it
            // returns is kept on the bar.
            progress->key = services().port<ProcessPanel>().addToMinorProgresses(typeOfProgress, id, progress);
        }
        y += W() * 0.12;
        // The scroll view takes all the height left under the bar.
        scroll = createScrollView({.left = 0, .top = y, .width = W(), .height = H() - y, .hideBackground = true});
        if (!scroll) return;
        window.group->insert(scroll);
        double listY = indentBetweenDivs();
        // listY is the top of the next card. With an indent of 10 and a card 100 high, the first
        // card goes to 10 and the second to 120, so the order of the place() calls is the order on
        // screen.
        const auto place = [&](const std::shared_ptr<ItemDivClass>& card) {
            auto group = card->group();
            group->x = W() / 2;
            group->y = listY;
            scroll->insert(group);
            listY += card->height() + indentBetweenDivs();
        };
        if (shop::hasFreeSpeedUp(typeOfProgress)) {
            ItemDivClass::Options free;
            free.itemImagePath = "images/items/accelerators/0.png";
            free.itemName = free.itemDesc = translate("accelerateFree");
            free.auxiliaryTimerData =
                ItemDivClass::TimerData{translate("remaningTimeFreeAccelerator:"), shop::freeSpeedUpIn(currentValue, maxValue, freeWindow())};
            free.applyListner = shop::listTap(&scroll, [this] { accelerate("0"); });
            accelerator0Group = ItemDivClass::create(std::move(free));
            if (accelerator0Group) {
                if (accelerator0Group->countTitle) accelerator0Group->countTitle->isVisible = false;
                accelerator0Group->createFreeButton();
                accelerator0Group->showButton("free");
                // Whether the free speed-up is due is judged by the panel's row, not by the times
                // the list was opened with. With a window of 300, a row at 700 of 1000 enables the
                // button and one at 699 does not. Without a row it stays disabled until
                // enableFreeAccelerator() is called.
                const auto row = services().port<ProcessPanel>().progressRow(typeOfProgress, id);
                const bool due = row && row->currentValue + freeWindow() >= row->maxValue;
                accelerator0Group->enableButton("free", due);
                place(accelerator0Group);
            }
        }
        const Category category = Category::accelerators;
        // Keeps the ids of offered items whose type equals acceleratorsType; an item without a
        // type counts as type 0.
        listed = shop::listedItems(shop::catalogOf(category), shop::Listing::offered, shop::storeOf(category),
                                   [this](const json& item) {
                                       return records::number(records::at(item, "type"), 0) == acceleratorsType;
                                   });
        for (const std::string& itemId : listed) {
            const json& item = records::at(shop::catalogOf(category), itemId);
            // The request carries the item's own id in the catalog's form, or the catalog key as
            // text when the item has none. The tap handlers capture it by value, so they do not
            // depend on this loop's variables.
            const json catalogId = records::at(item, "id").is_null() ? json(itemId) : item["id"];
            ItemDivClass::Options options = shop::cardOptions(category, itemId);
            options.applyListner = shop::listTap(&scroll, [this, catalogId] { accelerate(catalogId); });
            // The price is fixed when the card is built. The speed-up itself is handed to
            // spendGold() as the step that follows the payment.
            options.buyAndApplyListner = shop::listTap(&scroll, [this, catalogId, price = records::at(item, "goldPrice")] {
                shop::spendGold(price, [this, catalogId] { accelerate(catalogId); });
            });
            auto card = ItemDivClass::create(std::move(options));
            if (!card) continue;
            // An item not in stock shows its price and the button that buys and applies in one go.
            if (card->count <= 0) {
                card->createPriceGroup(records::numberText(records::number(records::at(item, "goldPrice"))));
                card->showButton("buyAndApply");
            }
            if (auto group = card->group()) group->name = "accelerator" + itemId + "Group";
            place(card);
            // Lets updateAcceleratorCard() find the card by its catalog key later.
            accelerators[itemId] = card;
        }
        // Set last, when listY has passed every placed card and the indent below it.
        scroll->setScrollHeight(listY);
    });
}

void AcceleratorsListMenuClass::accelerate(const json& acceleratorId) {
    guard("AcceleratorsListMenuClass:accelerate", [&] {
        if (typeOfProgress.empty()) return;
        // The panel marks the process: no second request goes while this one is in flight.
        if (!services().port<ProcessPanel>().holdForSpeedUp(typeOfProgress, id, kAnswerWaitMs)) return;
        sendToServer("accelerate", shop::accelerateRequest(acceleratorId, typeOfProgress, id, userFields()));
    });
}

// The type and id are held as text but compared as numbers, so "3" matches 3. Text that gives no
// number is compared as -1.
bool AcceleratorsListMenuClass::showsProcess(double type, double processId) {
    return showFlag && !typeOfProgress.empty() && records::number(json(typeOfProgress), -1) == type &&
           records::number(json(id), -1) == processId;
}

void AcceleratorsListMenuClass::freeAcceleratorRetimed(double seconds) {
    guard("AcceleratorsListMenuClass:freeAcceleratorRetimed", [&] {
        if (accelerator0Group && accelerator0Group->auxiliaryTimerTitle) accelerator0Group->auxiliaryTime = seconds;
    });
}

void AcceleratorsListMenuClass::enableFreeAccelerator() {
    guard("AcceleratorsListMenuClass:enableFreeAccelerator", [&] {
        if (accelerator0Group) accelerator0Group->enableButton("free", true);
    });
}

// An id without a card is ignored. The price and the buying button appear only when a price is
// given and the count is used up: count 0 with price 50 shows both, while count 0 without a price
// changes just the number.
void AcceleratorsListMenuClass::updateAcceleratorCard(const std::string& acceleratorId, double count,
                                                      std::optional<double> goldPrice) {
    guard("AcceleratorsListMenuClass:updateAcceleratorCard", [&] {
        auto card = accelerators.find(acceleratorId);
        if (card == accelerators.end()) return;
        card->second->changeCountTitle(count);
        if (goldPrice && count <= 0) {
            card->second->createPriceGroup(records::numberText(*goldPrice));
            card->second->showButton("buyAndApply");
        }
    });
}

}  // namespace client
