// A new player plays the whole lesson over the whole client, from a fresh account to the quest
// marquee, touching only where the hole is, the speeches' continue buttons and the name form, at
// both screen sizes.
#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/uikit/ScreenMakers.h"

namespace client::testing {
namespace {

class TutorialScenario : public TutorialFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    TutorialScenario() : TutorialFixture(GetParam().first, GetParam().second) {}

    // Waits (in frames) for what the running phase shows: its hole, or its speech; presses continue
    // when the speech asks for it, then touches the hole.
    void playPhase(int phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        ASSERT_EQ(tm().phaseNumber, phase);
        for (int waited = 0; waited < 4000 && !holeShown(); waited += 100) {
            if (speechShown() && pressContinue()) {
                run(100);
                if (tm().phaseNumber != phase) return;  // the greeting's continue is the phase's step
                continue;
            }
            run(100);
        }
        ASSERT_TRUE(holeShown());
        touchHole();
        run(400);
        // The field's popup (phase 15) lies above the overlay: its attack button goes on.
        if (phase == 15 && client->stage.input().tapNamed("attack")) run(700);
    }
};

TEST_P(TutorialScenario, AFreshAccountPlaysAllTwentyFourPhases) {
    logIn(0, [](json& data) { data["reports"] = {{"501", report()}}; });
    for (int phase = 1; phase <= 22; ++phase) {
        playPhase(phase);
        if (HasFatalFailure()) return;
        if (phase == 19) run(2500);  // the march turns home
    }
    // Phase 23: the name, typed.
    ASSERT_EQ(tm().phaseNumber, 23);
    auto* field = nameField();
    ASSERT_NE(field, nullptr);
    field->insertText("Мерлин");
    run(300);
    const auto accept = tm().nameForm->acceptButton->contentBounds().centre();
    client->stage.input().tap(accept.x, accept.y);
    run(400);
    EXPECT_EQ(user()["login"], "Мерлин");
    playPhase(24);
    EXPECT_FALSE(tm().ui.group);
    EXPECT_FALSE(user().contains("tutorialFlag"));
    const auto phases = stored();
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), 24);
    EXPECT_TRUE(farmManager) << "the town is the view again";
    EXPECT_FALSE(lessonMap().exists());
}

INSTANTIATE_TEST_SUITE_P(BothSizes, TutorialScenario, ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

}  // namespace
}  // namespace client::testing
