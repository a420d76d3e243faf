#include <gmock/gmock.h>

#include "TroopsFixture.h"
#include "client/troops/BuildingAcademyMenuClass.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shipped army tree (category 2): Drill (2, place 2) opens Marching (3, place 4) and Formation
// (6, place 5); a level costs 300 wood, 100 iron, 20 silver and 10 gold and needs the academy.
class AcademyTest : public TroopsFixture {
protected:
    void SetUp() override {
        TroopsFixture::SetUp();
        academy = BuildingAcademyMenuClass::create();
        academy->show({{"id", "9"}});
    }
    bool lit(const std::string& type, const std::string& key) {
        return academy->connections.at(type).at(key)->fill.g > 0.5f;
    }
    std::shared_ptr<BuildingAcademyMenuClass> academy;
};

TEST_F(AcademyTest, TheTreeVeilsLockedTilesAndDarkensTheirConnectorsUntilAResearchEndOpensThem) {
    auto& menu = *academy;
    EXPECT_EQ(menu.categoryPanels.size(), 3u);
    menu.createCategoryTree("2");
    ASSERT_EQ(menu.researchesTypeGroup.size(), 5u);
    const auto& drill = menu.researchesTypeGroup.at("2");
    EXPECT_TRUE(drill.notLock);
    EXPECT_EQ(drill.level->text(), "0/3");
    EXPECT_TRUE(lit("2", "x1"));  // its bottom piece
    const auto& marching = menu.researchesTypeGroup.at("3");
    EXPECT_FALSE(marching.notLock);
    ASSERT_TRUE(marching.lockBg);
    EXPECT_FALSE(lit("3", "r3"));
    EXPECT_FALSE(lit("3", "right"));

    // A training ends meanwhile: nothing changes.
    json training = {{"removeUserUnitsId", "77"}, {"unitId", "1"}};
    menu.endProgressListner(training);
    EXPECT_FALSE(menu.researchesTypeGroup.at("3").notLock);

    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    json ended = {{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    menu.endProgressListner(ended);
    EXPECT_EQ(drill.level->text(), "1/3");
    EXPECT_TRUE(marching.notLock);
    EXPECT_FALSE(marching.lockBg->isVisible);
    EXPECT_TRUE(lit("3", "r3"));
    EXPECT_TRUE(lit("3", "right"));
    EXPECT_FALSE(menu.researchesTypeGroup.at("7").notLock);  // needs Marching, not Drill
}

TEST_F(AcademyTest, TheResearchWindowsButtonsFollowRequirementsQueueAndTheGoldBoundary) {
    auto& menu = *academy;
    menu.createCategoryTree("2");
    menu.createResearchMenu("2", "2", 0, "false");
    EXPECT_TRUE(menu.researchMenu.resourcesEnabled);
    EXPECT_EQ(menu.researchMenu.goldUpdateButton->priceTitle->text(), "10");
    EXPECT_EQ(menu.researchMenu.time->text(), "02:00");
    EXPECT_EQ(menu.researchMenu.currentValue->text(), "currentValue0%");

    hold(200, 1000, 1000, 1000, 1000, 10.5);  // 100 wood short at 0.01: price 11
    frames(1);
    EXPECT_FALSE(menu.researchMenu.resourcesEnabled);
    EXPECT_TRUE(menu.researchMenu.goldEnabled);
    EXPECT_EQ(menu.researchMenu.goldUpdateButton->priceTitle->text(), "11");
    EXPECT_TRUE(menu.researchMenu.getResourcesButton);
    press(*menu.researchMenu.goldUpdateButton);
    EXPECT_THAT(doubles.popups->shown, ElementsAre("noGold opm"));
    EXPECT_THAT(payloads("startResearch"), IsEmpty());

    user()["queuesRange"]["researchesQueue"] = 0;
    frames(1);
    EXPECT_FALSE(menu.researchMenu.goldEnabled);
    EXPECT_FALSE(menu.researchMenu.resourcesEnabled);

    user()["queuesRange"]["researchesQueue"] = 1;
    user()["resources"]["6"]["value"] = 11;
    frames(1);
    press(*menu.researchMenu.goldUpdateButton);
    EXPECT_THAT(payloads("startResearch"),
                ElementsAre(json{{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "false"},
                                 {"forGoldFlag", true}}));
    EXPECT_THAT(doubles.navigation->calls, Contains("closeMenu"));
}

TEST_F(AcademyTest, AResearchEndOffersTheNextLevelInTheOpenWindow) {
    auto& menu = *academy;
    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 0}, {"userTypeId", "40"},
                                 {"inBuildFlag", 1}};
    doubles.panel->rows["4/40"] = ProcessRow{30, 120};
    academy->show({{"id", "9"}});
    ASSERT_TRUE(menu.inProgressGroup);
    menu.createCategoryTree("2");
    menu.createResearchMenu("2", "2", 0, "40");
    EXPECT_FALSE(menu.researchMenu.buttonsGroup->isVisible);
    EXPECT_FALSE(menu.researchMenu.requirementsListGroup);  // while it runs: the rewards only
    EXPECT_THAT(doubles.panel->minorBars, Contains("4/40"));

    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    json ended = {{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    menu.endProgressListner(ended);
    EXPECT_FALSE(menu.inProgressGroup);
    EXPECT_EQ(menu.researchLevel, 1);
    EXPECT_TRUE(menu.researchMenu.buttonsGroup->isVisible);
    EXPECT_TRUE(menu.researchMenu.requirementsListGroup);
    EXPECT_EQ(menu.researchMenu.time->text(), "04:00");
    EXPECT_EQ(menu.researchMenu.currentValue->text(), "currentValue5%");
    EXPECT_EQ(menu.researchMenu.nextValue->text(), "nextValue10%");
}

}  // namespace
}  // namespace client::testing
