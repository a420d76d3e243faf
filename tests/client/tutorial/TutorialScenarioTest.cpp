// A new player plays the whole lesson over the whole client, from a fresh account to the quest
// marquee, touching only where the hole is, the speeches' continue buttons and the name form, at
// both screen sizes.
#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/shell/TranslateClass.h"
#include "client/tutorial/TutorialControls.h"
#include "client/uikit/ScreenMakers.h"

#include <map>
#include <set>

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
    // What each phase's speech said, read off the screen, and where it stood: inside the screen, below
    // the header's top bar and clear of the hole, its parts in their places.
    std::map<int, std::pair<std::string, std::string>> said;
    std::map<int, std::string> misplaced;
    const double screenHeight = GetParam().second;
    eachFrame = [&] {
        if (!speechShown()) return;
        const auto texts = speechTexts();
        auto [entry, fresh] = said.emplace(tm().phaseNumber, texts);
        EXPECT_TRUE(fresh || entry->second == texts) << "phase " << tm().phaseNumber << " changed its speech";
        const auto speech = speechBox();
        const auto bar = TutorialClass::controlBounds(tutorial::controls::resourceBar);
        if (!speech || !bar) return misplaced.emplace(tm().phaseNumber, "no speech frame or top bar"), void();
        std::string wrong;
        if (speech->yMin < -0.5 || speech->yMax > screenHeight + 0.5) wrong += " outside the screen";
        if (speech->yMin < bar->yMax - 0.5) wrong += " over the top bar (to " + std::to_string(bar->yMax) + ")";
        if (holeShown() && speech->yMax > holeBox().yMin + 0.5 && speech->yMin < holeBox().yMax - 0.5)
            wrong += " over the hole " + std::to_string(holeBox().yMin) + "-" + std::to_string(holeBox().yMax);
        // Inside the frame (the kit's popups span 0.047 to 0.953 of the width): the king on the left,
        // the text beside him under the title, continue under the text.
        const double frameLeft = 0.047 * GetParam().first - 0.5, frameRight = 0.953 * GetParam().first + 0.5;
        const auto king = speechPart("tutorialHeroImage"), title = speechPart("mainTitle");
        const auto text = speechPart("question"), next = speechPart("continue");
        if (!king || !title || !text || !next)
            wrong += " without its king, title, text or continue";
        else {
            if (king->xMin < frameLeft) wrong += " its king out of the frame";
            if (text->xMin < king->xMax - 0.5 || text->xMax > frameRight) wrong += " its text not beside the king in the frame";
            if (text->yMin < title->yMax - 0.5) wrong += " its text over the title";
            if (next->yMin < text->yMax - 0.5 || next->xMin < king->xMax - 0.5 || next->xMax > frameRight)
                wrong += " its continue not under the text beside the king";
        }
        if (!wrong.empty())
            misplaced.emplace(tm().phaseNumber, std::to_string(speech->yMin) + "-" + std::to_string(speech->yMax) + wrong);
    };
    eachFrame();  // the greeting shows already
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

    // Twelve phases speak, each its own title and text.
    std::vector<int> speaking;
    for (const auto& [phase, texts] : said) {
        speaking.push_back(phase);
        SCOPED_TRACE("phase " + std::to_string(phase));
        EXPECT_EQ(texts.first, translate("tutorialTitle" + std::to_string(phase)));
        EXPECT_EQ(texts.second, translate("tutorialQuestion" + std::to_string(phase)));
        EXPECT_FALSE(texts.first.empty() || texts.second.empty());
    }
    EXPECT_THAT(speaking, ::testing::ElementsAre(1, 2, 3, 4, 5, 9, 10, 12, 14, 15, 20, 24));
    for (const auto& [phase, where] : misplaced) ADD_FAILURE() << "phase " << phase << ": the speech at " << where;
    std::set<std::string> questions;
    for (const auto& [phase, texts] : said) questions.insert(texts.second);
    EXPECT_EQ(questions.size(), said.size()) << "no two phases say the same";
}

// The speeches of phases 2, 5, 10, 20 and 24 stand beside the hole over a clear background: the
// control under the hole shows, and the hole is touched while they show.
struct SpeechBeside {
    int stored;       // the phases done at login
    int64_t settle;   // until the hole and the speech show
    bool ends;        // the touch ends the lesson
};

TEST_P(TutorialScenario, ASpeechBesideTheHoleLeavesItSeenAndTouchable) {
    for (const SpeechBeside& c : {SpeechBeside{1, 1700, false}, SpeechBeside{4, 2200, false}, SpeechBeside{9, 300, false},
                                  SpeechBeside{19, 300, false}, SpeechBeside{23, 300, true}}) {
        SCOPED_TRACE("phase " + std::to_string(c.stored + 1));
        client.reset();
        logIn(c.stored, [](json& data) { data["reports"] = {{"501", report()}}; });
        run(c.settle);
        ASSERT_EQ(tm().phaseNumber, c.stored + 1);
        ASSERT_TRUE(holeShown());
        const auto speech = speechBox();
        ASSERT_TRUE(speech) << "the speech shows";
        const auto hole = holeBox();
        EXPECT_TRUE(speech->yMax <= hole.yMin + 0.5 || speech->yMin >= hole.yMax - 0.5)
            << "speech " << speech->yMin << "-" << speech->yMax << " over hole " << hole.yMin << "-" << hole.yMax;
        client->stage.input().tap(hole.centre().x, hole.centre().y);
        run(300);
        if (c.ends)
            EXPECT_FALSE(tm().ui.group) << "the marquee's touch ends the lesson";
        else
            EXPECT_GT(tm().phaseNumber, c.stored + 1) << "the touch went through to the hole";
    }
}

INSTANTIATE_TEST_SUITE_P(BothSizes, TutorialScenario, ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

}  // namespace
}  // namespace client::testing
