// The lesson's first phases in the town: the greeting, the building place, its build and free
// speed-up, the quest button; their skips and their waits for the server.
#include <algorithm>

#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/link/NetworkClass.h"
#include "client/tutorial/TutorialControls.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
namespace controls = tutorial::controls;

class TutorialTownPhases : public TutorialFixture {};

TEST_F(TutorialTownPhases, TheFirstBuildingIsBuiltAndFinishedForFreeThroughTheHoles) {
    logIn(0);
    ASSERT_TRUE(pressContinue());
    run(1600);  // the town slides to the building place
    ASSERT_EQ(tm().phaseNumber, 2);
    ASSERT_TRUE(holeShown());
    EXPECT_TRUE(speechShown());
    touchHole();
    run(100);

    // Phase 3: the building's menu behind a dimmed speech; its continue places the hole.
    ASSERT_EQ(tm().phaseNumber, 3);
    EXPECT_FALSE(holeShown());
    ASSERT_TRUE(pressContinue());
    run(800);
    ASSERT_TRUE(holeShown());
    const auto button = TutorialClass::controlBounds(controls::buildButton);
    ASSERT_TRUE(button);
    EXPECT_NEAR(holeBox().centre().y, button->centre().y, 1);
    touchHole();
    run(200);
    EXPECT_THAT(bodies("startBuildUpgradeBuilding"), ElementsAre(json{{"buildingId", "5"}, {"level", 0}}));

    // Phase 4: the free speed-up of that construction.
    ASSERT_EQ(tm().phaseNumber, 4);
    ASSERT_TRUE(pressContinue());
    run(800);
    touchHole();
    run(200);
    EXPECT_THAT(bodies("accelerate"),
                ElementsAre(json{{"acceleratorId", 0}, {"typeOfProgress", 1}, {"userBuildingId", "12"}}));
    EXPECT_EQ(tm().phaseNumber, 5);
    EXPECT_THAT(stored(), ElementsAre(1, 2, 3, 4));
    run(2100);
    EXPECT_TRUE(holeShown()) << "the quest button two seconds on";
}

TEST_F(TutorialTownPhases, WithoutARunningConstructionTheFreeSpeedUpIsSkipped) {
    logIn(3);
    run(100);
    EXPECT_EQ(tm().phaseNumber, 5);
    EXPECT_THAT(bodies("accelerate"), ::testing::IsEmpty());
}

TEST_F(TutorialTownPhases, AConstructionThatEndsByItselfWhileThePhaseWaitsGoesOn) {
    logIn(2);
    run(100);
    ASSERT_TRUE(pressContinue());
    run(800);
    touchHole();
    run(200);
    ASSERT_EQ(tm().phaseNumber, 4);
    // The construction's end comes from the update queue while the speech shows.
    ASSERT_TRUE(speechShown());
    json finished = {{"buildingId", "5"}, {"level", 1}, {"userBuildingId", "12"}, {"slotId", "5"}};
    ASSERT_TRUE(networkManager->responses.call("buildUpgradeBuildingResponse", finished));
    run(100);
    EXPECT_EQ(tm().phaseNumber, 5);
    EXPECT_THAT(bodies("accelerate"), ::testing::IsEmpty());
}

TEST_F(TutorialTownPhases, ARefusedBuildPlacesTheHoleAgainAndALateFirstAnswerAdvancesOnce) {
    answerConstruction = false;
    logIn(2);
    run(100);
    ASSERT_TRUE(pressContinue());
    run(800);
    touchHole();
    run(1000);
    EXPECT_FALSE(holeShown()) << "the hole goes while the answer is awaited";
    EXPECT_EQ(tm().ui.arrow->alpha, 0) << "and its arrow with it";
    EXPECT_EQ(tm().ui.maskBg->alpha, 0);
    run(4500);
    ASSERT_TRUE(holeShown()) << "no answer in 5 s: the player may try again";
    EXPECT_EQ(tm().phaseNumber, 3);
    answerConstruction = true;
    touchHole();
    run(200);
    EXPECT_EQ(bodies("startBuildUpgradeBuilding").size(), 2u);
    EXPECT_EQ(tm().phaseNumber, 4);
    // The first request's answer comes late: it must not skip the free speed-up.
    client->server.answer(*client->server.requestsTo("startBuildUpgradeBuilding").front(),
                          json{{"f", "startBuildUpgradeBuildingResponse"},
                               {"p", {{"buildingId", "5"}, {"level", 0}, {"userBuildingId", "12"}, {"slotId", "5"},
                                      {"inBuildFlag", 1}, {"endBuiltClient", 60}}}});
    run(200);
    EXPECT_EQ(tm().phaseNumber, 4);
}

// After a login the quest phases open the quest menu themselves, down to what they point at.
TEST_F(TutorialTownPhases, AResumedQuestPhaseOpensTheQuestMenuAtWhatItPointsAt) {
    logIn(6);  // phase 7: the completed quest's row
    run(300);
    ASSERT_EQ(tm().phaseNumber, 7);
    ASSERT_TRUE(holeShown());
    const auto row = TutorialClass::controlBounds(controls::doneQuestRow("1"));
    ASSERT_TRUE(row) << "the empire quests' list shows";
    EXPECT_TRUE(holeBox().contains(row->centre().x, row->centre().y));

    client.reset();
    logIn(7);  // phase 8: the quest's trophies
    run(2200);
    ASSERT_EQ(tm().phaseNumber, 8);
    ASSERT_TRUE(holeShown());
    const auto trophies = TutorialClass::controlBounds(controls::trophiesButton);
    ASSERT_TRUE(trophies) << "the quest's window shows";
    EXPECT_TRUE(holeBox().contains(trophies->centre().x, trophies->centre().y));
    touchHole();
    run(300);
    EXPECT_THAT(bodies("getEmpireQuestsTrophies"), ElementsAre(json{{"questCategory", "1"}, {"questId", "1"}}));
    EXPECT_EQ(tm().phaseNumber, 9);
}

TEST_F(TutorialTownPhases, WithoutACompletedQuestTheClaimIsLeftOutAfterAWhile) {
    logIn(6, [](json& data) { data["empireQuests"] = json::object(); });  // phase 7: nothing to claim
    run(3000);
    EXPECT_EQ(tm().phaseNumber, 7) << "it looks again as quests arrive";
    EXPECT_FALSE(holeShown());
    run(8000);
    EXPECT_EQ(tm().phaseNumber, 9) << "never held behind the overlay: on to the barracks";
    EXPECT_THAT(bodies("getEmpireQuestsTrophies"), ::testing::IsEmpty());
}

class TutorialHoleSizes : public TutorialFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    TutorialHoleSizes() : TutorialFixture(GetParam().first, GetParam().second) {}
};

TEST_P(TutorialHoleSizes, TheHoleLiesOverItsControl) {
    logIn(4);
    // The arrow's lowest and highest bottom edge from the moment the hole shows.
    double lowest = 0, highest = 1e9;
    eachFrame = [&] {
        if (!holeShown()) return;
        const auto arrow = tm().ui.arrow->contentBounds();
        lowest = std::max(lowest, arrow.yMax);
        highest = std::min(highest, arrow.yMax);
    };
    run(2100);
    ASSERT_TRUE(holeShown());
    const auto button = TutorialClass::controlBounds(controls::questButton);
    ASSERT_TRUE(button);
    const auto hole = holeBox();
    EXPECT_NEAR(hole.centre().x, button->centre().x, 0.5);
    EXPECT_NEAR(hole.centre().y, button->centre().y, 0.5);
    EXPECT_NEAR(hole.width(), GetParam().first * 0.1578125, 0.5);
    // The dark mask leaves the control clear: no band covers its centre.
    for (const auto& band : tm().ui.maskBands)
        if (band->isVisible) EXPECT_FALSE(band->contentBounds().contains(button->centre().x, button->centre().y));
    // The arrow points down at the hole's centre with its tip and bobs: up by half its height over a
    // second and back down.
    run(2100);
    const auto arrow = tm().ui.arrow->contentBounds();
    EXPECT_EQ(tm().ui.arrow->alpha, 1);
    EXPECT_NEAR(arrow.width(), GetParam().first * 0.1, 0.5);
    EXPECT_NEAR(arrow.centre().x, hole.centre().x, 0.5);
    EXPECT_NEAR(lowest, hole.centre().y, 2) << "its tip on the hole's centre";
    EXPECT_NEAR(highest, hole.centre().y - arrow.height() / 2, 2) << "half its height higher at the top of a bob";
}

INSTANTIATE_TEST_SUITE_P(BothSizes, TutorialHoleSizes, ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

}  // namespace
}  // namespace client::testing
