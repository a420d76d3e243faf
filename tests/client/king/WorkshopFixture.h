#pragma once
#include <string>
#include <vector>

#include "../town/TownFixture.h"
#include "client/king/InstallKing.h"
#include "client/player/UserClass.h"

namespace client::testing {

// The town's fixture with the royal workshop and the prison standing, a free crafting queue and no
// clothes, materials or captives; each test lays its own over it. The catalog adds recipe "90"
// (category 1, king's level 1, 1000 silver, 10 gold, an hour, 5 units of material "1") beside
// the shipped ones.
class WorkshopFixture : public TownFixture {
protected:
    using TownFixture::TownFixture;

    void SetUp() override {
        installKing();  // before the login, so the link takes the king's answers
        TownFixture::SetUp();
        user()["farm"]["buildings"] = {{"1", {{"buildingId", "1"}, {"level", 2}, {"userBuildingId", "1"}}},
                                       {"12", {{"buildingId", "12"}, {"level", 1}, {"userBuildingId", "12"}}},
                                       {"16", {{"buildingId", "16"}, {"level", 1}, {"userBuildingId", "16"}}}};
        user()["queuesRange"] = {{"buildingsQueue", 1}, {"clothesQueue", 1}};
        user()["clothes"] = json::object();
        user()["clothesMaterials"] = json::object();
        user()["prison"] = json::object();
        user()["clothesSlotsCount"] = 10;
        DATA["clothesInfo"]["clothes"]["90"] = {
            {"ru_name", "Корона"}, {"en_name", "Crown"}, {"categoryId", "1"}, {"heroLevel", 1},
            {"silverPrice", 1000}, {"goldPrice", 10}, {"createTime", 3600}, {"image", "cloth1"},
            {"recipe", {{"1", {{"materialId", "1"}, {"count", 5}}}}},
            {"levels", {{"1", {{"bonuses", {{"kingExp", 1}}}}}, {"3", {{"bonuses", {{"marchSpeed", 3}, {"kingExp", 2}}}}}}}};
        DATA["clothesInfo"]["materials"]["1"]["goldPrice"] = 7;
        DATA["resources"]["5"]["goldEquivalent"] = 0.01;
        hold(5000, 50);
    }
    void hold(double silver, double gold) {
        user()["resources"]["5"] = {{"value", silver}, {"maxValue", 1000000}};
        user()["resources"]["6"] = {{"value", gold}};
    }
    void stack(const std::string& id, const std::string& materialId, int level, int count) {
        user()["clothesMaterials"][id] = {{"id", id}, {"materialId", materialId}, {"materialLevel", level}, {"count", count}};
    }
    void cloth(const std::string& id, const std::string& clothId, int level, double endTime, bool inBuild = false) {
        json record = {{"id", id}, {"clothId", clothId}, {"clothLevel", level}, {"wear", 0}, {"slotId", 0}, {"endTime", endTime}};
        if (inBuild) record["inBuildFlag"] = 1;
        user()["clothes"][id] = record;
    }
};

}  // namespace client::testing
