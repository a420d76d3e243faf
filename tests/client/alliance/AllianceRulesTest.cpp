/*
 * Checks the alliance's rules as plain functions on numbers, texts and JSON, with no screen,
 * service or fixture. Besides the functions there are two small objects with state, UniqueMark and
 * LatestRequest, which match answers to questions by their order; their tests are sequences in
 * which each line depends on those before it. Ids and numbers are given now as strings and now as
 * numbers, since the rules must treat both alike.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/alliance/AllianceRules.h"
#include "support/TestNamespace.h"

namespace client::testing {
namespace {

using nlohmann::json;
namespace a = client::alliance;

TEST(AllianceRulesTest, RightsByRankAsATable) {
    // The arrays start at 0 and the ranks at 1, so a member's rank is looked up at member - 1.
    struct Row {
        int own;
        bool candidates, leader;
        // change the rank / exclude a member of rank 1..4
        bool change[4], exclude[4];
    };
    // From rank 2 up a player may change members up to his own rank, while rank 1 changes no one.
    // Excluding starts at rank 3 and never reaches a member of rank 4, not even for another rank
    // 4.
    const Row rows[] = {
        {1, false, false, {false, false, false, false}, {false, false, false, false}},
        {2, false, false, {true, true, false, false}, {false, false, false, false}},
        {3, true, false, {true, true, true, false}, {true, true, true, false}},
        {4, true, true, {true, true, true, true}, {true, true, true, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("own rank " + std::to_string(row.own));
        EXPECT_EQ(a::allowed(a::Right::candidatesButton, row.own), row.candidates);
        EXPECT_EQ(a::allowed(a::Right::leaderCases, row.own), row.leader);
        for (int member = 1; member <= 4; ++member) {
            EXPECT_EQ(a::allowed(a::Right::changeRang, row.own, member), row.change[member - 1]) << "member " << member;
            EXPECT_EQ(a::allowed(a::Right::exclude, row.own, member), row.exclude[member - 1]) << "member " << member;
        }
        EXPECT_EQ(a::offeredRanks(row.own).size(), static_cast<size_t>(row.own));
    }
    EXPECT_EQ(a::rankRuleKeys(4).size(), 12u);
    EXPECT_EQ(a::rankRuleKeys(2), (std::vector<std::string>{"rang1Rule1", "rang2Rule1"}));
    // A case without a rang is shown to the lowest rank; one with rang 4 stays hidden from rank 3.
    EXPECT_TRUE(a::caseShown({{"name", "viewProfile"}}, 1));
    EXPECT_FALSE(a::caseShown({{"name", "allianceConscription"}, {"rang", 4}}, 3));
}

TEST(AllianceRulesTest, PicturesNamedByTheServerStayInsideTheirFolder) {
    EXPECT_EQ(a::rankIcon(3), "images/alliance/interface/rangIcon3.png");
    EXPECT_EQ(a::rankIcon("4"), "images/alliance/interface/rangIcon4.png");
    // 0 and 5 lie just outside the ranks 1 to 4, and "1/.." starts with a valid digit: reading
    // only the leading number would let the rest into the path.
    for (const json& refused : {json("../x"), json(0), json(5), json(2.5), json("1/.."), json(nullptr)})
        EXPECT_EQ(a::rankIcon(refused), std::nullopt) << refused.dump();
    auto frames = a::logoFrames({3, 7});
    ASSERT_TRUE(frames);
    // The shield keeps its number and the blazon is moved on by 15, 7 + 15 = 22. An empty logo
    // gives 1 and 16, as if both numbers were 1.
    EXPECT_EQ(frames->shield, 3);
    EXPECT_EQ(frames->blazon, 22);
    frames = a::logoFrames(json::array());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->shield, 1);
    EXPECT_EQ(frames->blazon, 16);
    EXPECT_EQ(a::logoFrames({16, 1}), std::nullopt);
    EXPECT_EQ(a::logoFrames({"../../x", 1}), std::nullopt);
}

TEST(AllianceRulesTest, TextsOfOtherPlayersAreCutByWholeCharacters) {
    // These letters take two bytes each in UTF-8, so three characters are six bytes; a cut at
    // three bytes would split the second letter.
    EXPECT_EQ(a::cutText("Кречеты", 3), "Кре");
    EXPECT_EQ(a::cutText("ab", 10), "ab");
    EXPECT_EQ(a::fieldText("  ab ", 32), "ab");
    EXPECT_EQ(a::fieldText(std::string(40, 'x'), 32), std::string(32, 'x'));
    EXPECT_EQ(a::fieldText("СЕВЕР", 3), "СЕВ");
    EXPECT_EQ(a::tagged("KR", "Кречеты"), "[KR]Кречеты");
    EXPECT_EQ(a::tagged("KR", "Кречеты", true), "[KR] Кречеты");
    EXPECT_EQ(a::tagged(nullptr, "Одиночка"), "Одиночка");
}

TEST(AllianceRulesTest, AUniquenessAnswerMarksOnlyTheLatestEdit) {
    a::UniqueMark mark;
    // edited() returns the text to ask about, or nothing when there is none. Answers come without
    // their text, so they are matched by count: after two edits the first answer is the late one.
    ASSERT_EQ(mark.edited("ab"), "ab");
    ASSERT_EQ(mark.edited("abc"), "abc");
    EXPECT_FALSE(mark.answered(true)) << "the answer about \"ab\" is late";
    EXPECT_FALSE(mark.isFree());
    EXPECT_TRUE(mark.answered(true));
    EXPECT_TRUE(mark.isFree());
    EXPECT_EQ(mark.checkedText(), "abc");

    // An edit clears the mark at once; emptying the field asks nothing, and the answer to the text
    // before it marks nothing.
    mark.edited("abcd");
    EXPECT_FALSE(mark.isFree());
    EXPECT_EQ(mark.edited(""), std::nullopt);
    // The answer still awaited here is the one about "abcd".
    EXPECT_FALSE(mark.answered(true));
    EXPECT_FALSE(mark.isFree());

    // A form left keeps no mark, and its answers still in flight touch the next form's mark not at all.
    mark.edited("free");
    ASSERT_TRUE(mark.answered(true));
    mark.forget();
    EXPECT_FALSE(mark.isFree());
    mark.edited("old");
    mark.forget();
    // Two answers are due, for "old" and for "new". The first is ignored; the second returns true
    // because it concerns the latest text, although it says that text is taken, so isFree() stays
    // false.
    mark.edited("new");
    EXPECT_FALSE(mark.answered(true)) << "the left form's answer";
    EXPECT_TRUE(mark.answered(false));
    EXPECT_FALSE(mark.isFree());
}

// The help window's row says what the request is for: a construction, a research, a treatment or
// clothes; other processes name no kind.
TEST(AllianceRulesTest, AHelpRequestNamesItsKind) {
    const std::pair<const char*, const char*> kinds[] = {{"1", "buildingHelpText"}, {"4", "researchHelpText"},
                                                         {"5", "hospitalHelpText"}, {"7", "clothesHelpText"},
                                                         {"2", ""},                 {"3", ""}};
    for (const auto& [type, key] : kinds) EXPECT_EQ(a::helpKindKey(type), key) << type;
}

TEST(AllianceRulesTest, CreationNeedsBothTextsCheckedFreeAsTheyStand) {
    a::UniqueMark name, tag;
    name.edited("Север");
    tag.edited("СЕВ");
    EXPECT_FALSE(a::canCreate("Север", "СЕВ", name, tag));
    name.answered(true);
    tag.answered(true);
    EXPECT_TRUE(a::canCreate("Север", "СЕВ", name, tag));
    // Both marks are still free at this point; the creation is refused because the text differs
    // from checkedText().
    EXPECT_FALSE(a::canCreate("Север2", "СЕВ", name, tag)) << "a text that was not the one checked";
    EXPECT_FALSE(a::canCreate("", "СЕВ", name, tag));
}

TEST(AllianceRulesTest, APageAnswersOnlyTheRequestInForce) {
    a::LatestRequest requests;
    EXPECT_FALSE(requests.answered()) << "an answer nobody asked for";
    // Two requests are out, so the first answer is counted off and only the second may fill the
    // page.
    requests.sent();
    requests.sent();
    EXPECT_TRUE(requests.inFlight());
    EXPECT_FALSE(requests.answered()) << "the first of two searches";
    EXPECT_TRUE(requests.answered());
    requests.sent();
    // forget() does not cancel the answer under way: it still arrives and must be counted off
    // before the new request's own.
    requests.forget();
    requests.sent();
    EXPECT_FALSE(requests.answered()) << "the answer of a list since left";
    EXPECT_TRUE(requests.answered());
}

TEST(AllianceRulesTest, TheListGoesByPowerAndKnowsTheRequestsMade) {
    // One power is the string "45"; it must be sorted as a number, between 300 and 10.
    const json page = json::array({{{"allianceId", 1}, {"power", 10}}, {{"allianceId", 2}, {"power", 300}},
                                   {{"allianceId", 3}, {"power", "45"}}});
    std::vector<int> order;
    for (const auto& entry : a::byPower(page)) order.push_back(entry["allianceId"].get<int>());
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // The invitation has allianceId "3" against 3 in the list. It is found all the same, so no
    // join button is offered; without one, access 1 lets the player enter and access 0 only ask.
    const json invites = {{"88", {{"allianceId", "3"}, {"userCreatorId", 57}}}};
    EXPECT_EQ(a::joinButtonKey({{"allianceId", 3}, {"access", 1}}, invites), std::nullopt);
    EXPECT_EQ(a::joinButtonKey({{"allianceId", 2}, {"access", 1}}, invites), "enterAlliance");
    EXPECT_EQ(a::joinButtonKey({{"allianceId", 2}, {"access", 0}}, invites), "createInvite");
    EXPECT_TRUE(a::sameId("57", 57.0));
    EXPECT_FALSE(a::sameId("", 0));
}

TEST(AllianceRulesTest, TheBadgeIsTheSumOfTwoCountsNeverBelowZero) {
    EXPECT_EQ(a::allianceBadge(2, 3), 5);
    EXPECT_EQ(a::allianceBadge(-1, 0), 0);
    EXPECT_EQ(a::allianceBadge(0, -2), 0);
}

TEST(AllianceRulesTest, HelpListsTheOwnRequestsAndTheHelpableOnes) {
    // 901 has room for help; 902 is full; 903 is full too but the player's own, so it is shown and
    // not helpable; 904 is open; 905 is open but already marked in myProcessHelp.
    const json alliance = {
        {"allianceId", 7},
        {"process", {{"1", {{"901", {{"userId", "12"}, {"helpCount", 1}, {"maxProcessHelpCount", 5}}},
                            {"902", {{"userId", 14}, {"helpCount", 5}, {"maxProcessHelpCount", 5}}},
                            {"903", {{"userId", 57}, {"helpCount", 5}, {"maxProcessHelpCount", 5}}}}},
                     {"4", {{"904", {{"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}},
                            {"905", {{"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}}}}}},
        {"myProcessHelp", {{"4", {{"905", true}}}}}};
    std::vector<std::string> shown, helpable;
    for (const auto& r : a::shownHelpRequests(alliance, "57")) shown.push_back(r.id + (r.own ? "*" : ""));
    for (const auto& r : a::helpableRequests(alliance, "57")) helpable.push_back(r.id);
    EXPECT_EQ(shown, (std::vector<std::string>{"901", "903*", "904"})) << "a full one and a helped one stay out";
    EXPECT_EQ(helpable, (std::vector<std::string>{"901", "904"}));
    // The entry at index 1 is 904. Its processUserId is the member who asked, and userId the
    // player who helps.
    EXPECT_EQ(a::helpEntry(a::helpableRequests(alliance, "57")[1], 7, "57"),
              (json{{"processType", "4"}, {"processId", "904"}, {"allianceId", 7}, {"processUserId", 12}, {"userId", "57"}}));
}

TEST(AllianceRulesTest, ResourceHelpCapTaxAndLoadRule) {
    // The cap is what must be sent for the load to remain after tax: 1000 / 0.7 = 1428.57, cut to
    // 1428. The tax on that is 428, which leaves the 1000.
    EXPECT_EQ(a::resourceHelpCap(1000, 30), 1428);
    EXPECT_EQ(a::resourceHelpCap(700, 30), 1000);
    EXPECT_EQ(a::resourceHelpCap(1000, 100), 0) << "a tax that takes everything leaves nothing to send";
    EXPECT_EQ(a::resourceHelpTax(1428, 30), 428);
    EXPECT_EQ(a::resourceHelpTax(100, 30), 30);
    EXPECT_EQ(a::sliderHandle(50, 0), 0) << "an empty range draws the handle at the start";
    EXPECT_EQ(a::sliderHandle(50, 200), 25);

    struct Case {
        std::map<std::string, double> before;
        std::string changed;
        double cap;
        std::map<std::string, double> after;
        double load;
    };
    // An excess is shared by the other resources first. Row one: 1440 is 12 over, so the two
    // others lose 6 each. Row three: 1035 is 35 over, the others lose 17 each and the last 1 comes
    // off the changed one, 50 to 49. With no others, the changed one takes it all, 1500 to 1428;
    // below the cap nothing moves.
    const Case cases[] = {
        {{{"1", 1000}, {"2", 400}, {"3", 40}}, "3", 1428, {{"1", 994}, {"2", 394}, {"3", 40}}, 1428},
        // The excess is below the number of others: each loses it all, and what is sent is below the cap.
        {{{"1", 1000}, {"2", 400}, {"3", 28}, {"4", 1}}, "4", 1428, {{"1", 999}, {"2", 399}, {"3", 27}, {"4", 1}}, 1426},
        {{{"1", 25}, {"2", 960}, {"3", 50}}, "3", 1000, {{"1", 8}, {"2", 943}, {"3", 49}}, 1000},
        {{{"1", 1500}}, "1", 1428, {{"1", 1428}}, 1428},
        {{{"1", 100}, {"2", 20}}, "2", 1428, {{"1", 100}, {"2", 20}}, 120},
    };
    for (const auto& c : cases) {
        auto rule = a::applyLoadRule(c.before, c.changed, c.cap);
        EXPECT_EQ(rule.amounts, c.after);
        EXPECT_EQ(rule.load, c.load) << "the load shown is what is sent";
    }
    EXPECT_EQ(a::resourceHelpSeconds(true, 30, 40, 2), 1);
    // Sides of 30 and 40 make a straight line of 50, and 50 / 2 = 25.
    EXPECT_EQ(a::resourceHelpSeconds(false, 30, 40, 2), 25);
}

TEST(AllianceRulesTest, WarBlocksSlotsParticipationAndTimers) {
    const json catalog = {{"goldPrice", 50}};
    // A coupon goes before gold and needs none. Gold equal to the price is enough, one less is
    // not.
    EXPECT_EQ(a::slotPayment(1, catalog, 0), a::SlotPayment::coupon);
    EXPECT_EQ(a::slotPayment(0, catalog, 50), a::SlotPayment::gold);
    EXPECT_EQ(a::slotPayment(0, catalog, 49), a::SlotPayment::none);
    EXPECT_EQ(a::slotPayment(0, nullptr, 1000), a::SlotPayment::none) << "no slot item in the catalog";

    // Despite its name emptySlotsCount stands for the slots opened, with the busy ones among them:
    // 3 opened, 3 taken, 5 at most. armyInfo mixes user ids with armyCount and helpMarches, which
    // are no participants.
    json block = {{"creatorId", 7}, {"targetId", 90}, {"emptySlotsCount", 3}, {"busySlotsCount", 3}, {"slotsMaxCount", 5},
                  {"unitsMaxCount", 500},
                  {"armyInfo", {{"armyCount", 100}, {"helpMarches", {{"m5", {{"userId", 14}}}}}, {"10", {}}, {"9", {}}, {"7", {}}}}};
    EXPECT_TRUE(a::takesPart(block, "10", nullptr)) << "brought troops";
    EXPECT_TRUE(a::takesPart(block, "90", nullptr)) << "the target";
    // The match is by march id: the player's m5 is found among the help marches, though its entry
    // names user 14.
    EXPECT_TRUE(a::takesPart(block, "57", {{"m5", {{"marchId", "m5"}}}})) << "a march among the help marches";
    EXPECT_FALSE(a::takesPart(block, "57", {{"m6", {{"marchId", "m6"}}}}));
    auto buttons = a::warButtons(block, false, a::SlotPayment::gold);
    EXPECT_FALSE(buttons.join) << "every opened slot is taken";
    EXPECT_TRUE(buttons.openSlot);
    EXPECT_TRUE(buttons.openAndJoin);
    block["emptySlotsCount"] = 5;
    buttons = a::warButtons(block, false, a::SlotPayment::coupon);
    EXPECT_FALSE(buttons.openSlot) << "every slot is open";
    EXPECT_FALSE(buttons.openAndJoin);
    // The creator comes first, then the player if he takes part, then the rest in the order of
    // string keys, where "10" precedes "9". Player 57 is absent, so the second list simply leaves
    // him out.
    EXPECT_EQ(a::participantOrder(block["armyInfo"], "7", "9"), (std::vector<std::string>{"7", "9", "10"}));
    EXPECT_EQ(a::participantOrder(block["armyInfo"], "7", "57"), (std::vector<std::string>{"7", "10", "9"}));
    EXPECT_EQ(a::warTimerRatio(1000, 1000, 1000), 1) << "a block whose end is its start is full";
    // Of 300 between start and end 150 are left, which is half.
    EXPECT_EQ(a::warTimerRatio(1000, 1300, 1150), 0.5);
    // Five opened less three taken leaves two.
    EXPECT_EQ(a::freeSlots(block), 2);
}

}  // namespace
}  // namespace client::testing
