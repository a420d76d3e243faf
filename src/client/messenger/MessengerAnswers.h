#pragma once

namespace client {

class AnswerContext;

// The answers on chat lines, mail and reports: each stores the records in the player record first,
// then draws what is new on the chat or mail screen while that screen is shown.
void registerMessengerAnswers(const AnswerContext& answers);

}  // namespace client
