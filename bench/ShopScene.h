#pragma once
// The shop and the speed-up list over a logged-in player holding one of every item, with a
// construction running, and the category with the most items the shop tab offers.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "ShippedGameData.h"
#include "client/Globals.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/ShopMenuClass.h"

namespace bench {

using nlohmann::json;

inline constexpr const char* kShopCategories[] = {"bonusesItems", "resourcesPacks", "accelerators", "chests"};

// A player holding one of every item, with a construction running.
inline std::string shopLoginAnswer(const json& gameData) {
    json data = {{"resources", {{"6", {{"value", 5000}}}}},
                 {"farm", {{"buildings", {{"4", {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"},
                                                  {"inBuildFlag", 1}, {"endBuiltClient", 3000}}}}}}},
                 {"queuesRange", {{"buildingsQueue", 1}}}};
    for (const char* category : kShopCategories) {
        data[category] = json::object();
        for (const auto& [id, item] : gameData[category].items()) data[category][id] = {{"count", 1}};
    }
    return authorization(data, gameData);
}

struct ShopScene : LoggedInClient {
    static constexpr int kScreenW = 640, kScreenH = 1136;

    std::shared_ptr<client::ShopMenuClass> shop = std::make_shared<client::ShopMenuClass>();
    std::shared_ptr<client::AcceleratorsListMenuClass> list = std::make_shared<client::AcceleratorsListMenuClass>();

    ShopScene() : LoggedInClient(kScreenW, kScreenH, shopLoginAnswer(shippedGameData())) {}
    ~ShopScene() {
        shop->hide();
        list->hide();
    }
    void frame() {
        loop.advance(clock, 33);
        renderer.renderFrame(stage);
    }
};

// The category with the most items the shop tab offers.
inline client::shop::Category longestCategory() {
    client::shop::Category longest = client::shop::Category::bonusesItems;
    size_t most = 0;
    for (client::shop::Category category : client::shop::kCategories) {
        const auto listed = client::shop::listedItems(client::DATA[std::string(client::shop::categoryName(category))],
                                                      client::shop::Listing::offered, json());
        if (listed.size() > most) {
            most = listed.size();
            longest = category;
        }
    }
    return longest;
}

// Opens the shop on that category; false when it listed nothing.
inline bool openLongestList(ShopScene& scene) {
    scene.shop->insetsCategoriesFlag = longestCategory();
    scene.shop->show({});
    return !scene.shop->listed.empty();
}

}  // namespace bench
