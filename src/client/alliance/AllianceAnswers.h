#pragma once

namespace client {

class AnswerTable;
class NetworkClass;

// Membership, invitations, lists and profiles.
void registerAllianceMembershipAnswers(AnswerTable& responses, NetworkClass& link);
// Help on members' processes, the alliance house and the alliance's statistics.
void registerAllianceHelpAnswers(AnswerTable& responses, NetworkClass& link);
// War blocks: created, joined, updated, ended, and a slot opened.
void registerAllianceWarAnswers(AnswerTable& responses, NetworkClass& link);

}  // namespace client
