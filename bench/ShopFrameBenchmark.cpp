// The shop and the speed-up list over a logged-in player with the shipped game data, headless.
// - BM_EmptyShopFrame: the same stage with nothing open (the baseline, measured first).
// - BM_ShopLongestListFill: the shop's longest list of the shipped data (the category with the most
//   offered items, in the shop tab) filled anew and drawn once, as every tab or category switch does.
// - BM_SpeedUpListFrame: the speed-up list of a construction open with its free card's countdown; per
//   frame the loop's turn (timers, the cards' countdowns) and the frame drawn.
// ofBudget is a frame's share of 33.3 ms, vsEmpty its ratio to the empty frame; compare ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "BenchLogin.h"
#include "FrameBudget.h"
#include "client/Globals.h"
#include "client/shop/AcceleratorsListMenuClass.h"
#include "client/shop/ShopMenuClass.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr int kScreenW = 640, kScreenH = 1136;
constexpr const char* kCategories[] = {"bonusesItems", "resourcesPacks", "accelerators", "chests"};

// A player holding one of every item, with a construction running.
std::string loginAnswer(const json& gameData) {
    json data = {{"resources", {{"6", {{"value", 5000}}}}},
                 {"farm", {{"buildings", {{"4", {{"buildingId", "2"}, {"level", 1}, {"userBuildingId", "4"},
                                                  {"inBuildFlag", 1}, {"endBuiltClient", 3000}}}}}}},
                 {"queuesRange", {{"buildingsQueue", 1}}}};
    for (const char* category : kCategories) {
        data[category] = json::object();
        for (const auto& [id, item] : gameData[category].items()) data[category][id] = {{"count", 1}};
    }
    return bench::authorization(data, gameData);
}

struct ShopScene : bench::LoggedInClient {
    std::shared_ptr<client::ShopMenuClass> shop = std::make_shared<client::ShopMenuClass>();
    std::shared_ptr<client::AcceleratorsListMenuClass> list = std::make_shared<client::AcceleratorsListMenuClass>();

    ShopScene() : LoggedInClient(kScreenW, kScreenH, loginAnswer(bench::shippedGameData())) {}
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
client::shop::Category longestCategory() {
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

void BM_EmptyShopFrame(benchmark::State& state) { bench::measureEmptyFrame<ShopScene>(state); }

void BM_ShopLongestListFill(benchmark::State& state) {
    ShopScene scene;
    scene.shop->insetsCategoriesFlag = longestCategory();
    scene.shop->show({});
    if (scene.shop->listed.empty()) {
        state.SkipWithError("the shop listed nothing");
        return;
    }
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) {
        scene.shop->fillScroll();
        scene.frame();
    }
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["cards"] = double(scene.shop->listed.size());
}

void BM_SpeedUpListFrame(benchmark::State& state) {
    ShopScene scene;
    scene.list->show({{"typeOfProgress", "1"}, {"id", "4"}, {"currentValue", 600}, {"maxValue", 3600}});
    if (!scene.list->accelerator0Group) {
        state.SkipWithError("the speed-up list has no free card");
        return;
    }
    scene.frame();
    const auto started = Clock::now();
    for (auto _ : state) scene.frame();
    bench::reportFrame(state, std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    state.counters["cards"] = double(scene.list->listed.size() + 1);
}

}  // namespace

BENCHMARK(BM_EmptyShopFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopLongestListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpeedUpListFrame)->Unit(benchmark::kMillisecond);
