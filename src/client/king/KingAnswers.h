#pragma once

namespace client {

class AnswerTable;
class NetworkClass;

// The answers on clothes, materials, the gods' help and captivity.
void registerKingAnswers(AnswerTable& responses, NetworkClass& link);

}  // namespace client
