/*
 * Plays server answers by name through handle() and checks what they leave behind: the alliance
 * record in the user data, the popups and toasts, the navigation calls and the header's badge. A
 * test first puts the player, user 57, in an alliance with member(rank) or outside with
 * outsider(); the answers then run in order, and later steps build on the record the earlier ones
 * left. The recorded lists keep growing through a test, so a check of a whole list also proves
 * that nothing else was shown, while a check of back() looks at the newest entry only.
 */
#include <gmock/gmock.h>

#include "AllianceFixture.h"
#include "client/shell/LoadingClass.h"
#include "client/shell/TranslateClass.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds only a suite name to the fixture; gtest makes a new object for each test, so the navigation
// and header doubles start empty every time.
class AllianceAnswersTest : public AllianceFixture {};

// The keys of allianceEnterResponse tell the outcome: noPlaces, inviteExist, inAllianceFlag or
// invite. Only inAllianceFlag makes the player a member, and that case shows a toast in place of a
// popup; the other three give one popup and leave him outside.
TEST_F(AllianceAnswersTest, TheFourAnswersToAJoin) {
    struct Case {
        const char* name;
        json answer;
        std::vector<std::string> popups;
        bool member;
    };
    // Popups are compared as title, space and text, so a popup using one key for both repeats the
    // translation, as in "full". The last row's invite names 57 as userId and as userCreatorId: it
    // is the player's own request to alliance 3.
    const Case cases[] = {
        {"full", {{"noPlaces", 1}}, {translate("noPlaces") + " " + translate("noPlaces")}, false},
        {"asked before", {{"inviteExist", 1}, {"allianceId", 3}}, {translate("inviteExist") + " " + translate("inviteExist")}, false},
        {"conscription", {{"inAllianceFlag", 1}, {"allianceId", 3}, {"name", "Кречеты"}, {"tag", "KR"}, {"allianceWarCount", 2},
                          {"userInfo", {{"rang", 1}}}}, {}, true},
        {"request", {{"invite", {{"id", 88}, {"allianceId", 3}, {"userId", 57}, {"userCreatorId", 57}, {"tag", "KR"}}}},
         {translate("done") + " " + translate("inviteCreated")}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A row starts from a fresh outsider record and empty lists; otherwise the member row's
        // alliance and the popups of earlier rows would run into the next check. The errors are
        // not cleared, so the one check after the loop covers all four rows.
        outsider();
        doubles.popups->shown.clear();
        doubles.toasts->shown.clear();
        navigation->calls.clear();
        handle("allianceEnterResponse", c.answer);
        EXPECT_EQ(popups(), c.popups);
        // The answer sends inAllianceFlag as 1, but nlohmann json holds a number and a boolean
        // unequal, so the member row passes only when the record has a real true.
        EXPECT_EQ(alliance()["inAllianceFlag"] == true, c.member);
        if (c.member) {
            EXPECT_EQ(alliance()["name"], "Кречеты");
            EXPECT_THAT(toasts(), ElementsAre(translate("joinTheAlliance") + " Кречеты"));
            EXPECT_THAT(navigation->calls, ElementsAre(R"(updateAllianceMenu {"name":"war","visible":true})"))
                << "the war mark for running blocks; no reopening while the screen is hidden";
        }
    }
    // outsider() runs at the start of a round, not at its end, so the last row's record is still
    // here: the request is kept under its id as a string key.
    EXPECT_EQ(alliance()["invites"]["88"]["allianceId"], 3);
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AllianceAnswersTest, AFoundingBecomesTheRecordAndReopensTheScreen) {
    outsider();
    // An answer without any keys is the refusal; the calls and popups it might have caused would
    // also break the checks after the second answer.
    handle("allianceCreateResponse", json::object());
    EXPECT_EQ(alliance()["inAllianceFlag"], false) << "a refused founding changes nothing";
    EXPECT_THAT(popups(), IsEmpty());
    // The answer carries no inAllianceFlag, so the true expected below is set by the client itself
    // when it takes the answer over as the record.
    handle("allianceCreateResponse", {{"allianceId", 31}, {"tag", "NEW"}, {"name", "Новый"}, {"userInfo", {{"rang", 4}}}});
    EXPECT_EQ(alliance()["inAllianceFlag"], true);
    EXPECT_EQ(alliance()["allianceId"], 31);
    // ElementsAre fixes the order too: the menu is closed first and then opened through the
    // alliance button, so that it is built on the new record.
    EXPECT_THAT(navigation->calls, ElementsAre("closeMenu", "allianceButtonListner"));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_NE(popups()[0].find("[NEW] \"Новый\"!"), std::string::npos) << popups()[0];
}

TEST_F(AllianceAnswersTest, LeavingEmptiesTheRecordAndAnotherMembersExitCountsDown) {
    member(2);
    // Two join requests wait on the screen, so the check after leaving has something to bring down
    // to 0.
    screen().joinRequestsArrived(2);
    // Member 12 leaves, not the player. The amount expected is 4 although the answer's count is 3:
    // usersAmount is counted down and not taken from count.
    handle("allianceExitResponse", json::array({{{"result", true}, {"removeUserId", 12}, {"count", 3}}}));
    EXPECT_EQ(alliance()["usersAmount"], 4);
    handle("allianceExitResponse", json::array({{{"result", false}, {"removeUserId", 57}}}));
    EXPECT_EQ(alliance()["inAllianceFlag"], true) << "an entry without result changes nothing";
    // The player's id comes as the string "57" here and as a number above; both must be known as
    // his, or he would stay a member of an alliance he has left.
    handle("allianceExitResponse", json::array({{{"result", true}, {"removeUserId", "57"}}}));
    // Comparing the whole record catches any key of the old alliance left behind. The containers
    // must stay as empty objects and the war count as 0, not vanish.
    EXPECT_EQ(alliance(), (json{{"inAllianceFlag", false}, {"allianceWarCount", 0}, {"userInfo", json::object()},
                                {"process", json::object()}, {"shop", json::object()}, {"myProcessHelp", json::object()},
                                {"war", json::object()}, {"invites", json::object()}}));
    EXPECT_EQ(screen().joinRequestCount(), 0) << "the join requests were the old alliance's";
    EXPECT_THAT(toasts(), ElementsAre(translate("allianceExit") + " [BV]Бренвальцы"));
    // Nothing was cleared since the start, so this list and the single toast above also show that
    // the other member's exit and the entry without result made no call and no toast.
    EXPECT_THAT(navigation->calls, ElementsAre(R"(updateAllianceMenu {"name":"war","visible":false})", "closeMenu"));
}

TEST_F(AllianceAnswersTest, ARankChangeOfThePlayerAndTheHandOverOfTheLeadership) {
    member(3);
    // One entry does two things: newRang 4 for member 57 changes the player's own userInfo, and
    // giveLeaderRightsFlag makes the same member the leader by id and login. The toast speaks of
    // the rank alone.
    handle("allianceChangeMemberRangResponse",
           json::array({{{"result", true}, {"memberId", 57}, {"memberLogin", "Гость"}, {"newRang", 4},
                         {"giveLeaderRightsFlag", 1}, {"count", 2}}}));
    EXPECT_EQ(alliance()["userInfo"]["rang"], 4);
    EXPECT_EQ(alliance()["leaderId"], 57);
    EXPECT_EQ(alliance()["leaderName"], "Гость");
    EXPECT_THAT(toasts(), ElementsAre(translate("changeRangMessage") + " 4"));
}

TEST_F(AllianceAnswersTest, InvitationsToThePlayerAndHisRequestsTurnedDown) {
    outsider();
    // The invitations come as an object keyed by id, several at a time. Number 91 is addressed to
    // the player, with his id as a string; 92 is for user 21 and must reach neither the record nor
    // a popup.
    handle("oneNewAllianceInvite", {{"91", {{"id", 91}, {"userId", "57"}, {"userCreatorId", 12}, {"allianceId", 3},
                                            {"tag", "KR"}, {"name", "Кречеты"}}},
                                    {"92", {{"id", 92}, {"userId", 21}, {"allianceId", 3}}}});
    EXPECT_TRUE(alliance()["invites"].contains("91"));
    EXPECT_FALSE(alliance()["invites"].contains("92")) << "another player's invitation";
    EXPECT_THAT(popups(), ElementsAre(translate("newInvite") + " " + translate("newInviteText") + " [KR]Кречеты"));
    // The toast takes tag and name from this answer's entry, and the invitation is dropped from
    // the record by inviteId, a number here although the record's key is a string.
    handle("inviteCancelCandidateResponse", json::array({{{"inviteId", 91}, {"tag", "KR"}, {"name", "Кречеты"}}}));
    EXPECT_FALSE(alliance()["invites"].contains("91"));
    EXPECT_THAT(toasts(), ElementsAre(translate("cancelInviteCandidate") + " [KR]Кречеты"));
    // This request is written straight into the record, without an answer. The calls are cleared
    // so that the check below sees only what withdrawing it does.
    alliance()["invites"]["93"] = {{"id", 93}};
    navigation->calls.clear();
    handle("allianceInviteCancelResponse", {{"result", true}, {"inviteId", 93}});
    EXPECT_FALSE(alliance()["invites"].contains("93"));
    EXPECT_THAT(navigation->calls, ElementsAre("closeMenu", "allianceButtonListner"))
        << "the screen opens again without the withdrawn request";
    EXPECT_EQ(popups().back(), translate("cancelInvite") + " " + translate("cancelInvite"));
    EXPECT_THAT(errors, IsEmpty());
}

// The badge "ac" is the header's recount of two counts: the helpable requests and the join requests
// the alliance screen keeps; the join requests rise with the events and fall with the player's own
// answers, never below 0.
TEST_F(AllianceAnswersTest, JoinRequestsAreCountedApartAndNeverBelowZero) {
    member(3);
    // The two answers add up, 2 + 3 = 5: a later one brings further requests and does not replace
    // the count.
    handle("invitesQueryResponse", json::array({{{"userId", 21}}, {{"userId", 22}}}));
    handle("invitesQueryResponse", json::array({{{"userId", 23}}, {{"userId", 24}}, {{"userId", 25}}}));
    EXPECT_EQ(screen().joinRequestCount(), 5);
    // Accepting a candidate takes one join request away, 5 to 4, and adds a member to usersAmount
    // in the same step.
    handle("allianceCandidateInviteAcceptResponse", {{"result", true}, {"userInvitedId", 21}});
    EXPECT_EQ(alliance()["usersAmount"], 6);
    // candidatesFlag marks the refusal of a join request and takes the count from 4 to 3. The next
    // answer lacks the flag, so it leaves the count at 3.
    handle("allianceCandidateInviteCancelResponse", {{"result", true}, {"userInvitedId", 22}, {"candidatesFlag", true}});
    handle("allianceCandidateInviteCancelResponse", {{"result", true}, {"userInvitedId", 30}});
    EXPECT_EQ(screen().joinRequestCount(), 3) << "a withdrawn invitation was no join request";
    // Five acceptances meet three requests: the count goes 3, 2, 1, 0 and then stays at 0 for the
    // last two.
    for (int i = 0; i < 5; ++i) handle("allianceCandidateInviteAcceptResponse", {{"result", true}});
    EXPECT_EQ(screen().joinRequestCount(), 0);
    // The terms are the two queries, the first acceptance with the flagged refusal, and the five
    // acceptances: 9 recounts for 10 answers. The unflagged withdrawal adds none, while the
    // acceptances that arrive at 0 still do.
    EXPECT_EQ(header->refreshed, 2 + 2 + 5) << "every change recounts the badge";
}

TEST_F(AllianceAnswersTest, HelpRequestsOnTheRecord) {
    member(1);
    alliance()["process"] = json::object();  // a type the record lacks is made on demand
    // Request 77 is another member's and 78 is the player's own. Both go on the record by process
    // type and id, but a player cannot help himself, so the helpable count is 1.
    handle("allianceAskForHelpProcessResponse",
           json::array({{{"id", "77"}, {"processType", "5"}, {"userId", 12}, {"login", "Ольга"}, {"rang", 2},
                         {"helpCount", 0}, {"maxProcessHelpCount", 4}},
                        {{"id", "78"}, {"processType", "1"}, {"userId", 57}, {"helpCount", 0}, {"maxProcessHelpCount", 4}}}));
    EXPECT_EQ(alliance()["process"]["5"]["77"]["login"], "Ольга");
    EXPECT_EQ(doubles.panel->created.size(), 0u);
    EXPECT_EQ(USER->checkAllianceProcess(), 1);
    EXPECT_EQ(header->helpable, 1) << "the badge counts the request the player can help";

    // Request 78 is the player's own, so the helper is named in a toast. Request 79 belongs to
    // member 12 and is not on the record; it must pass without a toast or an error.
    handle("allianceHelpProcessUpdateResponse",
           json::array({{{"processType", "1"}, {"id", "78"}, {"helpCount", 1}, {"userId", 57}, {"login", "Ольга"}},
                        {{"processType", "7"}, {"id", "79"}, {"helpCount", 1}, {"userId", 12}}}));
    EXPECT_EQ(alliance()["process"]["1"]["78"]["helpCount"], 1);
    EXPECT_THAT(toasts(), ElementsAre(translate("getHelpProcessTitle") + " [BV]Ольга"));

    // The bonus of 100 is the figure the toast below names twice, under loyaltyPrice and
    // talantsPrice.
    DATA["constants"]["allianceHelpProccesBonus"] = 100;
    CONSTANT->updateFromServer();
    L = LoadingClass::create();
    L->loading(true);  // the help sent shows the busy overlay
    // Two outcomes in one answer make one toast: 77 is helped and gives the bonus, while 80
    // carries endProccessFlag and is the 1 in the closing allianceHelpEndProccess text.
    handle("allianceGiveHelpProcessResponse",
           json::array({{{"processType", "5"}, {"id", "77"}, {"helpCount", 1}},
                        {{"processType", "4"}, {"id", "80"}, {"endProccessFlag", 1}}}));
    EXPECT_FALSE(L->interface.group->isVisible) << "the answer hides the busy overlay";
    // From here on L is empty, so the later allianceGiveHelpProcessResponse also checks that the
    // handler works without an overlay.
    L.reset();
    EXPECT_EQ(alliance()["myProcessHelp"]["5"]["77"], true);
    EXPECT_EQ(USER->checkAllianceProcess(), 0);
    EXPECT_EQ(header->helpable, 0) << "the badge no longer counts the request helped";
    EXPECT_EQ(toasts().back(), translate("giveHelpProcessTitle") + " " + translate("loyaltyPrice") + ": 100, " +
                                   translate("talantsPrice") + ": 100. " + translate("allianceHelpEndProccess", {1}));

    // A removed request takes the player's help mark with it; both are looked up by processType
    // and then by id.
    handle("allianceHelpProcessRemoveResponse", json::array({{{"processType", "5"}, {"processId", "77"}}}));
    EXPECT_FALSE(alliance()["process"]["5"].contains("77"));
    EXPECT_FALSE(alliance()["myProcessHelp"]["5"].contains("77"));
    // Two open requests of member 12 bring the badge to 2. Helping 81 and removing 82 then take
    // one off each, so both ways out of the count are checked apart.
    handle("allianceAskForHelpProcessResponse",
           json::array({{{"id", "81"}, {"processType", "5"}, {"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 4}},
                        {{"id", "82"}, {"processType", "5"}, {"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 4}}}));
    EXPECT_EQ(header->helpable, 2);
    handle("allianceGiveHelpProcessResponse", json::array({{{"processType", "5"}, {"id", "81"}, {"helpCount", 1}}}));
    EXPECT_EQ(header->helpable, 1) << "the badge no longer counts the request helped";
    handle("allianceHelpProcessRemoveResponse", json::array({{{"processType", "5"}, {"processId", "82"}}}));
    EXPECT_EQ(header->helpable, 0) << "a request gone leaves the badge";
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AllianceAnswersTest, StatisticsHouseValuesAndAlliedUnitsSentHome) {
    member(1);
    handle("allianceUpdateStatisticResponse", json::array({{{"talants", 120}, {"power", 60000}}}));
    EXPECT_EQ(alliance()["talants"], 120);
    EXPECT_EQ(alliance()["power"], 60000);
    // The values are merged into userInfo: the new key arrives and rang 1 stays. Replacing the
    // object would lose the player's rank and with it his rights.
    handle("allianceMemberUpdateStatisticResponse", json::array({{{"helpLoyaltyTalants", 900}}}));
    EXPECT_EQ(alliance()["userInfo"]["helpLoyaltyTalants"], 900);
    EXPECT_EQ(alliance()["userInfo"]["rang"], 1);

    // helpType 4 opens the march menu at once with the answer as its options; helpType 3 makes no
    // call here.
    handle("getAllianceMemberAllianceHouseValuesResponse", {{"helpType", 4}, {"helpUserId", 12}});
    handle("getAllianceMemberAllianceHouseValuesResponse", {{"helpType", 3}, {"helpUserId", 12}});
    EXPECT_THAT(navigation->calls, ElementsAre(R"(openUniqueMenu marchMenu {"helpType":4,"helpUserId":12})"))
        << "resource help without its window open is dropped";

    user()["farm"]["units"] = {{"41", {{"count", 5}}}, {"43", {{"count", 1}}}};
    // The ids arrive as a string and as a number. Units 41 are removed, 42 is not among the units
    // and is passed over, and 43 stays.
    handle("returnDefenceUnitsResponse", {{"userUnitsIds", {"41", 42}}});
    EXPECT_EQ(user()["farm"]["units"], (json{{"43", {{"count", 1}}}}));
    EXPECT_THAT(errors, IsEmpty());
}

// allianceWarCount counts the running blocks the client knows: created less ended, never below 0.
TEST_F(AllianceAnswersTest, WarBlocksOnTheRecordAndTheWarCount) {
    member(2);
    // Three stacks show what may be taken: 1 and 2 share unitId 1, but only the first has enable
    // 0; stack 3 holds exactly the 30 of unitId 4 that the block needs.
    user()["farm"]["units"] = {{"1", {{"unitId", "1"}, {"count", 100}, {"enable", 0}}},
                               {"2", {{"unitId", "1"}, {"count", 20}, {"enable", -2}}},
                               {"3", {{"unitId", "4"}, {"count", 30}, {"enable", 0}}}};
    // The army under key 57 is listed by unitId, not by stack: 50 of unit 1 and 30 of unit 4,
    // together the armyCount of 80.
    const json own = {{"id", 31}, {"warType", 1}, {"creatorId", 57}, {"targetId", 90},
                      {"targetInfo", {{"login", "Враг"}, {"tag", "EN"}}}, {"startTime", 1000}, {"endTime", 1600},
                      {"currentTime", 1100},
                      {"armyInfo", {{"armyCount", 80}, {"helpMarches", json::object()},
                                    {"57", {{"army", {{"1", {{"count", 50}}}, {"4", {{"count", 30}}}}}}}}}};
    const json other = {{"id", 32}, {"warType", 2}, {"creatorId", 12}, {"targetId", 91},
                        {"creatorInfo", {{"login", "Ольга"}, {"tag", "BV"}}}, {"targetInfo", {{"login", "Бродяга"}}}};
    handle("allianceWarCreateResponse", json::array({own, other}));
    // Both blocks raise the war count, though only the player's own is kept under war.
    EXPECT_EQ(alliance()["allianceWarCount"], 2);
    EXPECT_TRUE(alliance()["war"].contains("31"));
    EXPECT_FALSE(alliance()["war"].contains("32")) << "another member's block is not the player's";
    // Stack 1 goes from 100 to 50, stack 3 from 30 to 0 and is dropped, and stack 2 with enable -2
    // is untouched.
    EXPECT_EQ(user()["farm"]["units"], (json{{"1", {{"unitId", "1"}, {"count", 50}, {"enable", 0}}},
                                             {"2", {{"unitId", "1"}, {"count", 20}, {"enable", -2}}}}))
        << "the army put in leaves the ready units only";
    ASSERT_EQ(doubles.panel->created.size(), 1u);
    EXPECT_EQ(doubles.panel->created[0]["typeOfProgress"], "8");
    // The row runs on time since the start: 1600 - 1000 = 600 in all and 1100 - 1000 = 100 gone.
    EXPECT_EQ(doubles.panel->created[0]["maxValue"], 600);
    EXPECT_EQ(doubles.panel->created[0]["currentValue"], 100);
    EXPECT_EQ(doubles.panel->created[0]["secondDesc"], "[EN]Враг");
    // Only the other member's block is told in a toast. With warType 2 the target stands left of
    // the arrow and the creator right, the reverse of warType 1 below.
    EXPECT_THAT(toasts(), ElementsAre(translate("attackAllyForeignWar") + " Бродяга -> [BV]Ольга"));
    // A member's attack block: his side first, then the target.
    const json attack = {{"id", 34}, {"warType", 1}, {"creatorId", 13}, {"targetId", 92},
                         {"creatorInfo", {{"login", "Ян"}, {"tag", "BV"}}}, {"targetInfo", {{"login", "Враг"}, {"tag", "EN"}}}};
    handle("allianceWarCreateResponse", json::array({attack}));
    EXPECT_EQ(toasts().back(), translate("createMyWar") + " [BV]Ян -> [EN]Враг");
    // Ending the extra block brings the count from 3 back to 2, and clearing the removals lets the
    // later check count just the two blocks ended there.
    handle("allianceWarEndResponse", json::array({attack}));
    doubles.panel->removed.clear();

    json joined = other;
    // With the player as joinedMemberId the same block, left out of the record before, is now his
    // as well and is kept.
    joined["joinedMemberId"] = 57;
    handle("allianceWarJoinMemberResponse", json::array({joined}));
    EXPECT_TRUE(alliance()["war"].contains("32"));
    EXPECT_EQ(alliance()["allianceWarCount"], 2) << "joining is no new block";

    handle("allianceWarEndResponse", json::array({own, other}));
    EXPECT_EQ(alliance()["allianceWarCount"], 0);
    EXPECT_TRUE(alliance()["war"].empty());
    EXPECT_EQ(doubles.panel->removed.size(), 2u);
    // Block 31 has already ended; a second end for it, through another answer, must not take the
    // count to -1.
    handle("checkEndOfWarRecruitmentResponse", own);
    EXPECT_EQ(alliance()["allianceWarCount"], 0) << "never below 0";
    EXPECT_EQ(navigation->calls.back(), R"(updateAllianceMenu {"name":"war","visible":false})");

    // The answer has only a warId, and of a block no longer on the record; the player gets the
    // general error popup and no error is logged.
    handle("allianceWarOpenSlotResponse", {{"warId", 31}});
    EXPECT_EQ(popups().back(), translate("information") + " " + translate("error"));
    EXPECT_THAT(errors, IsEmpty());
}

// The player's own attack block takes a place of the march queue and one of the rally queue and ends
// the bonus in effect it names; broken up before it marched, both places and his units come back. His
// join of a block opens its row and says so; a broken-up block that had marched hides the march row
// of a member who is neither of its sides, and no one else's.
TEST_F(AllianceAnswersTest, AnOwnBlockTakesItsQueuePlacesAndABrokenUpOneGivesThemBack) {
    member(2);
    // The catalog turns a queue's number into its name, and the user's queuesRange holds the
    // places left under that name.
    DATA["queuesRange"]["3"] = {{"queueName", "marchesQueue"}};
    DATA["queuesRange"]["8"] = {{"queueName", "allianceAttackQueue"}};
    DATA["bonusesItems"]["21"] = {{"id", "21"}, {"imageId", 21}, {"ru_name", "Щит"}};
    user()["queuesRange"] = {{"marchesQueue", 2}, {"allianceAttackQueue", 1}};
    user()["bonusesInProgress"] = {{"21", {{"id", "21"}, {"endTime", 5000}}}};
    // The army is empty, so the checks concern the places and the bonus alone.
    const json own = {{"id", 31}, {"warType", 1}, {"creatorId", 57}, {"targetId", 90}, {"removeBonusItemId", 21},
                      {"targetInfo", {{"login", "Враг"}}}, {"startTime", 1000}, {"endTime", 1600},
                      {"currentTime", 1100}, {"armyInfo", {{"armyCount", 0}, {"helpMarches", json::object()}}}};
    handle("allianceWarCreateResponse", json::array({own}));
    // The block takes one place from each queue: 2 to 1 and 1 to 0.
    EXPECT_EQ(user()["queuesRange"], (json{{"marchesQueue", 1}, {"allianceAttackQueue", 0}}));
    EXPECT_FALSE(user()["bonusesInProgress"].contains("21")) << "the bonus the block ends";
    // removeBonusItemId is an order to carry out once; kept on the record, it would name the bonus
    // again whenever the block is read.
    EXPECT_FALSE(alliance()["war"]["31"].contains("removeBonusItemId"));

    // The end answer has userRemoveFromAllianceFlag but no marchId: the block was broken up before
    // marching, so the places return to 2 and 1 and the units go back to the farm.
    json broken = own;
    broken.erase("removeBonusItemId");
    broken["userRemoveFromAllianceFlag"] = 1;
    broken["units"] = {{"5", {{"unitId", "1"}, {"count", 40}, {"enable", 0}}}};
    handle("allianceWarEndResponse", json::array({broken}));
    EXPECT_EQ(user()["queuesRange"], (json{{"marchesQueue", 2}, {"allianceAttackQueue", 1}}));
    EXPECT_EQ(user()["farm"]["units"], broken["units"]);

    const json other = {{"id", 33}, {"warType", 2}, {"creatorId", 12}, {"targetId", 91}, {"joinedMemberId", 57},
                        {"targetInfo", {{"login", "Бродяга"}}}, {"startTime", 1000}, {"endTime", 1300},
                        {"currentTime", 1000}};
    handle("allianceWarJoinMemberResponse", json::array({other}));
    EXPECT_TRUE(alliance()["war"].contains("33"));
    ASSERT_FALSE(doubles.panel->created.empty());
    EXPECT_EQ(doubles.panel->created.back()["typeOfProgress"], "9");
    // This toast has a title and no text; the space at the end comes from the fixture's joining of
    // the two.
    EXPECT_EQ(toasts().back(), translate("addMyWar") + " ");

    // Three ends differ in one point each: 33 is broken up on the march with the player on neither
    // side, 34 has him as its target, and 35 lacks the flag. Their march ids differ, so a wrongly
    // hidden row shows by its number.
    json marched = other;
    marched["userRemoveFromAllianceFlag"] = 1;
    marched["marchId"] = 77;
    json ownSide = marched;
    ownSide["id"] = 34, ownSide["targetId"] = 57, ownSide["marchId"] = 78;
    json unbroken = marched;
    unbroken["id"] = 35, unbroken.erase("userRemoveFromAllianceFlag"), unbroken["marchId"] = 79;
    handle("allianceWarEndResponse", json::array({marched, ownSide, unbroken}));
    // The "3" is the catalog number given to marchesQueue above, and 77 is the march of block 33.
    EXPECT_THAT(doubles.panel->hidden, ElementsAre(std::pair<std::string, std::string>{"3", "77"}));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AllianceAnswersTest, AnInvitationSentIsConfirmedWhetherOrNotTheScreenIsShown) {
    member(3);
    // The popup uses one key for title and text; the login in the answer does not appear in it.
    handle("allianceInviteCreateResponse", {{"userId", 12}, {"login", "Берта"}, {"id", 44}});
    EXPECT_THAT(popups(), ElementsAre(translate("inviteSend") + " " + translate("inviteSend")));
}

}  // namespace
TEST_F(AllianceAnswersTest, ANewMemberIsToldByName) {
    member(1);
    // The title is repeated at the head of the text, followed by the new member's login.
    handle("allianceNewMemberResponse", json::array({{{"newMemberLogin", "Ольга"}}}));
    EXPECT_THAT(toasts(), ElementsAre(translate("allianceNewMember") + " " + translate("allianceNewMember") + ": Ольга"));
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace client::testing
