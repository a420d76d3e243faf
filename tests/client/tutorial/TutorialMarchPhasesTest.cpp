// The barracks, the training and its item, the header's units, the tutorial map and the lesson's
// march; then the march's speed-up, its turn home, the mail and the way back to the town.
#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/link/NetworkClass.h"
#include "client/ports/Messenger.h"
#include "client/ports/Navigation.h"
#include "client/shell/TranslateClass.h"
#include "engine/display/Text.h"
#include "client/tutorial/TutorialControls.h"
#include "engine/records/Records.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace controls = tutorial::controls;
namespace records = engine::records;

// Plays the lesson from the barracks' unit screen to the closed mail and checks, after each step,
// the phase number, the control under the hole and the requests that reached the scripted server.
// A test picks its starting point with logIn(): the lesson resumes at the phase after the given
// count, unless the login's data leave that phase nothing to do. The two static helpers edit those
// data before the login, so a test can begin with a training or a march already running. Taps and
// answers are followed by run(), because the lesson moves on with the frames.
class TutorialMarchPhases : public TutorialFixture {
protected:
    // A training of one unit running: its batch "90" and its panel row.
    static void training(json& data) {
        // The batch's key and its userUnitId are the same "90" that endTraining() later names in
        // removeUserUnitsId. With enable -1 and 50 left it counts as still running, which gives
        // phases 12 and 13 something to speed up.
        data["farm"]["units"]["90"] = {{"userUnitId", "90"}, {"unitId", "1"}, {"count", 1}, {"level", 1},
                                       {"enable", -1}, {"remainingTime", 50}};
    }
    // The lesson's march on its way to the field, or on its way back.
    static void march(json& data, bool home) {
        // All 60 of 60 are still left, so the march does not end by itself during a test that runs
        // a few seconds. Its id "700" is the one a later checkMarchEndResponse has to name.
        data["marches"]["700"] = {{"marchId", "700"}, {"marchType", 9}, {"targetType", 9}, {"userId", 57},
                                  {"remainingTime", 60}, {"maxValue", 60}, {"x", 1001}, {"y", 1000}};
        // This flag alone tells a march going home from one going out. With it set the lesson
        // skips phases 18 and 19, see AMarchAlreadyHomeSkipsItsSpeedUp.
        if (home) data["marches"]["700"]["retrieveMarchFlag"] = 1;
    }
};

// The whole way from phase 10 to 15 with every request answered, which the tests of early ends and
// lost answers below depart from.
TEST_F(TutorialMarchPhases, OneUnitIsTrainedAndSpedUpWithTheLessonsItem) {
    logIn(9);  // phase 10: the barracks' unit screen
    run(200);
    ASSERT_EQ(tm().phaseNumber, 10);
    ASSERT_TRUE(holeShown());
    const auto arrow = TutorialClass::controlBounds(controls::unitsRightArrow);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(holeBox().contains(arrow->centre().x, arrow->centre().y));
    touchHole();
    run(200);

    ASSERT_EQ(tm().phaseNumber, 11);
    ASSERT_TRUE(holeShown());
    const auto train = TutorialClass::controlBounds(controls::trainButton);
    ASSERT_TRUE(train);
    EXPECT_TRUE(holeBox().contains(train->centre().x, train->centre().y)) << "over the train button";
    touchHole();
    run(300);
    // ElementsAre also fixes the number of requests: one tap sends one training of one unit.
    EXPECT_THAT(bodies("startCreatingUnits"), ElementsAre(json{{"unitId", 1}, {"count", 1}}));

    ASSERT_EQ(tm().phaseNumber, 12);
    // touchHole() would press a shown continue by itself. The separate press makes the test fail
    // if phase 12 brings no speech.
    ASSERT_TRUE(pressContinue());
    run(100);
    touchHole();
    run(700);
    ASSERT_EQ(tm().phaseNumber, 13);
    ASSERT_TRUE(holeShown()) << "over the apply button of the lesson's item";
    const auto apply = TutorialClass::controlBounds(controls::applyButton("1"));
    ASSERT_TRUE(apply);
    EXPECT_TRUE(holeBox().contains(apply->centre().x, apply->centre().y));
    touchHole();
    run(300);
    const auto sped = bodies("accelerate");
    // The size is asserted first, since sped[0] on an empty vector would be undefined behaviour.
    ASSERT_EQ(sped.size(), 1u);
    EXPECT_EQ(records::idText(sped[0]["acceleratorId"]), "1");
    EXPECT_EQ(records::idText(sped[0]["typeOfProgress"]), "2");

    // Phase 14: the units counter without an arrow, then the map button with it.
    ASSERT_EQ(tm().phaseNumber, 14);
    // Phase 14 has two steps under one number, and the arrow tells them apart: alpha 0 while the
    // speech is up, 1 once the continue is pressed and the hole has moved to the map button.
    EXPECT_EQ(tm().ui.arrow->alpha, 0);
    ASSERT_TRUE(pressContinue());
    run(100);
    EXPECT_EQ(tm().ui.arrow->alpha, 1);
    const auto map = TutorialClass::controlBounds(controls::mapButton);
    ASSERT_TRUE(map);
    EXPECT_NEAR(holeBox().centre().x, map->centre().x, 0.5);
    touchHole();
    run(200);
    EXPECT_EQ(tm().phaseNumber, 15);
    // A phase is stored when it is done, not when it starts: phase 15 is already running here and
    // is missing from the list. That fits logIn(), where 9 phases done resume at phase 10.
    EXPECT_THAT(stored(), ElementsAre(10, 11, 12, 13, 14));
}

// The stand-in's training of one unit lasts seconds: it may end before the player reaches its
// speed-up. However early it ends, the lesson goes on to the map with a hole over a control that
// shows, and no speed-up list stays open for the ended training.
class TrainingEndsEarly : public TutorialMarchPhases {
protected:
    // Leaves each test in phase 12 with its speech unread and batch "90" running. The four tests
    // then end the training one step later each: at the speech, at the hole, at the opened list
    // and in phase 13.
    void SetUp() override {
        logIn(11, training);
        run(200);
        ASSERT_EQ(tm().phaseNumber, 12);
        ASSERT_TRUE(speechShown());
    }
    void endTraining() {
        // The finished unit joins batch "1", which now counts 51, and the running batch "90" is
        // removed. The answer goes straight to the client's handler, so the test picks the exact
        // moment of the end.
        json ended = {{"userUnitId", "1"}, {"unitId", "1"}, {"count", 51}, {"level", 1}, {"enable", 0}, {"removeUserUnitsId", "90"}};
        ASSERT_TRUE(networkManager->responses.call("endCreatingUnitsResponse", ended));
    }
    // Any unique menu counts here, so the checks for false are stricter than the absence of the
    // speed-up list alone.
    bool listShown() { return services().port<Navigation>().shownUniqueMenu() != nullptr; }
    // A hole can be shown over a control that is itself hidden, so the control must show in the
    // tree too, and its centre must lie inside the hole. The last name of the path identifies it
    // in a failure message.
    void expectHoleOver(const tutorial::ControlPath& path) {
        ASSERT_TRUE(holeShown());
        const auto object = TutorialClass::control(path);
        ASSERT_TRUE(object && object->isShownInTree()) << path.back() << " shows";
        const auto box = object->contentBounds();
        EXPECT_TRUE(holeBox().contains(box.centre().x, box.centre().y)) << path.back();
    }
    // Phase 14 and 15 as after a training sped up: the header's counter, the map button, the field.
    void goesOnToTheMap() {
        // The training has just ended. These frames let the lesson leave phase 12 or 13 before the
        // checks, which are the same for all four moments.
        run(300);
        ASSERT_EQ(tm().phaseNumber, 14);
        EXPECT_FALSE(listShown()) << "no speed-up list of the ended training";
        expectHoleOver(controls::unitsCounter);
        ASSERT_TRUE(pressContinue());
        run(100);
        expectHoleOver(controls::mapButton);
        touchHole();
        run(300);
        ASSERT_EQ(tm().phaseNumber, 15);
        ASSERT_TRUE(pressContinue());
        run(100);
        EXPECT_FALSE(listShown());
        ASSERT_TRUE(holeShown()) << "over the field";
        // The training ended by itself, so the lesson's item must not have been spent on the way.
        EXPECT_THAT(bodies("accelerate"), IsEmpty());
    }
};

// The speech is still up when the batch goes, so its continue is never pressed in phase 12. The
// next one pressed is that of phase 14.
TEST_F(TrainingEndsEarly, WhileThePlayerReadsTheSpeedUpsSpeech) {
    endTraining();
    goesOnToTheMap();
}

// The speech is gone and the hole already lies on the panel row of a training that then
// disappears. The hole has to move to the units counter instead of staying over nothing.
TEST_F(TrainingEndsEarly, WhileTheHoleLiesOverThePanel) {
    ASSERT_TRUE(pressContinue());
    run(100);
    ASSERT_TRUE(holeShown());
    endTraining();
    goesOnToTheMap();
}

// No frames run between the tap and the end of the training: the list is already open, but phase
// 13 has not started. The list must still be closed on the way to phase 14.
TEST_F(TrainingEndsEarly, RightAfterTheTapThatOpensTheList) {
    ASSERT_TRUE(pressContinue());
    run(100);
    touchHole();
    ASSERT_TRUE(listShown());
    endTraining();  // before phase 13 runs
    goesOnToTheMap();
}

// Here phase 13 itself is waiting for a tap on the item. goesOnToTheMap() then expects the list
// closed and no accelerate request.
TEST_F(TrainingEndsEarly, WhileTheListWaitsForTheItem) {
    ASSERT_TRUE(pressContinue());
    run(100);
    touchHole();
    run(300);
    ASSERT_EQ(tm().phaseNumber, 13);
    ASSERT_TRUE(listShown());
    endTraining();
    goesOnToTheMap();
}

// The same count as in TrainingEndsEarly but without the running batch, so the lesson goes from 11
// done straight to phase 14 with no tap.
TEST_F(TutorialMarchPhases, WithoutATrainingTheSpeedUpPhasesAreSkipped) {
    logIn(11);
    run(200);
    EXPECT_EQ(tm().phaseNumber, 14) << "12 and 13 have nothing to speed up";
    EXPECT_THAT(bodies("accelerate"), IsEmpty());
}

// On resume nobody has tapped the panel, so phase 13 has to open the list itself before its hole
// can lie over the item's button.
TEST_F(TutorialMarchPhases, AResumedSpeedUpOpensTheListForTheRunningTraining) {
    logIn(12, training);
    run(700);
    EXPECT_EQ(tm().phaseNumber, 13);
    EXPECT_TRUE(holeShown());
    EXPECT_TRUE(TutorialClass::control(controls::applyButton("1")));
}

// After 5.5 seconds without an answer the hole is back, so the player is not stuck. The second tap
// must still send nothing, or a late answer to the first could leave two trainings.
TEST_F(TutorialMarchPhases, AnUnansweredTrainingIsNeverSentTwiceWhileItIsOut) {
    answerTraining = false;
    logIn(10);
    run(200);
    touchHole();
    run(5500);
    ASSERT_TRUE(holeShown()) << "placed again for a retry";
    touchHole();
    run(300);
    EXPECT_EQ(trainings, 1) << "the first is still out";
    EXPECT_EQ(tm().phaseNumber, 11);
}

// The same rule for the march: the window comes back for another try, but the counter of sent
// marches stays at 1 and the phase stays at 17.
TEST_F(TutorialMarchPhases, AnUnansweredMarchIsNeverSentTwiceWhileItIsOut) {
    answerMarch = false;
    logIn(16);  // phase 17 on resume: the send-march window for the field
    run(700);
    touchHole();
    run(5500);
    ASSERT_TRUE(holeShown()) << "the window opened again for a retry";
    touchHole();
    run(300);
    EXPECT_EQ(marches, 1) << "the first is still out";
    EXPECT_EQ(tm().phaseNumber, 17);
}

TEST_F(TutorialMarchPhases, TheTutorialMapReplacesTheTownAndTheLessonsMarchGoesToItsField) {
    logIn(14);
    run(200);
    ASSERT_EQ(tm().phaseNumber, 15);
    EXPECT_FALSE(farmManager) << "the town goes";
    EXPECT_TRUE(lessonMap().exists());
    // The two buttons trade places through alpha: on the lesson's map the castle button shows and
    // the map button does not. The corner test below checks the reverse.
    EXPECT_EQ(TutorialClass::control(controls::castleButton)->alpha, 1);
    EXPECT_EQ(TutorialClass::control(controls::mapButton)->alpha, 0);
    ASSERT_TRUE(pressContinue());
    run(100);
    ASSERT_TRUE(holeShown());
    const auto field = lessonMap().fieldPicture();
    ASSERT_TRUE(field);
    EXPECT_TRUE(holeBox().contains(field->contentBounds().centre().x, field->contentBounds().centre().y));
    // This tap only opens the field's popup. Phase 16 comes after the popup's own attack button is
    // tapped.
    touchHole();
    run(300);
    // The field's popup opens over the lesson's map without a dim of its own.
    const auto attack = TutorialClass::control({"attack"});
    ASSERT_TRUE(attack && attack->isShownInTree()) << "the field's popup shows";
    for (const auto& object : client->stage.root().findAllByName("bgNotTouch"))
        EXPECT_FALSE(object->isShownInTree() && object->alpha > 0) << "a popup's background dims the map";
    // The field's popup lies above the overlay: its attack button opens the send-march window.
    ASSERT_TRUE(client->stage.input().tapNamed("attack"));
    run(700);

    ASSERT_EQ(tm().phaseNumber, 16) << "the send-march window opened";
    // Two taps in two phases: the first leads from 16 to 17, the second sends the march. The
    // request is therefore checked only after the second.
    touchHole();
    run(200);
    ASSERT_EQ(tm().phaseNumber, 17);
    touchHole();
    run(300);
    const auto sent = bodies("createMarch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["targetType"], 9);
    EXPECT_FALSE(sent[0]["sendUnits"].empty()) << "filled automatically";
    // The march enters the player's record under the server's id, and only with that answer does
    // the lesson reach phase 18.
    EXPECT_TRUE(user()["marches"].contains("700"));
    EXPECT_EQ(tm().phaseNumber, 18);
}

TEST_F(TutorialMarchPhases, AResumedSendOpensTheWindowFillsItAndAdvancesOnlyOnTheTouch) {
    logIn(16);
    run(700);
    ASSERT_EQ(tm().phaseNumber, 17);
    EXPECT_TRUE(tm().dontRunPhase) << "the window's own opening does not advance";
    // The window the lesson opens itself is the march to the resource field beside the castle (its
    // title, shortened with dots to the window: "Марш на ресурсное поле: Месторож...").
    const std::string title = translate("marchToResource") + ": ";
    // rfind from position 0 matches only at the start of a text, so the shortened field name after
    // the colon does not matter. Hidden texts do not count.
    bool titled = false;
    for (const auto& object : client->stage.root().findAllByName(""))
        if (auto* text = dynamic_cast<const engine::Text*>(object.get());
            text && text->isShownInTree() && text->text().rfind(title, 0) == 0)
            titled = true;
    EXPECT_TRUE(titled) << "no title " << title;
    touchHole();
    run(300);
    const auto sent = bodies("createMarch");
    ASSERT_EQ(sent.size(), 1u);
    // Phase 16 was not played in this session, so the units must have been filled in by the
    // resumed phase 17 itself.
    EXPECT_FALSE(sent[0]["sendUnits"].empty());
    EXPECT_EQ(tm().phaseNumber, 18);
}

TEST_F(TutorialMarchPhases, TheMarchIsSpedUpAndItsTurnHomeLeadsToTheMail) {
    logIn(17, [](json& data) { march(data, false); });
    run(200);
    ASSERT_EQ(tm().phaseNumber, 18);
    EXPECT_TRUE(tm().notCreateFarm) << "on resume the town is the view";
    EXPECT_EQ(tm().ui.maskBg->alpha, 0) << "the screen is not dimmed";
    touchHole();
    run(700);
    ASSERT_EQ(tm().phaseNumber, 19);
    ASSERT_TRUE(holeShown());
    // The march's speed-up uses item "3", while the training's used item "1".
    EXPECT_TRUE(TutorialClass::control(controls::applyButton("3")));
    touchHole();
    // marchSpeedUpEnds is true by default, so the item brings the march to the field at once. The
    // longer run leaves time for its turn home, which is what ends phase 19.
    run(2500);
    EXPECT_EQ(tm().phaseNumber, 20) << "the march turned home";
    const auto mail = TutorialClass::controlBounds(controls::mailButton);
    ASSERT_TRUE(mail);
    EXPECT_NEAR(holeBox().centre().x, mail->centre().x, 0.5);
}

TEST_F(TutorialMarchPhases, AnItemThatOnlyShortensTheMarchClosesItsListAndWaitsForTheTurnHome) {
    marchSpeedUpEnds = false;
    logIn(17, [](json& data) { march(data, false); });
    run(200);
    touchHole();
    run(700);
    ASSERT_EQ(tm().phaseNumber, 19);
    touchHole();
    run(300);
    EXPECT_EQ(bodies("accelerate").size(), 1u);
    EXPECT_EQ(services().port<Navigation>().shownUniqueMenu(), nullptr) << "the speed-up list stays over the map";
    EXPECT_EQ(tm().phaseNumber, 19) << "the march is still on its way";
    // The march still has 30 to go, yet the lesson moves on: phase 19 waits for the turn home, not
    // for the arrival in the town.
    json home = {{"marchId", "700"}, {"retrieveMarchFlag", 1}, {"remainingTime", 30}};
    ASSERT_TRUE(networkManager->responses.call("checkMarchEndResponse", home));
    run(100);
    EXPECT_EQ(tm().phaseNumber, 20);
}

TEST_F(TutorialMarchPhases, TheReportIsReadAndTheMailClosedOnlyAfterTwoSeconds) {
    logIn(19, [](json& data) { data["reports"] = {{"501", report()}}; });
    run(200);
    ASSERT_EQ(tm().phaseNumber, 20);
    EXPECT_TRUE(speechShown());
    touchHole();
    run(1500);
    ASSERT_EQ(tm().phaseNumber, 21);
    ASSERT_TRUE(holeShown()) << "over the report's row";
    touchHole();
    run(600);
    EXPECT_THAT(bodies("getReportInfo"), ElementsAre(json{{"id", "501"}}));
    ASSERT_EQ(tm().phaseNumber, 22) << "the viewer opened";
    EXPECT_FALSE(holeShown());
    // The viewer opened at some moment of the 600 ms before, so after this run it has been open
    // for 1000 to 1600 ms, under two seconds in any case. The next 1100 ms make it 2100 to 2700,
    // past the limit in any case. Changed run times must keep both ranges on their side of 2000.
    run(1000);
    EXPECT_FALSE(holeShown()) << "the close button waits two seconds";
    run(1100);
    ASSERT_TRUE(holeShown());
    EXPECT_EQ(tm().ui.arrow->rotation, 180);
    touchHole();
    run(300);
    EXPECT_EQ(services().port<Navigation>().shownUniqueMenu(), nullptr);
    EXPECT_TRUE(farmManager) << "on resume the town stayed the view";
    EXPECT_EQ(tm().phaseNumber, 23);
}

// Phase 20's tap on the mail button is missing on resume, so phase 21 must open the mail itself
// and find the row of report "501".
TEST_F(TutorialMarchPhases, AResumedReportPhaseOpensTheMailAtTheReportsRow) {
    logIn(20, [](json& data) { data["reports"] = {{"501", report()}}; });
    run(1500);
    ASSERT_EQ(tm().phaseNumber, 21);
    ASSERT_TRUE(holeShown()) << "over the report's row";
    const auto row = services().port<Messenger>().reportRow("501");
    ASSERT_TRUE(row);
    EXPECT_TRUE(holeBox().contains(row->contentBounds().centre().x, row->contentBounds().centre().y));
    touchHole();
    run(600);
    EXPECT_THAT(bodies("getReportInfo"), ElementsAre(json{{"id", "501"}}));
    EXPECT_EQ(tm().phaseNumber, 22);
}

TEST_F(TutorialMarchPhases, AMarchAlreadyHomeSkipsItsSpeedUp) {
    logIn(17, [](json& data) { march(data, true); });
    run(200);
    EXPECT_EQ(tm().phaseNumber, 20);
}

// Holding the corner ends the lesson early. The view must then be put back as well, since phase 15
// had taken the town away.
TEST_F(TutorialMarchPhases, TheCornerOnTheTutorialMapTakesThePlayerBackToTheTown) {
    logIn(14);
    run(200);
    ASSERT_FALSE(farmManager);
    holdCorner(2600);
    run(200);
    EXPECT_FALSE(tm().ui.group);
    EXPECT_FALSE(lessonMap().exists()) << "the tutorial map goes";
    EXPECT_TRUE(farmManager) << "the town comes back";
    EXPECT_EQ(TutorialClass::control(controls::mapButton)->alpha, 1);
    EXPECT_EQ(TutorialClass::control(controls::castleButton)->alpha, 0);
}

// Left open, the send-march window of the lesson's field would stand over the town and send a march
// to a cell of a map that is gone.
TEST_F(TutorialMarchPhases, TheCornerOverTheLessonsSendMarchWindowClosesItWithTheTutorialMap) {
    logIn(15);  // phase 16 on resume: the tutorial map and the send-march window for its field
    run(300);
    ASSERT_TRUE(lessonMap().exists());
    // Makes sure the window was really open, or the last check would pass without anything having
    // been closed.
    ASSERT_NE(services().port<Navigation>().shownUniqueMenu(), nullptr);
    holdCorner(2600);
    run(200);
    EXPECT_FALSE(lessonMap().exists());
    EXPECT_TRUE(farmManager);
    EXPECT_EQ(services().port<Navigation>().shownUniqueMenu(), nullptr) << "the lesson's window stays over the town";
}

}  // namespace
}  // namespace client::testing
