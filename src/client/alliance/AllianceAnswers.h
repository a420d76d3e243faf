#pragma once

namespace client {

class AnswerContext;

// Membership, invitations, lists and profiles.
void registerAllianceMembershipAnswers(const AnswerContext& answers);
// Help on members' processes, the alliance house and the alliance's statistics.
void registerAllianceHelpAnswers(const AnswerContext& answers);
// War blocks: created, joined, updated, ended, and a slot opened.
void registerAllianceWarAnswers(const AnswerContext& answers);

}  // namespace client
