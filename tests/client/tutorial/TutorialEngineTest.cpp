// The tutorial's engine over the whole client: the start at login by the stored count, the store of
// each phase reached, the catcher and the touch eater, `dontRunPhase`, the hidden corner.
#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/ports/Navigation.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TutorialEngine : public TutorialFixture {};

TEST_F(TutorialEngine, ALoginWithTheLessonOverOrWithoutACountBuildsNoOverlayAndDropsTheFlag) {
    for (const std::optional<int> count : {std::optional<int>(24), std::optional<int>()}) {
        logIn(count);
        ASSERT_TRUE(tutorialManager());
        EXPECT_FALSE(tm().ui.group) << "count " << count.value_or(-1);
        EXPECT_FALSE(user().contains("tutorialFlag"));
        EXPECT_THAT(stored(), IsEmpty());
        client.reset();
    }
}

TEST_F(TutorialEngine, ANewAccountGreetsThenStoresOneOnTheFirstAdvance) {
    logIn(0);
    ASSERT_TRUE(tm().ui.group);
    EXPECT_EQ(tm().phaseNumber, 1);
    EXPECT_TRUE(speechShown()) << "the greeting";
    EXPECT_THAT(stored(), IsEmpty()) << "nothing is stored before a phase is done";
    ASSERT_TRUE(pressContinue());
    run(2000);
    EXPECT_EQ(tm().phaseNumber, 2);
    EXPECT_THAT(stored(), ElementsAre(1));
}

TEST_F(TutorialEngine, AResumedLessonStoresNothingUntilItsFirstPhaseIsDoneThenThatCount) {
    logIn(4);  // phase 5: the quest button after 2 s
    EXPECT_EQ(tm().phaseNumber, 5);
    run(2100);
    ASSERT_TRUE(holeShown());
    EXPECT_THAT(stored(), IsEmpty());
    touchHole();
    run(100);
    EXPECT_EQ(tm().phaseNumber, 6);
    EXPECT_THAT(stored(), ElementsAre(5));
}

TEST_F(TutorialEngine, TheOverlayEatsEveryTouchButTheHole) {
    logIn(4);
    run(2100);
    ASSERT_TRUE(holeShown());
    ASSERT_TRUE(pressContinue());  // the speech is read first
    run(50);
    const auto hole = holeBox();
    // A tap beside the hole reaches nothing below: the quest menu does not open, the phase stays.
    client->stage.input().tap(hole.xMin - 40, hole.centre().y - 200);
    run(600);
    EXPECT_EQ(tm().phaseNumber, 5);
    EXPECT_EQ(services().port<Navigation>().shownMenu(), nullptr);
    // A touch that begins on the hole and ends outside it still counts.
    auto& input = client->stage.input();
    input.injectTouch(engine::TouchPhase::began, hole.centre().x, hole.centre().y);
    input.injectTouch(engine::TouchPhase::moved, hole.centre().x + 200, hole.centre().y - 300);
    input.injectTouch(engine::TouchPhase::ended, hole.centre().x + 200, hole.centre().y - 300);
    run(100);
    EXPECT_EQ(tm().phaseNumber, 6);
}

TEST_F(TutorialEngine, AnAnswerThePhaseDoesNotWaitForChangesNothingButTheBusyOverlay) {
    logIn(4);
    run(2100);
    ASSERT_EQ(tm().phaseNumber, 5);
    // A construction finishing elsewhere, a march turning home: phase 5 waits for its own hole.
    tm().startNewPhase();
    run(100);
    EXPECT_EQ(tm().phaseNumber, 5);
    tm().dontRunPhase = true;
    touchHole();
    run(100);
    EXPECT_EQ(tm().phaseNumber, 5) << "dontRunPhase holds every advance";
    EXPECT_TRUE(tm().dontRunPhase);
}

TEST_F(TutorialEngine, TheHiddenCornerClosesTheLessonOnlyWhenHeldTwoAndAHalfSeconds) {
    logIn(4);
    run(2100);
    holdCorner(2400);
    EXPECT_TRUE(tm().ui.group) << "a shorter press does nothing";
    EXPECT_THAT(stored(), IsEmpty());
    holdCorner(2500);
    EXPECT_FALSE(tm().ui.group);
    EXPECT_FALSE(user().contains("tutorialFlag"));
    EXPECT_THAT(stored(), ElementsAre(24));
    EXPECT_EQ(tm().phaseNumber, 24);
    // Answers after the end change nothing.
    tm().startNewPhase();
    run(100);
    EXPECT_EQ(tm().phaseNumber, 24);
    EXPECT_FALSE(tm().ui.group);
}

TEST_F(TutorialEngine, TheCornerClosesTheLessonWhileAPhaseWaitsForTheServer) {
    answerConstruction = false;
    logIn(2);  // phase 3: the build button
    run(100);
    ASSERT_TRUE(pressContinue());
    run(100);
    touchHole();
    run(5200);  // the busy overlay's time: no answer came
    ASSERT_EQ(bodies("startBuildUpgradeBuilding").size(), 1u);
    holdCorner(2600);
    EXPECT_FALSE(tm().ui.group);
    EXPECT_THAT(stored(), ElementsAre(24));
}

}  // namespace
}  // namespace client::testing
