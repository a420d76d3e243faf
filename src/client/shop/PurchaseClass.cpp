/*
 * Shows the gold store and carries purchases from the platform's store to the server. setUp()
 * registers a callback for the store's transactions, which go by market to
 * storeGoogleTransaction() or storeAppleTransaction(). forward() sends a record and keeps the
 * transaction in awaiting_ under the message's serial; purchaseAcknowledged() with that serial
 * then finishes it with the store. Until then the store still holds the purchase, so a lost
 * message doesn't lose it. This path doesn't need the window, which show() builds and close()
 * takes down.
 */
#include "client/shop/PurchaseClass.h"

#include <algorithm>
#include <stdexcept>

#include "client/Globals.h"
#include "client/Platform.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/shell/ConstantClass.h"
#include "client/shell/Guard.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/KitLooks.h"
#include "client/uikit/Tap.h"
#include "client/shop/ShopLayout.h"
#include "engine/display/Stage.h"
#include "engine/records/Records.h"
#include "engine/services/Files.h"
#include "engine/services/Log.h"
#include "engine/services/Store.h"

namespace client {

using nlohmann::json;
namespace records = engine::records;

namespace {

using namespace shop::layout;  // W(), H(), textScale(), headerHeight(), indentBetweenDivs(), userFields()
void hideOverlay() {
    if (L) L->loading(false);
}
}  // namespace

// Gives null when PM is empty or holds another type, so callers have to test the result.
std::shared_ptr<PurchaseClass> goldStoreObject() { return std::dynamic_pointer_cast<PurchaseClass>(PM); }

// setUp() is a separate step because it calls weak_from_this(), which yields an empty pointer
// until a shared_ptr owns the object.
std::shared_ptr<PurchaseClass> PurchaseClass::create() {
    return guard("PurchaseClass:new", [] {
        auto made = std::make_shared<PurchaseClass>();
        made->setUp();
        return made;
    });
}

void PurchaseClass::setUp() {
    openFlag = false;
    contentHeight = 0;
    googleFlag = false;
    bottomIndent = std::round(W() * 0.029);
    engine::Store* service = platform().store;
    // With no service, `store` stays null and buyPack() answers with the error popup.
    if (service == nullptr) return;
    const std::string name = service->name();
    // The debug switch keeps the phone store of consumable packs out of test builds.
    if (name == "google" && config_data._DEBUG) return;
    // Every store not named "apple" takes the Google path, whatever its name.
    googleFlag = name != "apple";
    // The service keeps this callback, so it holds only a weak pointer: a strong one would keep
    // the object alive for as long as the service holds the callback.
    std::weak_ptr<PurchaseClass> self = weak_from_this();
    const bool google = googleFlag;
    service->init([self, google](const engine::Store::Transaction& transaction) {
        auto store = self.lock();
        if (!store || store->isRemoved()) return;  // stays unfinished: the next login's store gets it again
        if (google)
            store->storeGoogleTransaction(transaction);
        else
            store->storeAppleTransaction(transaction);
    });
    // Two pointers with different conditions: reports_ is set for any service that gets this far,
    // `store` only when purchases are allowed. Where buying is switched off, reported transactions
    // can still be finished.
    reports_ = service;
    if (service->canPurchase()) store = service;
    if (googleFlag)
        guard("PurchaseClass:consumePurchase", [&] { service->consumePurchase(purchase::packNamesByKey(records::at(DATA, "purchase"))); });
}

void PurchaseClass::show(const json&) {
    guard("PurchaseClass:show", [&] {
        // A second show() replaces the open window and doesn't stack another on it.
        if (interface && interface->group) close();
        openFlag = true;
        auto root = stage().newGroup();
        root->name = "goldStore";
        // Behind the gold button and every popup of the layer.
        if (globalGroup[3]) globalGroup[3]->insertAt(0, root.lock());
        // Set before the window is built, so if a later step fails the next show() still finds the
        // root and closes it.
        interface = Interface{root};
        mainWindow = createWindowInterface({.headerTitle = std::string(textKey("receiveGold")),
                                            .closeFunction = bound([this] { close(); }),
                                            .removeFunction = bound([this] { close(); })});
        if (mainWindow) root->insert(mainWindow.lock());
        // Without a window frame the content goes straight into the root group.
        engine::Handle<engine::Group> window = mainWindow ? engine::Handle<engine::Group>(mainWindow.lock()) : root;
        bg = createBackground({.group = window});
        mainGroup = stage().newGroup(window.get());
        scroll = createScrollView({.left = 0, .top = headerHeight(), .width = W(), .height = H() - headerHeight(),
                                   .hideBackground = true, .horizontalScrollDisabled = true,
                                   .verticalScrollDisabled = false, .hideScrollBar = false});
        if (scroll) mainGroup->insert(scroll.lock());
        createPurchasePacks();
    });
}

// Takes down the display only. awaiting_ is left alone, so a purchase under way is still finished
// when its answer comes after the window has closed.
void PurchaseClass::close() {
    guard("PurchaseClass:close", [&] {
        openFlag = false;
        packs.clear();
        noPacksTitle = {};
        if (mainWindow) mainWindow->removeSelf();
        clear();
        mainWindow = {};
        bg = {};
        mainGroup = {};
        scroll = {};
    });
}

// Stacks the cards without gaps, since each card ends with its own bottom indent. Cards 300 and
// 340 high get the tops 0 and 300, and the scroll height becomes 640.
void PurchaseClass::createPurchasePacks() {
    guard("PurchaseClass:createPurchasePacks", [&] {
        openFlag = true;
        contentHeight = 0;
        if (!scroll) throw std::runtime_error("the store window has no list");
        const auto ordered = purchase::packsInOrder(records::at(DATA, "purchase"));
        for (const json* pack : ordered) {
            auto card = createPackStencil(*pack);
            if (!card) continue;
            card->y = contentHeight;
            scroll->insert(card);
            contentHeight += card->height();
            // The key equals the name createPackStencil() gives the card. Two packs with the same
            // id would both be shown, but only the later one would be found here.
            packs["pack" + records::idText(records::at(*pack, "id"))] = card;
        }
        // Tests the pack data, not the cards made, so packs whose cards failed don't bring up this
        // title.
        if (ordered.empty()) {
            noPacksTitle = createTitle({.x = W() / 2, .y = W() * 0.05, .anchor_y = 0, .color = Colour{1, 1, 1},
                                        .txt = translate("noPacksTitle"), .txt_size = looks::popupTitle(), .align = "center"});
            if (noPacksTitle) scroll->insert(noPacksTitle);
        }
        scroll->setScrollHeight(contentHeight);
    });
}

// A picture and a text side by side, centred across the screen, top at `y`.
engine::Handle<engine::Group> PurchaseClass::centredLine(const engine::Handle<engine::Group>& card, double y,
                                                         const std::string& picture, const std::string& text,
                                                         bool lightBlue) {
    auto line = stage().newGroup(card.get());
    line->y = y;
    const double side = W() * 0.06, gap = W() * 0.015;
    const Rgb blue = CONSTANT ? CONSTANT->lightBlueTextColor : Rgb{0.76, 0.772, 0.952};  // r, g, b
    // The label is made at x = 0 first because its width is needed to centre the pair. With W() =
    // 1000 the picture is 60 wide and the gap 15; a text of 325 gives left = 300, the text starts
    // at 375 and ends at 700, leaving 300 on both sides.
    auto label = createTitle({.group = line, .x = 0, .y = side / 2, .anchor_x = 0,
                              .color = lightBlue ? Colour{blue[0], blue[1], blue[2]} : Colour{1, 1, 1}, .txt = text,
                              .txt_size = looks::listText()});
    const double textWidth = label ? label->width() : 0;
    const double left = (W() - side - gap - textWidth) / 2;
    // Without a picture its place stays empty, and the text stands where it would stand beside
    // one.
    if (!picture.empty())
        createImage({.group = line, .x = left, .y = side / 2, .anchor_x = 0, .scale = side, .file = picture});
    if (label) label->x = left + side + gap;
    return line;
}

// Lays the card out from top to bottom, with y as the next free position. The background comes
// last because its height is the final y.
engine::Handle<engine::Group> PurchaseClass::createPackStencil(const json& pack) {
    return guard("PurchaseClass:createPackStencil", [&]() -> engine::Handle<engine::Group> {
        auto card = stage().newGroup();
        const std::string packName = records::idText(records::at(pack, "packName"));
        card->name = "pack" + records::idText(records::at(pack, "id"));
        double y = W() * 0.01;
        auto title = createTitle({.group = card, .x = W() / 2, .y = y, .anchor_y = 0, .color = Colour{1, 1, 1},
                                  .txt = packName.empty() ? std::string() : translate(packName),
                                  .txt_size = looks::popupTitle(), .align = "center"});
        // The title row counts as at least W() * 0.05 high, so an empty title keeps its room. With
        // W() = 1000 and a title 40 high, y goes from 10 to 70; the gold line stands at 70, two
        // bonus lines at 145 and 220, and the button at 324.
        y += std::max(title ? title->height() : 0.0, W() * 0.05) + W() * 0.01;
        const double lineHeight = W() * 0.075;
        centredLine(card, y, "images/buildingMenu/infoLineImages/gold.png",
                    records::numberText(records::number(records::at(pack, "gold"))), false);
        y += lineHeight;
        for (const purchase::BonusLine& bonus : purchase::bonusLines(records::at(pack, "packBonuses"))) {
            const json& item = records::at(DATA, bonus.category, bonus.itemId);
            const std::string picture = purchase::itemPicture(bonus.category, records::at(item, "imageId"));
            // A missing picture is reported, but the line is still added with its text, so the
            // player sees the whole content of the pack.
            if (picture.empty())
                reportError("PurchaseClass:createPackStencil",
                                     "a bonus item of category \"" + bonus.category + "\" has no picture it may use");
            centredLine(card, y, picture, gameName(item) + " x" + records::numberText(bonus.count), true);
            y += lineHeight;
        }
        y += bottomIndent;
        const double buttonWidth = CONSTANT ? CONSTANT->longButtonScale : W() * 0.596;
        auto button = createButton(looks::buyButton({.group = card, .x = W() / 2, .y = y, .anchor_y = 0,
                                                     .scale = buttonWidth, .scaleType = "x",
                                                     .sheet = CONSTANT ? CONSTANT->buttonsImageSheet1 : nullptr,
                                                     .title = translate("buy"), .labelAlignText = "left",
                                                     .labelWidth = pictureShare(0.8, looks::buyButton.defaultFrame),
                                                     .fontSize = labelSize(looks::popupText),
                                                     .onEvent = bound([this, packName](const engine::TouchEvent& event) {
                                                         // The scroll view gets the event first, so a drag
                                                         // that begins on the button scrolls the list and
                                                         // buys nothing.
                                                         if (scroll && scroll->handOverWhenDragged(event)) return;
                                                         if (!kit::tapped(event)) return;
                                                         buyPack(packName);
                                                     })}));
        // A card that can't be bought from is given up here; createPurchasePacks() skips an empty
        // card.
        if (!button) throw std::runtime_error("the buy button could not be made");
        button->name = "buyButton";
        // The price sits at the right end of the button's picture, level with its label.
        const auto picture = button->_view ? button->_view->contentBounds() : button->contentBounds();
        // contentBounds() is in stage coordinates, while y belongs to the card. They agree only
        // because the card is still at the origin, so this has to be measured before the card is
        // placed in the list.
        const double buttonHeight = picture.yMax - y;
        const double labelY = button->_label ? (button->_label->contentBounds().yMin + button->_label->contentBounds().yMax) / 2
                                             : (picture.yMin + picture.yMax) / 2;
        // Anchored at its right end, so longer prices grow to the left. With W() = 1000 and a
        // button 600 wide, the price ends at 740, 60 inside the button's right edge.
        createTitle({.group = card, .x = W() / 2 + buttonWidth * 0.4, .y = labelY, .anchor_x = 1,
                     .color = Colour{1, 1, 1}, .txt = "$" + records::numberText(records::number(records::at(pack, "money"))),
                     .txt_size = looks::popupText()});
        y += buttonHeight + bottomIndent;
        auto panel = createImage({.group = card, .x = W() / 2, .y = 0, .anchor_y = 0, .scale_x = W() * 0.96,
                                  .scale_y = y, .file = "images/backgrounds/darkBlue/centerImage.png"});
        // Index 0 puts the panel behind everything already on the card.
        if (panel) card->insertAt(0, panel.lock());
        return card;
    });
}

void PurchaseClass::buyPack(const std::string& packName) {
    guard("PurchaseClass:buyPack", [&] {
        // After a purchase has been started the overlay stays up; the transaction handlers take it
        // down once the store reports. Without a store it is hidden right after the popup.
        if (L) L->loading(true);
        if (store) {
            store->purchase(packName);
            return;
        }
        services().port<Popups>().showPopup({{"mainTitle", translate("error")}, {"question", translate("storeError")}}, {});
        hideOverlay();
    });
}

// A purchase is logged and forwarded, a consumption is only forwarded, and any other state is
// finished at once because the server has nothing to confirm.
void PurchaseClass::storeGoogleTransaction(const json& transaction) {
    guard("PurchaseClass.storeGoogleTransaction", [&] {
        const std::string state = records::idText(records::at(transaction, "state"));
        if (state == "purchased") {
            const std::string identifier = purchase::fieldText(transaction, "identifier");
            // Thrown before the identifier is stored, so a later report of the same purchase isn't
            // mistaken for a repeat.
            if (!USER || !USER->isPresent()) throw std::runtime_error("no player record; the purchase stays with the store");
            // A reference into the player's fields, created as null if missing, hence the
            // is_string() test; the assignment below writes through it. Only the latest identifier
            // is kept for the comparison.
            json& last = USER->fields["transactionIdentifier"];
            if (last.is_string() && last.get<std::string>() == identifier) return;  // a repeated report
            last = identifier;
            const json record = purchase::purchaseRecord(transaction);
            // Logged before sending, so the purchase is on record even when the message can't go
            // out.
            appendTransactionLog(record);
            forward(record, purchase::Market::google, transaction);
        } else if (state == "consumed") {
            forward(purchase::consumptionRecord(transaction), purchase::Market::google, transaction);
        } else {
            finish(transaction);
        }
        hideOverlay();
    });
}

// Unlike the Google path, this one neither compares identifiers nor writes the log.
void PurchaseClass::storeAppleTransaction(const json& transaction) {
    guard("PurchaseClass.storeAppleTransaction", [&] {
        if (records::at(transaction, "state") == "purchased")
            forward(purchase::purchaseRecord(transaction), purchase::Market::apple, transaction);
        else
            finish(transaction);
        hideOverlay();
    });
}

void PurchaseClass::forward(const json& record, purchase::Market market, const json& transaction) {
    json envelope = {{"route", "makePurchase"},
                     {"p", {{"transaction", record}, {"market", std::string(purchase::marketCode(market))}}}};
    const uint64_t serial = networkManager ? networkManager->send(envelope) : 0;
    // Serial 0 means nothing was sent. No answer can come for it, so the transaction is not kept
    // and stays unfinished.
    if (serial == 0) {
        engine::Log::warning("a store purchase could not be forwarded; the store reports it again at the next start");
        return;
    }
    // Keeps the store's own transaction, not the record sent, because finishTransaction() takes
    // the former.
    awaiting_[serial] = transaction;
}

// An unknown serial is ignored, so a second answer to the same message does nothing.
void PurchaseClass::purchaseAcknowledged(uint64_t serial) {
    guard("PurchaseClass:purchaseAcknowledged", [&] {
        auto found = awaiting_.find(serial);
        if (found == awaiting_.end()) return;
        // Moved out first, since erase() destroys the stored element.
        const json transaction = std::move(found->second);
        awaiting_.erase(found);
        finish(transaction);
    });
}

// Goes through reports_, not `store`, so it also works while purchases are not allowed.
void PurchaseClass::finish(const json& transaction) {
    if (reports_ != nullptr) reports_->finishTransaction(transaction);
}

// One line per forwarded purchase, the file replaced whole (owner-only) so a crash never leaves half a line.
void PurchaseClass::appendTransactionLog(const json& record) {
    guard("PurchaseClass:transactionLog", [&] {
        engine::Files& documents = files();
        std::string text = documents.readFile(kTransactionLog).value_or(std::string());
        // Ends an unfinished last line, so the new record doesn't run on from it. A missing file
        // counts as empty.
        if (!text.empty() && text.back() != '\n') text.push_back('\n');
        // Indent -1 keeps the record on one line, and the replace handler swaps invalid UTF-8 for
        // a substitute character where the default would throw.
        text += record.dump(-1, ' ', false, json::error_handler_t::replace);
        text.push_back('\n');
        documents.writeFileAtomic(kTransactionLog, text);
    });
}

// A second call does nothing. Transactions still awaiting an answer are dropped without being
// finished, so the store keeps them, and an answer arriving later finds no entry.
void PurchaseClass::remove() {
    guard("PurchaseClass:remove", [&] {
        if (isRemoved()) return;
        close();
        awaiting_.clear();
        GameDesignClass::remove();
    });
}

}  // namespace client
