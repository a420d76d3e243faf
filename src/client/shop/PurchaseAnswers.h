#pragma once

namespace client {

class AnswerContext;

// The store's answer: "makePurchaseResponse".
void registerPurchaseAnswers(const AnswerContext& answers);

}  // namespace client
