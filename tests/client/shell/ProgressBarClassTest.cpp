/*
 * Builds timed and untimed process bars on a test stage and checks their geometry, captions,
 * fades, type icons and error reports. Each bar comes from one set of default options that a
 * test's lambda may adjust before creation. From then on a test drives the bar in two ways: it
 * calls the bar's methods directly, or it writes its public fields and advances the clock so that
 * the next frame picks the values up. Positions are compared through content bounds, and failures
 * through the labels collected in the fixture's error list.
 */
#include "client/shell/ProgressBarClass.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "client/uikit/KitFixture.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ProgressBarClassTest : public KitFixture {
protected:
    // A timed process bar: back 0.589 × _W, front and fill 0.356 × _W.
    std::shared_ptr<ProgressBarClass> makeBar(const std::function<void(ProgressBarOptions&)>& adjust = {}) {
        // The id matters beyond naming the bar: the march test below stores a march under this
        // same "5", and the bar finds its owner through it.
        ProgressBarOptions options{.id = "5",
                                   .newProgress = NewProgress::yes,
                                   .backScale = 0.589,
                                   .frontScale = 0.356,
                                   .back = "images/progressBar/back1.png",
                                   .front = "images/progressBar/front1.png",
                                   .progress = "images/progressBar/progress1.png",
                                   .mask = "images/progressBar/mask1.png"};
        // An empty std::function tests false, so a call without an argument keeps the defaults.
        if (adjust) adjust(options);
        return ProgressBarClass::create(options);
    }
    static double right(const engine::Handle<engine::Image>& image) { return image->contentBounds().xMax; }
    static double left(const engine::Handle<engine::Image>& image) { return image->contentBounds().xMin; }
};

TEST_F(ProgressBarClassTest, FillCoversTheShareOfTheFrontAndStopsFull) {
    auto bar = makeBar([](auto& o) { o.maxValue = 100, o.currentValue = 40; });
    ASSERT_TRUE(bar);
    const auto& ui = bar->interface;
    // 227.84 for the 640-wide stage; the back is 376.96 wide, and the gap between the two right
    // ends comes to about 8.88.
    const double frontWidth = 640 * 0.356;
    EXPECT_NEAR(ui.front->contentBounds().width(), frontWidth, 1e-9);
    EXPECT_NEAR(ui.back->contentBounds().width(), 640 * 0.589, 1e-9);
    // The front's right end lies _W × 0.04 × backScale² inside the back's.
    EXPECT_NEAR(right(ui.back) - right(ui.front), 640 * 0.04 * 0.589 * 0.589, 1e-9);
    EXPECT_TRUE(ui.barMaskGroup->hasMask());

    struct Case {
        double ratio, coveredShare;
    };
    // The covered share is the fill's right end measured from the front's left end. At 0.4 it lies
    // 91.136 along the 227.84; 1.3 stops at the full width and -2 at zero, so out-of-range ratios
    // are clamped.
    for (const Case& c : {Case{0.4, 0.4}, Case{0, 0}, Case{1, 1}, Case{1.3, 1}, Case{-2, 0}}) {
        bar->setValue(c.ratio);
        EXPECT_NEAR(right(ui.progress) - left(ui.front), c.coveredShare * frontWidth, 1e-9) << c.ratio;
    }
}

TEST_F(ProgressBarClassTest, TextsShowValuesTotalsAndPercentages) {
    // One third rounds differently on the two paths: creation shows 33, while a later setValue
    // with the same share shows 34. Both results are pinned here.
    auto percent = makeBar([](auto& o) { o.needPercents = true, o.currentValue = 1, o.maxValue = 3; });
    EXPECT_EQ(percent->interface.timerTitle->text(), "33%");
    percent->setValue(1.0 / 3);
    EXPECT_EQ(percent->interface.timerTitle->text(), "34%");

    auto ratio = makeBar([](auto& o) { o.needRatio = true, o.currentValue = 5, o.maxValue = 10; });
    EXPECT_EQ(ratio->interface.timerTitle->text(), "5 / 10");
    // The field and the ratio are changed together so that they agree: 2.5 of 10 is 0.25. Whole
    // numbers print without a fraction, others keep it.
    ratio->currentValue = 2.5;
    ratio->setValue(0.25);
    EXPECT_EQ(ratio->interface.timerTitle->text(), "2.5 / 10");
    EXPECT_EQ(ratio->interface.timerTitle->fill, (engine::Color{0, 0, 0, 1}));
    // To the left of the front, right-aligned.
    EXPECT_NEAR(ratio->interface.timerTitle->contentBounds().xMax, left(ratio->interface.front) - 640 * 0.008, 1e-6);

    // The hero style turns the caption white, where the default style above has it black.
    auto hero = makeBar([](auto& o) { o.needRatio = true, o.newProgress = NewProgress::hero, o.frontScale = 0.56; });
    EXPECT_EQ(hero->interface.timerTitle->fill, (engine::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(hero->interface.timerTitle->fontSize(), 25);

    auto plain = makeBar([](auto& o) { o.needNumber = true, o.currentValue = 7; });
    EXPECT_EQ(plain->interface.timerTitle->text(), "7");
    // With none of the need flags set, no caption object is made at all, so the handle is empty.
    EXPECT_FALSE(makeBar()->interface.timerTitle);
}

TEST_F(ProgressBarClassTest, TimedBarCountsDownEveryFrameWithASteadyText) {
    // The timer shows what is left, maxValue minus currentValue: 65 - 0 gives 01:05.
    auto bar = makeBar([](auto& o) { o.needTimer = true, o.currentValue = 0, o.maxValue = 65; });
    // This reference is used to the end of the count-down, so each new text must be written into
    // the same object, not into a replacement.
    auto& title = *bar->interface.timerTitle;
    EXPECT_EQ(title.text(), "01:05");
    const double xStart = bar->xStart;
    // No setValue call follows: the bar reads its fields by itself when a frame runs, and 34 ms is
    // enough for one. 65 - 5 leaves 60 seconds.
    bar->currentValue = 5;
    advance(34);
    EXPECT_EQ(title.text(), "01:00");
    // Same number of characters: the left edge stays where it was.
    const double leftEdge = title.contentBounds().xMin;
    bar->currentValue = 6;
    advance(34);
    EXPECT_EQ(title.text(), "00:59");
    EXPECT_NEAR(title.contentBounds().xMin, leftEdge, 1e-9);

    // 3606 - 6 is 3600 seconds, eight characters; one second less gives five. A change in length
    // sends the text back to xStart instead of keeping its left edge.
    bar->maxValue = 3600 + 6;  // 01:00:00 left, then 59:59: fewer characters, back to the start
    advance(34);
    EXPECT_EQ(title.text(), "01:00:00");
    bar->currentValue = 7;
    advance(34);
    EXPECT_EQ(title.text(), "59:59");
    EXPECT_NEAR(title.x, xStart, 1e-9);

    // A text rewritten from elsewhere is made again at the next frame, also when no value moved.
    title.setText("loading");
    advance(34);
    EXPECT_EQ(title.text(), "59:59");
    EXPECT_NEAR(title.x, xStart, 1e-9);

    // The handle is copied before the removal, so the group's end can still be checked afterwards.
    auto group = bar->interface.group;
    bar->remove();
    EXPECT_FALSE(group.alive());
    EXPECT_TRUE(bar->id.empty());
    // After removal, a passing frame and late calls must do nothing and report nothing.
    advance(100);
    bar->setValue(0.5);
    bar->animateDescription(1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(ProgressBarClassTest, DescriptionsTakeTurnsAndTheSecondIsCutToTheFront) {
    const std::string longText(80, 'W');
    // currentDescId 2 makes the second description the visible one from the start; the first
    // exists too, but with alpha 0.
    auto bar = makeBar([&](auto& o) {
        o.needDesc = true;
        o.desc = {.main = "Short", .second = longText, .currentDescId = 2};
    });
    auto& ui = bar->interface;
    EXPECT_DOUBLE_EQ(ui.desc1->alpha, 0);
    EXPECT_DOUBLE_EQ(ui.desc2->alpha, 1);
    EXPECT_THAT(ui.desc2->text(), ::testing::EndsWith("..."));
    // The limit is the front's width, 227.84; the ellipsis counts towards it.
    EXPECT_LE(ui.desc2->width(), 640 * 0.356);
    EXPECT_EQ(ui.desc1->fill, (engine::Color{1, 1, 1, 1}));

    const int64_t activity = loop.lastActivityMs();
    // The fades run one after the other. After 567 ms the 500 ms fade-out is over and the fade-in
    // has had at most 67 ms, hence the bound of 0.2; another 567 ms completes it.
    bar->animateDescription(1);  // each fade 500 ms, starting on the next frame
    advance(567);
    EXPECT_NEAR(ui.desc2->alpha, 0, 1e-9);
    EXPECT_LT(ui.desc1->alpha, 0.2);
    advance(567);
    EXPECT_NEAR(ui.desc1->alpha, 1, 1e-9);
    EXPECT_EQ(loop.lastActivityMs(), activity) << "the swap comes by itself: shown at the ambient rate";

    // Only the texts are replaced: the description that was showing keeps its alpha of 1.
    bar->changeDescription("", "");
    EXPECT_EQ(ui.desc1->text(), "");
    EXPECT_EQ(ui.desc2->text(), "");
    EXPECT_NEAR(ui.desc1->alpha, 1, 1e-9);
}

TEST_F(ProgressBarClassTest, TypeIconsAndTheOwnerOfAMarch) {
    EXPECT_FALSE(makeBar([](auto& o) { o.progressBarType = "10"; })->interface.typeImage);
    auto icon = makeBar([](auto& o) { o.progressBarType = "1"; });
    ASSERT_TRUE(icon->interface.typeImage);
    // The icon scales with the back: 376.96 / 377 × 60 × 1.5 is about 89.99.
    EXPECT_NEAR(icon->interface.typeImage->contentBounds().height(), 60 * (640 * 0.589 / 377) * 1.5, 1e-6);

    NetworkClass network(loop);
    collectErrors();
    USER = std::make_shared<UserClass>(network);
    USER->userId = 42;
    // The owner is stored as text while the user's id was set as a number; they must still count
    // as the same player, which selects the "mine" background.
    USER->fields["marches"] = {{"5", {{"userId", "42"}}}};
    auto march = makeBar([](auto& o) { o.progressBarType = "3"; });
    ASSERT_TRUE(march->interface.typeBg);
    EXPECT_EQ(march->interface.typeBg->source().path, "images/progressBar/types/mine.png");
    EXPECT_TRUE(march->interface.typeImage);

    // No march is stored under "6", so the icon is left out with a single report. The earlier
    // march bar added none, as the list holds exactly one entry.
    auto unknown = makeBar([](auto& o) { o.progressBarType = "3", o.id = "6"; });
    EXPECT_FALSE(unknown->interface.typeImage);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("ProgressBarClass:addTypeImage")));
    // USER is global and would otherwise outlive this test and its local network object.
    USER.reset();
}

TEST_F(ProgressBarClassTest, AMissingPictureLeavesItsPartOutAndNoStageMakesNoBar) {
    // The unloadable back costs one report and its own picture; the caption is still made.
    auto bar = makeBar([](auto& o) { o.back = "../outside.png", o.needNumber = true; });
    ASSERT_TRUE(bar);
    EXPECT_FALSE(bar->interface.back);
    EXPECT_TRUE(bar->interface.timerTitle);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("ProgressBarClass:createBar")));
    // A copy of the current services is changed and set again, so only the stage is missing when
    // the next bar is created.
    Platform services = platform();
    services.stage = nullptr;
    setPlatform(services);
    EXPECT_FALSE(ProgressBarClass::create({}));
    EXPECT_THAT(errors.back(), HasSubstr("ProgressBarClass:__construct"));
}

}  // namespace
}  // namespace client::testing
