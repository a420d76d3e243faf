#pragma once

namespace client {

class AnswerTable;
class NetworkClass;

// endProgress, restartProgress, checkEndOfBonusResponse, updateHeroExp: processes ended or re-timed
// by a speed-up or the panel's question, and the king's experience.
void registerProcessAnswers(AnswerTable& responses, NetworkClass& link);

}  // namespace client
