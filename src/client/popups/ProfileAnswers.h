#pragma once

namespace client {

class AnswerContext;

// The answers that open a popup or a statistics window: another player's profile and a created
// alliance invitation.
void registerPopupAnswers(const AnswerContext& answers);

}  // namespace client
