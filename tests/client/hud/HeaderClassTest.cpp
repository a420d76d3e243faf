#include <gmock/gmock.h>

#include "client/hud/HeaderClass.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

class HeaderClassTest : public HudFixture {
protected:
    HeaderClassTest() {
        logIn();
        networkManager = std::shared_ptr<NetworkClass>(std::shared_ptr<void>(), network.get());
        header = HeaderClass::create();
    }
    ~HeaderClassTest() override {
        if (header) header->remove();
        networkManager.reset();
    }
    std::shared_ptr<HeaderClass> header;
};

TEST_F(HeaderClassTest, EachFrameShowsTheResourcesThePlayerRecordHoldsNow) {
    ASSERT_TRUE(header);
    EXPECT_FALSE(header->resourceValue.count("6")) << "gold is not shown";
    EXPECT_EQ(header->resourceValue.size(), 5u);
    const std::pair<json, std::string> cases[] = {{999, "999"}, {1'000'000, "1.00M"}, {1234, "1.23K"}};
    for (const auto& [value, shown] : cases) {
        USER->fields["resources"]["2"]["value"] = value;
        USER->fields["counters"]["power"]["count"] = value;
        loop.advance(clock, 34);
        EXPECT_EQ(header->resourceValue.at("2")->text(), shown);
        EXPECT_EQ(header->powerValue->text(), value.dump());
    }
    // Once the player record is gone the header stops for good, even when a new one comes.
    auto kept = USER;
    USER.reset();
    loop.advance(clock, 34);
    USER = kept;
    USER->fields["resources"]["2"]["value"] = 5;
    loop.advance(clock, 34);
    EXPECT_EQ(header->resourceValue.at("2")->text(), "1.23K");
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(HeaderClassTest, MapButtonsShowOnlyOnTheMapAndTheColumnFadesWhileItIsDragged) {
    auto alphas = [&] {
        return std::vector<double>{header->marksListButton->alpha, header->searchCellButton->alpha,
                                   header->returnToCastleButton->alpha};
    };
    EXPECT_THAT(alphas(), ::testing::Each(0.0));
    header->showHideRightMapButtons(true);
    EXPECT_THAT(alphas(), ::testing::Each(1.0));
    header->mapAnimateRightButtons(false);
    loop.advance(clock, 350);
    header->mapAnimateRightButtons(true);
    loop.advance(clock, 200);
    header->mapAnimateRightButtons(false);
    header->showRightButtons();
    loop.advance(clock, 1000);
    EXPECT_EQ(header->rightButtonsGroup->alpha, 1) << "the return to the town ends any fade";
    header->mapAnimateRightButtons(false);
    loop.advance(clock, 800);  // 700 ms, counted from the next frame
    EXPECT_EQ(header->rightButtonsGroup->alpha, 0);
}

TEST_F(HeaderClassTest, ThePowerButtonAsksForTheRatings) {
    engine::TouchEvent up{.phase = engine::TouchPhase::ended};
    // The plate is the power button's first child and takes the touch.
    auto plate = header->userPowerButton->children().front();
    up.target = plate.get();
    plate->dispatchTouch(up);
    EXPECT_EQ(sent("getUserRating").size(), 1u);
}

}  // namespace
}  // namespace client::testing
