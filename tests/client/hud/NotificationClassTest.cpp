/*
 * Checks the toasts: create() puts a note in the queue, its banner slides in, holds and slides
 * out, and the next note follows until the queue is empty. The tests read the current note from
 * `params`, the notes from `queue`, whose front is the one on screen, and the drawn banner from
 * `notificationsGroup`. The loop's clock moves the banners along, while the wall clock decides
 * whether a repeated description comes too soon.
 */
#include <gmock/gmock.h>

#include "client/hud/NotificationClass.h"
#include "client/ports/Sound.h"
#include "engine/display/Rect.h"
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
        globalGroup[4] = stage->newGroup();
        services().install<Sound>(sound);
        logIn();
        // Made last, with the stage group, the sound port and the logged-in player already in
        // place.
        toasts = NotificationClass::create();
    }
    // Lets go of the stage group, so that globalGroup does not hold it after the fixture is gone.
    ~NotificationClassTest() override { globalGroup = {}; }

    // The titles of the banners on screen, sampled every 500 ms for `ms`.
    std::vector<std::string> shownOver(int64_t ms) {
        std::vector<std::string> seen;
        for (int64_t t = 0; t < ms; t += 500) {
            loop.advance(clock, 500);
            // Null params mean that no banner is up, which is listed as an empty title.
            std::string title = toasts->params.is_null() ? "" : toasts->params["title"].get<std::string>();
            // Equal samples in a row count once, so the result is the order of the banners and not
            // their length. A banner that comes and goes between two samples would be missed.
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
    // None of these notes names an icon, so the default one is filled in.
    EXPECT_EQ(toasts->params["icon"], "images/notifications/icons/7.png");
    // Three banners of 4 s take 12 s, and the last half second is left to see the screen empty.
    EXPECT_THAT(shownOver(12500), ElementsAre("a", "b", "c", ""));
    EXPECT_THAT(sound->played, ElementsAre("notification", "notification", "notification"));
    EXPECT_THAT(toasts->queue, IsEmpty());
    EXPECT_EQ(toasts->group->children().size(), 0u) << "every banner is gone";
}

TEST_F(NotificationClassTest, TheTextsStandOnABlackBannerAboveTheBottomBar) {
    toasts->create({{"title", "Новый уровень"}, {"desc", "Король достиг уровня 2"}});
    loop.advance(clock, 1100);  // slid in (the slide's last step comes with the frame after 1 s)
    ASSERT_TRUE(toasts->notificationsGroup);
    engine::Rect* back = nullptr;
    std::vector<engine::Text*> texts;
    for (const auto& child : toasts->notificationsGroup->children()) {
        if (auto* rect = dynamic_cast<engine::Rect*>(child.get()); rect && !back) back = rect;
        if (auto* text = dynamic_cast<engine::Text*>(child.get())) texts.push_back(text);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->alpha, 0.8);
    EXPECT_EQ(back->fill, (engine::Color{0, 0, 0, 1}));
    // At a width of 640, for example, the banner is 150 high and its centre is 260 above the
    // bottom edge.
    const double W = config_data._W, H = config_data._H, height = W * 0.234375;
    const auto box = back->contentBounds();
    EXPECT_NEAR(box.xMin, 0, 0.5);
    EXPECT_NEAR(box.xMax, W, 0.5);
    EXPECT_NEAR((box.yMin + box.yMax) / 2, H - 0.40625 * W, 0.5) << "centred 0.40625 W above the bottom";
    EXPECT_NEAR(box.height(), height, 0.5);
    ASSERT_EQ(texts.size(), 2u);
    for (const auto* text : texts) {
        const auto inner = text->contentBounds();
        EXPECT_GE(inner.yMin, box.yMin - 0.5) << text->text();
        EXPECT_LE(inner.yMax, box.yMax + 0.5) << text->text();
    }
}

TEST_F(NotificationClassTest, ARepeatedDescriptionWithinThreeSecondsIsDropped) {
    toasts->create({{"title", "a"}, {"desc", "same"}});
    // Moves the wall clock but runs no frame, so "a" stays at the front of the queue throughout.
    // "b" comes 2 s after it and is dropped; "c" comes 5 s after it and is kept.
    clock.setWallSeconds(clock.wallSeconds() + 2);
    toasts->create({{"title", "b"}, {"desc", "same"}});
    clock.setWallSeconds(clock.wallSeconds() + 3);
    toasts->create({{"title", "c"}, {"desc", "same"}});
    toasts->create({{"title", "no desc"}});
    toasts->create({{"title", "other title, no desc"}});
    // These are "a", "c" and "no desc". The last note is dropped although its title differs,
    // because two absent descriptions count as the same one.
    EXPECT_THAT(toasts->queue, SizeIs(3));
    EXPECT_EQ(toasts->queue[1]["title"], "c");
}

TEST_F(NotificationClassTest, NothingIsQueuedDuringTheTutorialOrWithTheSettingOff) {
    // A flag of 0 keeps toasts out; a record without the field lets them through.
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
    // The banner is still sliding in, as the slide takes 1 s, so the tap has to break off a
    // running move.
    loop.advance(clock, 300);
    auto banner = toasts->notificationsGroup;
    // A tap takes both phases, began and then ended, on the same banner.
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
    // Without its group on the stage no banner can be shown. Each note then records one failure
    // and still leaves the queue, so the second is tried as well.
    toasts->group->removeSelf();
    toasts->create({{"title", "a"}, {"desc", "1"}});
    toasts->create({{"title", "b"}, {"desc", "2"}});
    EXPECT_THAT(toasts->queue, IsEmpty());
    EXPECT_THAT(failures, ElementsAre(::testing::StartsWith("NotificationClass:show"),
                                      ::testing::StartsWith("NotificationClass:show")));
}

}  // namespace
}  // namespace client::testing
