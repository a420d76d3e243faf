/*
 * Handles the server's answers about alliance membership: founding, joining, invitations, join
 * requests, leaving, ranks, and the lists and profiles the alliance screen shows. A handler takes
 * the answer's JSON, changes the player's stored alliance record where membership data moved, then
 * tells the screen, the help counts and the player through popups or toasts. Stored data changes
 * before the screen and counts are refreshed, so keep that order when editing. Screen updates take
 * two routes: the answer context's deliver, and deliverRegistered for state the registered menu
 * keeps even while hidden. Nothing here runs until registerAllianceMembershipAnswers has bound the
 * handlers to their answer names.
 */
#include "client/alliance/AllianceAnswers.h"

#include <nlohmann/json.hpp>

#include "client/Services.h"
#include "client/alliance/AllianceRules.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/AnswerContext.h"
#include "client/player/UserClass.h"
#include "client/ports/AllianceNavigation.h"
#include "client/ports/AllianceTopics.h"
#include "client/ports/Navigation.h"
#include "client/ports/Topics.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client::alliance {

namespace {

namespace records = engine::records;
using nlohmann::json;

using Screen = AllianceMembershipTopic;

// The registry's alliance screen, shown or not: it keeps the join requests' count and the name and
// tag checks while hidden.
template <class Fn>
void deliverRegistered(Fn&& fn) {
    // With no registered menu to offer, fn is skipped silently. Otherwise it runs at once, inside
    // this call, so callers may capture locals by reference and read what fn set straight
    // afterwards.
    if (auto* screen = offered<Screen>(services().port<AllianceNavigation>().registeredAllianceMenu())) fn(*screen);
}

// The whole alliance record after a founding or a join.
void becomeMember(UserClass& player, const json& record) {
    // Replaces the stored record wholesale instead of merging, so nothing from the earlier record
    // survives unless the answer carries it too.
    json& fields = player.fields;
    fields["alliance"] = record;
    // Set after the copy, because the assignment above would overwrite it; the answer itself need
    // not contain the flag.
    fields["alliance"]["inAllianceFlag"] = true;
}

// [{"alliance": {"allianceId": 7, "tag": "BV", "name": "Brenvale", "allianceWarCount": 2, "userInfo": {"rang": 1}, …}}]
void allianceInviteAcceptResponse(const AnswerContext& c, json& p) {
    // Also the last step of allianceEnterResponse when a join succeeds immediately, so a change
    // here affects both ways of joining.
    UserClass& player = c.user();
    for (const json& entry : entriesOf(p)) {
        const json& record = records::at(entry, "alliance");
        // An entry without an alliance object is passed over before anything is stored; otherwise
        // becomeMember would replace the player's record with a non-object.
        if (!record.is_object()) continue;
        becomeMember(player, record);
        // With the sample's count of 2 the war entry is made visible; with 0 the menu is left as
        // it was. allianceExitResponse hides the entry again.
        if (records::number(records::at(record, "allianceWarCount")) > 0)
            services().port<Navigation>().updateAllianceMenu({{"name", "war"}, {"visible", true}});
        c.deliver<Screen>([](Screen&) { reopenAllianceScreen(); });
        refreshHelpCounts();
        toast(translate("joinTheAlliance"), records::idText(records::at(record, "name")));
    }
    // Outside the loop, so the overlay is lifted even when the list is empty or every entry was
    // skipped.
    busyOverlay(false);
}

// {"allianceId": 31, "tag": "NEW", "name": "Новый союз", "userInfo": {"rang": 4}, "leaderId": 57, …}; refused: {}
void allianceCreateResponse(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    // A refusal has no allianceId, so it ends here with the player's record untouched and no
    // popup.
    if (records::at(p, "allianceId").is_null()) return;
    becomeMember(player, p);
    reopenAllianceScreen();
    refreshHelpCounts();
    // For the sample, the text ends in: [NEW] "Новый союз"!
    okPopup(translate("allianceCreated"), translate("allianceCreated") + "! " + translate("allianceCreatedText") + " [" +
                                              records::idText(records::at(p, "tag")) + "] \"" +
                                              records::idText(records::at(p, "name")) + "\"!");
}

// {"noPlaces": 1} | {"inviteExist": 1, "allianceId": 3} | the alliance record with "inAllianceFlag" |
// {"invite": {"id": 88, "allianceId": 3, "userId": 57, "userCreatorId": 57, "tag": "KR", …}}
void allianceEnterResponse(const AnswerContext& c, json& p) {
    // One request has four possible outcomes, told apart by which key is set. The refusals are
    // tested first, and only an answer matching none of the three flags is read as a pending join
    // request.
    json& record = allianceRecord(c.user());
    if (records::isSet(records::at(p, "noPlaces"))) return okPopup(translate("noPlaces"), translate("noPlaces"));
    if (records::isSet(records::at(p, "inviteExist"))) {
        okPopup(translate("inviteExist"), translate("inviteExist"));
        c.deliver<Screen>([&](Screen& screen) { screen.updateAllianceListTab(p); });
        return;
    }
    if (records::isSet(records::at(p, "inAllianceFlag"))) {
        // The brace depth matters: this builds [{"alliance": p}], the list shape the accept
        // handler expects. With one pair fewer, nlohmann would build [["alliance", p]], an array
        // holding the key as a plain string.
        json joined = json::array({{{"alliance", p}}});
        return allianceInviteAcceptResponse(c, joined);
    }
    const json& invite = records::at(p, "invite");
    // The id becomes the key under "invites", so the sample is stored as "88". Cancelling later
    // erases by the same idText form, which is why an answer without an id is rejected before the
    // record changes. A repeated id overwrites the earlier entry.
    const std::string id = records::idText(records::at(invite, "id"));
    if (id.empty()) throw std::runtime_error("a join request without its id");
    records::asMap(record["invites"])[id] = invite;
    c.deliver<Screen>([&](Screen& screen) { screen.updateAllianceListTab(invite); });
    okPopup(translate("done"), translate("inviteCreated"));
}

// {"result": true, "inviteId": 88}
void allianceInviteCancelResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    if (records::isSet(records::at(p, "result"))) {
        // Erasing a key that isn't there does nothing, so a cancellation for an unknown invitation
        // still goes on to reopen the screen and show the popup.
        records::asMap(record["invites"]).erase(records::idText(records::at(p, "inviteId")));
        reopenAllianceScreen();
        okPopup(translate("cancelInvite"), translate("cancelInvite"));
    }
    // Reached on refusal as well, which otherwise changes nothing and shows no message.
    busyOverlay(false);
}

// [{"inviteId": 88, "tag": "KR", "name": "Кречеты"}]
void inviteCancelCandidateResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    for (const json& entry : entriesOf(p)) {
        records::asMap(record["invites"]).erase(records::idText(records::at(entry, "inviteId")));
        // Tag and name come from the entry, not the stored invitation, which has just been erased.
        toast(translate("cancelInviteCandidate"), tagged(records::at(entry, "tag"), records::at(entry, "name")));
    }
}

// {"userId": 12, "login": "Берта", "heroId": "2", "rang": 0, "power": 300, "kill": 0, "id": 44}
void allianceInviteCreateResponse(const AnswerContext& c, json& p) {
    c.user();
    // Goes to AllianceMenuTopic, not the Screen topic the other handlers use, and stores nothing
    // in the player's record.
    c.deliver<AllianceMenuTopic>([&](AllianceMenuTopic& screen) { screen.allianceInviteCreateResponse(p); });
    okPopup(translate("inviteSend"), translate("inviteSend"));
}

// {"91": {"id": 91, "userId": 57, "userCreatorId": 12, "allianceId": 3, "tag": "KR", "name": "Кречеты", …}}
void oneNewAllianceInvite(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    // The keys serve as invitation ids below. For an array, items() would yield positions such as
    // "0", and invitations would be filed under those.
    if (!p.is_object()) return;
    const std::string me = ownUserId();
    for (const auto& [key, invite] : p.items()) {
        // Compares the invited user, not the creator: if the player is 57, the sample (userId 57,
        // userCreatorId 12) is theirs and is stored under "91".
        if (!sameId(records::at(invite, "userId"), me)) continue;
        records::asMap(record["invites"])[key] = invite;
        okPopup(translate("newInvite"), translate("newInviteText") + " " +
                                            tagged(records::at(invite, "tag"), records::at(invite, "name")));
    }
    // The others are invitations another member of the player's alliance sent.
    json others = json::array();
    for (const auto& [key, invite] : p.items())
        if (!sameId(records::at(invite, "userId"), me)) others.push_back(invite);
    // Sent as one batch, and not at all when every invitation was for the player.
    if (!others.empty()) c.deliver<Screen>([&](Screen& screen) { screen.invitationEvent("invited", others); });
}

// [{"userId": 21, "login": "Ольга", "heroId": "4", "power": 900, "kill": 2, "allianceId": 7, "id": 95}, …]
void invitesQueryResponse(const AnswerContext& c, json& p) {
    c.user();
    const auto requests = entriesOf(p);
    // Tells whether the callback ran: without a registered menu there is nowhere to keep the
    // count, so the handler stops before refreshing the help counts.
    bool registered = false;
    deliverRegistered([&](Screen& screen) {
        registered = true;
        screen.joinRequestsArrived(static_cast<double>(requests.size()));
    });
    if (!registered) return;
    refreshHelpCounts();
    c.deliver<Screen>([&](Screen& screen) { screen.invitationEvent("candidate", json(requests)); });
}

// [{"newMemberLogin": "Ольга"}]
void allianceNewMemberResponse(const AnswerContext& c, json& p) {
    c.user();
    // Announces only; the stored usersAmount is not changed here.
    for (const json& entry : entriesOf(p))
        toast(translate("allianceNewMember"),
              translate("allianceNewMember") + ": " + records::idText(records::at(entry, "newMemberLogin")));
}

// {"result": true, "userInvitedId": 21, "inviteId": 95}
void allianceCandidateInviteAcceptResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    if (!records::isSet(records::at(p, "result"))) return;
    // The new member is counted locally, e.g. 20 becomes 21, as the answer brings no new total.
    record["usersAmount"] = records::number(records::at(record, "usersAmount")) + 1;
    deliverRegistered([](Screen& screen) { screen.joinRequestAnswered(); });
    refreshHelpCounts();
    c.deliver<Screen>([&](Screen& screen) { screen.candidateAnswered(p, true); });
    okPopup(translate("inviteAccepted"), translate("inviteAccepted"));
}

// {"result": true, "userInvitedId": 21, "candidatesFlag": true}: a request turned down (else an
// invitation withdrawn)
void allianceCandidateInviteCancelResponse(const AnswerContext& c, json& p) {
    c.user();
    if (!records::isSet(records::at(p, "result"))) return;
    // Only a declined join request lowers the menu's count of waiting requests. A withdrawn
    // invitation skips this, though both end in candidateAnswered with false.
    if (records::isSet(records::at(p, "candidatesFlag"))) {
        deliverRegistered([](Screen& screen) { screen.joinRequestAnswered(); });
        refreshHelpCounts();
    }
    c.deliver<Screen>([&](Screen& screen) { screen.candidateAnswered(p, false); });
    toast(translate("cancelInvite"), "");
}

// [{"result": true, "removeUserId": 57, "count": 3, "needRemoveMemberFlag": 1}]
void allianceExitResponse(const AnswerContext& c, json& p) {
    UserClass& player = c.user();
    for (const json& entry : entriesOf(p)) {
        if (!records::isSet(records::at(entry, "result"))) continue;
        // The same answer covers the player's own departure, which clears all alliance state, and
        // another member's, which only adjusts the count and redraws the member list.
        if (sameId(records::at(entry, "removeUserId"), ownUserId())) {
            player.removeAllianceWarsMarchesProgresses();
            const json& old = allianceRecord(player);
            // Must be built before initializeUserAllianceArray: old refers to the stored record,
            // while left is a separate string that outlives the reset and feeds the toast below.
            const std::string left = tagged(records::at(old, "tag"), records::at(old, "name"));
            player.initializeUserAllianceArray();
            services().port<Navigation>().updateAllianceMenu({{"name", "war"}, {"visible", false}});
            deliverRegistered([](Screen& screen) { screen.leftAlliance(); });
            services().port<Navigation>().closeMenu();
            refreshHelpCounts();
            toast(translate("allianceExit"), left);
        } else {
            // Looked up per entry, since an earlier entry in the same list may have reset the
            // record.
            json& record = allianceRecord(player);
            record["usersAmount"] = records::number(records::at(record, "usersAmount")) - 1;
            c.deliver<Screen>([&](Screen& screen) { screen.redrawAllianceMembers(entry); });
        }
    }
    busyOverlay(false);
}

// [{"result": true, "memberId": 57, "memberLogin": "Гость", "newRang": 4, "giveLeaderRightsFlag": 1, "count": 2}]
void allianceChangeMemberRangResponse(const AnswerContext& c, json& p) {
    json& record = allianceRecord(c.user());
    for (const json& entry : entriesOf(p)) {
        if (!records::isSet(records::at(entry, "result"))) continue;
        // Another member's new rank only redraws the list; the player's own record changes solely
        // for their own entry.
        if (!sameId(records::at(entry, "memberId"), ownUserId())) {
            c.deliver<Screen>([&](Screen& screen) { screen.redrawAllianceMembers(entry); });
            continue;
        }
        const double rank = records::number(records::at(entry, "newRang"));
        records::asMap(record["userInfo"])["rang"] = rank;
        // If the player is 57, the sample sets userInfo.rang to 4 and then makes "Гость", id 57,
        // the stored leader. Without the flag only the rank changes.
        if (records::isSet(records::at(entry, "giveLeaderRightsFlag"))) {
            record["leaderName"] = records::at(entry, "memberLogin");
            record["leaderId"] = records::at(entry, "memberId");
        }
        c.deliver<Screen>([&](Screen& screen) { screen.enableCandidatesButton(rank); });
        toast(translate("changeRangMessage"), records::numberText(rank));
    }
    busyOverlay(false);
}

// {"allianceList": [{"allianceId": 3, "power": 52000, …}], "allianceEnd": 0, "searchFlag": 1}
void getAllianceListResponse(const AnswerContext& c, json& p) {
    c.user();
    // Passed on whole, so the end-of-list and search flags are left for the screen to interpret.
    c.deliver<Screen>([&](Screen& screen) { screen.allianceListAnswer(p); });
}

// {"allianceId": 3, "tag": "KR", "name": "Кречеты", "leaderName": "Ольга", "description": "…", …}
void getAllianceProfileResponse(const AnswerContext& c, json& p) {
    c.user();
    c.deliver<Screen>([&](Screen& screen) { screen.showAllianceProfile(p); });
}

// {"members": [{"userId": 12, "heroId": "3", "login": "Ольга", "rang": 4, "power": 9000, "kill": 3}], "buttonType": 2}
void getAllianceMembersResponse(const AnswerContext& c, json& p) {
    c.user();
    c.deliver<Screen>([&](Screen& screen) { screen.showAllianceMembers(p); });
}

// {"users": [{"userId": 21, "login": "Ольга", "tag": "KR", "id": 95, …}], "tab": "candidate", "usersEnd": 1}
void invitationPageResponse(const AnswerContext& c, json& p) {
    c.user();
    // Serves two answer names and does not say which one arrived; the screen has only the payload,
    // such as its "tab", to tell them apart.
    c.deliver<Screen>([&](Screen& screen) { screen.invitationPage(p); });
}

// {"obj": "name", "result": true}
void checkAllianceDataUniqueResponse(const AnswerContext& c, json& p) {
    c.user();
    deliverRegistered([&](Screen& screen) { screen.checkAllianceDataUnique(p); });
}

// {"result": true}: the conscription stands as the leader set it; nothing to show.
void allianceConscriptionChangeResponse(const AnswerContext& c, json&) { c.user(); }

}  // namespace
}  // namespace client::alliance

namespace client {

// The handlers have internal linkage, so this table is their only way out of the file; a new one
// stays unreachable until added here. Names match their functions except for the two page answers
// that share invitationPageResponse.
void registerAllianceMembershipAnswers(const AnswerContext& answers) {
    using namespace alliance;
    answers.add("allianceCreateResponse", allianceCreateResponse);
    answers.add("allianceEnterResponse", allianceEnterResponse);
    answers.add("allianceInviteAcceptResponse", allianceInviteAcceptResponse);
    answers.add("allianceInviteCancelResponse", allianceInviteCancelResponse);
    answers.add("inviteCancelCandidateResponse", inviteCancelCandidateResponse);
    answers.add("allianceInviteCreateResponse", allianceInviteCreateResponse);
    answers.add("oneNewAllianceInvite", oneNewAllianceInvite);
    answers.add("invitesQueryResponse", invitesQueryResponse);
    answers.add("allianceNewMemberResponse", allianceNewMemberResponse);
    answers.add("allianceCandidateInviteAcceptResponse", allianceCandidateInviteAcceptResponse);
    answers.add("allianceCandidateInviteCancelResponse", allianceCandidateInviteCancelResponse);
    answers.add("allianceExitResponse", allianceExitResponse);
    answers.add("allianceChangeMemberRangResponse", allianceChangeMemberRangResponse);
    answers.add("getAllianceListResponse", getAllianceListResponse);
    answers.add("getAllianceProfileResponse", getAllianceProfileResponse);
    answers.add("getAllianceMembersResponse", getAllianceMembersResponse);
    answers.add("getAllianceCandidatesResponse", invitationPageResponse);
    answers.add("getUsersListResponse", invitationPageResponse);
    answers.add("checkAllianceDataUniqueResponse", checkAllianceDataUniqueResponse);
    answers.add("allianceConscriptionChangeResponse", allianceConscriptionChangeResponse);
}

}  // namespace client
