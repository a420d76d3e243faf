#pragma once

namespace client {

class AnswerContext;

// endProgress, restartProgress, checkEndOfBonusResponse, updateHeroExp: processes ended or re-timed
// by a speed-up or the panel's question, and the king's experience.
void registerProcessAnswers(const AnswerContext& answers);

}  // namespace client
