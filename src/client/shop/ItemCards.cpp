/*
 * Gathers what item screens need from the shared game data DATA and the player record USER, and
 * gates purchases and taps. cardOptions() joins a catalog entry with the owned count into the
 * options of an ItemDivClass card. spendGold() and listTap() take a callback and run it only once
 * their own check has let it through.
 */
#include "client/shop/ItemCards.h"

#include "client/Globals.h"
#include "client/Services.h"
#include "client/link/NetworkClass.h"
#include "client/player/GameIds.h"
#include "client/player/UserClass.h"
#include "client/ports/Popups.h"
#include "client/ports/ProcessPanel.h"
#include "client/shell/GamePieces.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/Tap.h"
#include "engine/records/Records.h"

namespace client::shop {

namespace records = engine::records;
using nlohmann::json;

const json& catalogOf(Category category) { return records::at(DATA, std::string(categoryName(category))); }

// Without a present player this gives the null record, so cardOptions() can count on it without a
// check of its own.
const json& storeOf(Category category) {
    if (!USER || !USER->isPresent()) return records::nullJson();
    return records::at(USER->fields, std::string(categoryName(category)));
}

ItemDivClass::Options cardOptions(Category category, const std::string& id) {
    const json& item = records::at(catalogOf(category), id);
    ItemDivClass::Options options;
    if (auto picture = itemPicture(category, records::at(item, "imageId"))) options.itemImagePath = *picture;
    if (std::string name = gameName(item); !name.empty()) options.itemName = name;
    if (std::string desc = gameDescription(item); !desc.empty()) options.itemDesc = desc;
    options.count = ownedCount(storeOf(category), id);
    return options;
}

// When gold is short, `spend` is dropped and never runs; otherwise it is handed to the gold popup.
void spendGold(const json& goldPrice, std::function<void()> spend) {
    const json& resources = USER && USER->isPresent() ? records::at(USER->fields, "resources") : records::nullJson();
    if (goldIsShort(resources, goldPrice)) {
        services().port<Popups>().openPopup(translate("noGold"), "opm", {{"question", translate("noGoldQuestion")}}, nullptr);
        return;
    }
    createAskBuyByGoldPopup({.goldPrice = records::number(goldPrice, 0), .func = std::move(spend)});
}

// The drag check comes first, so a touch the list takes over never reaches `action`. `scroll` is
// read at touch time and must outlive the listener.
TouchCallback listTap(engine::Handle<ScrollView>* scroll, std::function<void()> action) {
    return [scroll, action = std::move(action)](const engine::TouchEvent& event) {
        if (scroll && *scroll && (*scroll)->handOverWhenDragged(event)) return;
        if (kit::tapped(event)) action();
    };
}

// A row whose maxValue is zero or less counts as not running.
std::optional<double> runningBonusLeft(const std::string& id) {
    auto row = services().port<ProcessPanel>().progressRow(ids::process::bonusItem, id);
    if (!row || row->maxValue <= 0) return std::nullopt;
    return row->timeLeft();
}

}  // namespace client::shop
