#pragma once

namespace client {

class AnswerTable;
class NetworkClass;

// The store's answer: "makePurchaseResponse".
void registerPurchaseAnswers(AnswerTable& responses, NetworkClass& link);

}  // namespace client
