// Every control the tutorial points at, found by its name on the screen that shows it: a rename in
// another folder fails here rather than in a player's lesson.
#include <gmock/gmock.h>

#include "TutorialFixture.h"
#include "client/ports/Navigation.h"
#include "client/tutorial/TutorialControls.h"

namespace client::testing {
namespace {

namespace controls = tutorial::controls;

// The tests look a control up through TutorialClass::control, the lookup the lesson itself offers,
// so a path is checked as a whole and not just its last name.
class TutorialControls : public TutorialFixture {
protected:
    // Asks for more than presence: the control must also have an area, since an empty box would
    // give the lesson nothing to point at. The assertion comes first because the bounds are read
    // through the pointer.
    void expectFound(const tutorial::ControlPath& path) {
        auto found = TutorialClass::control(path);
        ASSERT_TRUE(found) << path.back();
        EXPECT_FALSE(found->contentBounds().empty()) << path.back();
    }
};

TEST_F(TutorialControls, TheTownTheBarAndTheHeaderNameTheirControls) {
    // Without a count the login starts no lesson, so no overlay lies over the screens under test.
    logIn(std::nullopt);
    for (const auto* path : {&controls::questButton, &controls::mailButton, &controls::mapButton, &controls::castleButton,
                             &controls::marqueeGroup, &controls::marqueeBackground, &controls::coordinateLine,
                             &controls::casinoCoinGroup, &controls::unitsCounter, &controls::resourceBar, &controls::rightColumn,
                             &controls::questsHelperArrow})
        EXPECT_TRUE(TutorialClass::control(*path)) << path->back();
    // The loop above asks only whether the controls exist; these three must have an area too.
    expectFound(controls::questButton);
    expectFound(controls::unitsCounter);
    expectFound(controls::resourceBar);
}

TEST_F(TutorialControls, TheBuildingMenusNameTheirBuildTrainAndCountButtons) {
    logIn(std::nullopt, [](json& data) { data["farm"]["buildings"].erase("5"); });
    services().port<Navigation>().openMenu("buildingMenu5", {{"id", "5"}, {"level", "0"}});
    // The lookup waits 600 ms of frames after each opening, and the next menu waits as long after
    // each closing.
    run(600);
    expectFound(controls::buildButton);
    services().port<Navigation>().closeMenu();
    run(600);
    services().port<Navigation>().openMenu("buildingMenu8", {{"id", "8"}, {"level", 1}, {"userBuildingId", "8"}});
    run(600);
    expectFound(controls::unitsRightArrow);
    expectFound(controls::trainButton);
}

TEST_F(TutorialControls, TheSpeedUpListAndTheSendMarchWindowNameTheirButtons) {
    logIn(std::nullopt);
    services().port<Navigation>().openUniqueMenu("acceleratorsListMenu",
                                          {{"typeOfProgress", "2"}, {"id", "90"}, {"currentValue", 0}, {"maxValue", 600}});
    run(600);
    // Item 1 is one of the two speed-up items, 1 and 3, that logIn() puts into the account.
    expectFound(controls::applyButton("1"));
    services().port<Navigation>().closeUniqueMenu();
    run(600);
    services().port<Navigation>().openUniqueMenu(
        "marchMenu", {{"x", 1001}, {"y", 1000}, {"k", 1}, {"objectType", 2}, {"commonMarchFlag", true},
                      {"info", {{"marchId", 0}, {"userId", 0}, {"value", 5}, {"level", 1}, {"id", 4}}}, {"name", "Ферма"}});
    run(600);
    expectFound(controls::autoFillButton);
    expectFound(controls::sendButton);
}

}  // namespace
}  // namespace client::testing
