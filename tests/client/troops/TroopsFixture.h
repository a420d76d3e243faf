#pragma once
#include <string>

#include "client/player/UserClass.h"
#include "client/town/TownFixture.h"

namespace client::testing {

// The town's fixture with the unit buildings and the academy standing, the queues free and the
// resources of a small town; each test then lays its own units and researches over it.
class TroopsFixture : public TownFixture {
protected:
    using TownFixture::TownFixture;

    void SetUp() override {
        TownFixture::SetUp();
        user()["farm"]["buildings"] = {
            {"1", {{"buildingId", "1"}, {"level", 2}, {"userBuildingId", "1"}}},
            {"8", {{"buildingId", "8"}, {"level", 1}, {"userBuildingId", "8"}}},
            {"9", {{"buildingId", "9"}, {"level", 1}, {"userBuildingId", "9"}}},
            {"10", {{"buildingId", "10"}, {"level", 1}, {"userBuildingId", "10"}}},
            {"11", {{"buildingId", "11"}, {"level", 1}, {"userBuildingId", "11"}}}};
        user()["farm"]["units"] = json::object();
        user()["researches"] = json::object();
        user()["queuesRange"] = {{"buildingsQueue", 1}, {"unitsQueue", 1}, {"researchesQueue", 1},
                                 {"treatmentQueue", 1}, {"trapsQueue", 1}};
        hold(1000, 1000, 1000, 1000, 1000, 50);
    }
    void hold(double wood, double stone, double iron, double food, double silver, double gold) {
        const double values[] = {wood, stone, iron, food, silver, gold};
        for (int i = 0; i < 6; ++i) {
            json& resource = user()["resources"][std::to_string(i + 1)];
            resource["value"] = values[i];
            if (i < 5) resource["maxValue"] = 100000;
        }
    }
};

}  // namespace client::testing
