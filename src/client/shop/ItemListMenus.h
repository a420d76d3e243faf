#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "client/ports/ShopTopics.h"
#include "client/shop/ItemDivClass.h"
#include "client/shop/ShopRules.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/MenuBase.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// The three lists other screens open right where an item is needed: the bonus-item list
// (`bonusesItemsMenu`), the chest list (`chestsMenu`) and the resource-pack list
// (`resourcesPacksMenu`). Each card uses an owned item or, with none owned, buys one for gold and
// uses it at once, both through "useItem"; after the answer the list refills in place
// (`updateSrcollFlag`) or closes.
class ItemListMenuClass : public UniqueMenuBase, public UseItemTopic {
public:
    void fillScroll();
    void useItemListner(nlohmann::json& p) override;

    bool updateSrcollFlag = false;
    // The cards by catalog id ("div" + id), in list order.
    std::map<std::string, std::shared_ptr<ItemDivClass>> divs;
    std::vector<std::string> listed;
    engine::Handle<ScrollView> scroll;

protected:
    ItemListMenuClass(shop::Category category, WindowParts parts) : UniqueMenuBase(parts), category_(category) {}
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;
    // The opener's data, kept until the next show.
    virtual void takeData(const nlohmann::json& data) = 0;
    // Whether the list shows the catalog item (besides being offered).
    virtual bool selects(const nlohmann::json& item) const = 0;
    // The text of the title line, for a list that declares one.
    virtual std::string titleText() const { return ""; }
    // What stands between the header and the list (the resource tabs); its height.
    virtual double createAboveList(double y) { return 0; }
    virtual void afterShow() {}
    virtual void beforeHide() {}
    virtual std::optional<ItemDivClass::TimerData> countdownOf(const std::string& id, const nlohmann::json& item) const {
        return std::nullopt;
    }
    // The "useItem" body of a card: `withCount` for the apply button and, in the bonus-item list, for
    // buy-and-apply too.
    virtual nlohmann::json useRequest(const nlohmann::json& itemId, bool applyButton) const;
    virtual bool scrollsToTopOnFill() const { return false; }

private:
    void use(const nlohmann::json& itemId, bool applyButton);
    shop::Category category_;
};

class BonusesItemsMenuClass : public ItemListMenuClass {
public:
    BonusesItemsMenuClass()
        : ItemListMenuClass(shop::Category::bonusesItems, {.headerTitle = textKey("bonuses"),
                                                           .background = WindowBackground::lightBlue,
                                                           .titleLine = true}) {}
    std::vector<double> bonusesItemsTypesArray{1};
    nlohmann::json additionalData = nlohmann::json::object();

protected:
    void takeData(const nlohmann::json& data) override;
    bool selects(const nlohmann::json& item) const override;
    std::string titleText() const override { return translate("bonuses"); }
    void afterShow() override;
    std::optional<ItemDivClass::TimerData> countdownOf(const std::string& id, const nlohmann::json& item) const override;
    nlohmann::json useRequest(const nlohmann::json& itemId, bool applyButton) const override;
};

class ChestsMenuClass : public ItemListMenuClass {
public:
    ChestsMenuClass()
        : ItemListMenuClass(shop::Category::chests,
                            {.headerTitle = textKey("chests"), .background = WindowBackground::lightBlue}) {}
    double chestType = 1;

protected:
    void takeData(const nlohmann::json& data) override;
    bool selects(const nlohmann::json& item) const override;
};

class ResourcesPacksMenuClass : public ItemListMenuClass {
public:
    ResourcesPacksMenuClass()
        : ItemListMenuClass(shop::Category::resourcesPacks,
                            {.headerTitle = textKey("resources"), .background = WindowBackground::lightBlue}) {}
    std::string insetsResourcesFlag = "1";
    // The tab of each resource but gold, by id.
    struct Inset {
        engine::Handle<engine::Group> group;
        engine::Handle<engine::DisplayObject> on;
        engine::Handle<engine::Text> value;
    };
    std::map<std::string, Inset> insets;
    void selectResource(const std::string& resourceId);
    void updateResourcesValue();

protected:
    void takeData(const nlohmann::json& data) override;
    bool selects(const nlohmann::json& item) const override;
    double createAboveList(double y) override;
    void afterShow() override;
    void beforeHide() override;
    bool scrollsToTopOnFill() const override { return true; }

private:
    std::optional<engine::ListenerId> refresh_;
};

}  // namespace client
