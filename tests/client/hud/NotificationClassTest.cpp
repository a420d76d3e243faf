#include <gmock/gmock.h>

#include "client/hud/NotificationClass.h"
#include "engine/display/Text.h"
#include "HudFixture.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

struct CountingSound final : Sound {
    std::vector<std::string> played;
    void playSound(const std::string& name) override { played.push_back(name); }
};

class NotificationClassTest : public HudFixture {
protected:
    NotificationClassTest() {
        config_data = ConfigurationValues{};
        globalGroup[4] = stage.newGroup();
        services().sound.install(sound);
        logIn();
        toasts = NotificationClass::create();
    }
    ~NotificationClassTest() override { globalGroup = {}; }

    // The titles of the banners on screen, sampled every 500 ms for `ms`.
    std::vector<std::string> shownOver(int64_t ms) {
        std::vector<std::string> seen;
        for (int64_t t = 0; t < ms; t += 500) {
            loop.advance(clock, 500);
            std::string title = toasts->params.is_null() ? "" : toasts->params["title"].get<std::string>();
            if (seen.empty() || seen.back() != title) seen.push_back(title);
        }
        return seen;
    }

    std::shared_ptr<CountingSound> sound = std::make_shared<CountingSound>();
    std::shared_ptr<NotificationClass> toasts;
};

TEST_F(NotificationClassTest, ToastsShowOneAfterAnotherForFourSecondsEach) {
    toasts->create({{"title", "a"}, {"desc", "1"}});
    toasts->create({{"title", "b"}, {"desc", "2"}});
    toasts->create({{"title", "c"}, {"desc", "3"}});
    EXPECT_EQ(toasts->params["icon"], "images/notifications/icons/7.png");
    EXPECT_THAT(shownOver(12500), ElementsAre("a", "b", "c", ""));
    EXPECT_THAT(sound->played, ElementsAre("notification", "notification", "notification"));
    EXPECT_THAT(toasts->queue, IsEmpty());
    EXPECT_EQ(toasts->group->children().size(), 0u) << "every banner is gone";
}

TEST_F(NotificationClassTest, ARepeatedDescriptionWithinThreeSecondsIsDropped) {
    toasts->create({{"title", "a"}, {"desc", "same"}});
    clock.setWallSeconds(clock.wallSeconds() + 2);
    toasts->create({{"title", "b"}, {"desc", "same"}});
    clock.setWallSeconds(clock.wallSeconds() + 3);
    toasts->create({{"title", "c"}, {"desc", "same"}});
    toasts->create({{"title", "no desc"}});
    toasts->create({{"title", "other title, no desc"}});
    EXPECT_THAT(toasts->queue, SizeIs(3));
    EXPECT_EQ(toasts->queue[1]["title"], "c");
}

TEST_F(NotificationClassTest, NothingIsQueuedDuringTheTutorialOrWithTheSettingOff) {
    USER->fields["tutorialFlag"] = 0;
    toasts->create({{"title", "a"}, {"desc", "1"}});
    USER->fields.erase("tutorialFlag");
    CONSTANT->settings["notification"] = 0;
    toasts->create({{"title", "b"}, {"desc", "2"}});
    EXPECT_THAT(toasts->queue, IsEmpty());
    CONSTANT->settings["notification"] = 1;
    toasts->create({{"title", "c"}, {"desc", "3"}});
    EXPECT_THAT(shownOver(5000), ElementsAre("c", ""));
}

TEST_F(NotificationClassTest, ATapSendsTheBannerOutAtOnce) {
    toasts->create({{"title", "a"}, {"desc", "1"}});
    toasts->create({{"title", "b"}, {"desc", "2"}});
    loop.advance(clock, 300);
    auto banner = toasts->notificationsGroup;
    engine::TouchEvent touch{.phase = engine::TouchPhase::began};
    banner->dispatchTouch(touch);
    touch.phase = engine::TouchPhase::ended;
    banner->dispatchTouch(touch);
    EXPECT_TRUE(toasts->emergencyFlag);
    loop.advance(clock, 600);
    EXPECT_EQ(toasts->params["title"], "b") << "out in 500 ms, with no hold";
    EXPECT_THAT(sound->played, ElementsAre("notification", "buttonClick", "notification"));
}

TEST_F(NotificationClassTest, ABannerThatCannotBeShownDoesNotHoldUpTheOthers) {
    toasts->group->removeSelf();
    toasts->create({{"title", "a"}, {"desc", "1"}});
    toasts->create({{"title", "b"}, {"desc", "2"}});
    EXPECT_THAT(toasts->queue, IsEmpty());
    EXPECT_THAT(failures, ElementsAre(::testing::StartsWith("NotificationClass:show"),
                                      ::testing::StartsWith("NotificationClass:show")));
}

}  // namespace
}  // namespace client::testing
