#pragma once

namespace client {

class AnswerTable;

// The free chest's two answers and the header's rating answer.
void registerHudAnswers(AnswerTable& responses);

}  // namespace client
