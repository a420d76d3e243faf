/*
 * Exercises the popup in which a player changes an alliance member's rank. openFor puts the player
 * into alliance 9 with a given rank and opens the popup for member 12. The tests tap rank icons by
 * name, read the selection back from the highlights' opacity and check the request. A tap only
 * selects; nothing is sent before the change button.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StencilFixture.h"

namespace client::testing {
namespace {

using ::testing::IsEmpty;

class AllianceRankStencilsTest : public StencilFixture {
protected:
    std::shared_ptr<PopupClass> openFor(double ownRank, double memberRank, std::function<void()> closeFunc = {}) {
        USER->fields["alliance"] = {{"inAllianceFlag", 1}, {"allianceId", 9}, {"userInfo", {{"rang", ownRank}}}};
        PopupOptions options;
        options.mainTitle = "changeRang";
        options.stencil = "aidm";
        options.closeFunc = std::move(closeFunc);
        options.data = std::make_shared<nlohmann::json>(
            nlohmann::json{{"userId", 12}, {"login", "Берта"}, {"rang", memberRank}, {"count", 5}});
        return open(std::move(options));
    }
    // Each offered rank's highlight opacity, rank 1 first.
    std::vector<float> highlights() {
        std::vector<float> alphas;
        // Stops at the first rank without a highlight, so the length of the result also tells how
        // many ranks are offered.
        for (int rank = 1; auto* rect = named<engine::Rect>("rangHighlight" + std::to_string(rank)); ++rank)
            alphas.push_back(rect->alpha);
        return alphas;
    }
};

TEST_F(AllianceRankStencilsTest, OffersTheRanksUpToTheOwnMarksTheMembersAndSelectsTheLowestOther) {
    struct Case {
        double own, member;
        std::vector<float> alphas;
    };
    // Opacity 0.5 is the selected rank, 0.3 the member's present one, 0.01 the rest. With own rank
    // 4 over a member of rank 1, rank 1 is taken, so 2 is the lowest other and starts out
    // selected.
    for (const auto& [own, member, alphas] : std::vector<Case>{
             {3, 2, {0.5, 0.3, 0.01}}, {2, 2, {0.5, 0.3}}, {4, 1, {0.3, 0.5, 0.01, 0.01}}}) {
        SCOPED_TRACE(std::to_string(own) + " over " + std::to_string(member));
        auto popup = openFor(own, member);
        ASSERT_TRUE(popup);
        EXPECT_EQ(highlights(), alphas);
        // Closed so that the next case's lookups by name find its own popup.
        popup->close();
    }
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AllianceRankStencilsTest, TheLeadersRankWarnsAndIsSentOnlyWithTheChangeButton) {
    int closed = 0;
    auto popup = openFor(4, 2, [&] { ++closed; });
    ASSERT_TRUE(popup);
    // The member's own rank changes nothing.
    ASSERT_TRUE(tapNamed("rangIcon2"));
    EXPECT_EQ(highlights(), (std::vector<float>{0.5, 0.3, 0.01, 0.01}));
    ASSERT_TRUE(tapNamed("rangIcon4"));
    ASSERT_TRUE(named("question"));
    EXPECT_EQ(named("question")->text(), "giveLeaderRights");
    EXPECT_THAT(sent, IsEmpty());
    // This closes the warning alone and moves the selection from rank 1 to 4, while the member's
    // mark stays on 2.
    ASSERT_TRUE(tapNamed("button1"));  // the warning's "ok"
    EXPECT_TRUE(popup->isOpen());
    EXPECT_EQ(highlights(), (std::vector<float>{0.01, 0.3, 0.01, 0.5}));
    ASSERT_TRUE(tapNamed("change"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["route"], "allianceChangeMemberRang");
    EXPECT_EQ(sent[0]["p"], (nlohmann::json{{"memberId", 12}, {"allianceId", 9}, {"count", 5}, {"newRang", 4},
                                            {"memberLogin", "Берта"}}));
    // The callback runs once, on the close that follows the request.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->isOpen());
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace client::testing
