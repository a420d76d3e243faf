/*
 * Tests the popups around a captive king: setting a reward ("sr") and executing the captive
 * ("he"). The reward popup recalculates on each frame from the chosen amount and the silver held,
 * so tests change USER->fields, run a frame and then read the texts. It shows the standing reward
 * plus the chosen amount, but sends the chosen amount alone. The execution popup either uses an
 * owned item or buys it, and falls back to the out-of-gold question.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"
#include "client/shell/GlobalHelpers.h"
#include "client/shell/TranslateClass.h"
#include "engine/widgets/Slider.h"
#include "support/LanguageFiles.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CaptiveKingStencilsTest : public StencilFixture {
protected:
    void holdSilver(double value) { USER->fields["resources"]["5"]["value"] = value; }
    // The placeholder makes a missing text fail the comparison instead of dereferencing null.
    std::string offer() { return named("rewardOffer") ? named("rewardOffer")->text() : "(none)"; }
    void frame() { advance(34); }
    void tapTimes(const std::string& name, int times) {
        // A failed ASSERT leaves only this helper, without running the frame; the calling test
        // carries on.
        for (int i = 0; i < times; ++i) ASSERT_TRUE(tapNamed(name));
        frame();
    }
};

TEST_F(CaptiveKingStencilsTest, TheRewardStaysWithinTheSilverHeldAndOnlyTheChosenAmountIsSent) {
    holdSilver(100);
    auto popup = openStencil("sr", {{"reward", 1500}});
    ASSERT_TRUE(popup);
    frame();
    EXPECT_EQ(offer(), "1500");
    auto* slider = named<engine::Slider>("rewardSlider");
    ASSERT_TRUE(slider);
    // The middle of the travel picks half of the 100 silver, so 1500 + 50 is shown.
    const auto middle = slider->localToContent((slider->travelStart() + slider->travelEnd()) / 2, 0);
    stage->input().tap(middle.x, middle.y);
    frame();
    EXPECT_EQ(offer(), "1550");
    EXPECT_EQ(slider->value(), 50);

    // The arrows stop at 0 and at the silver held.
    holdSilver(52);
    // With 50 chosen and 52 held, only two of the three taps count.
    tapTimes("rightArrow", 3);
    EXPECT_EQ(offer(), "1552");
    // One tap more than the 52 needed, to show that the amount doesn't go below 0.
    tapTimes("leftArrow", 53);
    EXPECT_EQ(offer(), "1500");
    // Thirty chosen is more than the 20 that will be left, so the next frame has something to
    // lower. The slider shows a share of the silver held, so 20 of 20 reads as 100.
    tapTimes("rightArrow", 30);
    // Silver spent elsewhere: the next frame lowers the amount to what is left.
    holdSilver(20);
    frame();
    EXPECT_EQ(offer(), "1520");
    EXPECT_EQ(slider->value(), 100);

    ASSERT_TRUE(tapNamed("setReward"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["route"], "setReward");
    EXPECT_EQ(sent[0]["p"], (nlohmann::json{{"reward", 20}}));
    EXPECT_FALSE(popup->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(CaptiveKingStencilsTest, TheSilverHeldIsShownAsEveryOtherAmount) {
    // The shipped texts: without a translator every text is its key and the amount is not shown.
    support::addShippedLanguageFiles(files);
    T = TranslateClass::create();
    // T is global. The guard clears it even when an ASSERT leaves the test early, so that later
    // tests again see keys as texts.
    struct DropTranslator {
        ~DropTranslator() { T.reset(); }
    } dropTranslator;
    holdSilver(1513.600000499003);
    auto popup = openStencil("sr", {{"reward", 0}});
    ASSERT_TRUE(popup);
    ASSERT_TRUE(named("yourSilver"));
    EXPECT_EQ(named("yourSilver")->text(), "Ваше серебро: 1.51K") << "as the popup opens";
    frame();
    EXPECT_EQ(named("yourSilver")->text(), "Ваше серебро: 1.51K") << "after the refresh";
    // Below 1000 the fraction is cut off, not rounded, or this would read 1000.
    holdSilver(999.7);
    frame();
    EXPECT_EQ(named("yourSilver")->text(), "Ваше серебро: 999");
    popup->close();
}

TEST_F(CaptiveKingStencilsTest, WithoutSilverTheRefreshShowsTheValuesOnceAndStops) {
    holdSilver(0);
    auto popup = openStencil("sr", {{"reward", 7}});
    ASSERT_TRUE(popup);
    // The refresh is registered on opening even without silver; it has to run once to fill in the
    // texts before it removes itself.
    EXPECT_TRUE(popup->hasEnterFrame());
    frame();
    EXPECT_EQ(offer(), "7");
    EXPECT_EQ(named<engine::Slider>("rewardSlider")->value(), 0);
    EXPECT_FALSE(popup->hasEnterFrame());
    // Nothing chosen still sends the request.
    ASSERT_TRUE(tapNamed("setReward"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["p"], (nlohmann::json{{"reward", 0}}));
}

TEST_F(CaptiveKingStencilsTest, ExecutionUsesTheOwnedItemOrBuysItOnlyWhenTheGoldSuffices) {
    // Item 40 is a decoy with another bonusType and a price of 1. Picking it by mistake would show
    // in the request's itemId, or let 299 gold suffice.
    DATA["bonusesItems"]["40"] = {{"bonusType", 10}, {"imageId", "40"}, {"goldPrice", 1}};
    DATA["bonusesItems"]["44"] = {{"bonusType", 11}, {"imageId", "44"}, {"goldPrice", 300}};
    struct Case {
        double owned, gold;
        std::string button;
        bool sends;
    };
    // An owned item needs no gold. Without one, 300 gold is exactly the price and suffices, while
    // 299 is one short and sends nothing. The popup closes in all three cases.
    for (const auto& [owned, gold, button, sends] : std::vector<Case>{
             {1, 0, "apply", true}, {0, 300, "buyAndApply", true}, {0, 299, "buyAndApply", false}}) {
        SCOPED_TRACE(button + " with gold " + std::to_string(gold));
        sent.clear();
        USER->fields["bonusesItems"]["44"]["count"] = owned;
        USER->fields["resources"]["6"]["value"] = gold;
        auto popup = openStencil("he", {{"captiveId", 31}, {"executeClothesCount", 3}});
        ASSERT_TRUE(popup);
        ASSERT_TRUE(tapNamed(button));
        EXPECT_FALSE(popup->isOpen());
        if (sends) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0]["route"], "useItem");
            EXPECT_EQ(sent[0]["p"], (nlohmann::json{{"itemId", "44"}, {"itemType", "bonusesItems"},
                                                    {"additionalData", {{"captiveId", "31"}}}}));
        } else {
            EXPECT_THAT(sent, IsEmpty());
            // The out-of-gold offer is open in its place.
            ASSERT_TRUE(named("question"));
            EXPECT_EQ(named("question")->text(), "noGoldQuestion");
        }
    }
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
