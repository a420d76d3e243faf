#pragma once
#include <map>
#include <optional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "client/ports/ShopTopics.h"
#include "client/shop/ItemDivClass.h"
#include "client/shop/ShopRules.h"
#include "client/uikit/MenuBase.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"

namespace client {

// The item shop (`shopMenu`): the catalog items of one category under one of four tabs (buy for gold,
// use what is held, buy from the alliance's stock for loyalty, buy into it for talants). The tab and
// the category stay as last chosen; another screen may preset them in the data it opens the shop with
// ({insetsFlag, insetsCategoriesFlag}).
class ShopMenuClass : public MenuBase, public ItemCountTopic, public AllianceItemCountTopic, public UseItemTopic {
public:
    ShopMenuClass();
    void fillScroll();
    // The tab or category touched: the busy overlay, then the switch 500 ms later.
    void chooseTab(shop::Tab tab);
    void chooseCategory(shop::Category category);

    void updateItemCount(nlohmann::json& p) override;
    void allianceUpdateItemCount(nlohmann::json& p) override;
    void useItemListner(nlohmann::json& p) override;

    shop::Tab insetsFlag = shop::Tab::shop;
    shop::Category insetsCategoriesFlag = shop::Category::bonusesItems;
    // The cards by catalog id ("div" + id), in list order of the last fill.
    std::map<std::string, std::shared_ptr<ItemDivClass>> divs;
    std::vector<std::string> listed;
    engine::Handle<ScrollView> scroll;
    std::map<shop::Tab, engine::Handle<engine::Group>> tabs;
    std::map<shop::Category, engine::Handle<engine::Group>> categories;
    engine::Handle<engine::Group> loyaltyAndTalantsGroup;
    engine::Handle<engine::Text> loyaltyTitle, talantsTitle;

protected:
    void build(Window& window, const nlohmann::json& data) override;
    void dropped() override;

private:
    void createLoyaltyAndTalantsGroup(double y);
    void createTabs(double y, double height);
    void createCategories(double y, double height);
    void markChosen();
    void buildCard(const std::string& id, double& y);
    void buy(const std::string& id);
    void use(const std::string& id);
    std::optional<engine::ListenerId> loyaltyRefresh_;
};

}  // namespace client
