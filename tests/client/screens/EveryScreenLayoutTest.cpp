// Every screen a maker of the registry makes, opened with a fixture of its data, at both supported
// sizes with the shipped texts: each text stays on the screen and breaks only between words, each
// label fits its button, and no two buttons lie on top of each other.
#include <gmock/gmock.h>

#include "../town/TownFixture.h"
#include "client/king/InstallKing.h"
#include "client/map/InstallMap.h"
#include "client/quests/InstallQuests.h"
#include "client/shell/TranslateClass.h"
#include "client/shop/InstallShop.h"
#include "client/town/InstallTown.h"
#include "client/troops/InstallTroops.h"
#include "client/uikit/ScreenClass.h"
#include "client/uikit/ScreenMakers.h"
#include "client/buildings/BuildingMenuName.h"
#include "support/LanguageFiles.h"
#include "support/LayoutCheck.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

struct ScreenSize {
    int width, height;
};

class EveryScreenLayoutTest : public TownFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    EveryScreenLayoutTest() : TownFixture(GetParam().width, GetParam().height) {}
    void SetUp() override {
        installMap();
        installTroops();
        installKing();
        installShop();
        installQuests();
        TownFixture::SetUp();
        support::addShippedLanguageFiles(files);
        T = TranslateClass::create();
        // Every place built at level 1, units ready and in the hospital, notes, a king, items held.
        json town = json::object();
        for (int id = 1; id <= 16; ++id)
            town[std::to_string(100 + id)] = {{"buildingId", std::to_string(id)}, {"level", 1},
                                              {"userBuildingId", std::to_string(100 + id)}};
        user()["farm"]["buildings"] = town;
        user()["farm"]["units"] = {
            {"1", {{"unitId", 1}, {"count", 50}, {"enable", 0}, {"level", 1}, {"userUnitId", "1"}}},
            {"2", {{"unitId", 3}, {"count", 20}, {"enable", 0}, {"level", 1}, {"userUnitId", "2"}}},
            {"3", {{"unitId", 1}, {"count", 5}, {"enable", -2}, {"level", 1}, {"userUnitId", "3"}}}};
        user()["queuesRange"]["marchesQueue"] = 2;
        user()["castle"] = {{"X", 1000}, {"Y", 1000}};
        user()["mapNotes"] = json::object();
        for (int id = 1; id <= 4; ++id)
            user()["mapNotes"][std::to_string(id)] = {{"id", id}, {"title", "Заметка " + std::to_string(id)}, {"x", 10}, {"y", 20}};
        user()["hero"] = {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 100}};
        user()["login"] = "Артур";
        for (const char* store : {"accelerators", "chests", "resourcesPacks", "bonusesItems"})
            user()[store] = {{"1", {{"count", 2}}}};
        user()["marches"]["6"] = {{"marchId", "6"}, {"marchType", 1}, {"userId", 8}, {"oponentId", 57},
                                  {"userName", "Ivo"}, {"oponentName", "Guest"}, {"startTime", 0},
                                  {"arrivalTime", 40}, {"remainingTime", 30}, {"sendUnits", {{"1", {{"count", 12}}}}}};
    }
    void TearDown() override {
        T.reset();
        TownFixture::TearDown();
    }
    // What each registered screen is opened with; {} for the screens that take nothing.
    static json dataFor(const std::string& name) {
        if (name.rfind("buildingMenu", 0) == 0) return {{"id", name.substr(12)}};
        if (name == "marchMenu") return {{"commonMarchFlag", true}, {"x", 998}, {"y", 997}, {"name", "Ivo"}, {"tag", "AB"}, {"objectType", 1}};
        if (name == "marchScoutingMenu") return {{"marchId", "6"}};
        if (name == "unitInfoMenu") return {{"unitId", "1"}};
        if (name == "heroMenu") return {{"heroId", "1"}, {"heroLevel", 2}, {"exp", 100}};
        if (name == "acceleratorsListMenu") return {{"typeOfProgress", "1"}, {"id", "101"}, {"currentValue", 100}, {"maxValue", 3600}};
        return json::object();
    }
};

TEST_P(EveryScreenLayoutTest, EveryRegisteredScreenKeepsItsTextsAndButtonsInPlace) {
    const engine::Bounds screen{0, 0, double(GetParam().width), double(GetParam().height)};
    // Every name added or claimed, then the town's general menu of each building nobody claimed.
    std::vector<std::pair<std::string, ScreenMakers::Maker>> makers;
    for (const ScreenMakers::Entry& entry : screenMakers().entries())
        if (entry.maker) makers.emplace_back(entry.name, entry.maker);
    for (const auto& [key, building] : DATA["buildings"].items())
        if (!screenMakers().find(buildingMenuName(key)))
            makers.emplace_back(buildingMenuName(key), [key = key] { return screenMakers().buildingMenus()(key); });
    std::vector<std::string> opened;
    for (const auto& [name, maker] : makers) {
        SCOPED_TRACE(name);
        auto made = maker();
        ASSERT_TRUE(made) << name;
        made->show(dataFor(name));
        frames(1);
        if (!made->showFlag || !made->interface || !made->interface->group) {
            ADD_FAILURE() << name << " did not open with its fixture";
            continue;
        }
        opened.push_back(name);
        EXPECT_THAT(support::layout::problems(*made->interface->group, screen), IsEmpty())
            << name << " at " << GetParam().width << "x" << GetParam().height;
        made->hide();
        made->remove();
    }
    // The town's sixteen building menus, the map's, troops', king's, shop's and the quests' own.
    EXPECT_GE(opened.size(), 30u) << ::testing::PrintToString(opened);
    EXPECT_THAT(errors, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, EveryScreenLayoutTest, ::testing::Values(ScreenSize{640, 1136}, ScreenSize{480, 800}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });

}  // namespace
}  // namespace client::testing
