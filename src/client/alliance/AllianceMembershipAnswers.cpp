#include "client/alliance/AllianceAnswers.h"
#include "client/alliance/AllianceAnswerHelpers.h"

#include <nlohmann/json.hpp>

#include "client/Globals.h"
#include "client/Services.h"
#include "client/alliance/AllianceMenuClass.h"
#include "client/alliance/AllianceShared.h"
#include "client/link/AnswerContext.h"
#include "client/link/AnswerTable.h"
#include "client/link/NetworkClass.h"
#include "client/player/UserClass.h"
#include "client/ports/Navigation.h"
#include "client/ports/Topics.h"
#include "client/shell/TranslateClass.h"
#include "engine/records/Records.h"

namespace client {

namespace {

namespace records = engine::records;
using nlohmann::json;
using alliance::entriesOf;
using alliance::registeredScreen;
using alliance::shownScreen;
const auto user = alliance::answerUser;
using alliance::allianceRecord;
using alliance::okPopup;
using alliance::sameId;
using alliance::toast;



// The whole alliance record after a founding or a join.
void becomeMember(NetworkClass& link, const json& record) {
    json& fields = user(link).fields;
    fields["alliance"] = record;
    fields["alliance"]["inAllianceFlag"] = true;
}

// [{"alliance": {"allianceId": 7, "tag": "BV", "name": "Brenvale", "allianceWarCount": 2, "userInfo": {"rang": 1}, …}}]
void allianceInviteAcceptResponse(NetworkClass& link, json& p) {
    for (const json& entry : entriesOf(p)) {
        const json& record = records::at(entry, "alliance");
        if (!record.is_object()) continue;
        becomeMember(link, record);
        if (records::number(records::at(record, "allianceWarCount")) > 0)
            services().port<Navigation>().updateAllianceMenu({{"name", "war"}, {"visible", true}});
        if (shownScreen()) alliance::reopenAllianceScreen();
        alliance::refreshHelpCounts();
        toast(translate("joinTheAlliance"), records::idText(records::at(record, "name")));
    }
    alliance::busyOverlay(false);
}

// {"allianceId": 31, "tag": "NEW", "name": "Новый союз", "userInfo": {"rang": 4}, "leaderId": 57, …}; refused: {}
void allianceCreateResponse(NetworkClass& link, json& p) {
    if (records::at(p, "allianceId").is_null()) return;
    becomeMember(link, p);
    alliance::reopenAllianceScreen();
    alliance::refreshHelpCounts();
    okPopup(translate("allianceCreated"), translate("allianceCreated") + "! " + translate("allianceCreatedText") + " [" +
                                              records::idText(records::at(p, "tag")) + "] \"" +
                                              records::idText(records::at(p, "name")) + "\"!");
}

// {"noPlaces": 1} | {"inviteExist": 1, "allianceId": 3} | the alliance record with "inAllianceFlag" |
// {"invite": {"id": 88, "allianceId": 3, "userId": 57, "userCreatorId": 57, "tag": "KR", …}}
void allianceEnterResponse(NetworkClass& link, json& p) {
    if (records::isSet(records::at(p, "noPlaces"))) return okPopup(translate("noPlaces"), translate("noPlaces"));
    if (records::isSet(records::at(p, "inviteExist"))) {
        okPopup(translate("inviteExist"), translate("inviteExist"));
        if (auto* screen = shownScreen()) screen->updateAllianceListTab(p);
        return;
    }
    if (records::isSet(records::at(p, "inAllianceFlag"))) {
        json joined = json::array({{{"alliance", p}}});
        return allianceInviteAcceptResponse(link, joined);
    }
    const json& invite = records::at(p, "invite");
    const std::string id = records::idText(records::at(invite, "id"));
    if (id.empty()) throw std::runtime_error("a join request without its id");
    records::asMap(allianceRecord()["invites"])[id] = invite;
    if (auto* screen = shownScreen()) screen->updateAllianceListTab(invite);
    okPopup(translate("done"), translate("inviteCreated"));
}

// {"result": true, "inviteId": 88}
void allianceInviteCancelResponse(json& p) {
    if (records::isSet(records::at(p, "result"))) {
        records::asMap(allianceRecord()["invites"]).erase(records::idText(records::at(p, "inviteId")));
        alliance::reopenAllianceScreen();
        okPopup(translate("cancelInvite"), translate("cancelInvite"));
    }
    alliance::busyOverlay(false);
}

// [{"inviteId": 88, "tag": "KR", "name": "Кречеты"}]
void inviteCancelCandidateResponse(json& p) {
    for (const json& entry : entriesOf(p)) {
        records::asMap(allianceRecord()["invites"]).erase(records::idText(records::at(entry, "inviteId")));
        toast(translate("cancelInviteCandidate"), alliance::tagged(records::at(entry, "tag"), records::at(entry, "name")));
    }
}

// {"userId": 12, "login": "Берта", "heroId": "2", "rang": 0, "power": 300, "kill": 0, "id": 44}
void allianceInviteCreateResponse(json& p) {
    if (auto* screen = shownScreen()) screen->allianceInviteCreateResponse(p);
    okPopup(translate("inviteSend"), translate("inviteSend"));
}

// {"91": {"id": 91, "userId": 57, "userCreatorId": 12, "allianceId": 3, "tag": "KR", "name": "Кречеты", …}}
void oneNewAllianceInvite(json& p) {
    if (!p.is_object()) return;
    const std::string me = alliance::ownUserId();
    for (const auto& [key, invite] : p.items()) {
        if (!sameId(records::at(invite, "userId"), me)) continue;
        records::asMap(allianceRecord()["invites"])[key] = invite;
        okPopup(translate("newInvite"), translate("newInviteText") + " " +
                                            alliance::tagged(records::at(invite, "tag"), records::at(invite, "name")));
    }
    // The others are invitations another member of the player's alliance sent.
    json others = json::array();
    for (const auto& [key, invite] : p.items())
        if (!sameId(records::at(invite, "userId"), me)) others.push_back(invite);
    if (auto* screen = shownScreen(); screen && !others.empty()) screen->invitationEvent("invited", others);
}

// [{"userId": 21, "login": "Ольга", "heroId": "4", "power": 900, "kill": 2, "allianceId": 7, "id": 95}, …]
void invitesQueryResponse(json& p) {
    const auto requests = entriesOf(p);
    auto* screen = registeredScreen();
    if (!screen) return;
    screen->joinRequestsArrived(static_cast<double>(requests.size()));
    alliance::refreshHelpCounts();
    if (screen->showFlag) screen->invitationEvent("candidate", json(requests));
}

// [{"newMemberLogin": "Ольга"}]
void allianceNewMemberResponse(json& p) {
    for (const json& entry : entriesOf(p))
        toast(translate("allianceNewMember"),
              translate("allianceNewMember") + ": " + records::idText(records::at(entry, "newMemberLogin")));
}

// {"result": true, "userInvitedId": 21, "inviteId": 95}
void allianceCandidateInviteAcceptResponse(json& p) {
    if (!records::isSet(records::at(p, "result"))) return;
    json& record = allianceRecord();
    record["usersAmount"] = records::number(records::at(record, "usersAmount")) + 1;
    if (auto* screen = registeredScreen()) screen->joinRequestAnswered();
    alliance::refreshHelpCounts();
    if (auto* screen = shownScreen()) screen->candidateAnswered(p, true);
    okPopup(translate("inviteAccepted"), translate("inviteAccepted"));
}

// {"result": true, "userInvitedId": 21, "candidatesFlag": true}: a request turned down (else an
// invitation withdrawn)
void allianceCandidateInviteCancelResponse(json& p) {
    if (!records::isSet(records::at(p, "result"))) return;
    if (records::isSet(records::at(p, "candidatesFlag"))) {
        if (auto* screen = registeredScreen()) screen->joinRequestAnswered();
        alliance::refreshHelpCounts();
    }
    if (auto* screen = shownScreen()) screen->candidateAnswered(p, false);
    toast(translate("cancelInvite"), "");
}

// [{"result": true, "removeUserId": 57, "count": 3, "needRemoveMemberFlag": 1}]
void allianceExitResponse(NetworkClass& link, json& p) {
    UserClass& player = user(link);
    for (const json& entry : entriesOf(p)) {
        if (!records::isSet(records::at(entry, "result"))) continue;
        if (sameId(records::at(entry, "removeUserId"), alliance::ownUserId())) {
            player.removeAllianceWarsMarchesProgresses();
            const json& old = allianceRecord();
            const std::string left = alliance::tagged(records::at(old, "tag"), records::at(old, "name"));
            player.initializeUserAllianceArray();
            services().port<Navigation>().updateAllianceMenu({{"name", "war"}, {"visible", false}});
            if (auto* screen = registeredScreen()) screen->leftAlliance();
            services().port<Navigation>().closeMenu();
            alliance::refreshHelpCounts();
            toast(translate("allianceExit"), left);
        } else {
            json& record = allianceRecord();
            record["usersAmount"] = records::number(records::at(record, "usersAmount")) - 1;
            if (auto* screen = shownScreen()) screen->redrawAllianceMembers(entry);
        }
    }
    alliance::busyOverlay(false);
}

// [{"result": true, "memberId": 57, "memberLogin": "Гость", "newRang": 4, "giveLeaderRightsFlag": 1, "count": 2}]
void allianceChangeMemberRangResponse(json& p) {
    for (const json& entry : entriesOf(p)) {
        if (!records::isSet(records::at(entry, "result"))) continue;
        if (!sameId(records::at(entry, "memberId"), alliance::ownUserId())) {
            if (auto* screen = shownScreen()) screen->redrawAllianceMembers(entry);
            continue;
        }
        json& record = allianceRecord();
        const double rank = records::number(records::at(entry, "newRang"));
        records::asMap(record["userInfo"])["rang"] = rank;
        if (records::isSet(records::at(entry, "giveLeaderRightsFlag"))) {
            record["leaderName"] = records::at(entry, "memberLogin");
            record["leaderId"] = records::at(entry, "memberId");
        }
        if (auto* screen = shownScreen()) screen->enableCandidatesButton(rank);
        toast(translate("changeRangMessage"), records::numberText(rank));
    }
    alliance::busyOverlay(false);
}

}  // namespace

void registerAllianceMembershipAnswers(const AnswerContext& answers) {
    answers.add("allianceCreateResponse", [](const AnswerContext& c, json& p) { allianceCreateResponse(c.link(), p); });
    answers.add("allianceEnterResponse", [](const AnswerContext& c, json& p) { allianceEnterResponse(c.link(), p); });
    answers.add("allianceInviteAcceptResponse", [](const AnswerContext& c, json& p) { allianceInviteAcceptResponse(c.link(), p); });
    answers.add("allianceInviteCancelResponse", [](const AnswerContext& c, json& p) { user(c.link()); allianceInviteCancelResponse(p); });
    answers.add("inviteCancelCandidateResponse", [](const AnswerContext& c, json& p) { user(c.link()); inviteCancelCandidateResponse(p); });
    answers.add("allianceInviteCreateResponse", [](const AnswerContext& c, json& p) { allianceInviteCreateResponse(p); });
    answers.add("oneNewAllianceInvite", [](const AnswerContext& c, json& p) { user(c.link()); oneNewAllianceInvite(p); });
    answers.add("invitesQueryResponse", [](const AnswerContext& c, json& p) { invitesQueryResponse(p); });
    answers.add("allianceNewMemberResponse", [](const AnswerContext& c, json& p) { allianceNewMemberResponse(p); });
    answers.add("allianceCandidateInviteAcceptResponse", [](const AnswerContext& c, json& p) { user(c.link()); allianceCandidateInviteAcceptResponse(p); });
    answers.add("allianceCandidateInviteCancelResponse", [](const AnswerContext& c, json& p) { allianceCandidateInviteCancelResponse(p); });
    answers.add("allianceExitResponse", [](const AnswerContext& c, json& p) { allianceExitResponse(c.link(), p); });
    answers.add("allianceChangeMemberRangResponse", [](const AnswerContext& c, json& p) { user(c.link()); allianceChangeMemberRangResponse(p); });
    // {"allianceList": [{"allianceId": 3, "power": 52000, …}], "allianceEnd": 0, "searchFlag": 1}
    answers.add("getAllianceListResponse", [](const AnswerContext& c, json& p) {
        if (auto* screen = shownScreen()) screen->allianceListAnswer(p);
    });
    // {"allianceId": 3, "tag": "KR", "name": "Кречеты", "leaderName": "Ольга", "description": "…", …}
    answers.add("getAllianceProfileResponse", [](const AnswerContext& c, json& p) {
        if (auto* screen = shownScreen()) screen->showAllianceProfile(p);
    });
    // {"members": [{"userId": 12, "heroId": "3", "login": "Ольга", "rang": 4, "power": 9000, "kill": 3}], "buttonType": 2}
    answers.add("getAllianceMembersResponse", [](const AnswerContext& c, json& p) {
        if (auto* screen = shownScreen()) screen->showAllianceMembers(p);
    });
    // {"users": [{"userId": 21, "login": "Ольга", "tag": "KR", "id": 95, …}], "tab": "candidate", "usersEnd": 1}
    const auto page = [](const AnswerContext&, json& p) {
        if (auto* screen = shownScreen()) screen->invitationPage(p);
    };
    answers.add("getAllianceCandidatesResponse", page);
    answers.add("getUsersListResponse", page);
    // {"obj": "name", "result": true}
    answers.add("checkAllianceDataUniqueResponse", [](const AnswerContext& c, json& p) {
        if (auto* screen = registeredScreen()) screen->checkAllianceDataUnique(p);
    });
    // {"result": true}: the conscription stands as the leader set it; nothing to show.
    answers.add("allianceConscriptionChangeResponse", [](const AnswerContext&, json&) {});
}

}  // namespace client
