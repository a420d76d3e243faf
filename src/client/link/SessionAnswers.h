#pragma once

namespace client {

class AnswerContext;

// The login answer and the account form's answers: authorization, changeProfile, changeAccount,
// newAccount, checkLoginUniqueResponse.
void registerSessionAnswers(const AnswerContext& answers);

}  // namespace client
