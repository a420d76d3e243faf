#pragma once

namespace client {

class AnswerContext;

// The answers on clothes, materials, the gods' help and captivity.
void registerKingAnswers(const AnswerContext& answers);

}  // namespace client
