#pragma once

namespace client {

class AnswerTable;

// The answers that open a popup or a statistics window: another player's profile and a created
// alliance invitation.
void registerPopupAnswers(AnswerTable& responses);

}  // namespace client
