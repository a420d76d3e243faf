#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace client {

// The alliance menu's topic (see Topics.h): delivered to the shown menu, or to the registry's
// "allianceMenu" where the caller names it.
struct AllianceMenuTopic {
    virtual ~AllianceMenuTopic() = default;
    virtual void dailyAllianceUpdateListner() {}
    // One "allianceGiveHelpProcess" for every member process not yet helped.
    virtual void giveProcessHelpToAll() {}
    // {count, name}: the badge of its main-menu case `name`.
    virtual void updateAllianceMenuCounter(const nlohmann::json& p) {}
    // Its war case's icon follows `allianceWarCount` while its main screen is built.
    virtual void updateCountersAndIcons() {}
    // Join requests to the player's alliance not yet answered (0 at login): part of the badge "ac".
    virtual double joinRequestCount() const { return 0; }
    // An invitation was created (the invited player's row record).
    virtual void allianceInviteCreateResponse(nlohmann::json& p) {}
    // {helpUserId}: its resource-help window for that member.
    virtual void createAllianceHelpResourceInterface(const nlohmann::json& p) {}
    // {itemType, itemId, count}: the alliance shop's item count changed.
    virtual void allianceUpdateItemCount(nlohmann::json& p) {}
};

// What the alliance's own answers tell its screen (see Topics.h): delivered to the shown menu, or to
// the registry's "allianceMenu" shown or not where a handler names it (the join requests and the
// uniqueness checks it keeps count of).

// Joining, founding, invitations, lists, profiles, exits and ranks.
struct AllianceMembershipTopic {
    virtual ~AllianceMembershipTopic() = default;
    // A list page or a search result, applied only while its tab asked for it.
    virtual void allianceListAnswer(const nlohmann::json& p) = 0;
    // The player's join request made (the invitation record) or already standing ({inviteExist}).
    virtual void updateAllianceListTab(const nlohmann::json& p) = 0;
    // The profile of an alliance summary.
    virtual void showAllianceProfile(const nlohmann::json& summary) = 0;
    // {members, buttonType}: the members window's list.
    virtual void showAllianceMembers(const nlohmann::json& p) = 0;
    // A page of "getUsersList" or "getAllianceCandidates".
    virtual void invitationPage(const nlohmann::json& p) = 0;
    // New join requests ("candidate") or invitations sent by other members ("invited").
    virtual void invitationEvent(const std::string& wire, const nlohmann::json& users) = 0;
    // The player's accept or turn-down of a join request, or withdrawal of an invitation, answered.
    virtual void candidateAnswered(const nlohmann::json& p, bool accepted) = 0;
    // An exclusion or a rank change applied to the open members list.
    virtual void redrawAllianceMembers(const nlohmann::json& entry) = 0;
    // The player's own rank changed.
    virtual void enableCandidatesButton(double rank) = 0;
    // {obj, result}: a name or tag check answered (the registered screen, shown or not).
    virtual void checkAllianceDataUnique(const nlohmann::json& p) = 0;
    // The count of join requests (the registered screen, shown or not).
    virtual void joinRequestsArrived(double count) = 0;
    virtual void joinRequestAnswered() = 0;
    virtual void leftAlliance() = 0;
};

// Help on members' processes and resource help.
struct AllianceHelpTopic {
    virtual ~AllianceHelpTopic() = default;
    // The help window's rows again from USER.alliance.process, while it is open.
    virtual void refreshHelpProcessList() = 0;
    // The receiving member's alliance house values for the resource-help window.
    virtual void fillAllianceHelpResourceInterface(const nlohmann::json& p) = 0;
};

// War blocks.
struct AllianceWarTopic {
    virtual ~AllianceWarTopic() = default;
    // {warAttack, warDefence}: the war window's two lists.
    virtual void createAllianceWarInterface(const nlohmann::json& p) = 0;
    virtual void createAllianceWarObject(const nlohmann::json& block) = 0;
    virtual void updateAllianceWarObject(const nlohmann::json& block) = 0;
    virtual void removeAllianceWarObject(const nlohmann::json& block) = 0;
    virtual void redrawAllianceWarInfoInterface(const nlohmann::json& block) = 0;
};

}  // namespace client
