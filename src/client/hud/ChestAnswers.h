#pragma once

namespace client {

class AnswerContext;

// The free chest's two answers and the header's rating answer.
void registerHudAnswers(const AnswerContext& answers);

}  // namespace client
