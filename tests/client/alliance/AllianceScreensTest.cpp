/*
 * Drives the alliance screen from both ends: a test prepares the player's record with outsider()
 * or member(rank), opens the screen with show(), then taps, presses and types as the player, and
 * passes in server answers through handle(). What comes out is read from the requests collected by
 * payloads(), the objects found by name, the screen's own state and the collected errors. Record
 * changes that the screen should open with have to come before show(); later ones are seen after
 * an answer, an event or an explicit refresh. Many answers do not name the request they belong to,
 * so the order in which a test sends them is part of what it checks.
 */
#include <gmock/gmock.h>

#include <map>

#include "AllianceFixture.h"
#include "client/hud/ProgressTimersMenuClass.h"
#include "client/ports/ProcessPanel.h"
#include "client/shop/ItemAnswers.h"
#include "client/link/AnswerContext.h"
#include "client/shell/ProgressBarClass.h"
#include "client/shell/TranslateClass.h"
#include "client/uikit/Retranslator.h"
#include "client/uikit/WindowInterface.h"
#include "engine/widgets/TextField.h"
#include "support/LayoutCheck.h"
#include "engine/display/Image.h"
#include "engine/display/Text.h"
#include "engine/records/Records.h"
#include "engine/widgets/Slider.h"

namespace client::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace records = engine::records;

// Adds paging, typing and counting helpers to the shared fixture. They keep no state of their own
// and look the screen up afresh at each call, so they can be used again after a redraw.
class AllianceScreensTest : public AllianceFixture {
protected:
    // Builds a list answer with ids from `first` on and a power of 1000 times the id, so a later
    // id is always the stronger alliance: page(11, 2) holds 11 with 11000 and 12 with 12000. The
    // flags are merged last, which lets a caller add moreFlag or searchFlag, or override a key set
    // here.
    json page(int first, int count, bool end = false, json flags = json::object()) {
        json list = json::array();
        for (int i = 0; i < count; ++i) list.push_back(summary(first + i, 1000 * (first + i)));
        json p = {{"allianceList", list}, {"allianceEnd", end}};
        p.update(flags);
        return p;
    }
    // Throws when the field is missing, so a test fails with the field's name instead of
    // dereferencing null.
    engine::TextField& field(const std::string& name) {
        auto* found = named<engine::TextField>(name);
        if (!found) throw std::runtime_error("no field " + name);
        return *found;
    }
    // Emptying the field first makes each call replace the text: "abc" followed by "abcd" leaves
    // "abcd", not "abcabcd".
    void type(const std::string& name, const std::string& text) {
        auto& f = field(name);
        f.setText("");
        f.insertText(text);
    }
    // Rows named `name` in the invitation window's list.
    int rows(const std::string& name) {
        // Looks at direct children and counts them all, because a lookup by name could not tell a
        // row drawn once from a row drawn twice. With no invitation list on the screen the result
        // is 0.
        int count = 0;
        if (screen().invitationGroup)
            for (const auto& child : screen().invitationGroup->children())
                if (child && child->name == name) ++count;
        return count;
    }
    // The label of a tab bar's tab `name`.
    std::string tabTitle(const std::string& name) {
        // The suffix is added to whatever is passed, so tabTitle("candidateTab") reads the group
        // "candidateTabTab". The first text child wins; a missing tab or a tab without text gives
        // an empty string, which then fails the comparison with a translated title.
        auto* tab = named<engine::Group>(name + "Tab");
        if (tab)
            for (const auto& child : tab->children())
                if (auto* text = dynamic_cast<engine::Text*>(child.get())) return text->text();
        return "";
    }
    int cards() {
        int count = 0;
        // rfind with position 0 is a starts-with test. Handles can stay in the map after their
        // objects are gone, so a card counts only while its object is alive.
        for (const auto& [key, object] : screen().objects)
            if (key.rfind("allianceBg", 0) == 0 && object.alive()) ++count;
        return count;
    }
};

// The list's "more" position is the number of alliances received so far: 2 after the first page, 4
// after the second. The second page is delivered twice on purpose; were it appended again, there
// would be six cards and the next page would be asked from position 6.
TEST_F(AllianceScreensTest, AnOutsiderSeesTheListByPowerAndPagesItOnceAPress) {
    outsider();
    screen().show({});
    EXPECT_EQ(screen().currentTab, "allianceList");
    EXPECT_THAT(payloads("getAllianceList"), ElementsAre(json::object()));
    handle("getAllianceListResponse", page(1, 2));
    EXPECT_EQ(cards(), 2);
    EXPECT_EQ(screen().moreStartPosition, 2);
    // The strongest alliance comes first.
    EXPECT_LT(screen().objects["allianceBg2"].lock()->y, screen().objects["allianceBg1"].lock()->y);

    ASSERT_TRUE(screen().moreAlliancesButton);
    // Two presses with no answer between them. The expected total of 2 is the request sent by
    // show() plus one for the page.
    press(*screen().moreAlliancesButton);
    press(*screen().moreAlliancesButton);
    EXPECT_EQ(payloads("getAllianceList").size(), 2u) << "a second press while the page is on its way sends nothing";
    EXPECT_EQ(payloads("getAllianceList").back(), (json{{"moreFlag", true}, {"startPosition", 2}}));
    handle("getAllianceListResponse", page(11, 2, false, {{"moreFlag", true}}));
    handle("getAllianceListResponse", page(11, 2, false, {{"moreFlag", true}}));
    EXPECT_EQ(cards(), 4) << "a page answered twice is appended once";
    EXPECT_EQ(screen().moreStartPosition, 4);
    EXPECT_THAT(errors, IsEmpty());
}

// A search answer carries searchFlag but not the text it was made for, so the screen can only
// match answers to requests by their order. Two searches are under way here, hence the first
// answer belongs to "abc" and is dropped, and the second belongs to "abcd".
TEST_F(AllianceScreensTest, OnlyTheSearchInForceFillsTheList) {
    outsider();
    screen().show({});
    handle("getAllianceListResponse", page(1, 3, true));
    type("allianceSearchField", "ab");
    EXPECT_EQ(payloads("getAllianceList").size(), 1u) << "two characters send nothing";
    type("allianceSearchField", "abc");
    type("allianceSearchField", "abcd");
    EXPECT_EQ(payloads("getAllianceList").back(), (json{{"searchFlag", true}, {"searchRequest", "abcd"}}));
    // Five alliances, so a wrongly accepted answer would show as 5 cards, or 8 if appended,
    // instead of the 3 already there.
    handle("getAllianceListResponse", page(40, 5, true, {{"searchFlag", true}}));
    EXPECT_EQ(cards(), 3) << "the answer to \"abc\" is no longer the search in force";
    handle("getAllianceListResponse", page(50, 1, true, {{"searchFlag", true}}));
    // One card, not four: a search result replaces the list, where a "more" page is added to it.
    EXPECT_EQ(cards(), 1);
    ASSERT_TRUE(tapNamed("allianceSearchCancel"));
    EXPECT_EQ(payloads("getAllianceList").back(), (json{{"searchCancelFlag", true}}));
    EXPECT_THAT(errors, IsEmpty());
}

// Three cards cover the three cases: access 1 offers entering at once, access 0 offers a request,
// and alliance 2, for which the player (57) already has an invite record of his own making, gets
// no button.
TEST_F(AllianceScreensTest, ACardOffersTheJoinItsAllianceAllowsOrSaysItWasAsked) {
    outsider();
    alliance()["invites"]["88"] = {{"id", 88}, {"allianceId", 2}, {"userCreatorId", 57}};
    screen().show({});
    json p = {{"allianceList", {summary(1, 10, 1), summary(2, 20, 0), summary(3, 30, 0)}}, {"allianceEnd", true}};
    handle("getAllianceListResponse", p);
    EXPECT_EQ(screen().objects["allianceEnterButton1"].as<KitButton>()->_label->text(), translate("enterAlliance"));
    EXPECT_EQ(screen().objects["allianceEnterButton3"].as<KitButton>()->_label->text(), translate("createInvite"));
    // Asks for the key itself, so the entry must be absent from the map; a dead handle left under
    // that name would not pass.
    EXPECT_EQ(screen().objects.count("allianceEnterButton2"), 0u);
    press(*screen().objects["allianceEnterButton3"].lock());
    // Entering and requesting go out as the same message; the alliance's access decides which one
    // it turns out to be. The answer brings an invite when it was a request.
    EXPECT_THAT(payloads("allianceEnter"), ElementsAre(json{{"allianceId", 3}}));
    handle("allianceEnterResponse", {{"invite", {{"id", 89}, {"allianceId", 3}, {"userId", 57}, {"userCreatorId", 57}}}});
    EXPECT_EQ(screen().objects.count("allianceEnterButton3"), 0u) << "the card now says it was asked";
    EXPECT_THAT(errors, IsEmpty());
}

// A uniqueness answer lost on its way: the same text is asked again 5 s later (three requests in
// all), and the answer that then comes marks the field.
TEST_F(AllianceScreensTest, ALostUniquenessAnswerIsAskedForAgain) {
    // The clock is moved to one millisecond before the repeat and then onto it, which pins the
    // delay at exactly 5000 ms. The repeat carries "Север", the latest text; the older "Сев" is
    // not asked about again.
    outsider();
    screen().show({});
    ASSERT_TRUE(tapNamed("allianceCreateTab"));
    type("nameField", "Сев");
    type("nameField", "Север");  // the answers to both are lost
    const json asked = {{"obj", "name"}, {"value", "Север"}};
    EXPECT_EQ(payloads("checkAllianceDataUnique").size(), 2u);
    advance(4999);
    EXPECT_EQ(payloads("checkAllianceDataUnique").size(), 2u);
    advance(1);
    ASSERT_EQ(payloads("checkAllianceDataUnique").size(), 3u);
    EXPECT_EQ(payloads("checkAllianceDataUnique").back(), asked);
    // One answer settles the name although three requests went out: once the check has been
    // repeated, the answers to the earlier ones are no longer waited for.
    handle("checkAllianceDataUniqueResponse", {{"obj", "name"}, {"result", true}});
    EXPECT_TRUE(screen().nameMark.isFree());
    EXPECT_TRUE(named<engine::DisplayObject>("allianceNameUniqueYes")->isVisible);
    // Long enough for four more repeats, so a timer left running after the answer would show here.
    advance(20000);
    EXPECT_EQ(payloads("checkAllianceDataUnique").size(), 3u) << "an answered check is not asked again";

    type("tagField", "СЕВ");
    // The tag is never answered. Its first request and two repeats make three, which with the
    // name's three gives 6; a minute leaves ample room for a repeat too many.
    advance(60000);
    EXPECT_EQ(payloads("checkAllianceDataUnique").size(), 6u) << "three requests of the tag, then no more";
    EXPECT_THAT(errors, IsEmpty());
}

// Uses the test keyboard rather than type(), because the point is which field holds the keyboard
// focus after a tap, and type() writes into a field regardless of focus.
TEST_F(AllianceScreensTest, OneTapOnTheFormsSecondFieldWhileTheFirstIsEditedMovesTheTypingThere) {
    outsider();
    screen().show({});
    ASSERT_TRUE(tapNamed("allianceCreateTab"));
    ASSERT_TRUE(tapNamed("nameInput"));
    keyboard.typeText("Север");
    ASSERT_TRUE(tapNamed("tagInput"));
    EXPECT_EQ(keyboard.focused(), &field("tagField")) << "the first tap on the tag field gives it the keyboard";
    keyboard.typeText("СВР");
    EXPECT_EQ(field("nameField").text(), "Север");
    EXPECT_EQ(field("tagField").text(), "СВР");
    // The field holds the text and the Retranslator shows it; both are compared, since a field
    // could take the typing while its visible copy stays behind. The Retranslator's `flag` is on
    // while its field is being edited.
    EXPECT_EQ(named<Retranslator>("tagInput")->txt->text(), "СВР");
    EXPECT_FALSE(named<Retranslator>("nameInput")->flag) << "the name's mirror stopped editing";
    EXPECT_TRUE(named<Retranslator>("tagInput")->flag);
    EXPECT_THAT(errors, IsEmpty());
}

// Follows the form from typing to sending. Creation needs the name confirmed as free for the text
// now in the field, so an answer about an earlier text must not open the way.
TEST_F(AllianceScreensTest, TheCreateFormChecksTheLatestTextsAndSendsThemTrimmed) {
    outsider();
    screen().show({});
    ASSERT_TRUE(tapNamed("allianceCreateTab"));
    EXPECT_EQ(screen().currentTab, "allianceCreate");
    type("nameField", "  Сев ");
    type("nameField", "Север");
    type("tagField", "СЕВЕР");
    EXPECT_EQ(field("tagField").text(), "СЕВ") << "the tag is cut at three characters";
    // The check is sent with the outer spaces removed, "  Сев " becoming "Сев", and with the tag
    // already cut, so the server is asked about the same text that creation would send.
    EXPECT_EQ(payloads("checkAllianceDataUnique"),
              (std::vector<json>{{{"obj", "name"}, {"value", "Сев"}}, {{"obj", "name"}, {"value", "Север"}},
                                 {{"obj", "tag"}, {"value", "СЕВ"}}}));
    // Answers name the kind of text, not its value. Two name checks are out, so this first one is
    // counted against "Сев" and leaves "Север" unconfirmed; the tag's answers are counted apart
    // from the name's.
    handle("checkAllianceDataUniqueResponse", {{"obj", "name"}, {"result", true}});  // about "Сев": late
    handle("checkAllianceDataUniqueResponse", {{"obj", "tag"}, {"result", true}});
    EXPECT_FALSE(screen().nameMark.isFree());
    ASSERT_TRUE(tapNamed("allianceCreateButton"));
    EXPECT_THAT(payloads("allianceCreate"), IsEmpty()) << "the name was not checked free";
    handle("checkAllianceDataUniqueResponse", {{"obj", "name"}, {"result", true}});
    EXPECT_TRUE(named<engine::DisplayObject>("allianceNameUniqueYes"));
    ASSERT_TRUE(tapNamed("changeLogo"));
    ASSERT_TRUE(tapNamed("allianceCreateButton"));
    ASSERT_EQ(payloads("allianceCreate").size(), 1u);
    const json sent = payloads("allianceCreate")[0];
    EXPECT_EQ(sent["name"], "Север");
    EXPECT_EQ(sent["tag"], "СЕВ");
    EXPECT_EQ(sent["slogan"], "");
    EXPECT_EQ(sent["icon"], screen().currentAllianceIconId);
    // Both parts of the icon have to lie in 1 to 5 after changeLogo; the test checks the range
    // because the exact icon is not fixed here.
    for (int part : {0, 1}) EXPECT_TRUE(sent["icon"][part] >= 1 && sent["icon"][part] <= 5);

    // Leaving the form forgets the checks still on their way.
    type("nameField", "Юг");
    // Going to the list and back abandons the check of "Юг". Its answer comes after "Восток" was
    // typed and must not be taken as a word on the new name.
    ASSERT_TRUE(tapNamed("allianceListTab"));
    ASSERT_TRUE(tapNamed("allianceCreateTab"));
    type("nameField", "Восток");
    handle("checkAllianceDataUniqueResponse", {{"obj", "name"}, {"result", true}});  // about "Юг"
    EXPECT_FALSE(screen().nameMark.isFree());
    EXPECT_THAT(errors, IsEmpty());
}

// One creator id is a string and the other a number, so the request under "88" is recognised as
// the player's own only if ids are compared by value and not by JSON type.
TEST_F(AllianceScreensTest, TheRequestsTabPutsOwnRequestsUnderSentAndOffersAcceptOnInvitations) {
    outsider();
    alliance()["invites"] = {{"88", summary(2, 20)}, {"91", summary(3, 30)}};
    alliance()["invites"]["88"]["userCreatorId"] = "57";
    alliance()["invites"]["91"]["userCreatorId"] = 12;
    screen().show({});
    ASSERT_TRUE(tapNamed("allianceInvitesTab"));
    // Both sections start closed, each as high as its header. The received section has to be
    // opened by a tap before its accept button can be found.
    EXPECT_EQ(screen().contentHeightMy, screen().stencilAllianceHeaderHeight);
    EXPECT_EQ(screen().contentHeightMe, screen().stencilAllianceHeaderHeight);
    ASSERT_TRUE(tapNamed("allianceInvitesMe"));
    ASSERT_TRUE(tapNamed("accept91"));
    // The accept names the alliance (3), not the key of the invitation (91).
    EXPECT_THAT(payloads("allianceInviteAccept"), ElementsAre(json{{"allianceId", 3}}));
    EXPECT_EQ(named<engine::DisplayObject>("accept88"), nullptr) << "no accept on the player's own request";
    EXPECT_THAT(errors, IsEmpty());
}

// Rank 2 is chosen because it lies just below the rank that may handle candidates, so a single
// promotion to 3 shows the button change. The join requests arrive before show(), and the badge
// has to count them all the same.
TEST_F(AllianceScreensTest, TheMemberMenuShowsItsCasesBadgesAndWarIcon) {
    member(2);
    alliance()["process"] = {{"1", {{"901", {{"userId", 12}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}}}}};
    screen().joinRequestsArrived(2);
    screen().show({});
    for (const char* name : {"allianceHelpResource", "allianceHelpUnits", "allianceShop", "allianceHelpProcess",
                             "allianceMembers", "allianceWar", "allianceMembersRatings", "allianceSettings"})
        EXPECT_TRUE(named<engine::DisplayObject>(std::string(name) + "Case")) << name;
    EXPECT_EQ(named("menuCaseCounterValueallianceHelpProcess")->text(), "1");
    EXPECT_EQ(named("menuCaseCounterValueallianceSettings")->text(), "2");
    EXPECT_FALSE(named<engine::DisplayObject>("menuCaseIconallianceWar")) << "no war under way";
    alliance()["allianceWarCount"] = 1;
    // A change written straight into the record is not noticed by itself; this call brings badges
    // and icons in line with it.
    screen().updateCountersAndIcons();
    EXPECT_TRUE(named<engine::DisplayObject>("menuCaseIconallianceWar"));
    // A count of 0 takes the badge away instead of showing a zero.
    screen().updateAllianceMenuCounter({{"name", "allianceSettings"}, {"count", 0}});
    EXPECT_FALSE(named("menuCaseCounterValueallianceSettings"));
    auto candidates = named<KitButton>("allianceCandidateButton");
    ASSERT_TRUE(candidates);
    EXPECT_FALSE(candidates->_isEnabled) << "rank 2";
    // The button pointer was taken before the promotion and is read again after it, so the button
    // has to be enabled in place. A redraw of the menu here would leave the pointer dangling.
    handle("allianceChangeMemberRangResponse", json::array({{{"result", true}, {"memberId", 57}, {"newRang", 3}}}));
    EXPECT_TRUE(candidates->_isEnabled);
    ASSERT_TRUE(tapNamed("allianceMembersCase"));
    EXPECT_THAT(payloads("getAllianceMembers"), ElementsAre(json{{"allianceId", 7}, {"buttonType", 2}}));
    EXPECT_THAT(errors, IsEmpty());
}

// The four requests cover an open one of another member (901), the player's own and already full
// (902), an open one whose rank is not a plain number (903), and a full one of another member
// (904). Rows are named by process type and id, so 903 of type 4 is helpRow4_903.
TEST_F(AllianceScreensTest, TheHelpWindowListsOwnRequestsFirstAndHelpsAll) {
    member(1);
    alliance()["process"] = {
        {"1", {{"901", {{"userId", 12}, {"login", "Ольга"}, {"rang", 2}, {"helpCount", 0}, {"maxProcessHelpCount", 3}}},
               {"902", {{"userId", 57}, {"login", "Гость"}, {"rang", 1}, {"helpCount", 3}, {"maxProcessHelpCount", 3}}}}},
        {"4", {{"903", {{"userId", 14}, {"login", "Ян"}, {"rang", "../1"}, {"helpCount", 0}, {"maxProcessHelpCount", 2}}},
               {"904", {{"userId", 14}, {"login", "Ян"}, {"rang", 1}, {"helpCount", 2}, {"maxProcessHelpCount", 2}}}}}};
    screen().show({});
    ASSERT_TRUE(tapNamed("allianceHelpProcessCase"));
    ASSERT_TRUE(screen().allinceHelpProcessInterface);
    EXPECT_TRUE(named<engine::DisplayObject>("helpRow1_902")) << "the own request, full as it is";
    EXPECT_EQ(named<engine::DisplayObject>("help1_902"), nullptr) << "no help button on the own row";
    EXPECT_EQ(named<engine::DisplayObject>("helpRow4_904"), nullptr) << "a full request of another member";
    // The odd rank costs one reported error but not the row: request 903 is still listed and can
    // still be helped.
    EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("a rank named by the server was refused")));
    // Cleared here because later redraws of the list may report the same rank again; the last
    // check of the test therefore allows that message any number of times and no other.
    errors.clear();
    ASSERT_TRUE(tapNamed("helpAll"));
    ASSERT_EQ(payloads("allianceGiveHelpProcess").size(), 1u);
    // Two of the four are sent, 901 and 903. The player's own request and the full one are left
    // out.
    EXPECT_EQ(payloads("allianceGiveHelpProcess")[0]["processes"].size(), 2u);
    handle("allianceGiveHelpProcessResponse", json::array({{{"processType", "1"}, {"id", "901"}, {"helpCount", 1}}}));
    EXPECT_EQ(named<engine::DisplayObject>("helpRow1_901"), nullptr) << "a helped request leaves the list";
    EXPECT_TRUE(named<engine::DisplayObject>("helpRow4_903"));
    // This event comes from other members' help. The count reaches the maximum of 2, and the row
    // goes without the player having done anything.
    handle("allianceHelpProcessUpdateResponse", json::array({{{"processType", "4"}, {"id", "903"}, {"helpCount", 2}, {"userId", 14}}}));
    EXPECT_EQ(named<engine::DisplayObject>("helpRow4_903"), nullptr) << "a request the others filled leaves the list";
    EXPECT_THAT(errors, ::testing::Each(::testing::HasSubstr("a rank named by the server was refused")));
}

// The window keeps a separate list for each tab. Switching tabs draws from the kept list, and
// answers to invitations remove entries from it, so the test looks at both the kept lists and the
// drawn rows.
TEST_F(AllianceScreensTest, TheInvitationWindowKeepsItsListsAndPagesOnceAPress) {
    member(3);
    screen().show({});
    ASSERT_TRUE(tapNamed("allianceCandidateButton"));
    EXPECT_EQ(screen().currentTab, "candidateTab");
    EXPECT_THAT(payloads("getAllianceCandidates"), ElementsAre(json{{"allianceId", 7}, {"tab", "candidate"}}));
    EXPECT_EQ(tabTitle("inviteUsersTab"), translate("invite"));
    EXPECT_EQ(tabTitle("candidateTab"), translate("candidates"));
    EXPECT_EQ(tabTitle("invitedUsersTab"), translate("invitedUsers"));
    // The users come with invitation 96 before 95, so rows drawn in order of arrival would fail
    // the position check below.
    const json first = {{"tab", "candidate"}, {"allianceId", 7}, {"usersEnd", true},
                        {"users", {{{"userId", 22}, {"heroId", "3"}, {"login", "Ян"}, {"userCreatorId", 22}, {"id", 96}},
                                   {{"userId", 21}, {"heroId", "2"}, {"login", "Ольга"}, {"userCreatorId", 21}, {"id", 95}}}}};
    handle("getAllianceCandidatesResponse", first);
    handle("getAllianceCandidatesResponse", first);
    EXPECT_EQ(screen().invitations().candidates.users.size(), 2u) << "a page answered twice is kept once";
    EXPECT_TRUE(named<engine::DisplayObject>("candidatesAcceptButton21"));
    EXPECT_LT(named<engine::DisplayObject>("userGroup21")->y, named<engine::DisplayObject>("userGroup22")->y)
        << "rows by ascending invitation id";

    // The player's own invitation is kept, and the Invited tab draws it from there without a request.
    handle("allianceInviteCreateResponse", {{"userId", 30}, {"heroId", "1"}, {"login", "Рада"}, {"userCreatorId", 57}, {"id", 97}});
    // Taken before the tap so that the comparison shows the tab itself sent nothing, whatever had
    // been sent earlier.
    const size_t before = payloads("getAllianceCandidates").size();
    ASSERT_TRUE(tapNamed("invitedUsersTab"));
    EXPECT_EQ(payloads("getAllianceCandidates").size(), before) << "a kept list with entries asks for no page";
    EXPECT_EQ(rows("userGroup30"), 1) << "the own invitation, shown once";
    EXPECT_EQ(screen().invitations().invited.users.size(), 1u);

    // Back on the candidates: drawn from the kept list, "more" at the list's length though the end was marked.
    const size_t asked = payloads("getAllianceCandidates").size();
    ASSERT_TRUE(tapNamed("candidateTab"));
    EXPECT_EQ(payloads("getAllianceCandidates").size(), asked);
    EXPECT_EQ(rows("userGroup21"), 1);
    ASSERT_TRUE(tapNamed("moreUsers"));
    EXPECT_THAT(payloads("getAllianceCandidates").back(),
                (json{{"moreFlag", true}, {"startPosition", 2}, {"allianceId", 7}, {"tab", "candidate"}}));
    // The invitation id (95) has to be looked up in the kept entry, since the button's name holds
    // only the user id (21). The answer names the user again, and entry and row are removed by
    // that id.
    ASSERT_TRUE(tapNamed("candidatesAcceptButton21"));
    EXPECT_THAT(payloads("allianceCandidateInviteAccept"),
                ElementsAre(json{{"userInvitedId", 21}, {"allianceId", 7}, {"inviteId", 95}}));
    handle("allianceCandidateInviteAcceptResponse", {{"result", true}, {"userInvitedId", 21}});
    EXPECT_EQ(screen().invitations().candidates.users.size(), 1u);
    EXPECT_EQ(named<engine::DisplayObject>("userGroup21"), nullptr);

    // An invitation withdrawn leaves the Invited list, which stays shown; the candidates keep theirs.
    ASSERT_TRUE(tapNamed("invitedUsersTab"));
    // Without candidatesFlag the answer concerns an invitation the alliance sent, so it is taken
    // from the invited list. With the flag set it would be a join request that was turned down.
    handle("allianceCandidateInviteCancelResponse", {{"result", true}, {"userInvitedId", 30}});
    EXPECT_EQ(screen().currentTab, "invitedUsersTab");
    EXPECT_TRUE(screen().invitations().invited.users.empty());
    EXPECT_EQ(screen().invitations().candidates.users.size(), 1u);
    EXPECT_THAT(errors, IsEmpty());
}

// The window is open on another tab when the event comes, so there is nothing to draw yet; the
// request has to go into the kept list. The user created the entry himself (21 in both ids), which
// makes it a join request and not an invitation.
TEST_F(AllianceScreensTest, AJoinRequestThatArrivedBeforeItsTabIsDrawnOnceWithoutARequest) {
    member(3);
    screen().show({});
    screen().createAllianceManagingInvitationsInterface("inviteUsers");
    handle("invitesQueryResponse", json::array({{{"userId", 21}, {"heroId", "2"}, {"login", "Ольга"},
                                                 {"userCreatorId", 21}, {"id", 95}}}));
    ASSERT_TRUE(tapNamed("candidateTab"));
    EXPECT_THAT(payloads("getAllianceCandidates"), IsEmpty());
    EXPECT_EQ(rows("userGroup21"), 1);
    EXPECT_TRUE(named<engine::DisplayObject>("candidatesAcceptButton21"));
    EXPECT_THAT(errors, IsEmpty());
}

// The limits come from the player's own house: building 13 at level 1 allows 1000 delivered at a
// tax of 30 %. The stocks are chosen to cover more than the cap (1 and 4), less than it (2 and 5)
// and nothing (3).
TEST_F(AllianceScreensTest, ResourceHelpShowsWhatIsSentAndNothingWithoutAHouse) {
    member(1);
    user()["resources"] = {{"1", {{"value", 5000}}}, {"2", {{"value", 300}}}, {"3", {{"value", 0}}},
                           {"4", {{"value", 8000}}}, {"5", {{"value", 1200}}}};
    DATA["buildings"]["13"]["levels"]["1"]["values"] = {{"allianceResourceHelpCount", 1000}, {"allianceResourceHelpTax", 30}};
    user()["farm"]["buildings"] = {{"113", {{"buildingId", "13"}, {"level", 1}, {"userBuildingId", "113"}}}};
    screen().show({});
    screen().createAllianceHelpResourceInterface({{"helpUserId", 12}});
    EXPECT_THAT(payloads("getAllianceMemberAllianceHouseValues"),
                ElementsAre(json{{"helpType", 3}, {"helpUserId", 12}, {"allianceId", 7}}));
    handle("getAllianceMemberAllianceHouseValuesResponse", {{"helpType", 3}, {"helpUserId", 12}, {"buildingExistFlag", 1}});
    const auto& form = screen().resourceHelpForm();
    // 1000 / 0.7 is 1428.57, rounded down to 1428. Checked backwards: the tax on 1428 is 428.4,
    // shown as 428, which leaves 1000 for the receiver.
    EXPECT_EQ(form.cap, 1428);
    EXPECT_EQ(form.ranges.at("3"), 0) << "no stock: an empty range";
    auto* slider = named<engine::Slider>("resourceSlider1");
    ASSERT_TRUE(slider);
    // Drags of the first slider to 70 % (of 1428) and of the fifth to its end (1200): the rule cuts.
    for (const auto& [id, value] : std::vector<std::pair<std::string, int>>{{"1", 70}, {"5", 100}})
        screen().resourceHelpProgressListener(id, value);
    double sent = 0;
    for (const auto& [id, amount] : form.amounts) sent += amount;
    EXPECT_EQ(sent, form.load) << "the load shown is the sum sent";
    EXPECT_LE(form.load, 1428);
    EXPECT_EQ(named("resourceHelpTax")->text(), records::numberText(std::floor(form.load * 30 / 100)));
    // The right arrow of an empty resource goes by the live stock, and its handle stays at the start.
    user()["resources"]["3"]["value"] = 10;
    ASSERT_TRUE(tapNamed("resourceMore3"));
    EXPECT_EQ(named<engine::Slider>("resourceSlider3")->value(), 0);
    ASSERT_TRUE(tapNamed("sendHelp"));
    ASSERT_EQ(payloads("allianceResourceHelpSend").size(), 1u);
    const json body = payloads("allianceResourceHelpSend")[0];
    double bodySum = 0;
    for (const auto& [id, amount] : body["resources"].items()) bodySum += amount.get<double>();
    // The load is compared with the body once more because the arrow was tapped after the first
    // comparison.
    EXPECT_EQ(bodySum, form.load);
    // Key 6 holds the gold, as the slot payment test uses it; it is no resource to be sent as
    // help.
    EXPECT_FALSE(body["resources"].contains("6"));

    // A member without an alliance house: a note, no sliders, no send button.
    screen().allinceHelpResourceInterface->removeSelf();
    screen().createAllianceHelpResourceInterface({{"helpUserId", 14}});
    // Leaving out buildingExistFlag is what says that the member has no house.
    handle("getAllianceMemberAllianceHouseValuesResponse", {{"helpType", 3}, {"helpUserId", 14}});
    ASSERT_TRUE(named("resourceHelpNote"));
    EXPECT_EQ(named("resourceHelpNote")->text(), translate("noAllianceHouseText"));
    EXPECT_EQ(named<engine::DisplayObject>("sendHelp"), nullptr);
    EXPECT_THAT(errors, IsEmpty());
}

// The coupon is tried first, then gold against the item's price of 50, then nothing: one item pays
// by coupon, 80 gold pays by gold, and 10 gold is too little. The block has 2 slots opened and 2
// taken, so joining needs another slot in all three cases.
TEST_F(AllianceScreensTest, ASlotIsPaidByItemOrByGoldCheckedAtThePress) {
    member(1);
    DATA["bonusesItems"]["13"] = {{"id", "13"}, {"goldPrice", 50}, {"bonusType", 5}};
    const json block = {{"id", 31}, {"warType", 1}, {"creatorId", 12}, {"targetId", 90}, {"startTime", 1000},
                        {"endTime", 1000}, {"currentTime", 1000}, {"unitsMaxCount", 500}, {"slotsMaxCount", 5},
                        {"emptySlotsCount", 2}, {"busySlotsCount", 2},
                        {"armyInfo", {{"armyCount", 10}, {"helpMarches", json::object()}}}};
    screen().show({});
    struct Case {
        const char* name;
        double items, gold;
        alliance::SlotPayment payment;
    };
    for (const Case& c : {Case{"item", 1, 0, alliance::SlotPayment::coupon}, Case{"gold", 0, 80, alliance::SlotPayment::gold},
                          Case{"neither", 0, 10, alliance::SlotPayment::none}}) {
        SCOPED_TRACE(c.name);
        user()["bonusesItems"]["13"]["count"] = c.items;
        user()["resources"]["6"]["value"] = c.gold;
        screen().createAllianceWarInfoInterface(block);
        EXPECT_EQ(screen().warInfo().payment, c.payment);
        EXPECT_FALSE(screen().warInfo().infix->_isEnabled) << "every opened slot is taken";
        EXPECT_EQ(screen().warInfo().openSlot->_isEnabled, c.payment != alliance::SlotPayment::none);
        // Each paying button shows its price with the coupon, or in gold mode the gold price with the gold.
        const bool byGold = c.payment == alliance::SlotPayment::gold;
        // In the "neither" case the buttons are still drawn with the coupon and "1"; only the gold
        // case changes the price.
        for (const char* key : {"openSlots", "openAndInfix"}) {
            auto* price = named<engine::Text>(std::string(key) + "Price");
            auto* coin = named<engine::Image>(std::string(key) + "Coin");
            ASSERT_TRUE(price && coin) << key;
            EXPECT_EQ(price->text(), byGold ? "50" : "1");
            EXPECT_EQ(coin->source().path,
                      byGold ? "images/itemDiv/goldPriceImage.png" : "images/alliance/interface/coupon.png");
        }
        // The next case opens its own window, and the lookups by name must not meet the previous
        // one.
        screen().allianceWarInfoInterface->removeSelf();
    }
    // In gold mode the gold is looked at again at the press: gone meanwhile, the out-of-gold popup.
    user()["bonusesItems"]["13"]["count"] = 0;
    user()["resources"]["6"]["value"] = 80;
    screen().createAllianceWarInfoInterface(block);
    user()["resources"]["6"]["value"] = 20;
    press(*screen().warInfo().openSlot);
    EXPECT_THAT(payloads("allianceWarOpenSlot"), IsEmpty());
    EXPECT_EQ(popups().back(), translate("noGold") + " opm");
    EXPECT_THAT(errors, IsEmpty());
}

// A window over the member menu closes by its own back button and leaves the menu shown; the close
// button closes the menus once, and the window goes with the menu.
TEST_F(AllianceScreensTest, AWindowOverTheMenuGoesByItsBackButtonAndTheCloseButtonClosesOnce) {
    member(4);
    screen().show({});
    // Drops what show() recorded, so the lists compared below hold the calls made by the buttons
    // alone.
    navigation->calls.clear();
    screen().createAllianceSettingsInterface();
    auto settings = screen().allinceSettingsInterface;
    ASSERT_TRUE(settings);
    // The cast to a reference throws if the window is of another type, where a pointer cast would
    // give null and crash on the next step.
    press(*dynamic_cast<WindowInterface&>(*settings.lock()).backButton.lock());
    EXPECT_FALSE(settings.alive());
    EXPECT_TRUE(screen().showFlag);
    EXPECT_THAT(navigation->calls, IsEmpty());

    screen().createAllianceSettingsInterface();
    settings = screen().allinceSettingsInterface;
    ASSERT_TRUE(settings);
    press(*dynamic_cast<WindowInterface&>(*settings.lock()).closeButton.lock());
    EXPECT_THAT(navigation->calls, ElementsAre("closeMenu", "closeUniqueMenu"));
    // The press only asks the navigation to close; the test then hides the screen itself to see
    // that an open window goes along with it.
    screen().hide();
    EXPECT_FALSE(screen().allinceSettingsInterface);
    EXPECT_TRUE(screen().interface->group->children().empty());
    EXPECT_THAT(errors, IsEmpty());
}

// A participant's row opens on his units (by unit id) at a tap and closes at the next; the rows below
// move by its change of height and the list scrolls over it. A join event draws every row closed.
TEST_F(AllianceScreensTest, AParticipantRowOpensOnItsUnitsAndMovesTheRowsBelow) {
    // The participants' ids are chosen so that the orders differ: the rows stand as 7, 10, 9, with
    // the block's creator first and 10 before 9 as in text order. Opening 7 therefore moves both
    // others, and opening 10 moves 9.
    member(1);
    DATA["units"]["1"]["ru_name"] = "Мечник";
    DATA["units"]["2"]["ru_name"] = "Лучник";
    json block = {{"id", 31}, {"warType", 1}, {"creatorId", 7}, {"targetId", 90}, {"startTime", 1000},
                  {"endTime", 1300}, {"currentTime", 1100}, {"unitsMaxCount", 500}, {"slotsMaxCount", 5},
                  {"emptySlotsCount", 3}, {"busySlotsCount", 2},
                  {"armyInfo", {{"armyCount", 90}, {"helpMarches", json::object()},
                                {"7", {{"login", "Ольга"}, {"tag", "BV"},
                                       {"army", {{"2", {{"count", 40}}}, {"1", {{"count", 20}}}}}}},
                                {"10", {{"login", "Ян"}, {"army", {{"1", {{"count", 10}}}}}}},
                                {"9", {{"login", "Мирела"}, {"army", {{"2", {{"count", 20}}}}}}}}}};
    screen().show({});
    screen().createAllianceWarInfoInterface(block);
    // Held by reference, so the heights and rows read after each tap or event are the current
    // ones. Copies of the numbers needed for comparison are taken separately below.
    const auto& info = screen().warInfo();
    const auto rowY = [&](const std::string& id) { return named<engine::Group>("allinaceWarUserArmyInfoGroup" + id)->y; };
    // A closed row has no live group of lines, so the handle gives null and the result is empty.
    const auto lines = [&](size_t row) {
        std::vector<std::string> texts;
        if (auto group = info.rows[row].lines.lock())
            for (const auto& child : group->children())
                if (auto* text = dynamic_cast<engine::Text*>(child.get())) texts.push_back(text->text());
        return texts;
    };
    ASSERT_EQ(info.rows.size(), 3u);
    EXPECT_EQ(info.rows[0].userId, "7");
    const double collapsed = info.rows[0].height, y10 = rowY("10"), y9 = rowY("9"), height = info.armiesHeight;

    ASSERT_TRUE(tapNamed("allinaceWarUserArmyInfoTouch7"));
    const double growth = info.rows[0].height - collapsed;
    EXPECT_GT(growth, 0);
    // Unit 2 is written first in the record and still comes second here. Each unit gives two
    // texts, its name and its count.
    EXPECT_THAT(lines(0), ElementsAre("Мечник: ", "20", "Лучник: ", "40"));
    EXPECT_DOUBLE_EQ(rowY("10"), y10 + growth);
    EXPECT_DOUBLE_EQ(rowY("9"), y9 + growth);
    EXPECT_DOUBLE_EQ(info.armiesHeight, height + growth);
    EXPECT_DOUBLE_EQ(info.rows[0].outer->height(), info.rows[0].height) << "the background follows the row";

    // Row 10 is opened while 7 is open, then 7 is closed. Row 10 must return to its starting
    // place, and 9 must stay lower by the growth of row 10 alone, which has one unit line to show
    // and not two.
    ASSERT_TRUE(tapNamed("allinaceWarUserArmyInfoTouch10"));
    ASSERT_TRUE(tapNamed("allinaceWarUserArmyInfoTouch7"));
    EXPECT_THAT(lines(0), IsEmpty());
    EXPECT_DOUBLE_EQ(rowY("10"), y10);
    EXPECT_DOUBLE_EQ(rowY("9"), y9 + info.rows[1].height - collapsed) << "only the second row is open now";

    block["armyInfo"]["12"] = {{"login", "Ратибор"}, {"army", {{"1", {{"count", 5}}}}}};
    // json::array makes the one block an array of one event. Plain braces around a single value
    // may be read as a copy of that value.
    handle("allianceWarJoinMemberResponse", json::array({block}));
    ASSERT_EQ(info.rows.size(), 4u);
    for (const auto& row : info.rows) EXPECT_FALSE(row.expanded) << row.userId;
    EXPECT_THAT(errors, IsEmpty());
}

// Members are found by id, never by place; the hand-over demotes the former leader by leaderId and the
// player only when he was that leader; the list keeps the buttons it was opened with (not always the
// settings buttons) and is sorted by rank on the client.
TEST_F(AllianceScreensTest, TheMembersListIsRedrawnByIdWithTheHandOver) {
    member(4);
    screen().show({});
    const json members = {{{"userId", 14}, {"heroId", "3"}, {"login", "Ян"}, {"rang", 1}},
                          {{"userId", 57}, {"heroId", "1"}, {"login", "Гость"}, {"rang", 4}},
                          {{"userId", 12}, {"heroId", "2"}, {"login", "Ольга"}, {"rang", 3}},
                          {{"userId", 21}, {"heroId", "4"}, {"login", "Мирела"}, {"rang", 2}}};
    handle("getAllianceMembersResponse", {{"members", members}, {"buttonType", 3}});
    const auto order = [&] {
        std::vector<std::string> ids;
        for (const json& m : *screen().allianceMembers) ids.push_back(records::idText(m["userId"]));
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{"57", "12", "21", "14"})) << "sorted by rank on the client";
    EXPECT_TRUE(named<engine::DisplayObject>("userresourceHelp12"));
    EXPECT_EQ(named<engine::DisplayObject>("userresourceHelp57"), nullptr) << "no button on the own row";

    // A stale position: the entry names Мирела by id while its count points elsewhere.
    handle("allianceExitResponse", json::array({{{"result", true}, {"removeUserId", "21"}, {"count", 1},
                                                 {"needRemoveMemberFlag", 1}}}));
    EXPECT_EQ(order(), (std::vector<std::string>{"57", "12", "14"}));
    EXPECT_TRUE(named<engine::DisplayObject>("userresourceHelp12")) << "redrawn with the buttons it was opened with";

    // Member 12 becomes leader with rank 4. The record still names 57 as leader, so 57 goes down
    // to 3, both in the list and in the player's own record, and the list is sorted again to 12,
    // 57, 14.
    handle("allianceChangeMemberRangResponse",
           json::array({{{"result", true}, {"memberId", 12}, {"memberLogin", "Ольга"}, {"newRang", 4}, {"count", 3},
                         {"needChangeRangFlag", 1}, {"giveLeaderRightsFlag", 1}}}));
    EXPECT_EQ(order(), (std::vector<std::string>{"12", "57", "14"}));
    EXPECT_EQ((*screen().allianceMembers)[1]["rang"], 3) << "the former leader";
    EXPECT_EQ(alliance()["userInfo"]["rang"], 3) << "the player was that leader";
    EXPECT_EQ(alliance()["leaderId"], 12);
    EXPECT_EQ(alliance()["usersAmount"], 4);
    EXPECT_THAT(errors, IsEmpty());
}

// Numbers beyond any integer, below it or no number at all, while the screen is open: the members
// list still draws its members, a button kind it does not know draws no buttons, and a block's timer
// bar stays between empty and full.
TEST_F(AllianceScreensTest, NumbersBeyondAnyIntegerDrawNothingTheyDoNotName) {
    // Each odd value is put in turn into the button kind, a member's rank, and a block's type,
    // times and counts. What is checked is that the remaining data is still drawn and that no
    // error is reported.
    member(4);
    screen().show({});
    const json members = {{{"userId", 14}, {"heroId", "3"}, {"login", "Ян"}, {"rang", 1}},
                          {{"userId", 12}, {"heroId", "2"}, {"login", "Ольга"}, {"rang", 2}}};
    // 1e19 is above the largest signed 64-bit integer, about 9.22e18, and converting such a double
    // to that type is undefined behaviour in C++. The strings matter because number parsers
    // commonly accept "NaN" and "-inf".
    for (const json& odd : {json(1e19), json(-1e19), json("NaN"), json("1e19"), json("-inf")}) {
        SCOPED_TRACE(odd.dump());
        handle("getAllianceMembersResponse", {{"members", members}, {"buttonType", odd}});
        EXPECT_TRUE(named<engine::DisplayObject>("userGroup14"));
        EXPECT_TRUE(named<engine::DisplayObject>("userGroup12"));
        for (const char* kind : {"message", "settings", "resourceHelp", "unitsHelp"})
            EXPECT_EQ(named<engine::DisplayObject>(std::string("user") + kind + "14"), nullptr) << kind;
        json odder = members;
        odder[1]["rang"] = odd;
        handle("getAllianceMembersResponse", {{"members", odder}, {"buttonType", 3}});
        EXPECT_TRUE(named<engine::DisplayObject>("userresourceHelp14")) << "the others keep their buttons";

        json block = {{"id", 31}, {"warType", odd}, {"creatorId", 12}, {"targetId", 90},
                      {"creatorInfo", {{"login", "Ольга"}}}, {"targetInfo", {{"login", "Враг"}}},
                      {"startTime", odd}, {"endTime", 1300}, {"currentTime", odd},
                      {"armyInfo", {{"armyCount", odd}}}, {"unitsMaxCount", odd}, {"emptySlotsCount", odd},
                      {"busySlotsCount", 1}};
        handle("getAllianceWarResponse", {{"warAttack", {{"31", block}}}, {"warDefence", json::object()}});
        auto* slots = named<engine::Text>("warBlockEmptySlotsValue31");
        ASSERT_TRUE(slots);
        // "e+" is how a large double looks in exponent form, such as 1e+19; the player must not
        // see a slot count written like that.
        EXPECT_THAT(slots->text(), ::testing::Not(::testing::HasSubstr("e+")));
    }
    EXPECT_THAT(errors, IsEmpty());
}

// The panel's minor bars: what each card registered, which the test advances as the panel's ticks would.
struct MinorBars : ProcessPanel {
    std::vector<std::shared_ptr<ProgressBarClass>> bars;
    std::string addToMinorProgresses(const std::string&, const std::string&,
                                     const std::shared_ptr<ProgressBarClass>& bar) override {
        bars.push_back(bar);
        return std::to_string(bars.size());
    }
};

// The block is 100 s into its 300 s, and its 3 opened slots are all taken, so it shows 0 free. The
// time and slot tests below count from these numbers.
json warBlock(int id) {
    return {{"id", id}, {"warType", 1}, {"creatorId", 12}, {"targetId", 90},
            {"creatorInfo", {{"login", "Ольга"}, {"tag", "BV"}}}, {"targetInfo", {{"login", "Враг"}}},
            {"startTime", 1000}, {"endTime", 1300}, {"currentTime", 1100},
            {"armyInfo", {{"armyCount", 60}}}, {"unitsMaxCount", 500}, {"emptySlotsCount", 3},
            {"busySlotsCount", 3}, {"slotsMaxCount", 5}};
}

// A card drawn after another of its block (the block window's over the list card, the cards drawn
// again after a removal) goes on from the time the earlier card reached, not from the record's.
TEST_F(AllianceScreensTest, ACardDrawnLaterShowsTheTimeLeftTheEarlierOneReached) {
    auto panel = std::make_shared<MinorBars>();
    services().install<ProcessPanel>(panel);
    member(2);
    screen().show({});
    handle("getAllianceWarResponse",
           {{"warAttack", {{"31", warBlock(31)}, {"32", warBlock(32)}}}, {"warDefence", json::object()}});
    ASSERT_EQ(panel->bars.size(), 2u);
    for (auto& bar : panel->bars) bar->currentValue += 40;  // 40 s of the panel's ticks
    ASSERT_TRUE(tapNamed("warBg31"));
    ASSERT_EQ(panel->bars.size(), 3u);
    EXPECT_EQ(panel->bars.back()->id, "31");
    EXPECT_EQ(panel->bars.back()->currentValue, 140) << "the block window's card";
    EXPECT_EQ(panel->bars.back()->maxValue, 300);

    // Only the bar of block 31 gains 5 more. The redrawn card of 32 must still start at 140, which
    // shows that the time reached is kept for each block separately.
    panel->bars.back()->currentValue += 5;
    handle("allianceWarEndResponse", json::array({warBlock(31)}));
    ASSERT_EQ(panel->bars.size(), 4u);
    EXPECT_EQ(panel->bars.back()->id, "32");
    EXPECT_EQ(panel->bars.back()->currentValue, 140) << "the card drawn again after the removal";
    EXPECT_THAT(errors, IsEmpty());
}

// The player's own block runs out on the process panel: the panel asks the server to settle it, and the
// settled block, broken up before it marched, ends as an end event does: its row, card and window go,
// the war icon goes out, and his queue places and units come back; the other block's card stays.
TEST_F(AllianceScreensTest, AnOwnBlockRunningOutIsSettledByTheServerAndLeavesTheScreen) {
    auto panel = std::make_shared<ProgressTimersMenuClass>(*network, DATA);
    services().install<ProcessPanel>(panel);
    member(2);
    DATA["queuesRange"]["3"] = {{"queueName", "marchesQueue"}};
    DATA["queuesRange"]["8"] = {{"queueName", "allianceAttackQueue"}};
    user()["queuesRange"] = {{"marchesQueue", 2}, {"allianceAttackQueue", 1}};
    user()["farm"]["units"] = {{"1", {{"unitId", "1"}, {"count", 100}, {"enable", 0}}}};
    json own = warBlock(31);
    own["creatorId"] = 57;
    own["armyInfo"] = {{"armyCount", 60}, {"57", {{"army", {{"1", {{"count", 60}}}}}}}};
    screen().show({});
    handle("allianceWarCreateResponse", json::array({own}));
    ASSERT_TRUE(panel->row("8", "31"));
    // An own attack block takes one place in each of two queues: marches go from 2 to 1 and
    // alliance attacks from 1 to 0. Both are given back at the end.
    EXPECT_EQ(user()["queuesRange"], (json{{"marchesQueue", 1}, {"allianceAttackQueue", 0}}));
    handle("getAllianceWarResponse",
           {{"warAttack", {{"31", own}, {"32", warBlock(32)}}}, {"warDefence", json::object()}});
    ASSERT_TRUE(tapNamed("warBg31"));
    ASSERT_TRUE(screen().allianceWarInfoInterface);
    navigation->calls.clear();

    // The block stands at 1100 of 1300, so 200 ticks of one second bring it exactly to its end.
    // The corrective value is set again before each tick.
    for (int second = 0; second < 200; ++second) {
        clock.advance(1000);
        USER->globalTimerCorrectiveValue = 1;
        panel->updateValues();
    }
    // Exactly one request is expected; a panel that asked again at each further tick would fail
    // here.
    EXPECT_THAT(payloads("checkProgress"),
                ElementsAre(json{{"typeOfProgress", "8"}, {"func", "checkEndOfWarRecruitment"}, {"warId", "31"}}));
    EXPECT_TRUE(named<engine::DisplayObject>("warBg31")) << "the card waits for the server's word";

    json settled = own;
    settled["userRemoveFromAllianceFlag"] = 1;
    settled["units"] = {{"1", {{"unitId", "1"}, {"count", 100}, {"enable", 0}}}};
    // The answer is given to the very request the panel sent, and it wraps the settled block in an
    // endProgress call. The loop then has to advance before the effects can be seen.
    answer(*sent("checkProgress")[0],
           json{{"f", "endProgress"}, {"p", {{"func", "checkEndOfWarRecruitmentResponse"}, {"params", settled}}}});
    loop.advance(clock, 1);
    EXPECT_FALSE(panel->row("8", "31"));
    EXPECT_FALSE(named<engine::DisplayObject>("warBg31"));
    EXPECT_TRUE(named<engine::DisplayObject>("warBg32"));
    EXPECT_FALSE(screen().allianceWarInfoInterface) << "the block's window closes with its block";
    EXPECT_FALSE(alliance()["war"].contains("31"));
    EXPECT_EQ(alliance()["allianceWarCount"], 0);
    // With the count of wars back at 0, the one navigation call allowed is the one that turns the
    // war icon off.
    EXPECT_THAT(navigation->calls, ElementsAre(R"(updateAllianceMenu {"name":"war","visible":false})"));
    EXPECT_EQ(user()["queuesRange"], (json{{"marchesQueue", 2}, {"allianceAttackQueue", 1}}));
    EXPECT_EQ(user()["farm"]["units"], settled["units"]);
    EXPECT_THAT(toasts(), IsEmpty()) << "the player's own attack block opens and ends without a toast";
    EXPECT_THAT(errors, IsEmpty());
}

// The slot item used for a block raises its card's free slots by one, once a use.
TEST_F(AllianceScreensTest, TheSlotItemRaisesTheCardsFreeSlots) {
    // The answer about the used item is handled together with the other item answers, so these
    // have to be registered before it is passed in.
    registerItemAnswers(AnswerContext(network->responses, *network));
    member(2);
    user()["bonusesItems"]["13"] = {{"count", 2}};
    screen().show({});
    handle("getAllianceWarResponse", {{"warAttack", {{"31", warBlock(31)}, {"32", warBlock(32)}}}, {"warDefence", json::object()}});
    auto* slots = named<engine::Text>("warBlockEmptySlotsValue31");
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->text(), translate("emptySlots") + ": 0");
    handle("allianceWarOpenSlotResponse", {{"canOpenSlotFlag", 1}, {"itemId", "13"}, {"itemType", "bonusesItems"}, {"warId", 31}});
    EXPECT_EQ(slots->text(), translate("emptySlots") + ": 1");
    EXPECT_EQ(user()["bonusesItems"]["13"]["count"], 1) << "the slot is paid with one item";
    ASSERT_EQ(doubles.toasts->shown.size(), 1u);
    EXPECT_EQ(doubles.toasts->shown[0].value("title", ""), translate("usedItemTitle"));
    // The same block is now named by a string where the first answer used a number; both must find
    // the card of block 31.
    handle("allianceWarOpenSlotResponse", {{"canOpenSlotFlag", 1}, {"itemId", "13"}, {"itemType", "bonusesItems"}, {"warId", "31"}});
    EXPECT_EQ(slots->text(), translate("emptySlots") + ": 2");
    // The entry is removed when its count reaches 0, not left behind with a zero.
    EXPECT_FALSE(user()["bonusesItems"].contains("13")) << "the last one used";
    EXPECT_EQ(named<engine::Text>("warBlockEmptySlotsValue32")->text(), translate("emptySlots") + ": 0");
    handle("allianceWarOpenSlotResponse", {{"warId", 31}});
    EXPECT_EQ(slots->text(), translate("emptySlots") + ": 2") << "a refused slot changes nothing";
}

TEST_F(AllianceScreensTest, TheSloganWindowsFieldsStartEmptyAndSendAsTheyStand) {
    member(4);
    alliance()["description"] = "Старейший союз";
    screen().show({});
    screen().createAllianceChangeSloganDescriptionInterface();
    EXPECT_EQ(field("sloganField").text(), "") << "the current slogan stands above, not in the field";
    EXPECT_EQ(field("descField").text(), "");
    type("descField", "Старейший союз Бренваля");
    ASSERT_TRUE(tapNamed("change"));
    // The slogan field was never touched and goes out as an empty text; the current slogan is not
    // put in its place.
    EXPECT_THAT(payloads("allinceChangeSloganDescription"),
                ElementsAre(json{{"allianceId", 7}, {"slogan", ""}, {"description", "Старейший союз Бренваля"}}));
    EXPECT_EQ(named<engine::DisplayObject>("descField"), nullptr) << "the fields go with the window";
    handle("allinceChangeSloganDescriptionResponse", {{"result", true}});
    EXPECT_EQ(alliance()["slogan"], "Вместе мы сила") << "the texts come with the statistics event";
    EXPECT_THAT(errors, IsEmpty());
}

// One slogan is animated while the menu is shown.
TEST_F(AllianceScreensTest, HidingStopsTheSlogansAndDropsTheWindow) {
    member(4);
    screen().show({});
    EXPECT_EQ(screen().sloganTransitions.size(), 1u);
    screen().hide();
    EXPECT_FALSE(screen().showFlag);
    // Frames are run after hiding because a transition that was still going would act on a slogan
    // already gone, and it would show only then.
    frames(10);
    EXPECT_EQ(named<engine::DisplayObject>("slogan7"), nullptr);
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
// This test and those after it stand outside the unnamed namespace and can still use the fixture,
// since its names are visible in the enclosing namespace.
TEST_F(AllianceScreensTest, TheSettingsListShowsEachRanksRows) {
    const std::vector<std::string> all = {"allianceSendViewInvitesCase", "viewProfileCase", "allianceConscriptionCase",
                                          "allianceChangeNameTagCase", "allianceChangeSloganDescriptionCase",
                                          "allianceChangeLogoCase", "exitFromAllianceCase", "disbandAllianceCase"};
    // Rank 3 adds the invitations to what ranks 1 and 2 see. Rank 4 gets the editing rows, and
    // disbanding takes the place of leaving.
    const std::map<int, std::vector<std::string>> shown = {
        {1, {"viewProfileCase", "exitFromAllianceCase"}},
        {2, {"viewProfileCase", "exitFromAllianceCase"}},
        {3, {"allianceSendViewInvitesCase", "viewProfileCase", "exitFromAllianceCase"}},
        {4, {"allianceSendViewInvitesCase", "viewProfileCase", "allianceConscriptionCase", "allianceChangeNameTagCase",
             "allianceChangeSloganDescriptionCase", "allianceChangeLogoCase", "disbandAllianceCase"}}};
    for (const auto& [rank, rows] : shown) {
        SCOPED_TRACE(rank);
        member(rank);
        // The record otherwise names the player as leader, which would contradict a lower rank.
        if (rank < 4) alliance()["leaderId"] = 12;
        screen().show({});
        screen().createAllianceSettingsInterface();
        // Collected in the order of `all`, so the comparison is about which rows exist and not
        // about where they stand on the screen.
        std::vector<std::string> found;
        for (const auto& name : all)
            if (named<engine::DisplayObject>(name)) found.push_back(name);
        EXPECT_EQ(found, rows);
        // Takes this rank's rows away; otherwise the next rank's lookups could find them.
        screen().hide();
    }
    EXPECT_THAT(errors, IsEmpty());
}

// The box keeps its own state: the second press sends "false" although no answer to the first has
// come. The new state goes out as the text "true" or "false", while the record holds a number.
TEST_F(AllianceScreensTest, TheConscriptionBoxSendsItsNewState) {
    member(4);
    alliance()["access"] = 0;
    screen().show({});
    screen().createAllianceConscriptionInterface();
    auto* box = named<engine::DisplayObject>("conscriptionBox");
    ASSERT_TRUE(box);
    press(*box);
    press(*box);
    EXPECT_THAT(payloads("allianceConscriptionChange"),
                ElementsAre(json{{"allianceId", 7}, {"access", "true"}}, json{{"allianceId", 7}, {"access", "false"}}));
    handle("allianceConscriptionChangeResponse", {{"result", true}});
    EXPECT_EQ(alliance()["access"], 0) << "the record follows the statistics event, not this answer";
    EXPECT_THAT(errors, IsEmpty());
}

// The page after a search repeats the login, so the server continues the same search, and its
// start position is the 1 user already received. The second half covers turning down a join
// request.
TEST_F(AllianceScreensTest, ASearchResultPagesWithItsSearchTextAndTurningDownSaysItIsARequest) {
    member(3);
    screen().show({});
    screen().createAllianceManagingInvitationsInterface("inviteUsers");
    // Two letters are enough here, because this search is sent by its button and not while typing.
    type("inviteUsersSearchField", "Ол");
    ASSERT_TRUE(tapNamed("searchUsers"));
    EXPECT_THAT(payloads("getUsersList"), ElementsAre(json{{"searchFlag", true}, {"login", "Ол"}, {"tab", "users"}}));
    handle("getUsersListResponse", {{"tab", "users"}, {"users", {{{"userId", 21}, {"heroId", "2"}, {"login", "Ольга"}, {"id", 1}}}}});
    EXPECT_TRUE(named<engine::DisplayObject>("inviteUsersButton21"));
    ASSERT_TRUE(tapNamed("moreUsers"));
    EXPECT_EQ(payloads("getUsersList").back(), (json{{"moreFlag", true}, {"startPosition", 1}, {"login", "Ол"}}));

    ASSERT_TRUE(tapNamed("candidateTab"));
    handle("getAllianceCandidatesResponse",
           {{"tab", "candidate"}, {"allianceId", 7}, {"usersEnd", true},
            {"users", {{{"userId", 22}, {"heroId", "3"}, {"login", "Ян"}, {"userCreatorId", 22}, {"id", 96}}}}});
    screen().joinRequestsArrived(1);
    ASSERT_TRUE(tapNamed("candidatesCancelButton22"));
    EXPECT_THAT(payloads("allianceCandidateInviteCancel"),
                ElementsAre(json{{"userInvitedId", 22}, {"allianceId", 7}, {"inviteId", 96}, {"candidatesFlag", true}}));
    // candidatesFlag marks this as a join request, so the count raised to 1 above falls back to 0.
    // The cancelled invitation of the earlier test came without the flag.
    handle("allianceCandidateInviteCancelResponse", {{"result", true}, {"userInvitedId", 22}, {"candidatesFlag", true}});
    EXPECT_EQ(screen().joinRequestCount(), 0) << "a request turned down is answered";
    EXPECT_EQ(screen().currentTab, "candidateTab");
    EXPECT_TRUE(screen().invitations().candidates.users.empty());
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(AllianceScreensTest, AProfileAnswerShowsThatAlliance) {
    member(1);
    screen().show({});
    json profile = summary(3, 61000);
    profile["description"] = "Крылья над Бренвалем";
    handle("getAllianceProfileResponse", profile);
    ASSERT_TRUE(screen().allinceProfileInterface);
    // The texts are looked for by content, so the whole window is walked with a list of objects
    // still to visit; children of a group are added as it is reached. A null child does no harm,
    // since a dynamic_cast of null gives null.
    bool described = false, named3 = false;
    std::vector<const engine::DisplayObject*> pending = {screen().allinceProfileInterface.get()};
    while (!pending.empty()) {
        const auto* object = pending.back();
        pending.pop_back();
        if (const auto* group = dynamic_cast<const engine::Group*>(object))
            for (const auto& child : group->children()) pending.push_back(child.get());
        if (const auto* text = dynamic_cast<const engine::Text*>(object)) {
            described |= text->text() == "Крылья над Бренвалем";
            // Searched for as a part, because the name may stand inside a longer text; the
            // description has to match as a whole.
            named3 |= text->text().find("Альянс 3") != std::string::npos;
        }
    }
    EXPECT_TRUE(described);
    EXPECT_TRUE(named3);
    EXPECT_THAT(errors, IsEmpty());
}

// The text pointer is taken before the update and read after it, so the card must be rewritten in
// place. Free slots go from 2 − 1 = 1 to 4 − 1 = 3, and the army from 60 to 80 of 500.
TEST_F(AllianceScreensTest, AWarUpdateRewritesTheBlocksSlotsAndArmy) {
    member(2);
    screen().show({});
    const json block = {{"id", 31}, {"warType", 1}, {"creatorId", 12}, {"targetId", 90},
                        {"creatorInfo", {{"login", "Ольга"}, {"tag", "BV"}}}, {"targetInfo", {{"login", "Враг"}}},
                        {"startTime", 1000}, {"endTime", 1300}, {"currentTime", 1100},
                        {"armyInfo", {{"armyCount", 60}}}, {"unitsMaxCount", 500}, {"emptySlotsCount", 2},
                        {"busySlotsCount", 1}};
    handle("getAllianceWarResponse", {{"warAttack", {{"31", block}}}, {"warDefence", json::object()}});
    auto* slots = named<engine::Text>("warBlockEmptySlotsValue31");
    ASSERT_TRUE(slots);
    EXPECT_EQ(slots->text(), translate("emptySlots") + ": 1");
    json update = block;
    update["emptySlotsCount"] = 4;
    update["armyInfo"]["armyCount"] = 80;
    handle("allianceWarUpdateResponse", json::array({update}));
    EXPECT_EQ(slots->text(), translate("emptySlots") + ": 3");
    EXPECT_EQ(screen().objects["warBlockArmyValue31"].as<engine::Text>()->text(), "80/500");
    EXPECT_THAT(errors, IsEmpty());
}

}  // namespace client::testing
