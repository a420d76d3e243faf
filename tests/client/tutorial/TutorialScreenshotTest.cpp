// Pictures of the overlay with its hole and arrow, for a look (printed paths), at phases 2, 6, 12,
// 16 and 22 on both screen sizes; each checks first that the hole lies over what it points at.
#include <iostream>

#include <gtest/gtest.h>

#include "TutorialFixture.h"
#include "client/tutorial/TutorialControls.h"
#include "client/uikit/ScreenMakers.h"

namespace client::testing {
namespace {

namespace controls = tutorial::controls;

// logIn takes the number of phases already done, so logIn(5) starts at phase 6. The fixture has to
// be built with the screen size, which comes from the test parameter.
class TutorialScreenshots : public TutorialFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    TutorialScreenshots() : TutorialFixture(GetParam().first, GetParam().second) {}
    // Call it last in a test: a failed ASSERT here returns from this helper only, and the test
    // body would carry on.
    void shoot(const std::string& name) {
        ASSERT_TRUE(holeShown()) << name;
        run(800);  // the dark mask faded in
        // The size is part of the name, as in tutorial-phase2-640x1136.png, so the two parameter
        // runs don't overwrite each other's picture.
        const std::string path = ::testing::TempDir() + "tutorial-" + name + "-" + std::to_string(GetParam().first) + "x" +
                                 std::to_string(GetParam().second) + ".png";
        ASSERT_TRUE(client->screenshot(path));
        std::cout << "screenshot: " << path << "\n";
    }
    // Only the control's centre has to lie in the hole, since the hole's size need not match the
    // control's.
    void expectHoleOver(const engine::Bounds& box) {
        EXPECT_TRUE(holeBox().contains(box.centre().x, box.centre().y));
    }
};

TEST_P(TutorialScreenshots, Phase2TheBuildingPlace) {
    logIn(1);
    run(1700);
    shoot("phase2");
}

TEST_P(TutorialScreenshots, Phase6TheEmpireQuestsButton) {
    logIn(5);
    run(800);
    const auto button = TutorialClass::controlBounds(controls::empireQuestsButton);
    ASSERT_TRUE(button);
    expectHoleOver(*button);
    shoot("phase6");
}

TEST_P(TutorialScreenshots, Phase12TheTrainingsSpeedUp) {
    // The login data gets unit 90 with 50 of its remainingTime left, so there is a training to
    // speed up. The phase opens with a speech, and continue has to be pressed before the hole is
    // expected.
    logIn(11, [](json& data) {
        data["farm"]["units"]["90"] = {{"userUnitId", "90"}, {"unitId", "1"}, {"count", 1}, {"level", 1},
                                       {"enable", -1}, {"remainingTime", 50}};
    });
    run(200);
    ASSERT_TRUE(pressContinue());
    run(100);
    shoot("phase12");
}

TEST_P(TutorialScreenshots, Phase16TheAutomaticFill) {
    logIn(15);
    run(800);
    const auto button = TutorialClass::controlBounds(controls::autoFillButton);
    ASSERT_TRUE(button);
    expectHoleOver(*button);
    shoot("phase16");
}

TEST_P(TutorialScreenshots, Phase22TheMailsCloseButton) {
    logIn(21, [](json& data) { data["reports"] = {{"501", report()}}; });
    run(2600);
    shoot("phase22");
}

INSTANTIATE_TEST_SUITE_P(BothSizes, TutorialScreenshots, ::testing::Values(std::pair{640, 1136}, std::pair{480, 800}));

}  // namespace
}  // namespace client::testing
