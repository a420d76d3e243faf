/*
 * Drives the academy menu as a player would: open it, enter a research category, open a research
 * window, press its buttons, and receive the end of a process. Each test seeds the player record
 * through user() and the process rows through doubles, then compares what the menu shows with the
 * requests, popups and navigation calls that were recorded. Changes to resources or queues reach
 * the window on the next frame, so tests call frames(1) after them. A finished research arrives
 * through endProgressListner, after the player record has been brought up to date.
 */
#include <gmock/gmock.h>

#include "TroopsFixture.h"
#include "client/troops/BuildingAcademyMenuClass.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/records/Records.h"

namespace client::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The shipped army tree (category 2): Drill (2, place 2) opens Marching (3, place 4) and Formation
// (6, place 5); a level costs 300 wood, 100 iron, 20 silver and 10 gold and needs the academy.
class AcademyTest : public TroopsFixture {
protected:
    // The base fixture comes first, then the menu is opened with whatever the player has at that
    // moment. Tests that need a running research at opening seed it and call show again.
    void SetUp() override {
        TroopsFixture::SetUp();
        academy = BuildingAcademyMenuClass::create();
        academy->show({{"id", "9"}});
    }
    // The quest arrow standing over the category panels, if any.
    engine::Handle<engine::Image> questArrow() {
        // The arrow is recognised by its picture's file name among the direct children; an empty
        // handle means that there are no panels or no arrow.
        if (!academy->categoriesGroup) return {};
        for (const auto& child : academy->categoriesGroup->children())
            if (auto image = std::dynamic_pointer_cast<engine::Image>(child); image && image->source().path.ends_with("jumpArrow.png"))
                return image;
        return {};
    }
    // The research window's requirement line under `key`.
    std::shared_ptr<engine::Group> line(const std::string& key) {
        // The menu's line map holds weak pointers, so a line can be missing in two ways, no entry
        // or an expired one, and both give null here.
        auto found = academy->researchMenu.lines.find("infoLine" + key);
        return found == academy->researchMenu.lines.end() ? nullptr : found->second.lock();
    }
    // Returns the first text directly under the row; texts in nested groups are not looked at, and
    // a row without one gives an empty string.
    static std::string textOf(const engine::Group& row) {
        for (const auto& child : row.children())
            if (child->kind() == engine::NodeKind::Text) return std::static_pointer_cast<engine::Text>(child)->text();
        return "";
    }
    // A connector counts as lit when the green part of its fill is above one half. at() throws for
    // an unknown research or piece name, so a renamed piece fails the test instead of reading as
    // dark.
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
    // drill and marching are references into the menu's own map and are read again after the
    // listener ran, so the tiles have to be updated in place; rebuilding the map would leave them
    // dangling.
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

    // The player record is raised to level 1 before the listener is called. The same order is kept
    // in the other tests, since the record and the message describe the same finished level.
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
    // With everything in hand the price is just the level's own 10 gold, and its 120 seconds read
    // 02:00.
    EXPECT_EQ(menu.researchMenu.goldUpdateButton->priceTitle->text(), "10");
    EXPECT_EQ(menu.researchMenu.time->text(), "02:00");
    EXPECT_EQ(menu.researchMenu.currentValue->text(), "currentValue0%");

    // The 10.5 gold would cover the level's own price of 10 but not the 10 + 100 * 0.01 = 11 it
    // costs with the missing wood.
    hold(200, 1000, 1000, 1000, 1000, 10.5);  // 100 wood short at 0.01: price 11
    frames(1);
    EXPECT_FALSE(menu.researchMenu.resourcesEnabled);
    // The gold button stays enabled although the gold is short: the shortage is met on the press,
    // with a popup and no request.
    EXPECT_TRUE(menu.researchMenu.goldEnabled);
    EXPECT_EQ(menu.researchMenu.goldUpdateButton->priceTitle->text(), "11");
    EXPECT_TRUE(menu.researchMenu.getResourcesButton->isVisible);
    press(*menu.researchMenu.goldUpdateButton);
    EXPECT_THAT(doubles.popups->shown, ElementsAre("noGold opm"));
    EXPECT_THAT(payloads("startResearch"), IsEmpty());

    // A full queue switches off both ways to start, whatever the player holds.
    user()["queuesRange"]["researchesQueue"] = 0;
    frames(1);
    EXPECT_FALSE(menu.researchMenu.goldEnabled);
    EXPECT_FALSE(menu.researchMenu.resourcesEnabled);

    user()["queuesRange"]["researchesQueue"] = 1;
    // Exactly the price is enough, so this press sends the request. It asks for level 1, one above
    // the 0 passed to the window, and keeps "false" as the userTypeId of a research never started.
    user()["resources"]["6"]["value"] = 11;
    frames(1);
    press(*menu.researchMenu.goldUpdateButton);
    EXPECT_THAT(payloads("startResearch"),
                ElementsAre(json{{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "false"},
                                 {"forGoldFlag", true}}));
    // json compares 1 and 1.0 as equal, so the comparison above would not notice a floating-point
    // level; the number type needs its own check.
    EXPECT_TRUE(payloads("startResearch")[0]["level"].is_number_integer()) << "a level, not 1.0";
    EXPECT_THAT(doubles.navigation->calls, Contains("closeMenu"));
}

TEST_F(AcademyTest, AResearchEndOffersTheNextLevelInTheOpenWindow) {
    auto& menu = *academy;
    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 0}, {"userTypeId", "40"},
                                 {"inBuildFlag", 1}};
    // The key is the process type 4 and the userTypeId 40. The row and the inBuildFlag are both in
    // place before show, which then builds the panel of the running research.
    doubles.panel->rows["4/40"] = ProcessRow{30, 120};
    academy->show({{"id", "9"}});
    ASSERT_TRUE(menu.inProgressGroup);
    menu.createCategoryTree("2");
    menu.createResearchMenu("2", "2", 0, "40");
    EXPECT_FALSE(menu.researchMenu.buttonsGroup->isVisible);
    EXPECT_FALSE(menu.researchMenu.requirementsListGroup);  // while it runs: the rewards only
    EXPECT_THAT(doubles.panel->minorBars, Contains("4/40"));

    // The new record has level 1 and no inBuildFlag, so the research no longer counts as running.
    // The open window must then move on by itself: level 2 takes 240 seconds, 04:00, and the bonus
    // goes from 5% to 10%.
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

// The window's time is the level's createTime less the research speed bonus, both when it opens and
// when a research end moves it to the next level.
TEST_F(AcademyTest, TheResearchWindowsTimeTakesOffTheResearchSpeedBonus) {
    auto& menu = *academy;
    // A bonus of 25 leaves three quarters: 120 * 0.75 = 90 seconds, and for the next level 240 *
    // 0.75 = 180.
    user()["bonuses"]["researchSpeed"]["value"] = 25;
    menu.createCategoryTree("2");
    menu.createResearchMenu("2", "2", 0, "false");
    EXPECT_EQ(menu.researchMenu.time->text(), "01:30") << "120 s less a quarter";

    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    json ended = {{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    menu.endProgressListner(ended);
    EXPECT_EQ(menu.researchMenu.time->text(), "03:00") << "level 2: 240 s less a quarter";
}

TEST_F(AcademyTest, TheQuestArrowStaysOverThePanelsWhenTheyReFit) {
    // The quest order, the player's empty quest record and the erased tutorialFlag are all set
    // before the second show, after which the arrow is expected over the panels.
    DATA["empireQuests"]["questsOrder"] = {{"1", {{"categoryId", "3"}, {"id", "9"}}}};
    user()["empireQuests"] = json::object();
    user().erase("tutorialFlag");
    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 0}, {"userTypeId", "40"},
                                 {"inBuildFlag", 1}};
    doubles.panel->rows["4/40"] = ProcessRow{30, 120};
    academy->show({{"id", "9"}});
    auto& menu = *academy;
    ASSERT_TRUE(menu.inProgressGroup);
    auto arrow = questArrow();
    ASSERT_TRUE(arrow);
    // Measured while the running research still takes up room, as the height to compare with after
    // its panel has gone.
    const double shortPanel = menu.categoryPanels.begin()->second.button->contentBounds().height();

    // The research ends: its panel goes and the category panels grow into the room.
    user()["researches"]["2"] = {{"typeId", "2"}, {"categoryId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    json ended = {{"categoryId", "2"}, {"typeId", "2"}, {"level", 1}, {"userTypeId", "40"}};
    menu.endProgressListner(ended);
    EXPECT_FALSE(menu.inProgressGroup);
    EXPECT_GT(menu.categoryPanels.begin()->second.button->contentBounds().height(), shortPanel + 1);
    EXPECT_EQ(menu.categoriesGroup->y, menu.interfaceHeight);
    // The arrow must be the same object as before, not a new one. It must also be the last child
    // of the group, because later children are drawn over earlier ones and a panel would otherwise
    // cover it.
    EXPECT_EQ(questArrow(), arrow);
    ASSERT_TRUE(arrow);
    EXPECT_EQ(menu.categoriesGroup->indexOf(arrow.get()), static_cast<long>(menu.categoriesGroup->numChildren()) - 1);
    // A non-zero handle shows that the arrow still has a transition after the panels were laid out
    // again.
    EXPECT_NE(menu.arrowTransition, 0u);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AcademyTest, TheResearchWindowsLinesFollowTheResourcesWhereTheyStand) {
    auto& menu = *academy;
    hold(200, 1000, 1000, 1000, 1000, 100);  // 100 wood short
    menu.createCategoryTree("2");
    menu.createResearchMenu("2", "2", 0, "false");
    auto wood = line(DATA["resources"]["1"]["variable"].get<std::string>());
    ASSERT_TRUE(wood);
    // Needed amount first, held amount second.
    EXPECT_EQ(textOf(*wood), "300 / 200");
    ASSERT_TRUE(menu.researchMenu.getResourcesButton->isVisible);
    // Locking keeps the rewards group alive for the test, so the later comparison proves it was
    // moved and not replaced. Its y is taken while the button for missing resources is still
    // shown.
    auto rewards = menu.researchMenu.awardsListGroup.lock();
    const double rewardsTop = rewards->y;

    user()["resources"]["1"]["value"] = 250;
    frames(1);
    EXPECT_EQ(line(DATA["resources"]["1"]["variable"].get<std::string>()), wood);  // the same line, rewritten
    EXPECT_EQ(textOf(*wood), "300 / 250");

    user()["resources"]["1"]["value"] = 400;
    frames(1);
    EXPECT_EQ(line(DATA["resources"]["1"]["variable"].get<std::string>()), wood);
    EXPECT_EQ(textOf(*wood), "300 / 400");
    // The mark is looked up by the line's address, which works only while the line itself is kept.
    EXPECT_TRUE(BuildingMenuClass::infoMarkMet(menu.infoMarks.at(wood.get())));
    EXPECT_FALSE(menu.researchMenu.getResourcesButton->isVisible);
    EXPECT_EQ(menu.researchMenu.awardsListGroup.lock(), rewards);
    // With the button hidden the rewards move up by exactly one button height, closing the gap it
    // leaves.
    EXPECT_NEAR(rewards->y, rewardsTop - CONSTANT->standartButtonHeight, 1e-6);
    EXPECT_TRUE(menu.researchMenu.resourcesEnabled);

    // Short again: the button comes back and the rewards make room for it.
    user()["resources"]["1"]["value"] = 100;
    frames(1);
    EXPECT_TRUE(menu.researchMenu.getResourcesButton->isVisible);
    // Back at the starting height: hiding and showing the button must not let the position drift.
    EXPECT_NEAR(rewards->y, rewardsTop, 1e-6);
    EXPECT_FALSE(BuildingMenuClass::infoMarkMet(menu.infoMarks.at(wood.get())));
}

TEST_F(AcademyTest, AnotherResearchEndingTakesTheFullQueueLineOutAndClosesTheGap) {
    auto& menu = *academy;
    hold(1000, 1000, 1000, 1000, 1000, 100);
    user()["queuesRange"]["researchesQueue"] = 0;  // another research runs
    menu.createCategoryTree("2");
    menu.createResearchMenu("2", "2", 0, "false");
    // Line "0" is the one for the full queue. The test holds it in queue to the end, so its weak
    // pointer cannot expire; for line("0") to become null the menu must drop the entry from its
    // map.
    auto queue = line("0");
    ASSERT_TRUE(queue);
    auto requirements = menu.researchMenu.requirementsListGroup.lock();
    auto rewards = menu.researchMenu.awardsListGroup.lock();
    std::shared_ptr<engine::Group> below;
    // Picks the last line in map order that is not the queue line; it stands below and so has to
    // move up.
    for (const auto& [key, row] : menu.researchMenu.lines)
        if (key != "infoLine0") below = row.lock();
    ASSERT_TRUE(below);
    const double belowY = below->y, rewardsY = rewards->y, titleY = menu.researchMenu.requirementsTitle->y;
    EXPECT_FALSE(menu.researchMenu.goldEnabled);

    user()["queuesRange"]["researchesQueue"] = 1;
    user()["researches"]["1"] = {{"typeId", "1"}, {"categoryId", "1"}, {"level", 1}, {"userTypeId", "41"}};
    // The finished research is 1 in category 1, not the one in the open window. The window keeps
    // its level and groups and merely loses the queue line.
    json ended = {{"categoryId", "1"}, {"typeId", "1"}, {"level", 1}, {"userTypeId", "41"}};
    menu.endProgressListner(ended);
    EXPECT_FALSE(line("0"));
    EXPECT_EQ(menu.researchMenu.requirementsListGroup.lock(), requirements);
    EXPECT_EQ(menu.researchMenu.awardsListGroup.lock(), rewards);
    // The line's height is a tenth of the width. The remaining line moves up by that plus a gap of
    // 0.015 of the width, while the rewards move by the height alone; at a width of 640 that is
    // 73.6 and 64. The title above stays where it is.
    const double height = config_data._W * 0.1;
    EXPECT_NEAR(below->y, belowY - height - config_data._W * 0.015, 1e-6);
    EXPECT_NEAR(rewards->y, rewardsY - height, 1e-6);
    EXPECT_EQ(menu.researchMenu.requirementsTitle->y, titleY);
    EXPECT_TRUE(menu.researchMenu.goldEnabled);
}

}  // namespace
}  // namespace client::testing
